// regression_inputs.h -- the inputs the fuzz targets keep from past findings
// (fuzz/seeds/<target>/regress-*), for the tests that show how the game
// takes them.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Their paths, sorted; empty when the source tree can't be found.
inline std::vector<std::string> RegressionInputs(const char* target) {
  const char* source = std::getenv("VEK_SOURCE_DIR");
  std::vector<std::string> paths;
  const std::filesystem::path dir =
      std::filesystem::path(source ? source : ".") / "fuzz" / "seeds" / target;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.path().filename().string().rfind("regress-", 0) == 0) {
      paths.push_back(entry.path().string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}
