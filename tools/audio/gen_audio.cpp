// gen_audio -- writes the game's sound effects (Ogg Vorbis) and music
// modules (Impulse Tracker) into a data folder.
//
// usage: gen_audio <data folder> [--stats]
//   --stats prints the length and level of every sound written.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "composer.h"
#include "effects.h"
#include "it_writer.h"
#include "vorbis_writer.h"

namespace {

constexpr float kVorbisQuality = 0.5f;

// Returns true only if every byte was written and the close succeeded. A failure to create the
// folder is not reported here, because opening the file then fails and gives the false. A short
// write leaves the partial file behind.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close comes first in the condition so that the file is closed even after a short write; it
  // can also fail itself when buffered bytes are flushed.
  return std::fclose(f) == 0 && ok;
}

// Relative to an amplitude of 1.0, so 0.5 gives about -6.0. Zero has no finite logarithm and gets
// -999 to keep the table printable.
float Decibels(float amplitude) {
  return amplitude > 0.0f ? 20.0f * std::log10(amplitude) : -999.0f;
}

}  // namespace

// Returns 2 for a missing folder argument and 1 at the first sound or song that fails, leaving the
// files written before it in place.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_audio <data folder> [--stats]\n");
    return 2;
  }
  std::filesystem::path data = argv[1];
  // The flag is recognised only as the second argument, after the folder.
  bool stats = argc > 2 && std::strcmp(argv[2], "--stats") == 0;

  for (const audio::SoundEffect& e : audio::SoundEffects()) {
    audio::Channels c = audio::RenderEffect(e);
    std::vector<uint8_t> ogg;
    if (!audio::EncodeOggVorbis(c, kVorbisQuality, uint32_t(e.id), &ogg)) {
      std::fprintf(stderr, "gen_audio: cannot encode %s\n", e.path);
      return 1;
    }
    std::filesystem::path path = data / "default" / "sound" / e.path;
    if (!WriteFile(path, ogg)) {
      std::fprintf(stderr, "gen_audio: cannot write %s\n", path.string().c_str());
      return 1;
    }
    if (stats)
      std::printf("%-36s %d ch %5.2f s  peak %6.1f dB  %6zu bytes\n", e.path, int(c.size()),
                  float(c[0].size()) / audio::kRate, Decibels(audio::PeakOf(c)), ogg.size());
  }

  // The song index becomes the file name, 0.IT to 6.IT, so the order of the song table decides
  // which file holds which song.
  for (int i = 0; i < audio::kSongCount; ++i) {
    std::vector<uint8_t> it = audio::WriteItModule(audio::ComposeSong(i));
    std::filesystem::path path = data / "default" / "music" / (std::to_string(i) + ".IT");
    if (!WriteFile(path, it)) {
      std::fprintf(stderr, "gen_audio: cannot write %s\n", path.string().c_str());
      return 1;
    }
    if (stats) std::printf("%-36s %zu bytes\n", path.filename().string().c_str(), it.size());
  }
  return 0;
}
