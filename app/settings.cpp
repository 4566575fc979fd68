// settings.cpp -- reading and writing "vek.ini" in text mode.
#include "app/settings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/crt/crt_file.h"

namespace {

// atoi's reading without its undefined overflow: leading blanks, a sign,
// digits; anything else reads as 0, and a number too large saturates.
int32_t ParseNumber(const std::string& v) {
  errno = 0;
  long n = strtol(v.c_str(), nullptr, 10);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

int32_t ClampVolume(int32_t v) { return v < 0 ? 0 : (v > 100 ? 100 : v); }

unsigned NonNegative(int32_t v) { return v < 0 ? 0u : static_cast<unsigned>(v); }

}  // namespace

Settings::Settings()
    : width(640), height(480), depth(16), windowed(0), sound_volume(70), music_volume(75),
      path("vek.ini") {}

Settings::~Settings() {}

void Settings::ResetDefaults() {
  width = 640;
  height = 480;
  depth = 16;
  windowed = 0;
  sound_volume = 70;
  music_volume = 80;
}

std::string Settings::NextIniValue(const std::string& t, size_t& position) {
  if (position >= t.size()) return std::string();
  size_t e = t.find('=', position);
  if (e == std::string::npos) return std::string();
  size_t n = t.find('\n', e);
  if (n == std::string::npos) return std::string();
  position = n;
  return t.substr(e + 1, n - e - 1);
}

int Settings::LoadIni() {
  // The file's length decides whether it is empty; what text mode then reads
  // may be shorter (CR LF pairs) or nothing at all (a leading 0x1A).
  std::vector<uint8_t> raw;
  if (!crt_read_all(path, "rb", raw)) return 2;
  if (raw.empty()) return 2;
  std::vector<uint8_t> bytes = textmode::Decode(raw.data(), raw.size());
  text.assign(bytes.begin(), bytes.end());

  size_t position = 0;
  std::string v;
  v = NextIniValue(text, position);
  width = v.empty() ? 640 : ParseNumber(v);
  v = NextIniValue(text, position);
  height = v.empty() ? 480 : ParseNumber(v);
  v = NextIniValue(text, position);
  windowed = v.empty() ? 0 : (ParseNumber(v) != 0 ? 1 : 0);
  v = NextIniValue(text, position);
  depth = v.empty() ? 16 : ParseNumber(v);
  v = NextIniValue(text, position);
  sound_volume = v.empty() ? 70 : ClampVolume(ParseNumber(v));
  v = NextIniValue(text, position);
  music_volume = v.empty() ? 80 : ClampVolume(ParseNumber(v));
  return 1;
}

int Settings::SaveIni() {
  CrtFile* f = crt_fopen(path, "w", CRT_ATOMIC);
  if (!f) return 2;
  crt_fprintf(f,
              "[SCREEN]\nSCREEN_W=%u\nSCREEN_H=%u\nWINDOWED=%u\nDEPTH=%u\n\n[SOUND]\n"
              "SOUND_VOLUME=%u\nMUSIC_VOLUME=%u\n",
              NonNegative(width), NonNegative(height), windowed ? 1u : 0u, NonNegative(depth),
              NonNegative(ClampVolume(sound_volume)), NonNegative(ClampVolume(music_volume)));
  return crt_fclose(f) == 0 ? 1 : 2;
}
