// The sprite generator: writes the play screen's sprite textures under
// <run folder>/data/default/textures/, and with --sheets <folder> also one
// contact sheet PNG per texture folder for looking at them; --only <texts>
// limits the sheets to files whose path holds one of the comma-separated texts, --scale <n> fixes
// their magnification.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "artlib/contact_sheet.h"
#include "artlib/draw.h"
#include "artlib/image_write.h"
#include "sprites/sprite_set.h"

namespace {

// True when the path holds one of the comma-separated texts.
bool Selected(const std::string& path, const std::string& texts) {
  size_t start = 0;
  while (start <= texts.size()) {
    size_t end = texts.find(',', start);
    if (end == std::string::npos) end = texts.size();
    if (end > start && path.find(texts.substr(start, end - start)) != std::string::npos)
      return true;
    start = end + 1;
  }
  return false;
}

bool WriteSheets(const sprites::SpriteSet& set, const std::string& folder, const std::string& only,
                 int fixed_scale) {
  std::map<std::string, std::vector<art::SheetEntry>> groups;
  for (const sprites::SpriteFile& f : set.files()) {
    if (!only.empty() && !Selected(f.path, only)) continue;
    size_t slash = f.path.rfind('/');
    // A selection goes on one sheet; otherwise one sheet per folder.
    std::string group = !only.empty()                ? std::string("selection")
                        : slash == std::string::npos ? std::string("textures")
                                                     : f.path.substr(0, slash);
    for (char& c : group)
      if (c == '/') c = '_';
    groups[group].push_back({f.path.substr(slash + 1), sprites::StoredPixels(f)});
  }
  bool ok = true;
  for (const auto& [group, entries] : groups) {
    int largest = 0;
    for (const art::SheetEntry& e : entries)
      largest = std::max(largest, std::max(e.pixels.width, e.pixels.height));
    int scale = fixed_scale > 0 ? fixed_scale : largest <= 128 ? 3 : largest <= 256 ? 2 : 1;
    ok = art::WriteContactSheet(folder + "/" + group + ".png", entries, scale, 2200) && ok;
  }
  return ok;
}

// Multiplies a picture by an ARGB tint, as the game's material colours do.
art::Pixels Tinted(const art::Pixels& in, uint32_t tint) {
  art::Pixels out = in;
  for (uint32_t& p : out.argb) {
    if ((p & 0xFFFFFF) == 0) continue;
    p = art::Argb(255, art::Red(p) * art::Red(tint) / 255, art::Green(p) * art::Green(tint) / 255,
                  art::Blue(p) * art::Blue(tint) / 255);
  }
  return out;
}

// One frame of a sheet.
art::Pixels Frame(const art::Pixels& sheet, int x, int y, int w, int h) {
  art::Pixels out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.at(i, j) = sheet.at(x + i, y + j);
  return out;
}

// The kinds the game tells apart by tint, side by side in their tints.
bool WriteTintSheet(const sprites::SpriteSet& set, const std::string& folder) {
  struct Look {
    const char* file;
    int x, y, w, h;
    std::vector<uint32_t> tints;
  };
  const std::vector<uint32_t> monsters = {0xFFFFFFFF, 0xFFFF8000, 0xFFFF00FF, 0xFF96FF00,
                                          0xFF0096FF};
  const Look looks[] = {
      {"units/scarab/scarab0.bmp", 96, 0, 32, 32, {0xFFFFFFFF, 0xFFFF00FF, 0xFFFF8000}},
      {"units/golem/golem_d.bmp", 0, 0, 64, 64, monsters},
      {"units/priest/priest_d.bmp", 0, 0, 64, 64, monsters},
      {"units/dravonik/hero_down.bmp", 0, 0, 64, 64, {0xFFFFFFFF, 0xFF120000}},
      {"units/summoner/summoner_aura.bmp", 0, 0, 64, 64, {0xFFFFFFFF, 0xFF00FF00}},
      {"lightmaps/battle_aura.bmp", 0, 0, 32, 32, {0xFF00FF00, 0xFF327FFF}},
      {"lightmaps/expl0_flame0.bmp",
       256,
       0,
       128,
       128,
       {0xFFFFFFFF, 0xFF327FFF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF7FFF}},
  };
  std::vector<art::SheetEntry> entries;
  for (const Look& l : looks) {
    for (const sprites::SpriteFile& f : set.files()) {
      if (f.path != l.file) continue;
      art::Pixels frame = Frame(sprites::StoredPixels(f), l.x, l.y, l.w, l.h);
      for (uint32_t t : l.tints) {
        char label[32];
        std::snprintf(label, sizeof label, "%08X", t);
        entries.push_back({label, Tinted(frame, t)});
      }
    }
  }
  return art::WriteContactSheet(folder + "/tints.png", entries, 3, 2200);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <run folder> [--sheets <folder>]\n", argv[0]);
    return 2;
  }
  std::string root = std::string(argv[1]) + "/data/default/textures/";
  std::string sheets, only;
  int scale = 0;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--sheets") == 0)
      sheets = argv[i + 1];
    else if (std::strcmp(argv[i], "--only") == 0)
      only = argv[i + 1];
    else if (std::strcmp(argv[i], "--scale") == 0)
      scale = std::atoi(argv[i + 1]);
  }

  sprites::SpriteSet set = sprites::BuildSpriteSet();
  int failed = 0;
  for (const sprites::SpriteFile& f : set.files()) {
    if (!art::WriteFileBytes(root + f.path, sprites::EncodeSprite(f))) {
      std::fprintf(stderr, "sprites: cannot write %s%s\n", root.c_str(), f.path.c_str());
      ++failed;
    }
  }
  if (!sheets.empty() && (!WriteSheets(set, sheets, only, scale) || !WriteTintSheet(set, sheets))) {
    std::fprintf(stderr, "sprites: cannot write the contact sheets under %s\n", sheets.c_str());
    ++failed;
  }
  art::ReleaseFontCaches();
  return failed == 0 ? 0 : 1;
}
