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
#include "artlib/image_write.h"
#include "sprites/sprite_set.h"

namespace {

// True when the path holds one of the comma-separated texts.
bool Selected(const std::string& path, const std::string& texts) {
  size_t start = 0;
  while (start <= texts.size()) {
    size_t end = texts.find(',', start);
    if (end == std::string::npos) end = texts.size();
    if (end > start && path.find(texts.substr(start, end - start)) != std::string::npos) return true;
    start = end + 1;
  }
  return false;
}

bool WriteSheets(const sprites::SpriteSet& set, const std::string& folder,
                 const std::string& only, int fixed_scale) {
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
    if (std::strcmp(argv[i], "--sheets") == 0) sheets = argv[i + 1];
    else if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    else if (std::strcmp(argv[i], "--scale") == 0) scale = std::atoi(argv[i + 1]);
  }

  sprites::SpriteSet set = sprites::BuildSpriteSet();
  int failed = 0;
  for (const sprites::SpriteFile& f : set.files()) {
    if (!art::WriteFileBytes(root + f.path, sprites::EncodeSprite(f))) {
      std::fprintf(stderr, "sprites: cannot write %s%s\n", root.c_str(), f.path.c_str());
      ++failed;
    }
  }
  if (!sheets.empty() && !WriteSheets(set, sheets, only, scale)) {
    std::fprintf(stderr, "sprites: cannot write the contact sheets under %s\n", sheets.c_str());
    ++failed;
  }
  return failed == 0 ? 0 : 1;
}
