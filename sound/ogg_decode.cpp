// ogg_decode.cpp -- vorbisfile over the game's file layer.
#include "sound/ogg_decode.h"

#include <vorbis/vorbisfile.h>

#include "platform/crt/crt_file.h"

namespace {

size_t ReadCallback(void* out, size_t size, size_t count, void* file) {
  return crt_fread(out, size, count, static_cast<CrtFile*>(file));
}

int CloseCallback(void* file) { return crt_fclose(static_cast<CrtFile*>(file)); }

constexpr int kChunkBytes = 4096;

}  // namespace

bool DecodeOggFile(PcmData& pcm) {
  CrtFile* file = crt_fopen(pcm.path.c_str(), "rb");
  if (!file) return false;
  ov_callbacks callbacks = {ReadCallback, nullptr, CloseCallback, nullptr};
  OggVorbis_File decoder;
  if (ov_open_callbacks(file, &decoder, nullptr, 0, callbacks) < 0) {
    crt_fclose(file);
    return false;
  }
  bool ok = false;
  if (vorbis_info* info = ov_info(&decoder, -1)) {
    pcm.channels = info->channels;
    pcm.rate = int32_t(info->rate);
    ok = pcm.channels == 1 || pcm.channels == 2;
  }
  pcm.bytes.clear();
  char chunk[kChunkBytes];
  int section = 0;
  while (ok) {
    long got = ov_read(&decoder, chunk, kChunkBytes, 0, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) {
      ok = false;  // a damaged stream: the sample is not loaded
      break;
    }
    pcm.bytes.insert(pcm.bytes.end(), chunk, chunk + got);
  }
  ov_clear(&decoder);  // closes the file
  if (!ok) pcm.bytes.clear();
  return ok;
}
