/*
 * Converts each drawn picture to the pixels its store rule needs, writes it, and keeps a decoded
 * copy when a sheet folder is set. Saving fills the maps that the contact sheets and Stored
 * lookups read, so it must come first. A failed write clears ok_ but does not stop later files.
 */
#include "screens/output.h"

#include <cstdio>

namespace screens {

namespace {

// Visible pixels keep their alpha and are raised off black; invisible ones
// become all zero so that equal pictures give equal bytes.
void PrepareTga(art::Pixels& pixels) {
  for (uint32_t& p : pixels.argb) {
    if (art::Alpha(p) == 0) {
      p = 0;
      continue;
    }
    p = art::LiftColor(p, kMinLevel);
  }
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Output::Output(std::string data_dir, std::string sheet_dir)
    : data_dir_(std::move(data_dir)), sheet_dir_(std::move(sheet_dir)) {}

void Output::Save(const std::string& relative_path, art::Pixels pixels, Store how,
                  const char* group) {
  const std::string path = data_dir_ + "/" + relative_path;
  bool written = false;
  switch (how) {
    case Store::KeyedBmp:
      art::KeyOnBlack(pixels, kMinLevel);
      written = art::WriteBmp24(path, pixels);
      break;
    case Store::OpaqueBmp:
      art::LiftBlack(pixels, kMinLevel);
      written = art::WriteBmp24(path, pixels);
      break;
    case Store::AdditiveBmp:
      art::FlattenOnBlack(pixels);
      written = art::WriteBmp24(path, pixels);
      break;
    case Store::Tga:
      PrepareTga(pixels);
      written = art::WriteTga32(path, pixels);
      break;
    case Store::Jpeg:
      art::LiftBlack(pixels, kMinLevelJpeg);
      written = art::WriteJpeg(path, pixels, kJpegQuality);
      break;
  }
  if (!written) {
    std::fprintf(stderr, "vek_screens_gen: cannot write %s\n", path.c_str());
    ok_ = false;
    return;
  }
  ++count_;
  if (sheet_dir_.empty()) return;
  // Tga is left out because its file carries its own alpha. In the others 0x0A0000 becomes
  // 0xFF0A0000 and any black becomes 0. A Jpeg copy shows the pixels before compression, so block
  // noise is absent from it.
  if (how == Store::KeyedBmp || how == Store::Jpeg || how == Store::OpaqueBmp ||
      how == Store::AdditiveBmp) {
    // What the loader makes of it: opaque, and the colour key transparent.
    for (uint32_t& p : pixels.argb) p = (p & 0xFFFFFF) == 0 ? 0 : (p | 0xFF000000u);
  }
  // Must stay a copy, since pixels is moved into the sheet entry below.
  stored_[relative_path] = pixels;
  // Test before groups_[group] creates the key. The vector keeps groups in order of first use,
  // which the sorted map would lose.
  if (!groups_.count(group)) group_order_.push_back(group);
  groups_[group].push_back({BaseName(relative_path), std::move(pixels)});
}

const art::Pixels* Output::Stored(const std::string& relative_path) const {
  auto it = stored_.find(relative_path);
  return it == stored_.end() ? nullptr : &it->second;
}

void Output::WriteSheets() {
  if (sheet_dir_.empty()) return;
  for (const std::string& group : group_order_) {
    const std::string path = sheet_dir_ + "/" + group + ".png";
    if (!art::WriteContactSheet(path, groups_[group], 2, 2400)) {
      std::fprintf(stderr, "vek_screens_gen: cannot write %s\n", path.c_str());
      ok_ = false;
    }
  }
}

}  // namespace screens
