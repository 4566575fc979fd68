// How long the game takes to refuse the damaged files the fuzz targets keep
// (fuzz/seeds/*/regress-*): each image through the image loader's decode, each
// sound file through the sample decoder. One benchmark per file, named after
// it; a refusal is expected to take well under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/image/image_decode.h"
#include "sound/ogg_decode.h"

namespace {

void RefuseImage(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    DecodedImage image;
    if (DecodeImageFile(path.c_str(), image)) state.SkipWithError("the file loaded");
  }
}

void RefuseSound(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    PcmData pcm;
    pcm.path = path;
    if (DecodeOggFile(pcm)) state.SkipWithError("the file loaded");
  }
}

std::vector<std::string> Inputs(const char* target) {
  std::vector<std::string> paths;
  const auto dir = std::filesystem::path(VEK_SOURCE_DIR) / "fuzz" / "seeds" / target;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind("regress-", 0) == 0) {
      paths.push_back(entry.path().string());
    }
  }
  return paths;
}

// One benchmark for each of the target's regression inputs, as group/file.
void RegisterEach(const char* target, const char* group,
                  void (*refuse)(benchmark::State&, const std::string&)) {
  for (const std::string& path : Inputs(target)) {
    const std::string name =
        std::string(group) + "/" + std::filesystem::path(path).filename().string();
    benchmark::RegisterBenchmark(name.c_str(), refuse, path)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterEach("jpeg_fuzz", "image", RefuseImage);
  RegisterEach("png_fuzz", "image", RefuseImage);
  RegisterEach("sample_fuzz", "sound", RefuseSound);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
