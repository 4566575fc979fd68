// The HUD drawn at 640x480 on a recording device with the game's font: the
// score's digits, the level title, where the frame, keys, hearts, button and
// timer stand, the bar widths the counters give, the message's fade and the
// timer's ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_clock.h"
#include "platform/dsound/dsound_testing.h"
#include "support/fake_time.h"
#include "support/printed_text.h"
#include "support/recording_device.h"
#include "support/sound_fixtures.h"
#include "support/world_fixture.h"
#include "world/draw/screen_textures.h"
#include "world/entity/hero_unit.h"

namespace {

// Every draw with the buffer, world place, tint and texture it was made with.
class HudDevice : public RecordingDevice {
 public:
  struct Made {
    IDirect3DVertexBuffer8* buffer;
    float x, y;
    D3DCOLOR tint;
    IDirect3DBaseTexture8* texture;
    std::vector<uint8_t> bytes;
  };
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override {
    RecordingDevice::DrawPrimitive(type, start, count);
    made.push_back({stream0, world._41, world._42, tint, texture, draws.back().stream});
    return S_OK;
  }
  std::vector<Made> made;
};

// An entity that only stands there: the boss and the running bonus.
class Probe : public Entity {
 public:
  bool Die() override { return true; }
};

class HudDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    GameClock(GAMECLOCK_START);
    app.device = &device;
    app.screen_width = 640;
    app.screen_height = 480;
    app.control_mode = CONTROL_KEYBOARD;
    BuildGameSpriteQuads(&device, app.sprite_quads, 640, 480);
    AddTextureEntryRange(app.texture_registry, TEX_HUD_EL1, TEX_HUD_GP_ICO);
    AddTextureEntries(app.texture_registry, {kKeyPicture});
    // Entries told apart by the texture they hold.
    for (TextureEntry* e : app.texture_registry.entries)
      e->texture = new FakeTexture(4, 4, D3DFMT_A8R8G8B8);
    app.CreateHudPanel();
    app.RestoreScreenWidgetTextures();
    app.LayoutHud();
    ASSERT_EQ(app.g_pGameFont->CreateGlyphTexture(&device), S_OK);
    ASSERT_EQ(app.g_pGameFont->CreateDrawResources(), S_OK);
    hero = new HeroUnit;
    hero->max_hp = 100;
    hero->hp = 100;
    hero->lives = 3;
    app.hero = hero;
    app.entity_list.push_back(hero);
  }

  void TearDown() override {
    app.ClearLevel();
    app.DeleteScreenWidgets();
    ReleaseSpriteQuads(app.sprite_quads);
    app.g_pGameFont->ReleaseAll();
    for (TextureEntry* e : app.texture_registry.entries) {
      if (e->texture) e->texture->Release();
      e->texture = nullptr;
    }
    app.device = nullptr;
  }

  // One HUD frame, recorded from nothing.
  void Draw() {
    device.calls.clear();
    device.draws.clear();
    device.made.clear();
    ASSERT_EQ(app.DrawHud(), 0);
  }

  // The text printed at row y; "" with none there.
  PrintedText TextAt(float y) {
    for (const PrintedText& p : ReadPrintedTexts(device, *app.g_pGameFont))
      if (p.y == y) return p;
    return {0, 0, 0, "", 0, 0};
  }

  // The draws made from the quad buffer of a piece, with its texture id's
  // texture when id is not 0.
  std::vector<HudDevice::Made> DrawsOf(const Entity* piece, int32_t id = 0) {
    std::vector<HudDevice::Made> out;
    IDirect3DBaseTexture8* t = id ? app.texture_registry.FindTexture(id)->texture : nullptr;
    for (const HudDevice::Made& m : device.made)
      if (m.buffer == piece->quad_buffer->buffer && (!id || m.texture == t)) out.push_back(m);
    return out;
  }

  static constexpr int32_t kKeyPicture = 5002;
  FakeTime time;
  HudDevice device;
  GameApp app;
  HeroUnit* hero = nullptr;
};

TEST_F(HudDraw, ScoreShowsEightDigitsAndALongerOneNothing) {
  const struct {
    int32_t score;
    const char* text;
  } cases[] = {{0, "00000000"},       {7, "00000007"},        {1234, "00001234"},
               {1234567, "01234567"}, {12345678, "12345678"}, {123456789, ""}};
  for (const auto& c : cases) {
    app.game_score = c.score;
    Draw();
    const PrintedText p = TextAt(480 - 48);
    EXPECT_EQ(p.text, c.text) << c.score;
    if (!*c.text) continue;
    EXPECT_EQ(p.x, 46.0f);
    EXPECT_EQ(p.colour, 0xFFFFFF00u);
  }
  EXPECT_EQ(DrawsOf(app.hud_scores, TEX_HUD_SCORES).size(), 1u)
      << "the panel is drawn under any score";

  app.device = nullptr;
  EXPECT_EQ(app.DrawHud(), E_FAIL);
}

// Centred by the estimate of 2/3 of the point size a character; an index
// outside the list (before the first level, or past the last) has no title.
TEST_F(HudDraw, LevelTitleStandsCentredAndOutsideTheListIsEmpty) {
  app.level_list.resize(2);
  app.level_list[0].title = "Sands";
  app.level_list[1].title = "A title far longer than thirty-one characters";
  const struct {
    int32_t level;
    const char* text;
    float x;
  } cases[] = {{0, "Sands", (640 - 40) / 2.0f},
               {1, "A title far longer than thirty-", (640 - 248) / 2.0f},
               {-1, "", 0},
               {2, "", 0},
               {25, "", 0}};
  for (const auto& c : cases) {
    app.current_level = c.level;
    Draw();
    const PrintedText p = TextAt(20);
    EXPECT_EQ(p.text, c.text) << c.level;
    if (*c.text) {
      EXPECT_EQ(p.x, c.x) << c.level;
    }
  }
}

// Borders, keys, hearts, the menu button, the face and the timer at 640x480
// with 16-pixel borders.
TEST_F(HudDraw, PiecesStandWhereTheScreenAndCountersPutThem) {
  app.keys_in_level = 4;
  app.keys_taken = 1;
  Probe bonus;
  bonus.time_left = 15;
  hero->active_bonus = &bonus;
  app.hud_btimer->hidden = 0;
  app.control_mode = CONTROL_MOUSE;
  Draw();

  auto places = [](const std::vector<HudDevice::Made>& draws) {
    std::vector<std::pair<float, float>> out;
    for (const HudDevice::Made& m : draws) out.push_back({m.x, m.y});
    return out;
  };
  using Places = std::vector<std::pair<float, float>>;
  EXPECT_EQ(places(DrawsOf(app.hud_hbord)), (Places{{0, -232}, {0, 232}}));
  EXPECT_EQ(places(DrawsOf(app.hud_vbord)), (Places{{312, 0}, {-312, 0}}));
  EXPECT_EQ(places(DrawsOf(app.hud_cbord)),
            (Places{{-312, 232}, {312, 232}, {-312, -232}, {312, -232}}));
  EXPECT_EQ(places(DrawsOf(app.hud_face)), (Places{{256, -181}}));
  EXPECT_EQ(places(DrawsOf(app.hud_heart, TEX_HUD_HEART)),
            (Places{{224, -224}, {240, -224}, {256, -224}}));
  EXPECT_EQ(places(DrawsOf(app.hud_gp_ico, TEX_HUD_GP_ICO)), (Places{{-304, 224}}));
  EXPECT_EQ(places(DrawsOf(app.hud_btimer)), (Places{{272, 0}}));
  const PrintedText seconds = TextAt(240 - 7);
  EXPECT_EQ(seconds.text, "15");
  EXPECT_EQ(seconds.x, 586.0f);

  // The taken key spins under the key picture; the three missing ones are
  // grey and still, one slot lower each.
  const std::vector<HudDevice::Made> slots = DrawsOf(app.hud_key_el, TEX_HUD_KEY_EL);
  EXPECT_EQ(places(slots), (Places{{288, 208}, {288, 176}, {288, 144}, {288, 112}}));
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0].tint, 0xFFFFFFFFu);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(slots[size_t(i)].tint, 0x8C8C8C8Cu) << i;
  EXPECT_EQ(places(DrawsOf(app.hud_key_el, kKeyPicture)), (Places{{288, 208}}));
  EXPECT_EQ(app.hud_key_el->spin, 0);

  // Keyboard mode has no menu button; a hidden timer and the hero's lives
  // follow their counters.
  app.control_mode = CONTROL_KEYBOARD;
  app.hud_btimer->hidden = 1;
  hero->lives = 1;
  app.keys_in_level = 0;
  Draw();
  EXPECT_TRUE(DrawsOf(app.hud_gp_ico, TEX_HUD_GP_ICO).empty());
  EXPECT_TRUE(DrawsOf(app.hud_btimer).empty());
  EXPECT_EQ(TextAt(240 - 7).text, "");
  EXPECT_EQ(DrawsOf(app.hud_heart, TEX_HUD_HEART).size(), 1u);
  EXPECT_TRUE(DrawsOf(app.hud_key_el, TEX_HUD_KEY_EL).empty());
  hero->active_bonus = nullptr;
}

// The hero's bar and the boss's bar read their hit points as a percentage
// clamped to 0..100; no maximum reads 0 %. The boss bar's frame is always
// 256 wide and its filled part never wider.
TEST_F(HudDraw, BarsFollowHitPointsWithinTheirFrame) {
  Probe* boss = new Probe;
  strcpy(boss->name, "WARLORD");
  app.boss = boss;
  app.entity_list.push_back(boss);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float hp, max_hp;
    int32_t percent;
  } cases[] = {{50, 100, 50},   {100, 100, 100}, {33.9f, 100, 33}, {-20, 100, 0},
               {150, 100, 100}, {1e30f, 1, 100}, {-1e30f, 1, 0},   {10, 0, 0},
               {10, -5, 0},     {inf, 100, 100}, {nan, 100, 0},    {10, nan, 0}};
  for (const auto& c : cases) {
    hero->hp = boss->hp = c.hp;
    hero->max_hp = boss->max_hp = c.max_hp;
    Draw();
    EXPECT_EQ(app.hud_bar->percent, c.percent) << c.hp << " of " << c.max_hp;
    const std::vector<HudDevice::Made> band = DrawsOf(app.hud_message_band);
    ASSERT_EQ(band.size(), 2u);
    const SpriteVertex* frame = reinterpret_cast<const SpriteVertex*>(band[0].bytes.data());
    const SpriteVertex* fill = reinterpret_cast<const SpriteVertex*>(band[1].bytes.data());
    EXPECT_EQ(frame[1].x - frame[0].x, 256.0f);
    EXPECT_EQ(frame[0].diffuse, 0x80FF0000u);
    EXPECT_EQ(band[0].tint, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(fill[1].x - fill[0].x, 2.56f * float(c.percent)) << c.hp << " of " << c.max_hp;
    EXPECT_EQ(fill[0].x, -fill[1].x) << "centred in the frame";
    EXPECT_EQ(fill[2].y, -10.0f);
    EXPECT_EQ(fill[0].diffuse, 0xFFFF0000u);
    EXPECT_EQ(band[1].tint, 0xFFFF0000u);
  }
  const PrintedText name = TextAt(60);
  EXPECT_EQ(name.text, "WARLORD");
  EXPECT_EQ(name.x, (640 - 7 * 12) / 2.0f);

  // A lock that fails keeps the last bar.
  app.hud_message_band->quad_buffer->buffer->Release();
  FakeVertexBuffer* locked = new FakeVertexBuffer(96, 0, kSpriteFvf, D3DPOOL_MANAGED);
  locked->fail_locks = true;
  app.hud_message_band->quad_buffer->buffer = locked;
  Draw();
  EXPECT_EQ(DrawsOf(app.hud_message_band).size(), 2u);
}

TEST_F(HudDraw, MessageFadesOutOverThreeSecondsAndIsCleared) {
  strcpy(app.hud_message, "HEALTH +30");
  app.hud_message_time = ClockNow();
  TextSize size{};
  app.g_pGameFont->MeasureText(app.hud_message, &size);
  const struct {
    double after;  // seconds since the previous step
    const char* text;
    uint32_t alpha;
  } steps[] = {
      {0.0, "HEALTH +30", 255}, {1.5, "HEALTH +30", 127}, {1.4, "HEALTH +30", 8}, {0.1, "", 0}};
  for (const auto& s : steps) {
    time.Advance(s.after);
    Draw();
    const PrintedText p = TextAt(83);
    EXPECT_EQ(p.text, s.text);
    if (!*s.text) continue;
    EXPECT_EQ(p.colour, s.alpha << 24 | 0xFFFF00u);
    EXPECT_EQ(p.x, float(320 - size.cx / 2)) << "centred";
  }
  EXPECT_EQ(app.hud_message[0], '\0');
  EXPECT_EQ(app.hud_message_time, 0.0f);
  EXPECT_EQ(app.hud_message_alpha, 0.0f);

  // A new level starts without the last one's message.
  strcpy(app.hud_message, "FURY");
  app.hud_message_time = ClockNow();
  Draw();
  EXPECT_FLOAT_EQ(app.hud_message_alpha, 1.0f);
  app.ClearLevel();
  EXPECT_EQ(app.hud_message[0], '\0');
  EXPECT_EQ(app.hud_message_alpha, 0.0f);
  EXPECT_EQ(app.hud_message_time, 0.0f);
  hero = nullptr;
}

// The timer is shown again on a device made while a bonus runs (the in-game
// menu's video settings), and stays hidden without one.
TEST_F(HudDraw, TimerOfARunningBonusSurvivesANewDevice) {
  Probe bonus;
  bonus.time_left = 9;
  hero->active_bonus = &bonus;
  app.CreateHudPanel();
  EXPECT_EQ(app.hud_btimer->hidden, 0);
  Draw();
  EXPECT_EQ(DrawsOf(app.hud_btimer).size(), 1u);
  EXPECT_EQ(TextAt(240 - 7).text, "9");

  hero->active_bonus = nullptr;
  app.CreateHudPanel();
  EXPECT_EQ(app.hud_btimer->hidden, 1);
  app.hero = nullptr;
  app.CreateHudPanel();
  EXPECT_EQ(app.hud_btimer->hidden, 1);
  app.hero = hero;
}

// Samples 80000 (a new second) and 80001 (the end) on the hand-pumped mixer.
class HudTimerSound : public HudDraw {
 protected:
  void SetUp() override {
    DirectSoundSetManualMixing(true);
    HudDraw::SetUp();
    app.sound_volume = 100;
    ASSERT_TRUE(soundtest::WriteTone("tone.ogg"));
    ASSERT_TRUE(app.sound_manager.InitSoundManager(nullptr));
    for (SoundId id : kSamples) ASSERT_TRUE(app.sound_manager.LoadSample(id, "tone.ogg", 1));
    hero->active_bonus = &bonus;
    app.hud_btimer->hidden = 0;
  }
  void TearDown() override {
    hero->active_bonus = nullptr;
    app.sound_manager.ShutdownSoundManager();
    HudDraw::TearDown();
    DirectSoundSetManualMixing(false);
  }
  // The samples that started since the last call.
  std::vector<SoundId> Played() {
    std::vector<SoundId> ids;
    for (SoundId id : kSamples) {
      SampleEntry* s = app.sound_manager.FindSample(id);
      bool on = false;
      for (IDirectSoundBuffer* b : s->duplicates) on = on || Stop(b);
      if (Stop(s->main_buffer) || on) ids.push_back(id);
    }
    return ids;
  }
  static bool Stop(IDirectSoundBuffer* b) {
    DWORD status = 0;
    b->GetStatus(&status);
    b->Stop();
    return (status & DSBSTATUS_PLAYING) != 0;
  }
  static constexpr SoundId kSamples[2] = {80000, 80001};
  Probe bonus;
};

TEST_F(HudTimerSound, TicksOncePerNewSecondAndSoundsTheEnd) {
  using Ids = std::vector<SoundId>;
  const struct {
    int32_t seconds;
    uint8_t hidden;
    Ids played;
  } frames[] = {{3, 0, {80000}}, {3, 0, {}},      {2, 0, {80000}}, {2, 0, {}},
                {1, 1, {}},      {1, 0, {80000}}, {0, 0, {80001}}, {0, 0, {}}};
  for (const auto& f : frames) {
    bonus.time_left = f.seconds;
    app.hud_btimer->hidden = f.hidden;
    Draw();
    EXPECT_EQ(Played(), f.played) << f.seconds << (f.hidden ? " hidden" : "");
  }
  EXPECT_EQ(app.last_timer_seconds, 0);

  // The value last heard carries over: a new bonus starting on it is silent
  // for that second.
  Probe next;
  next.time_left = 0;
  hero->active_bonus = &next;
  Draw();
  EXPECT_EQ(Played(), Ids{});
  next.time_left = 14;
  Draw();
  EXPECT_EQ(Played(), Ids{80000});
  hero->active_bonus = &bonus;
}

}  // namespace
