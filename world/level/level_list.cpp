// level_list.cpp -- the level list and the progress file.
#include <cstdio>

#include "app/game_app.h"
#include "platform/crt/crt_file.h"

bool GameApp::LoadLevelList() {
  level_list.clear();
  for (int i = 0; i < kLevelCount; ++i) {
    char text[64];
    LevelEntry entry;
    snprintf(text, sizeof text, "%s%d%s", "data/levels/", i, ".dvk");
    entry.file = text;
    snprintf(text, sizeof text, "%s%d", "Level ", i + 1);
    entry.title = text;
    level_list.push_back(entry);
  }
  ReadProgress();
  for (int i = 0; i < levels_done && i < int(level_list.size()); ++i)
    level_list[size_t(i)].completed = 1;
  return true;
}

bool GameApp::ReadProgress() {
  CrtFile* f = crt_fopen(kProgressPath, "r");
  if (!f) return false;
  int32_t stored = 0;
  if (crt_fread(&stored, sizeof stored, 1, f) != 1) stored = 0;
  crt_fclose(f);
  // The file is outside input: a count beyond the list would mark levels
  // that do not exist.
  levels_done = stored < 0 ? 0 : (stored > kLevelCount ? kLevelCount : stored);
  return true;
}

bool GameApp::WriteProgress() {
  CrtFile* f = crt_fopen(kProgressPath, "w", CRT_ATOMIC);
  if (!f) return false;
  if (crt_fwrite(&levels_done, sizeof levels_done, 1, f) != 1) {
    crt_fabandon(f);
    return false;
  }
  return crt_fclose(f) == 0;
}
