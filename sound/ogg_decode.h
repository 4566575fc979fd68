// ogg_decode.h -- whole-file Ogg Vorbis decoding into 16-bit PCM.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PcmData {
  std::vector<uint8_t> bytes;  // 16-bit signed little-endian, interleaved
  std::string path;            // kept so that the file can be decoded again
  int32_t rate = 44100;
  int32_t channels = 2;
};

// Decodes pcm.path into pcm.bytes (replacing them), with its rate and
// channels. False for a missing or unreadable file, one that is not Ogg
// Vorbis, a damaged stream, more than two channels, a rate a sound buffer
// doesn't take (100 to 200000 Hz), more than 30 s of sound, or a chain of
// streams that differ in channels or rate. On failure pcm.bytes is empty.
bool DecodeOggFile(PcmData& pcm);
