// win32_library.cpp -- run-time libraries on the dynamic loader.
#include <algorithm>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "platform/win32/win32.h"

namespace {

// Windows names the game asks for, and what stands in for them here.
struct LibraryAlias {
  // Compared without regard to case, so "d3d8.dll" matches as well.
  const char* windows_name;
  const char* file;
};
const LibraryAlias kAliases[] = {
    {"D3D8.DLL", "libGL.so.1"},  // the 3D runtime
};

// Guards g_opened only; the loader calls themselves run outside it.
std::mutex g_mutex;
std::vector<void*> g_opened;  // one entry per successful load, for FreeLibrary's check

std::string ProgramFolder() {
  char path[PATH_MAX];
  // readlink adds no terminator, so one byte is held back for it.
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  path[length] = '\0';
  char* slash = std::strrchr(path, '/');
  if (!slash) return {};
  // Copies up to the slash but not the slash itself: "/opt/game/run" gives "/opt/game".
  return std::string(path, slash);
}

void* Open(const char* name) {
  // An alias is final: if its library fails to load, the other places are not tried.
  for (const LibraryAlias& alias : kAliases)
    if (strcasecmp(alias.windows_name, name) == 0) return dlopen(alias.file, RTLD_NOW | RTLD_LOCAL);
  // The loader does not search the program's folder by itself, so bare names are tried there
  // first.
  if (!std::strchr(name, '/')) {
    std::string beside = ProgramFolder() + "/" + name;
    if (access(beside.c_str(), R_OK) == 0)
      if (void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
  // dlopen would take a null name to mean the program itself.
  if (!name || !*name) return nullptr;
  void* handle = Open(name);
  if (!handle) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  g_opened.push_back(handle);
  return static_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module) {
  {
    // The lock ends before dlclose, since a library's unload code may call back into these
    // functions.
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = std::find(g_opened.begin(), g_opened.end(), static_cast<void*>(module));
    if (it == g_opened.end()) return FALSE;  // not ours to close
    // Drops one entry only: a library loaded twice must be freed twice.
    g_opened.erase(it);
  }
  return dlclose(module) == 0 ? TRUE : FALSE;
}

void* GetProcAddress(HMODULE module, LPCSTR name) {
  if (!module || !name) return nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (std::find(g_opened.begin(), g_opened.end(), static_cast<void*>(module)) == g_opened.end())
      return nullptr;
  }
  return dlsym(module, name);
}
