// The generated sound effects and music modules: every file the game opens
// exists, decodes as the game decodes it, sounds for about as long as its
// role allows and is loud without clipping; every module loads, plays and
// loops; the generator writes the same bytes every time.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/crt/crt_file.h"

namespace {

// Checks the generated audio by decoding it and measuring it, with no sound device. Effects go
// through DecodeOgg into 16-bit samples, which Peak and Crossings turn into a level and a rough
// pitch to hold against the tables. Modules are rendered by libopenmpt past their end to prove
// that they loop. The last test runs the generator again and compares the files byte by byte. All
// paths start at the data folder below VEK_RUN_DIR, or below the current directory when that is
// not set.
std::filesystem::path DataDir() {
  const char* run = std::getenv("VEK_RUN_DIR");
  return std::filesystem::path(run ? run : ".") / "data";
}

// The read's own result is ignored, so callers judge by the bytes they get.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  crt_read_all(path.string().c_str(), "rb", bytes);
  return bytes;
}

// Both length limits are inclusive.
struct SoundCase {
  const char* file;  // below data/default/sound/
  int channels;
  float min_seconds;
  float max_seconds;
};

// The game's sample table with the length each role allows.
const SoundCase kSounds[] = {
    {"menu/select.ogg", 1, 0.02f, 0.2f},
    {"menu/push.ogg", 1, 0.05f, 0.3f},
    {"units/hero/step0.ogg", 1, 0.04f, 0.2f},
    {"units/hero/step1.ogg", 1, 0.04f, 0.2f},
    {"units/hero/pain.ogg", 1, 0.15f, 0.8f},
    {"units/hero/death.ogg", 1, 0.6f, 2.5f},
    {"units/golem/attack.ogg", 1, 0.1f, 1.0f},
    {"units/golem/golem.ogg", 1, 0.4f, 2.5f},
    {"units/priest/priest.ogg", 1, 0.4f, 2.5f},
    {"units/summoner/summoner.ogg", 1, 0.8f, 3.5f},
    {"units/bomber/bomber.ogg", 1, 0.3f, 2.0f},
    {"weapons/bomb_set.ogg", 1, 0.1f, 0.8f},
    {"weapons/grenade0_fly.ogg", 1, 0.3f, 1.5f},
    {"weapons/fireball_fly.ogg", 1, 0.3f, 1.5f},
    {"weapons/freeze_fly.ogg", 1, 0.3f, 1.5f},
    {"weapons/poison_fly.ogg", 1, 0.3f, 1.5f},
    {"weapons/midas_fly.ogg", 1, 0.3f, 1.5f},
    {"misc/take_key.ogg", 1, 0.15f, 1.0f},
    {"misc/take_health.ogg", 1, 0.15f, 1.0f},
    {"misc/take_gold.ogg", 1, 0.1f, 0.6f},
    {"misc/take_bonus.ogg", 1, 0.2f, 1.2f},
    {"misc/myst.ogg", 2, 0.5f, 2.5f},
    {"misc/time_stop.ogg", 1, 0.5f, 2.5f},
    {"misc/horn.ogg", 1, 0.5f, 2.5f},
    {"misc/take_weapon.ogg", 1, 0.2f, 1.2f},
    {"misc/doors_open.ogg", 1, 1.0f, 3.5f},
    {"explosion/big_expl0.ogg", 1, 1.2f, 4.0f},
    {"explosion/expl_hit0.ogg", 1, 0.2f, 1.2f},
    {"explosion/wall_splinters.ogg", 1, 0.2f, 1.5f},
    {"explosion/organic_splinters.ogg", 1, 0.2f, 1.5f},
    {"explosion/megabomb.ogg", 2, 1.5f, 5.0f},
    {"misc/tick.ogg", 1, 0.01f, 0.15f},
    {"misc/time_over.ogg", 1, 0.3f, 2.0f},
    {"misc/respawn_aura.ogg", 1, 0.5f, 2.5f},
    {"misc/miss_compl.ogg", 2, 0.6f, 3.0f},
};

struct Decoded {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  std::vector<int16_t> pcm;  // interleaved
  // The PCM is interleaved, so the sample count is divided by the channels first: 22050 stereo
  // samples at 22050 Hz last 0.5 s. With no channels, as after a failed open, the length is 0 and
  // nothing is divided by zero.
  float Seconds() const {
    return channels > 0 ? float(pcm.size()) / float(channels) / float(rate) : 0.0f;
  }
};

// Decodes the way the game's sound manager does: whole file, 16-bit signed little-endian.
Decoded DecodeOgg(const std::filesystem::path& path) {
  Decoded d;
  OggVorbis_File vf;
  // A failed open leaves nothing to clear, and the result goes back with ok still false.
  if (ov_fopen(path.string().c_str(), &vf) != 0) return d;
  vorbis_info* info = ov_info(&vf, -1);
  d.rate = info->rate;
  d.channels = info->channels;
  char buffer[4096];
  int section = 0;
  long n;
  // The arguments 0, 2, 1 ask for little-endian, 2-byte, signed samples. The loop ends at 0 for
  // the end of the file or at a negative error code.
  while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
    size_t at = d.pcm.size();
    d.pcm.resize(at + size_t(n) / 2);
    std::memcpy(d.pcm.data() + at, buffer, size_t(n) / 2 * 2);
  }
  ov_clear(&vf);
  // Any error fails the file, even a gap in the data, which DecodeOggFile skips. A generated file
  // should have none.
  d.ok = n == 0;
  return d;
}

// The start is an index into the interleaved samples, not a frame, and the peak is taken over all
// channels.
int Peak(const std::vector<int16_t>& pcm, size_t from = 0) {
  int peak = 0;
  // Widening to int first matters for -32768, whose absolute value doesn't fit in 16 bits.
  for (size_t i = from; i < pcm.size(); ++i) peak = std::max(peak, std::abs(int(pcm[i])));
  return peak;
}

// Sign changes a second of the first channel over [from, to) of the
// length: a rough measure of how high a sound lies.
float Crossings(const Decoded& d, float from, float to) {
  // Works in frames, and the index times the channel count picks the first channel. The PCM must
  // come from a successful decode, since the channel count is a divisor.
  size_t frames = d.pcm.size() / size_t(d.channels);
  size_t a = size_t(float(frames) * from), b = size_t(float(frames) * to);
  int count = 0;
  // Starts one frame in, because each frame is compared with the one before it. Zero counts as
  // positive, so silence has no crossings.
  for (size_t i = a + 1; i < b; ++i)
    if ((d.pcm[i * size_t(d.channels)] < 0) != (d.pcm[(i - 1) * size_t(d.channels)] < 0)) ++count;
  // Scales the count to one second: 1000 changes over 11025 frames at 22050 Hz give 2000. A plain
  // tone crosses twice a cycle, so that is about 1000 Hz.
  return float(count) * float(d.rate) / float(b - a);
}

constexpr int kFullScale = 32767;

TEST(SoundEffectFiles, EveryEffectDecodesAt22050WithItsChannelsLengthAndLevel) {
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.file);
    Decoded d = DecodeOgg(DataDir() / "default" / "sound" / c.file);
    // A file that doesn't decode ends the whole test here, while the checks below report and go on
    // to the next file.
    ASSERT_TRUE(d.ok) << "missing or not Ogg Vorbis";
    EXPECT_EQ(d.rate, 22050);
    EXPECT_EQ(d.channels, c.channels);
    EXPECT_GE(d.Seconds(), c.min_seconds);
    EXPECT_LE(d.Seconds(), c.max_seconds);
    int peak = Peak(d.pcm);
    // The limits come to 32111 and 8191, so a peak has to lie between them. A quarter of full
    // scale is about -12 dB.
    EXPECT_LT(peak, kFullScale * 98 / 100) << "clips";
    EXPECT_GT(peak, kFullScale / 4) << "quieter than -12 dBFS";
  }
}

// Characters that the roles call for: blasts end in a low, still audible
// rumble; pickups ring high; the gate and the golem sound heavy and low.
TEST(SoundEffectFiles, EffectsHaveTheCharacterOfTheirRole) {
  // The range is given as fractions of the length, so 0.5 to 0.9 measures the later part of a
  // blast whatever its duration.
  struct Character {
    const char* file;
    float from, to;  // part of the length measured
    float min_crossings, max_crossings;
  };
  const Character kCases[] = {
      {"explosion/big_expl0.ogg", 0.5f, 0.9f, 0.0f, 400.0f},
      {"explosion/megabomb.ogg", 0.5f, 0.9f, 0.0f, 400.0f},
      {"misc/doors_open.ogg", 0.2f, 0.8f, 0.0f, 900.0f},
      {"units/golem/golem.ogg", 0.2f, 0.8f, 0.0f, 900.0f},
      {"misc/take_gold.ogg", 0.0f, 0.5f, 2500.0f, 11025.0f},
      {"misc/take_key.ogg", 0.0f, 0.5f, 1800.0f, 11025.0f},
      {"misc/take_bonus.ogg", 0.0f, 0.5f, 1000.0f, 11025.0f},
  };
  for (const Character& c : kCases) {
    SCOPED_TRACE(c.file);
    Decoded d = DecodeOgg(DataDir() / "default" / "sound" / c.file);
    ASSERT_TRUE(d.ok);
    float z = Crossings(d, c.from, c.to);
    // The low sounds have a minimum of 0, which silence would pass too. For the two blasts the
    // loop below rules that out.
    EXPECT_GE(z, c.min_crossings);
    EXPECT_LE(z, c.max_crossings);
  }
  for (const char* blast : {"explosion/big_expl0.ogg", "explosion/megabomb.ogg"}) {
    SCOPED_TRACE(blast);
    Decoded d = DecodeOgg(DataDir() / "default" / "sound" / blast);
    ASSERT_TRUE(d.ok);
    // Looks at the second half only and needs a peak above 655, about 2% of full scale.
    EXPECT_GT(Peak(d.pcm, d.pcm.size() / 2), kFullScale / 50) << "the tail has died away";
  }
}

// Frees the module when the scope ends, which also covers an assertion that leaves the test early.
// A rejected file leaves the pointer null.
struct Module {
  openmpt_module* mod = nullptr;
  explicit Module(const std::vector<uint8_t>& bytes) {
    int error = 0;
    mod = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr,
                                             nullptr, &error, nullptr, nullptr);
  }
  ~Module() {
    if (mod) openmpt_module_destroy(mod);
  }
};

TEST(MusicFiles, EveryModuleLoadsPlaysAndLoops) {
  const int kRate = 22050;
  const size_t kBlock = 1024;
  for (int i = 0; i <= 6; ++i) {
    std::string name = std::to_string(i) + ".IT";
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes = ReadBytes(DataDir() / "default" / "music" / name);
    // Has to stop the test on an empty read, because the next line takes the first four bytes.
    // IMPM is the mark that opens an Impulse Tracker file.
    ASSERT_FALSE(bytes.empty()) << "missing";
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "IMPM");
    Module m(bytes);
    ASSERT_NE(m.mod, nullptr) << "libopenmpt rejects it";
    double length = openmpt_module_get_duration_seconds(m.mod);
    EXPECT_GT(length, 20.0);
    EXPECT_LT(length, 240.0);
    EXPECT_GE(openmpt_module_get_num_instruments(m.mod), 6);
    // -1 repeats without end. Without it the rendering would run short at the song's end and fail
    // the full-block check in the loop.
    ASSERT_EQ(openmpt_module_set_repeat_count(m.mod, -1), 1);

    // Play through the song's end and ten seconds into its repeat.
    size_t total = size_t((length + 10.0) * kRate);
    // Both positions are in frames. A 60 s song loops at 1323000 and is rendered up to 1543500.
    size_t loop_at = size_t(length * kRate);
    // Each stereo frame takes two floats.
    std::vector<float> block(2 * kBlock);
    float peak = 0.0f;
    double energy = 0.0, energy_after = 0.0;
    size_t done = 0;
    bool order_restarted = false;
    while (done < total) {
      size_t got = openmpt_module_read_interleaved_float_stereo(m.mod, kRate, kBlock, block.data());
      ASSERT_EQ(got, kBlock) << "stopped at " << double(done) / kRate << " s";
      // k counts single samples, so k / 2 is the frame within the block. This splits the energy
      // exactly at the loop point, even in the middle of a block.
      for (size_t k = 0; k < 2 * got; ++k) {
        float v = block[k];
        peak = std::max(peak, std::fabs(v));
        (done + k / 2 < loop_at ? energy : energy_after) += double(v) * v;
      }
      done += got;
      // The order is checked between one and two seconds after the expected loop point. A block
      // lasts about 46 ms, so some twenty blocks fall in this window, and one of them in order 0
      // is enough.
      if (done > loop_at + kRate && done < loop_at + 2 * kRate &&
          openmpt_module_get_current_order(m.mod) == 0)
        order_restarted = true;
    }
    // The factor 2 turns frames into samples, as both channels were added to the energy.
    double rms = std::sqrt(energy / (2.0 * double(loop_at)));
    double rms_after = std::sqrt(energy_after / (2.0 * double(total - loop_at)));
    // Float output is not cut off at full scale, so a peak of 1.0 or more shows that the mix would
    // clip as 16-bit sound.
    EXPECT_LT(peak, 1.0f) << "clips";
    EXPECT_GT(peak, 0.25f) << "quieter than -12 dBFS";
    EXPECT_GT(rms, 0.03) << "near silent";
    EXPECT_GT(rms_after, 0.03) << "silent after the loop";
    EXPECT_TRUE(order_restarted) << "the song does not jump back to its first order";
  }
}

#ifdef VEK_GEN_AUDIO
// A second run of the generator writes exactly the files the build wrote.
TEST(AudioGenerator, WritesIdenticalBytesEveryRun) {
  std::filesystem::path scratch = std::filesystem::current_path() / "audio_again";
  // Files left from an earlier run would be compared and counted as if they were new.
  std::filesystem::remove_all(scratch);
  // Both paths are quoted in case they contain spaces.
  std::string command = std::string("\"") + VEK_GEN_AUDIO + "\" \"" + scratch.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch)) {
    if (!entry.is_regular_file()) continue;
    std::filesystem::path relative = std::filesystem::relative(entry.path(), scratch);
    SCOPED_TRACE(relative.string());
    // Each new file is compared with the one at the same relative path in the data folder.
    EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(DataDir() / relative));
    ++files;
  }
  // The loop sees only files that were written, so the count of 35 effects and 7 modules catches
  // one that is absent.
  EXPECT_EQ(files, 35 + 7);
}
#endif

}  // namespace
