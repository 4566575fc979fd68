// crt_file.h -- files the way the game's C runtime sees them.
//
// The game's data, settings, logs and score files are stored in the target
// system's text mode: a written LF becomes CR LF, and on reading a CR LF pair
// becomes LF and a 0x1A byte ends the data. Binary mode ("b") passes bytes
// through untouched. Every file the game reads or writes goes through here so
// that the stored bytes are the same on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pure codec, usable without any file.
namespace textmode {
// LF -> CR LF.
std::vector<uint8_t> Encode(const void* data, size_t size);
// CR LF -> LF; a lone CR stays. With stop_at_eof_char, a 0x1A byte ends the data.
std::vector<uint8_t> Decode(const void* data, size_t size, bool stop_at_eof_char = true);
}  // namespace textmode

enum CrtOpenFlags : unsigned {
  CRT_DEFAULT = 0,
  // Text-mode read that keeps reading past 0x1A bytes (CR LF is still folded).
  CRT_KEEP_EOF_CHAR = 1u << 0,
  // Write to a temporary file beside the target and rename it over the target
  // on a clean close; a failed write or an abandoned file leaves the old file.
  CRT_ATOMIC = 1u << 1,
};

struct CrtFile;

// mode: "r", "rt", "rb", "w", "wt", "wb", "a", "ab". Returns null on failure.
CrtFile* crt_fopen(const char* path, const char* mode, unsigned flags = CRT_DEFAULT);
size_t crt_fread(void* buffer, size_t size, size_t count, CrtFile* f);
size_t crt_fwrite(const void* buffer, size_t size, size_t count, CrtFile* f);
int crt_fputs(const char* text, CrtFile* f);
int crt_fprintf(CrtFile* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
int crt_fflush(CrtFile* f);
int crt_feof(CrtFile* f);
int crt_ferror(CrtFile* f);
// Closes the file; for an atomic write, commits it. 0 on success, EOF on failure.
int crt_fclose(CrtFile* f);
// Drops an atomic write without touching the target, then closes.
void crt_fabandon(CrtFile* f);

// Reads a whole file (text or binary per mode) into out. False when it can't be opened.
bool crt_read_all(const char* path, const char* mode, std::vector<uint8_t>& out,
                  unsigned flags = CRT_DEFAULT);
