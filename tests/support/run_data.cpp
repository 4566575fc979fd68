// run_data.cpp -- the generated data set in a test's working folder.
#include "support/run_data.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Puts the generated data set into the working folder, either as one link to the whole of it or as
// real folders filled with links, where new files stay local.
bool LinkRunData() {
  const char* run = getenv("VEK_RUN_DIR");
  if (!run) return false;
  std::string data = std::string(run) + "/data";
  // This removes an old link or file but not a real folder; then symlink fails and the result is
  // false.
  unlink("data");
  return access(data.c_str(), F_OK) == 0 && symlink(data.c_str(), "data") == 0;
}

bool MakePrivateRunData() {
  namespace fs = std::filesystem;
  const char* run = getenv("VEK_RUN_DIR");
  if (!run || !fs::exists(fs::path(run) / "data/levels/0.dvk")) return false;
  const fs::path data = fs::path(run) / "data";
  std::error_code ec;
  // An old "data" link is itself removed, not followed, so the shared set survives.
  fs::remove_all("data", ec);
  fs::create_directories("data/default");
  for (const fs::directory_entry& d : fs::directory_iterator(data))
    if (d.path().filename() != "default")
      fs::create_directory_symlink(d.path(), fs::path("data") / d.path().filename());
  for (const fs::directory_entry& d : fs::directory_iterator(data / "default"))
    if (d.path().filename() != "sl.dvk")
      fs::create_symlink(d.path(), fs::path("data/default") / d.path().filename());
  return true;
}
