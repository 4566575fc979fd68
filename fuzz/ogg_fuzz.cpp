// Ogg Vorbis files decoded whole into 16-bit PCM, as samples are: the input
// is the file, read through the game's file layer without seeking.
#include "fuzz_support.h"
#include "platform/dsound/dsound.h"
#include "sound/ogg_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput("fuzz.ogg", data, size)) return 0;
  PcmData pcm;
  pcm.path = "fuzz.ogg";
  if (!DecodeOggFile(pcm)) {
    FUZZ_CHECK(pcm.bytes.empty());
    return 0;
  }
  // What a sound buffer takes, and no more than 30 s of it.
  FUZZ_CHECK(pcm.channels == 1 || pcm.channels == 2);
  FUZZ_CHECK(pcm.rate >= int32_t(DSBFREQUENCY_MIN) && pcm.rate <= int32_t(DSBFREQUENCY_MAX));
  const size_t frame_bytes = size_t(pcm.channels) * 2;
  FUZZ_CHECK(pcm.bytes.size() % frame_bytes == 0);
  FUZZ_CHECK(pcm.bytes.size() <= size_t(30) * size_t(pcm.rate) * frame_bytes);
  return 0;
}
