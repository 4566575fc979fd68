// run_data.cpp -- the generated data set in a test's working folder.
#include "support/run_data.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

bool LinkRunData() {
  const char* run = getenv("VEK_RUN_DIR");
  if (!run) return false;
  std::string data = std::string(run) + "/data";
  unlink("data");
  return access(data.c_str(), F_OK) == 0 && symlink(data.c_str(), "data") == 0;
}
