// contact_sheet.h -- one PNG showing many generated pictures side by side,
// for looking at the results. Not part of the game's data.
#pragma once

#include <string>
#include <vector>

#include "artlib/pixels.h"

namespace art {

struct SheetEntry {
  std::string label;
  Pixels pixels;
};

// Lays the entries out in rows no wider than max_width (after scaling by
// `scale`, nearest-neighbour), each over a grey checkerboard (so alpha shows)
// with its label under it, and writes the PNG.
bool WriteContactSheet(const std::string& path, const std::vector<SheetEntry>& entries,
                       int scale = 1, int max_width = 2048);

}  // namespace art
