// crt_file.cpp -- text-mode files over stdio.
#include "platform/crt/crt_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace textmode {

// A file opened for reading is taken in whole, decoded into memory and closed at once, so
// crt_fread merely copies from a buffer. Writes are encoded block by block on their way to a
// stream opened in binary, which keeps the platform from adding a conversion of its own. Write
// errors collect in one flag that crt_fclose turns into its result and, for an atomic file, into
// the choice between renaming and deleting the temporary one. Both crt_fclose and crt_fabandon
// free the CrtFile.
std::vector<uint8_t> Encode(const void* data, size_t size) {
  const uint8_t* in = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> out;
  out.reserve(size + size / 16 + 1);
  for (size_t i = 0; i < size; ++i) {
    if (in[i] == '\n') out.push_back('\r');
    out.push_back(in[i]);
  }
  return out;
}

// A CR is dropped just when an LF comes right after it, so CR CR LF becomes CR LF. That undoes
// Encode even for data that already held CR LF.
std::vector<uint8_t> Decode(const void* data, size_t size, bool stop_at_eof_char) {
  const uint8_t* in = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> out;
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    uint8_t c = in[i];
    if (c == 0x1A && stop_at_eof_char) break;
    if (c == '\r' && i + 1 < size && in[i + 1] == '\n') continue;  // the LF follows
    out.push_back(c);
  }
  return out;
}

}  // namespace textmode

struct CrtFile {
  FILE* fp = nullptr;  // writing
  bool text = false;
  bool writing = false;
  bool error = false;
  bool eof = false;
  bool atomic = false;
  std::string target;         // atomic: the final path
  std::string temp;           // atomic: the file being written
  std::vector<uint8_t> data;  // reading: the decoded content
  size_t pos = 0;
};

static bool ParseMode(const char* mode, bool& writing, bool& append, bool& text) {
  if (!mode || !*mode) return false;
  writing = mode[0] == 'w' || mode[0] == 'a';
  append = mode[0] == 'a';
  if (mode[0] != 'r' && !writing) return false;
  text = true;
  for (const char* m = mode + 1; *m; ++m) {
    if (*m == 'b')
      text = false;
    else if (*m == 't')
      text = true;
    else
      return false;  // '+' and the rest are not used by the game
  }
  return true;
}

CrtFile* crt_fopen(const char* path, const char* mode, unsigned flags) {
  bool writing, append, text;
  if (!path || !ParseMode(mode, writing, append, text)) return nullptr;
  CrtFile* f = new CrtFile;
  f->text = text;
  f->writing = writing;
  if (!writing) {
    FILE* fp = fopen(path, "rb");
    if (!fp) {
      delete f;
      return nullptr;
    }
    std::vector<uint8_t> raw;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, fp)) > 0) raw.insert(raw.end(), chunk, chunk + n);
    bool failed = ferror(fp) != 0;
    fclose(fp);
    if (failed) {
      delete f;
      return nullptr;
    }
    f->data = text ? textmode::Decode(raw.data(), raw.size(), !(flags & CRT_KEEP_EOF_CHAR))
                   : std::move(raw);
    return f;
  }
  // Append with CRT_ATOMIC falls through to a plain append: the temporary file starts empty, and
  // renaming it would replace the old content.
  if ((flags & CRT_ATOMIC) && !append) {
    f->atomic = true;
    f->target = path;
    f->temp = f->target + ".tmp";
    f->fp = fopen(f->temp.c_str(), "wb");
  } else {
    f->fp = fopen(path, append ? "ab" : "wb");
  }
  if (!f->fp) {
    delete f;
    return nullptr;
  }
  return f;
}

size_t crt_fread(void* buffer, size_t size, size_t count, CrtFile* f) {
  if (!f || f->writing || size == 0 || count == 0) return 0;
  // With 10 bytes left, size 4 and count 3, two whole items are reported, all 10 bytes are
  // consumed and eof is set. With exactly 12 left, three items come back and eof stays clear until
  // a later read asks for more.
  size_t avail = f->data.size() - f->pos;
  size_t items = avail / size;
  if (items < count) {
    f->eof = true;
  } else {
    items = count;
  }
  // A partial trailing item is consumed like fread does.
  size_t bytes = items < count ? avail : items * size;
  if (bytes == 0) return items;
  memcpy(buffer, f->data.data() + f->pos, bytes);
  f->pos += bytes;
  return items;
}

size_t crt_fwrite(const void* buffer, size_t size, size_t count, CrtFile* f) {
  if (!f || !f->writing || size == 0 || count == 0) return 0;
  size_t bytes = size * count;
  size_t written;
  if (f->text) {
    std::vector<uint8_t> enc = textmode::Encode(buffer, bytes);
    // The count is in the caller's bytes, not the encoded ones: "a" and LF store 3 bytes and
    // report 2. A short write reports 0.
    written = fwrite(enc.data(), 1, enc.size(), f->fp) == enc.size() ? bytes : 0;
  } else {
    written = fwrite(buffer, 1, bytes, f->fp);
  }
  if (written != bytes) f->error = true;
  return written / size;
}

int crt_fputs(const char* text, CrtFile* f) {
  size_t n = strlen(text);
  if (n == 0) return 0;
  return crt_fwrite(text, 1, n, f) == n ? 0 : EOF;
}

int crt_fprintf(CrtFile* f, const char* format, ...) {
  if (!f || !f->writing) return -1;
  va_list ap;
  va_start(ap, format);
  char small[1024];
  va_list ap2;
  // The first vsnprintf uses up ap, so a second pass needs its own copy.
  va_copy(ap2, ap);
  int n = vsnprintf(small, sizeof small, format, ap);
  va_end(ap);
  if (n < 0) {
    va_end(ap2);
    return -1;
  }
  // n leaves out the terminator: 1023 characters fit, 1024 take the heap buffer.
  if (static_cast<size_t>(n) < sizeof small) {
    va_end(ap2);
    return crt_fwrite(small, 1, n, f) == static_cast<size_t>(n) ? n : -1;
  }
  std::vector<char> big(static_cast<size_t>(n) + 1);
  vsnprintf(big.data(), big.size(), format, ap2);
  va_end(ap2);
  return crt_fwrite(big.data(), 1, n, f) == static_cast<size_t>(n) ? n : -1;
}

int crt_fflush(CrtFile* f) {
  if (!f || !f->writing) return 0;
  return fflush(f->fp) == 0 ? 0 : EOF;
}

int crt_feof(CrtFile* f) { return f && f->eof ? 1 : 0; }
int crt_ferror(CrtFile* f) { return f && f->error ? 1 : 0; }

int crt_fclose(CrtFile* f) {
  if (!f) return EOF;
  int result = 0;
  if (f->writing) {
    if (fflush(f->fp) != 0) f->error = true;
    // Flushed and synced before the rename, so that the target's name isn't given to content still
    // waiting to reach the disk.
    if (f->atomic && fsync(fileno(f->fp)) != 0) f->error = true;
    if (fclose(f->fp) != 0) f->error = true;
    if (f->atomic) {
      // An error kept from an earlier write also blocks the rename.
      if (f->error || rename(f->temp.c_str(), f->target.c_str()) != 0) {
        remove(f->temp.c_str());
        f->error = true;
      }
    }
    if (f->error) result = EOF;
  }
  delete f;
  return result;
}

void crt_fabandon(CrtFile* f) {
  if (!f) return;
  if (f->writing) {
    // Without CRT_ATOMIC, what was written stays in the target.
    fclose(f->fp);
    if (f->atomic) remove(f->temp.c_str());
  }
  delete f;
}

bool crt_read_all(const char* path, const char* mode, std::vector<uint8_t>& out, unsigned flags) {
  CrtFile* f = crt_fopen(path, mode, flags);
  if (!f || f->writing) {
    if (f) crt_fabandon(f);
    return false;
  }
  // Nothing has been read from f yet, so data is the whole content and can be moved out. On the
  // failure path above, out keeps its old content.
  out = std::move(f->data);
  crt_fclose(f);
  return true;
}
