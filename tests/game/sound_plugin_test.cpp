// The module-player plugin as the game loads it, and the game's own sound
// files when the data set has been generated.
#include "support/sound_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/dsound/dsound_testing.h"
#include "platform/win32/win32.h"
#include "support/message_boxes.h"

namespace {

using namespace soundtest;

// Tests the module player at two levels, with its files taken from VEK_RUN_DIR or else the current
// folder. The Plugin fixture loads the library itself and calls the player's function table
// directly, on a tiny module built in memory and on generated music. The later tests go through
// SoundManager: with a library that cannot serve, with the real plugin, and with the game's sample
// files. Those tests switch DirectSound to manual mixing, a global setting, and switch it back at
// the end.
std::string RunDir() {
  const char* dir = std::getenv("VEK_RUN_DIR");
  return dir ? dir : ".";
}
// The slash and the macro are adjacent string literals, so ZVT_LIBRARY_FILE has to expand to one.
std::string PluginPath() { return RunDir() + "/" ZVT_LIBRARY_FILE; }

// Module files store 16-bit values high byte first. The string must already reach past at + 1,
// because nothing here makes it longer.
void PutBigEndian16(std::string& s, size_t at, int v) {
  s[at] = char((v >> 8) & 0xFF);
  s[at + 1] = char(v & 0xFF);
}

// A four-channel module of one row: a looped square-wave note, then a pattern
// break that ends the song after 0.12 s.
std::string TinyModule() {
  // The header parts in order: title 20, 31 sample headers of 30, order count and restart byte 2,
  // order table 128, tag 4, in all 1084 bytes. The zero fill also makes the first order play
  // pattern 0.
  std::string m(20 + 31 * 30 + 2 + 128 + 4, '\0');
  size_t sample1 = 20;
  // 32 words are 64 bytes, which must match the sample data appended at the end.
  PutBigEndian16(m, sample1 + 22, 32);  // length in words
  m[sample1 + 25] = 64;                 // volume
  PutBigEndian16(m, sample1 + 26, 0);   // loop start
  PutBigEndian16(m, sample1 + 28, 32);  // loop length
  // A loop length of one word is the format's way of saying that a sample does not loop. The 30
  // unused samples get it.
  for (int s = 1; s < 31; ++s) PutBigEndian16(m, 20 + s * 30 + 28, 1);
  size_t song = 20 + 31 * 30;
  m[song] = 1;  // one order
  m[song + 1] = 127;
  m.replace(song + 2 + 128, 4, "M.K.");
  // 64 rows of 4 channels with 4 bytes a note. All but the first note stay empty.
  std::string pattern(64 * 4 * 4, '\0');
  const int period = 214;  // C-3
  pattern[0] = char(period >> 8);
  pattern[1] = char(period & 0xFF);
  // The high half holds the low bits of the sample number, the low half the effect, giving 0x1D.
  // At the default 6 ticks a row and 50 ticks a second, the one row lasts 6 / 50 = 0.12 s.
  pattern[2] = char((1 << 4) | 0xD);  // sample 1, pattern break
  pattern[3] = 0;
  m += pattern;
  // One cycle of the square wave in signed 8-bit samples: 32 high, 32 low. The loop repeats it for
  // as long as the note sounds.
  for (int i = 0; i < 64; ++i) m += char(i < 32 ? 100 : -100);
  return m;
}

class Plugin : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = LoadLibraryA(PluginPath().c_str());
    ASSERT_NE(library_, nullptr) << PluginPath();
    auto get = reinterpret_cast<ZvtGetModApiFn>(GetProcAddress(library_, ZVT_GET_MOD_API));
    ASSERT_NE(get, nullptr);
    get(&player_);
    ASSERT_NE(player_, nullptr);
    ops_ = player_->ops;
    ops_->SetOutputFormat(player_, 22050, 2, 16);
    ops_->SetParameter(player_, 50);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp failed, so both pointers may be null. The
    // player goes first, because its code lives in the library.
    if (player_) ops_->ReleasePlayer(player_);
    if (library_) FreeLibrary(library_);
  }
  // Renders into a buffer with a guard byte pattern after the asked bytes.
  std::vector<int16_t> Render(uint32_t bytes, bool* guard_intact) {
    std::vector<uint8_t> raw(bytes + 64, 0xAB);
    ops_->RenderPcm(player_, raw.data(), bytes);
    *guard_intact =
        std::all_of(raw.begin() + bytes, raw.end(), [](uint8_t b) { return b == 0xAB; });
    std::vector<int16_t> out(bytes / 2);
    std::memcpy(out.data(), raw.data(), bytes / 2 * 2);
    return out;
  }
  // Highest absolute value in samples from up to, but not including, to. The range is cut at the
  // end of the data, and an empty one gives 0.
  static int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
  }

  HMODULE library_ = nullptr;
  ModPlayerApi* player_ = nullptr;
  const ModPlayerOps* ops_ = nullptr;
};

TEST_F(Plugin, RendersExactlyTheBytesAskedAndLoopsPastTheEnd) {
  std::string module = TinyModule();
  ASSERT_TRUE(ops_->LoadModule(player_, module.data(), uint32_t(module.size())));
  module.assign(module.size(), '\0');  // the player keeps its own copy
  EXPECT_NE(ops_->IsModulePlaying(player_), 0);

  bool intact = false;
  // A stereo frame is 4 bytes, so 6 asks for one and a half frames; 248040 is about 2.8 s and runs
  // through many song ends in one call.
  for (uint32_t bytes : {16536u, 16560u, 6u, 248040u}) {
    SCOPED_TRACE(bytes);
    Render(bytes, &intact);
    EXPECT_TRUE(intact);
  }
  // Two seconds on: the 0.12 s song has ended many times and still sounds.
  std::vector<int16_t> later = Render(88200 * 2, &intact);
  // One second is 22050 * 4 = 88200 bytes. The last 4410 values are the final 0.1 s of the two
  // seconds rendered.
  EXPECT_GT(Peak(later, later.size() - 4410, later.size()), 1000);

  ops_->StopModule(player_);
  EXPECT_EQ(ops_->IsModulePlaying(player_), 0);
  // A stopped player must still write its output: the buffer was filled with 0xAB, so zeros can
  // only come from RenderPcm.
  std::vector<int16_t> quiet = Render(4000, &intact);
  EXPECT_TRUE(intact);
  EXPECT_EQ(Peak(quiet, 0, quiet.size()), 0);
}

TEST_F(Plugin, AFileThatIsNoModuleDoesNotLoad) {
  std::string junk(3000, 'q');
  EXPECT_EQ(ops_->LoadModule(player_, junk.data(), uint32_t(junk.size())), 0);
  EXPECT_EQ(ops_->IsModulePlaying(player_), 0);
  bool intact = false;
  EXPECT_EQ(Peak(Render(1000, &intact), 0, 500), 0);
}

TEST_F(Plugin, TheGeneratedModulesPlay) {
  int found = 0;
  for (int n = 0; n <= 6; ++n) {
    std::string path = RunDir() + "/data/default/music/" + std::to_string(n) + ".IT";
    std::string image = ReadBytes(path);
    // A missing file is passed over; the test is skipped only when none of the seven is there.
    if (image.empty()) continue;
    ++found;
    SCOPED_TRACE(path);
    ASSERT_TRUE(ops_->LoadModule(player_, image.data(), uint32_t(image.size())));
    bool intact = false;
    std::vector<int16_t> pcm = Render(88200 * 4, &intact);  // four seconds
    EXPECT_GT(Peak(pcm, 0, pcm.size()), 500);
  }
  if (found == 0) GTEST_SKIP() << "no generated music in the run folder";
}

TEST(PluginMissing, ShowsTheBoxOnceAndTheGameRunsSilent) {
  ASSERT_TRUE(WriteTone("tone.ogg"));
  DirectSoundSetManualMixing(true);
  BoxRecorder seen;
  // No such file, and a library without the export.
  for (const char* library : {"libzvt_missing.so", "libm.so.6"}) {
    SCOPED_TRACE(library);
    // Emptied for each library, so the count of one below belongs to this manager alone.
    seen.boxes.clear();
    SoundSetup setup;
    setup.player_library = library;
    SoundManager sm(setup);
    EXPECT_FALSE(sm.InitSoundManager(nullptr));
    ASSERT_EQ(seen.boxes.size(), 1u);
    // The text is fixed and does not name the library that was tried, so both failures look the
    // same to the player.
    EXPECT_EQ(seen.boxes[0].text, "Can't find entry point in zvt.dll");
    EXPECT_EQ(seen.boxes[0].caption, "Error");
    EXPECT_EQ(seen.boxes[0].type, MB_ICONERROR);
    // After the failed start each call reports false and does nothing worse, shutdown included.
    EXPECT_FALSE(sm.LoadSample(1, "tone.ogg", 1));
    EXPECT_FALSE(sm.PlaySample(1, 100, 0, false));
    EXPECT_FALSE(sm.PlayMusic("tone.ogg"));
    EXPECT_FALSE(sm.ShutdownSoundManager());
    std::string log = ReadBytes("sound_log.txt");
    EXPECT_NE(log.find("Create pDSBPrimary - OK!\r\nCan't find entry point in zvt.dll\r\n"),
              std::string::npos);
  }
  DirectSoundSetManualMixing(false);
}

TEST(PluginInGame, TheManagerPlaysAModuleThroughThePlugin) {
  ASSERT_TRUE(WriteBytes("tiny.mod", TinyModule()));
  DirectSoundSetManualMixing(true);
  {
    SoundSetup setup;
    // Kept in a named string because setup.player_library only points at its characters.
    std::string path = PluginPath();
    setup.player_library = path.c_str();
    // Without the music thread the test answers the stream's notifications itself, in step with
    // its own mixing.
    setup.music_thread = false;
    SoundManager sm(setup);
    ASSERT_TRUE(sm.InitSoundManager(nullptr));
    ASSERT_TRUE(sm.PlayMusic("tiny.mod"));
    std::vector<int16_t> out(2 * 22050);
    int peak = 0;
    // Each pass mixes one second over the previous one, so out holds only the third when the loop
    // ends.
    for (int pass = 0; pass < 3; ++pass) {
      DirectSoundMix(sm.sound_device(), out.data(), 22050);
      for (int i = 0; i < kStreamNotifications; ++i) {
        // A timeout of 0 polls without waiting. Events that the mix has signalled are passed on,
        // so the stream is served before the next second.
        if (WaitForSingleObject(sm.music_event(i), 0) == WAIT_OBJECT_0) sm.OnMusicNotification(i);
      }
    }
    for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 500);  // the third second, after the fade-in
    EXPECT_TRUE(sm.ShutdownSoundManager());
  }
  // The inner block has ended, so the manager is gone before the global mixing mode changes back.
  DirectSoundSetManualMixing(false);
}

TEST(GameSounds, EverySampleOfTheDataSetLoads) {
  std::string probe = RunDir() + "/" + kSampleFiles[0].path;
  if (ReadBytes(probe).empty()) GTEST_SKIP() << "no generated sounds in the run folder";
  DirectSoundSetManualMixing(true);
  g_fake_player.Reset();
  {
    SoundManager sm(FakeSetup());
    ASSERT_TRUE(sm.InitSoundManager(nullptr));
    for (const SampleFile& f : kSampleFiles) {
      std::string path = RunDir() + "/" + f.path;
      EXPECT_TRUE(sm.LoadSample(f.id, path.c_str(), f.may_overlap)) << path;
      // Fatal, unlike the load check above, because the next line dereferences the result.
      ASSERT_NE(sm.FindSample(f.id), nullptr);
      EXPECT_EQ(sm.FindSample(f.id)->may_overlap, f.may_overlap);
    }
    // PlaySample refuses an id that is not loaded, so this also requires 20001 to be in the table.
    EXPECT_TRUE(sm.PlaySample(20001, 100, 0, false));
  }
  DirectSoundSetManualMixing(false);
}

}  // namespace
