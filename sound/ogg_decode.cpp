// ogg_decode.cpp -- vorbisfile over the game's file layer.
#include "sound/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include "platform/crt/crt_file.h"
#include "platform/dsound/dsound.h"

namespace {

size_t ReadCallback(void* out, size_t size, size_t count, void* file) {
  return crt_fread(out, size, count, static_cast<CrtFile*>(file));
}

int CloseCallback(void* file) { return crt_fclose(static_cast<CrtFile*>(file)); }

constexpr int kChunkBytes = 4096;

// Sound effects last seconds; a longer file is refused while it decodes, so
// that a small file of silence can't expand into a hundred megabytes.
constexpr int64_t kMaxSampleSeconds = 30;

// Mono or stereo at a rate a sound buffer takes. The rate is checked as the
// header holds it, before it is narrowed.
bool Playable(const vorbis_info* info) {
  return info && (info->channels == 1 || info->channels == 2) &&
         info->rate >= long(DSBFREQUENCY_MIN) && info->rate <= long(DSBFREQUENCY_MAX);
}

}  // namespace

bool DecodeOggFile(PcmData& pcm) {
  pcm.bytes = std::vector<uint8_t>();
  CrtFile* file = crt_fopen(pcm.path.c_str(), "rb");
  if (!file) return false;
  ov_callbacks callbacks = {ReadCallback, nullptr, CloseCallback, nullptr};
  OggVorbis_File decoder;
  if (ov_open_callbacks(file, &decoder, nullptr, 0, callbacks) < 0) {
    crt_fclose(file);
    return false;
  }
  const vorbis_info* info = ov_info(&decoder, -1);
  bool ok = Playable(info);
  if (ok) {
    pcm.channels = info->channels;
    pcm.rate = int32_t(info->rate);
  }
  const size_t max_bytes = size_t(kMaxSampleSeconds * pcm.rate * pcm.channels * 2);
  // Room for the longest sample at once, so that the bytes are never copied as
  // they grow; the system only provides the pages that get written.
  if (ok) pcm.bytes.reserve(max_bytes);
  char chunk[kChunkBytes];
  int section = 0;
  int last_section = -1;
  while (ok) {
    long got = ov_read(&decoder, chunk, kChunkBytes, 0, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) {
      ok = false;  // a damaged stream: the sample is not loaded
      break;
    }
    if (section != last_section) {
      // A chained file: every link must have the first one's format, which
      // the whole sample is played in.
      info = ov_info(&decoder, -1);
      ok = info && info->channels == pcm.channels && info->rate == pcm.rate;
      last_section = section;
    }
    if (pcm.bytes.size() + size_t(got) > max_bytes) ok = false;
    if (ok) pcm.bytes.insert(pcm.bytes.end(), chunk, chunk + got);
  }
  ov_clear(&decoder);  // closes the file
  if (!ok) pcm.bytes = std::vector<uint8_t>();
  return ok;
}
