// settings.h -- the six values of "vek.ini".
//
// The file is read by position: the first value after an equals sign is the
// width, then the height, the window mode, the depth, the sound volume and the
// music volume. It is rewritten at every exit.
#pragma once

#include <cstdint>
#include <string>

class Settings {
 public:
  Settings();
  virtual ~Settings();

  // 1 when the file was read, 2 when it is missing, empty or unreadable (the
  // values then stay as they were).
  int LoadIni();
  // 1 when written, 2 when the file cannot be written (the old file stays).
  int SaveIni();
  void ResetDefaults();

  // The value after the next equals sign, up to the line feed; advances
  // position to that line feed. Empty when either is missing.
  static std::string NextIniValue(const std::string& text, size_t& position);

  int32_t width;
  int32_t height;
  int32_t depth;
  uint8_t windowed;
  int32_t sound_volume;
  int32_t music_volume;
  std::string text;  // the file's text as last read

  // The file's name, relative to the working directory.
  const char* path;
};
