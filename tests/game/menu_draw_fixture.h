// menu_draw_fixture.h -- a menu on a recording device with the game's font,
// and the few widgets and pictures a case puts on it by hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/texture_font.h"
#include "frontend/menu.h"
#include "support/printed_text.h"
#include "support/recording_device.h"
#include "world/draw/sprite_quads.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

// Also keeps, for every draw that is not text, the tint, the texture on
// stage 0 and the world translation in force.
class MenuDevice : public RecordingDevice {
 public:
  struct SpriteDraw {
    D3DCOLOR tint;
    IDirect3DBaseTexture8* texture;
    float x, y;
  };

  HRESULT BeginScene() override {
    calls.push_back("BeginScene");
    return begin_result;
  }
  HRESULT EndScene() override {
    calls.push_back("EndScene");
    return S_OK;
  }
  HRESULT Clear(DWORD n, const D3DRECT* r, DWORD flags, D3DCOLOR c, float z, DWORD s) override {
    calls.push_back("Clear " + std::to_string(flags) + " " + std::to_string(c));
    return FakeDevice::Clear(n, r, flags, c, z, s);
  }
  HRESULT SetVertexShader(DWORD f) override {
    fvf = f;
    return FakeDrawDevice::SetVertexShader(f);
  }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override {
    HRESULT r = RecordingDevice::DrawPrimitive(type, start, count);
    if (fvf != (D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1))
      sprites.push_back({tint, texture, world._41, world._42});
    return r;
  }
  void Forget() {
    calls.clear();
    draws.clear();
    worlds.clear();
    sprites.clear();
  }

  HRESULT begin_result = S_OK;
  DWORD fvf = 0;
  std::vector<SpriteDraw> sprites;
};

class MenuDrawFixture : public ::testing::Test {
 protected:
  void SetUp() override { Open(640, 480, MENUTYPE_MAIN); }

  void Open(UINT width, UINT height, int type) {
    device.params.BackBufferWidth = width;
    device.params.BackBufferHeight = height;
    if (!font.glyph_texture) {
      ASSERT_EQ(font.CreateGlyphTexture(&device), S_OK);
      ASSERT_EQ(font.CreateDrawResources(), S_OK);
    }
    menu.device = &device;
    menu.font = &font;
    menu.menu_type = type;
    device.Forget();
  }

  void TearDown() override {
    for (ScreenSprite* w : menu.widgets) delete w;
    menu.widgets.clear();
    for (Entity* e : owned) delete e;
    font.ReleaseAll();
  }

  // A button of the kind on the page at (x, y), appended to the menu's list.
  ScreenSprite* AddWidget(int kind, int page, float x, float y) {
    ScreenSprite* w = new ScreenSprite;
    w->kind = kind;
    w->menu_page = page;
    w->list_index = int32_t(menu.widgets.size());
    w->pos = {x, y, 1.0f};
    w->tint = 0xFFFFFFFF;
    w->selectable = 1;
    w->quad_buffer = &menu.quad_button;
    menu.widgets.push_back(w);
    return w;
  }

  template <class T>
  T* Own(T* e) {
    owned.push_back(e);
    return e;
  }

  ScreenSprite* Sprite(D3DCOLOR tint, VertexBufferRef* quad) {
    ScreenSprite* s = Own(new ScreenSprite);
    s->tint = tint;
    s->quad_buffer = quad;
    return s;
  }

  // The four picture holders, untextured, on their quads.
  void AddPictureHolders() {
    menu.picture_256 = Sprite(0xFFFFFFFF, &menu.quad_256);
    menu.picture_128 = Sprite(0xFFFFFFFF, &menu.quad_128);
    menu.icon_32 = Sprite(0xFFFFFFFF, &menu.quad_32);
    menu.icon_64 = Sprite(0xFFFFFFFF, &menu.quad_64);
  }

  // A registry entry of the id with a 1 x 1 texture of its own.
  IDirect3DBaseTexture8* AddTexture(int32_t id) {
    TextureEntry* e = new TextureEntry;
    e->id = id;
    e->texture = new FakeTexture(1, 1, D3DFMT_A8R8G8B8);
    menu.menu_textures.entries.push_back(e);
    return e->texture;
  }

  std::vector<PrintedText> Printed() const { return ReadPrintedTexts(device, font); }

  // Where PrintText with flag 1 puts a text's first glyph.
  float CentredX(float x, const char* text) {
    TextSize s{};
    font.MeasureText(text, &s);
    return x - float(s.cx / 2);
  }

  MenuDevice device;
  TextureFont font{"ARIAL", 12, FONT_BOLD};
  Menu menu;
  std::vector<Entity*> owned;
};
