// compile_main.cpp -- compiles the level maps into the game's level files.
//
//   vek_level_compiler <maps folder> <levels folder>
// reads level00.txt .. level24.txt and prize0.txt and writes 0.dvk .. 24.dvk
// and prize0.dvk.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "levels/level_set.h"
#include "levels/level_text.h"

// Creates each parent before its child, as mkdir makes one level at a time: a/b/c is tried as a,
// a/b and a/b/c.
static bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    // EEXIST counts as success, so a second run into the same folders works.
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s <maps folder> <levels folder>\n", argv[0]);
    return 2;
  }
  const std::string maps = argv[1], out = argv[2];
  if (!MakeFolders(out)) {
    fprintf(stderr, "cannot create %s\n", out.c_str());
    return 1;
  }
  // Failures are counted rather than ending the run, so one run reports each map that fails and
  // still writes the others. The exit status is 1 if there was one.
  int failures = 0;
  for (int i = 0; i < kLevelSetSize; ++i) {
    // A new level for each map keeps one map's data out of the next.
    LevelFile level;
    std::string error;
    std::string source = maps + "/" + LevelMapName(i) + ".txt";
    if (!CompileLevelFile(source.c_str(), LevelMapName(i).c_str(), level, error)) {
      fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
      ++failures;
      continue;
    }
    std::string target = out + "/" + LevelFileName(i);
    if (!WriteLevelFile(target.c_str(), level)) {
      fprintf(stderr, "%s: cannot write\n", target.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
