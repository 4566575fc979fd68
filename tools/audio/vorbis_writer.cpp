/*
 * Turns float channels in memory into a complete Ogg Vorbis stream in a byte vector. Samples enter
 * the encoder in chunks, come back as blocks, become packets, and are gathered into pages that are
 * appended to the output. The header packets must go in before any audio, and a write of zero
 * samples closes the stream. The library objects are cleared in the reverse order of their set-up.
 */
#include "vorbis_writer.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace audio {

static void AppendPage(const ogg_page& page, std::vector<uint8_t>* out) {
  out->insert(out->end(), page.header, page.header + page.header_len);
  out->insert(out->end(), page.body, page.body + page.body_len);
}

bool EncodeOggVorbis(const Channels& channels, float quality, uint32_t serial,
                     std::vector<uint8_t>* out) {
  out->clear();
  int count = int(channels.size());
  // The output is already empty here, so a refusal leaves no stale bytes. At least one channel is
  // needed before channels[0] is read.
  if (count < 1 || count > 2) return false;
  size_t frames = channels[0].size();
  for (const Signal& c : channels)
    if (c.size() != frames) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, count, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, int(serial));

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Flushing forces the headers out even though the page is not full, so audio begins on a fresh
  // page as the Ogg mapping of Vorbis demands.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  const size_t kChunk = 1024;
  size_t done = 0;
  bool eos = false;
  bool finished = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; the next pass finds 0 left and ends the input.
    size_t n = std::min(kChunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, int(n));
      for (int c = 0; c < count; ++c)
        std::copy_n(channels[size_t(c)].begin() + long(done), n, buffer[c]);
      vorbis_analysis_wrote(&dsp, int(n));
      done += n;
    } else {
      // Zero samples tell the encoder that the input is over, so it releases what it still holds
      // back and marks the last packet.
      vorbis_analysis_wrote(&dsp, 0);
      finished = true;
    }
    // A write may yield no block or several, so this drains all that are ready before more samples
    // go in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
    // After the closing write no more input comes, so any remainder is flushed and the loop left
    // even if no end page was seen.
    if (finished && !eos) {
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
      break;
    }
  }

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return true;
}

}  // namespace audio
