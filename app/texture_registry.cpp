// texture_registry.cpp -- loading textures by id.
#include "app/texture_registry.h"

#include <cstdio>
#include <cstring>

#include "platform/d3dx8/d3dx8.h"
#include "platform/win32/win32.h"

// Keeps a list of textures by id, each entry owning one texture loaded from a file. AppendAndLoad
// does the work for LoadTexture, which supplies the registry's device and a fixed format, so
// SetDevice has to come first there. ReleaseTextures, also run by the destructor, frees entries
// and textures together.
TextureEntry::TextureEntry() : texture(nullptr), id(0), format(D3DFMT_A8R8G8B8) { path[0] = '\0'; }

bool TextureEntry::LoadTextureFile(IDirect3DDevice8* device) {
  if (!device) return false;
  HRESULT r = D3DXCreateTextureFromFileExA(device, path, 0, 0, 0, 0, format, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFF000000u, nullptr,
                                           nullptr, &texture);
  if (r != D3D_OK) {
    texture = nullptr;
    return false;
  }
  return true;
}

bool TextureEntry::ReleaseTexture() {
  if (texture) {
    texture->Release();
    texture = nullptr;
  }
  return true;
}

TextureRegistry::TextureRegistry() : device(nullptr) {}

TextureRegistry::~TextureRegistry() { ReleaseTextures(); }

// Null is refused and leaves the earlier device in place.
bool TextureRegistry::SetDevice(IDirect3DDevice8* d) {
  if (!d) return false;
  device = d;
  return true;
}

TextureEntry* TextureRegistry::FindTexture(int32_t id) {
  for (TextureEntry* e : entries) {
    if (e->id == id) return e;
  }
  return nullptr;
}

TextureEntry* TextureRegistry::AppendAndLoad(int32_t id, const char* path, D3DFORMAT format,
                                             IDirect3DDevice8* d) {
  // A path that doesn't fit the entry is refused like a missing file.
  if (!path || strlen(path) >= sizeof(TextureEntry::path)) {
    MessageBoxA(nullptr, path ? path : "", "Can not load texture", MB_OK);
    return nullptr;
  }
  TextureEntry* e = new TextureEntry;
  e->id = id;
  e->format = format;
  snprintf(e->path, sizeof e->path, "%s", path);
  // Listed before loading, so a failed file still leaves an entry that FindTexture returns, with a
  // null texture.
  entries.push_back(e);
  if (!e->LoadTextureFile(d)) MessageBoxA(nullptr, e->path, "Can not load texture", MB_OK);
  return e;
}

bool TextureRegistry::LoadTexture(int32_t id, const char* path) {
  if (!device) return false;
  // The result is ignored: a failed load has already shown its box.
  AppendAndLoad(id, path, D3DFMT_A8R8G8B8, device);
  return true;
}

void TextureRegistry::ReleaseTextures() {
  if (entries.empty()) return;
  for (TextureEntry* e : entries) {
    // Must come before the delete, as the entry's destructor leaves the texture alone. Pointers
    // obtained from FindTexture are invalid afterwards.
    e->ReleaseTexture();
    delete e;
  }
  entries.clear();
}
