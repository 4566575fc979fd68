// check_main.cpp -- proves the level files finishable.
//
//   vek_level_checker <levels folder>     the 26 files and the rules of the set
//   vek_level_checker <file.dvk>...       single files
// Prints every broken rule; the exit status is 0 when there is none.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "levels/level_check.h"
#include "levels/level_set.h"

static bool CheckOne(const std::string& path, LevelFile& level) {
  std::vector<std::string> problems;
  if (ReadLevelForCheck(path.c_str(), level, problems)) CheckLevel(level, problems);
  for (const std::string& p : problems) printf("%s: %s\n", path.c_str(), p.c_str());
  if (problems.empty()) printf("%s: ok\n", path.c_str());
  return problems.empty();
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s <levels folder> | <file.dvk>...\n", argv[0]);
    return 2;
  }
  bool ok = true;
  struct stat st;
  if (argc == 2 && stat(argv[1], &st) == 0 && S_ISDIR(st.st_mode)) {
    std::vector<LevelFile> set(kLevelSetSize);
    for (int i = 0; i < kLevelSetSize; ++i)
      ok &= CheckOne(std::string(argv[1]) + "/" + LevelFileName(i), set[size_t(i)]);
    std::vector<std::string> problems;
    ok &= CheckLevelSet(set, problems);
    for (const std::string& p : problems) printf("%s: %s\n", argv[1], p.c_str());
    if (ok) printf("%d levels pass\n", kLevelSetSize);
  } else {
    for (int i = 1; i < argc; ++i) {
      LevelFile level;
      ok &= CheckOne(argv[i], level);
    }
  }
  return ok ? 0 : 1;
}
