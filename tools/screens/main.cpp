// vek_screens_gen -- draws the menu, help, HUD, cursor, background and logo
// textures and the land sets into a data folder.
//
//   vek_screens_gen <data folder> [--sheets <folder>]
//
// With --sheets, contact sheets of every group are written there as PNG.
#include <cstdio>
#include <cstring>
#include <string>

#include "artlib/draw.h"
#include "screens/parts.h"
#include "screens/preview.h"

int main(int argc, char** argv) {
  std::string data_dir, sheet_dir;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sheets") == 0 && i + 1 < argc) {
      sheet_dir = argv[++i];
    } else if (data_dir.empty()) {
      data_dir = argv[i];
    } else {
      std::fprintf(stderr, "usage: %s <data folder> [--sheets <folder>]\n", argv[0]);
      return 2;
    }
  }
  if (data_dir.empty()) {
    std::fprintf(stderr, "usage: %s <data folder> [--sheets <folder>]\n", argv[0]);
    return 2;
  }
  screens::Output out(data_dir, sheet_dir);
  screens::WriteAll(out);
  out.WriteSheets();
  screens::WritePreviews(out);
  art::ReleaseFontCaches();
  if (!out.ok()) return 1;
  std::printf("vek_screens_gen: %d textures written to %s\n", out.count(), data_dir.c_str());
  return 0;
}
