// image_write.h -- the file formats the game's textures are stored in.
//
// Every writer creates the missing parent folders, writes the whole file or
// nothing usable, and returns false on failure. No writer stores a time or
// any other varying field: same pixels, same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artlib/pixels.h"

namespace art {

// Uncompressed BMP, bottom-up rows. 24-bit drops alpha; 32-bit keeps it.
bool WriteBmp24(const std::string& path, const Pixels& pixels);
bool WriteBmp32(const std::string& path, const Pixels& pixels);
// Uncompressed true-colour TGA, 32 bits with 8 alpha bits, bottom-up rows.
bool WriteTga32(const std::string& path, const Pixels& pixels);
// Baseline JPEG (alpha dropped), quality 1-100.
bool WriteJpeg(const std::string& path, const Pixels& pixels, int quality);
// PNG with alpha (for contact sheets and looking at results).
bool WritePng(const std::string& path, const Pixels& pixels);

// Writes bytes to path, creating parent folders.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Creates the parent folders of path.
bool MakeParentDirs(const std::string& path);

// The encoded bytes, for callers that store them elsewhere.
std::vector<uint8_t> EncodeBmp(const Pixels& pixels, int bits_per_pixel);
std::vector<uint8_t> EncodeTga32(const Pixels& pixels);
std::vector<uint8_t> EncodeJpeg(const Pixels& pixels, int quality);

}  // namespace art
