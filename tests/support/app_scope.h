// app_scope.h -- an application in g_pApp for one scope.
#pragma once

#include "app/app_frame.h"

// While it lives, g_pApp is `app`; after, it is what it was before, also when
// a failed assertion ended the test early.
class ScopedApp {
 public:
  explicit ScopedApp(AppFrame* app) : saved_(g_pApp) { g_pApp = app; }
  ~ScopedApp() { g_pApp = saved_; }
  ScopedApp(const ScopedApp&) = delete;
  ScopedApp& operator=(const ScopedApp&) = delete;

 private:
  AppFrame* saved_;
};
