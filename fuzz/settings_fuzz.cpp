// The settings file as the game reads it at start: the input is "vek.ini"
// in the working folder.
#include "app/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings settings;
  if (!WriteInput(settings.path, data, size)) return 0;
  const int read = settings.LoadIni();
  FUZZ_CHECK(read == 1 || read == 2);
  // The volumes are kept in range whatever the file says.
  FUZZ_CHECK(settings.sound_volume >= 0 && settings.sound_volume <= 100);
  FUZZ_CHECK(settings.music_volume >= 0 && settings.music_volume <= 100);
  return 0;
}
