// Text-mode files: the byte forms every stored file of the game relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "platform/crt/crt_file.h"

namespace {

// Builds the vector from the string's full length, so zero bytes inside the text are kept. A plain
// literal passed in still ends at its first zero byte, which is why callers with odd bytes give an
// explicit length.
std::vector<uint8_t> Bytes(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Reads through plain stdio in binary mode, so the tests see the stored bytes and not what the
// crt_ functions make of them. A file that cannot be opened gives "<missing>", which stays
// distinct from the empty string of an empty file.
std::string ReadRaw(const char* path) {
  std::string out;
  FILE* fp = fopen(path, "rb");
  if (!fp) return "<missing>";
  // An int, so that a stored 0xFF byte is not taken for EOF.
  int c;
  while ((c = fgetc(fp)) != EOF) out.push_back(static_cast<char>(c));
  fclose(fp);
  return out;
}

// The ASSERT inside leaves only this helper when the open fails; the calling test is marked failed
// but runs on.
void WriteRaw(const char* path, const std::string& bytes) {
  FILE* fp = fopen(path, "wb");
  ASSERT_NE(fp, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), fp);
  fclose(fp);
}

// Both texts are std::string because some rows hold zero bytes, which a char pointer would cut
// short.
struct DecodeCase {
  const char* name;
  std::string stored;
  bool stop_at_eof;
  std::string read;
};

TEST(TextMode, DecodeTable) {
  // The literals are split after \x1a because a hex escape swallows every hex digit that follows,
  // and c and d are hex digits. The explicit length counts the joined bytes: a, b, 0x1A, c, d make
  // 5.
  const DecodeCase cases[] = {
      {"crlf", "a\r\nb\r\n", true, "a\nb\n"},
      {"lone cr stays", "a\rb", true, "a\rb"},
      {"cr cr lf keeps the first cr", "a\r\r\nb", true, "a\r\nb"},
      {"cr at the end stays", "ab\r", true, "ab\r"},
      {"0x1a ends the data",
       std::string("ab\x1a"
                   "cd",
                   5),
       true, "ab"},
      {"0x1a kept when asked",
       std::string("ab\x1a"
                   "c\r\nd",
                   7),
       false,
       std::string("ab\x1a"
                   "c\nd",
                   6)},
      {"lf alone passes", "a\nb", true, "a\nb"},
      {"nul bytes pass", std::string("\0\r\n\0", 4), true, std::string("\0\n\0", 3)},
  };
  for (const DecodeCase& c : cases) {
    std::vector<uint8_t> got = textmode::Decode(c.stored.data(), c.stored.size(), c.stop_at_eof);
    EXPECT_EQ(std::string(got.begin(), got.end()), c.read) << c.name;
  }
}

TEST(TextMode, EncodeTurnsEveryLfIntoCrLf) {
  // The input is LF CR LF LF CR. Encode puts a CR before each LF without looking at what stands
  // before it, so the CR LF pair in the middle becomes CR CR LF and 5 bytes grow to 8.
  std::string in("\n\r\n\x0a\x0d", 5);
  std::vector<uint8_t> got = textmode::Encode(in.data(), in.size());
  EXPECT_EQ(std::string(got.begin(), got.end()), std::string("\r\n\r\r\n\r\n\r", 8));
}

// Binary records that happen to hold LF bytes survive a text-mode round trip.
TEST(TextMode, BinaryDataWithLfRoundTrips) {
  // The LF bytes number 1, 2, 0 and 1. No value holds the byte 0x1A, which would end the data when
  // read back in text mode.
  const uint32_t values[] = {0x0A, 0x0A0D0A0D, 0x0D, 0x0D0A};
  CrtFile* f = crt_fopen("records.bin", "w");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(crt_fwrite(values, sizeof values[0], 4, f), 4u);
  ASSERT_EQ(crt_fclose(f), 0);
  // 16 bytes with 4 LF bytes stored as CR LF.
  EXPECT_EQ(ReadRaw("records.bin").size(), 20u);
  uint32_t back[4] = {};
  f = crt_fopen("records.bin", "r");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(crt_fread(back, sizeof back[0], 4, f), 4u);
  // One more byte is asked for before the end-of-file check, since a read that was filled exactly
  // need not have met the end yet.
  EXPECT_EQ(crt_fread(back, 1, 1, f), 0u);
  EXPECT_TRUE(crt_feof(f));
  crt_fclose(f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i], values[i]) << i;
}

TEST(TextMode, BinaryModeIsUntouched) {
  WriteRaw("raw.bin", std::string("a\r\n\x1a"
                                  "b",
                                  5));
  std::vector<uint8_t> got;
  ASSERT_TRUE(crt_read_all("raw.bin", "rb", got));
  EXPECT_EQ(got, Bytes(std::string("a\r\n\x1a"
                                   "b",
                                   5)));
  // In text mode the same file loses its CR and stops at 0x1A, so b is not read. The vector still
  // holds the 5 bytes of the read before, so this also shows that crt_read_all replaces its
  // content.
  ASSERT_TRUE(crt_read_all("raw.bin", "r", got));
  EXPECT_EQ(got, Bytes("a\n"));
}

TEST(TextMode, PrintfWritesCrLf) {
  CrtFile* f = crt_fopen("log.txt", "w");
  ASSERT_NE(f, nullptr);
  crt_fprintf(f, "Memory Load %d%% \n", 45);
  crt_fputs("\nnext\n", f);
  ASSERT_EQ(crt_fclose(f), 0);
  EXPECT_EQ(ReadRaw("log.txt"), "Memory Load 45% \r\n\r\nnext\r\n");
}

TEST(TextMode, ShortReadCountsWholeItems) {
  WriteRaw("short.bin", "abcde");
  CrtFile* f = crt_fopen("short.bin", "rb");
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  // Five bytes hold one whole 4-byte item; the left-over e is not counted, though the read did
  // reach the end of the file.
  EXPECT_EQ(crt_fread(buf, 4, 2, f), 1u);
  EXPECT_TRUE(crt_feof(f));
  crt_fclose(f);
}

TEST(TextMode, MissingFileAndBadModeFail) {
  EXPECT_EQ(crt_fopen("does-not-exist.txt", "r"), nullptr);
  EXPECT_EQ(crt_fopen("x.txt", "q"), nullptr);
  EXPECT_EQ(crt_fopen("x.txt", "r+"), nullptr);
  std::vector<uint8_t> out;
  EXPECT_FALSE(crt_read_all("does-not-exist.txt", "r", out));
}

TEST(TextMode, AtomicWriteReplacesOnlyOnCleanClose) {
  WriteRaw("table.dvk", "old");
  CrtFile* f = crt_fopen("table.dvk", "w", CRT_ATOMIC);
  ASSERT_NE(f, nullptr);
  crt_fputs("new\n", f);
  // Until the close the old file stands.
  EXPECT_EQ(ReadRaw("table.dvk"), "old");
  // Abandoning is the way out of a failed write: the target keeps its old content and no .tmp file
  // is left beside it.
  crt_fabandon(f);
  EXPECT_EQ(ReadRaw("table.dvk"), "old");
  EXPECT_EQ(ReadRaw("table.dvk.tmp"), "<missing>");

  f = crt_fopen("table.dvk", "w", CRT_ATOMIC);
  ASSERT_NE(f, nullptr);
  crt_fputs("new\n", f);
  // The swap happens in the close, so its result has to be checked: only 0 means that the new
  // content is in place.
  ASSERT_EQ(crt_fclose(f), 0);
  EXPECT_EQ(ReadRaw("table.dvk"), "new\r\n");
}

TEST(TextMode, AtomicWriteIntoMissingFolderFails) {
  // The failure shows at the open, before anything is written, and not first at the close.
  EXPECT_EQ(crt_fopen("no-such-dir/table.dvk", "w", CRT_ATOMIC), nullptr);
}

}  // namespace
