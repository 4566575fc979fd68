// vorbis_writer.h -- Ogg Vorbis encoding of generated sounds.
//
// The output depends only on the samples, the quality and the serial: the
// stream carries no tags and no time stamps.
#pragma once

#include <cstdint>
#include <vector>

#include "synth.h"

namespace audio {

// Encodes the channels (1 or 2, equal lengths) at kRate with VBR quality
// -0.1..1.0. Returns false when the encoder rejects the set-up.
bool EncodeOggVorbis(const Channels& channels, float quality, uint32_t serial,
                     std::vector<uint8_t>* out);

}  // namespace audio
