// win32_msgbox.cpp -- modal message boxes through SDL, or stderr without a display.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "platform/internal/sdl_bridge.h"
#include "platform/win32/win32_internal.h"

namespace {

Uint32 SdlIconOf(UINT type) {
  switch (type & 0xF0u) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    case MB_ICONINFORMATION:
    case MB_ICONQUESTION: return SDL_MESSAGEBOX_INFORMATION;
    default: return 0;
  }
}

// The offscreen and dummy drivers have no screen to put a box on.
bool DisplayCanShowBoxes() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver) return true;
  return strcasecmp(driver, "offscreen") != 0 && strcasecmp(driver, "dummy") != 0;
}

}  // namespace

std::atomic<MessageBoxHook> g_message_box_hook{nullptr};

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (!text) text = "";
  if (!caption) caption = "Error";
  if (MessageBoxHook hook = g_message_box_hook.load()) return hook(text, caption, type);
  if (DisplayCanShowBoxes() &&
      SDL_ShowSimpleMessageBox(SdlIconOf(type), caption, text, SdlWindowOf(owner)) == 0)
    return IDOK;
  std::fprintf(stderr, "%s: %s\n", caption, text);
  return IDOK;
}
