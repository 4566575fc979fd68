// output.h -- where the screen textures go and how each file is stored.
//
// Every picture is drawn with straight alpha and handed over here; the store
// rule turns it into what the game's loader expects (opaque black is the
// colour key of every texture) and writes it under the data folder. With a
// sheet folder set, each group of pictures is also laid out on a PNG contact
// sheet for looking at.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "artlib/artlib.h"

namespace screens {

enum class Store {
  KeyedBmp,     // 24-bit BMP: transparent parts exactly black, the rest never black
  OpaqueBmp,    // 24-bit BMP, every pixel visible
  AdditiveBmp,  // 24-bit BMP added to the screen: composited on black, black adds nothing
  Tga,          // 32-bit TGA with its alpha; visible colours never black
  Jpeg,         // opaque JPEG, lifted well clear of black against block noise
};

// Lowest channel maximum of visible pixels, per store rule.
constexpr int kMinLevel = 10;
constexpr int kMinLevelJpeg = 30;
constexpr int kJpegQuality = 92;

class Output {
 public:
  Output(std::string data_dir, std::string sheet_dir);

  // Stores the picture at data_dir/relative_path; group names its contact sheet.
  void Save(const std::string& relative_path, art::Pixels pixels, Store how, const char* group);
  // Writes one PNG per group into the sheet folder (when set).
  void WriteSheets();

  // The stored picture as the game will decode it (kept only with a sheet
  // folder set); null when that path was not written.
  const art::Pixels* Stored(const std::string& relative_path) const;
  const std::string& sheet_dir() const { return sheet_dir_; }

  bool ok() const { return ok_; }
  int count() const { return count_; }

 private:
  std::string data_dir_;
  std::string sheet_dir_;
  bool ok_ = true;
  int count_ = 0;
  std::vector<std::string> group_order_;
  std::map<std::string, std::vector<art::SheetEntry>> groups_;
  std::map<std::string, art::Pixels> stored_;
};

}  // namespace screens
