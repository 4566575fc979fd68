// bench_game.h -- the game for a benchmark: started in-process in a scratch
// folder of its own, whose data/ is the generated set, with the given
// "vek.ini"; the folder goes when the game does.
#pragma once

#include <cstdio>
#include <string>
#include <unistd.h>

#include "app/game_app.h"

class BenchGame {
 public:
  explicit BenchGame(const char* ini) {
    char dir[] = "/tmp/vek_bench_XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) return;
    folder_ = dir;
    if (symlink(VEK_RUN_DIR "/data", "data") != 0) return;
    if (FILE* f = fopen("vek.ini", "wb")) {
      fputs(ini, f);
      fclose(f);
    }
    app_ = new GameApp;
    if (app_->CreateApp(GetModuleHandleA(nullptr)) != 0) {
      delete app_;
      app_ = nullptr;
    }
  }

  ~BenchGame() {
    if (app_) {
      SendMessageA(app_->window, WM_CLOSE, 0, 0);
      for (MSG msg; PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT;)
        DispatchMessageA(&msg);
      delete app_;
    }
    if (folder_.empty()) return;
    for (const char* name : {"data", "vek.ini", "b_log.txt", "sound_log.txt", "hiscor.dvk"})
      unlink(name);
    if (chdir("/") == 0) rmdir(folder_.c_str());
  }

  // Null when the game did not start.
  GameApp* app() { return app_; }

 private:
  std::string folder_;
  GameApp* app_ = nullptr;
};
