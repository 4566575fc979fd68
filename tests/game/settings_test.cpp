// "vek.ini": reading by position, defaults, and the exact written form.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/settings.h"
#include "platform/crt/crt_file.h"

namespace {

// Each test puts exact bytes into "vek.ini" in the working directory, runs the settings code on
// them, and checks the fields or the bytes written back. The tests share that one file, so a test
// that loads must first write or remove it. Binary mode keeps CR LF, lone LF and 0x1a as given.
void WriteRaw(const std::string& bytes) {
  FILE* fp = fopen("vek.ini", "wb");
  ASSERT_NE(fp, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), fp);
  fclose(fp);
}

// A failed read gives "<missing>", which matches no expected text, so a comparison fails visibly
// instead of seeing an empty file.
std::string ReadRaw() {
  std::vector<uint8_t> b;
  if (!crt_read_all("vek.ini", "rb", b)) return "<missing>";
  return std::string(b.begin(), b.end());
}

struct LoadCase {
  const char* name;
  const char* file;  // null: no file
  size_t size;       // 0: strlen
  // 2 for a missing or empty file, 1 once there are bytes, even if no value could be used. The
  // music default tells them apart too: 75 with 2, 80 with 1.
  int result;
  int width, height, windowed, depth, sound, music;
};

// The section lines and the blank line hold no '=', so they don't shift the six values.
const char kFull[] =
    "[SCREEN]\r\nSCREEN_W=1024\r\nSCREEN_H=768\r\nWINDOWED=0\r\nDEPTH=32\r\n\r\n[SOUND]\r\n"
    "SOUND_VOLUME=40\r\nMUSIC_VOLUME=60\r\n";

TEST(Settings, LoadTable) {
  const LoadCase cases[] = {
      {"missing", nullptr, 0, 2, 640, 480, 0, 16, 70, 75},
      {"empty", "", 0, 2, 640, 480, 0, 16, 70, 75},
      {"full, CR LF", kFull, 0, 1, 1024, 768, 0, 32, 40, 60},
      {"LF only", "a=800\nb=600\nc=1\nd=16\ne=10\nf=20\n", 0, 1, 800, 600, 1, 16, 10, 20},
      {"no final line feed", "W=800\nH=600\nX=0\nD=32\nS=10\nM=60", 0, 1, 800, 600, 0, 32, 10, 80},
      {"WINDOWED=2", "W=640\nH=480\nX=2\nD=16\nS=1\nM=2\n", 0, 1, 640, 480, 1, 16, 1, 2},
      {"letters", "W=abc\nH=480\nX=0\nD=16\nS=1\nM=2\n", 0, 1, 0, 480, 0, 16, 1, 2},
      {"keys in another order", "MUSIC_VOLUME=800\nSCREEN_W=600\nX=0\nD=16\nS=1\nM=2\n", 0, 1, 800,
       600, 0, 16, 1, 2},
      {"fewer values", "W=800\nH=600\n", 0, 1, 800, 600, 0, 16, 70, 80},
      {"empty values", "W=\nH=\nX=\nD=\nS=\nM=\n", 0, 1, 640, 480, 0, 16, 70, 80},
      {"0x1a first: read, all defaults", "\x1aW=800\nH=600\n", 0, 1, 640, 480, 0, 16, 70, 80},
      {"0x1a ends the data", "W=800\nH=600\n\x1aX=1\nD=32\n", 0, 1, 800, 600, 0, 16, 70, 80},
      {"out of range", "W=99999999999999\nH=-5\nX=0\nD=16\nS=250\nM=-3\n", 0, 1, 2147483647, -5, 0,
       16, 100, 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the null case would load the file left by the case before it.
    remove("vek.ini");
    if (c.file) WriteRaw(std::string(c.file, c.size ? c.size : strlen(c.file)));
    Settings s;
    EXPECT_EQ(s.LoadIni(), c.result);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.windowed, c.windowed);
    EXPECT_EQ(s.depth, c.depth);
    EXPECT_EQ(s.sound_volume, c.sound);
    EXPECT_EQ(s.music_volume, c.music);
  }
}

TEST(Settings, SaveIsExactlyNineCrLfLines) {
  Settings s;
  s.width = 800;
  s.height = 600;
  s.windowed = 1;
  s.depth = 32;
  s.sound_volume = 5;
  s.music_volume = 100;
  ASSERT_EQ(s.SaveIni(), 1);
  EXPECT_EQ(ReadRaw(),
            "[SCREEN]\r\nSCREEN_W=800\r\nSCREEN_H=600\r\nWINDOWED=1\r\nDEPTH=32\r\n\r\n[SOUND]\r\n"
            "SOUND_VOLUME=5\r\nMUSIC_VOLUME=100\r\n");
}

// Loading already clamps the volumes (-1 to 0, 200 to 100) and turns WINDOWED=2 into 1, but keeps
// a negative size; the width of -640 becomes 0 in the saved text.
TEST(Settings, SaveWritesNoNegativeAsUnsignedAndReadsBack) {
  WriteRaw("W=-640\nH=480\nX=2\nD=16\nS=-1\nM=200\n");
  Settings s;
  ASSERT_EQ(s.LoadIni(), 1);
  ASSERT_EQ(s.SaveIni(), 1);
  std::string saved = ReadRaw();
  EXPECT_NE(saved.find("SCREEN_W=0\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("WINDOWED=1\r\n"), std::string::npos);
  EXPECT_NE(saved.find("SOUND_VOLUME=0\r\n"), std::string::npos);
  EXPECT_NE(saved.find("MUSIC_VOLUME=100\r\n"), std::string::npos);
}

TEST(Settings, ResetDefaultsDiffersInMusic) {
  Settings s;
  s.width = 1;
  s.music_volume = 3;
  s.ResetDefaults();
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 480);
  EXPECT_EQ(s.depth, 16);
  EXPECT_EQ(s.windowed, 0);
  EXPECT_EQ(s.sound_volume, 70);
  EXPECT_EQ(s.music_volume, 80);
}

TEST(Settings, NextIniValueStaysInsideTheText) {
  std::string t = "a=1\nb=2";
  size_t pos = 0;
  EXPECT_EQ(Settings::NextIniValue(t, pos), "1");
  // Index 3 is the line feed itself, not the character after it. The next call starts there, finds
  // "b=", and gives an empty value because no line feed closes it.
  EXPECT_EQ(pos, 3u);
  EXPECT_EQ(Settings::NextIniValue(t, pos), "");  // no line feed after the last
  // Far past the seven characters: a start beyond the end must give an empty value, not a read
  // outside the text.
  pos = 100;
  EXPECT_EQ(Settings::NextIniValue(t, pos), "");
}

}  // namespace
