// texture_registry.h -- textures by id.
//
// Entities and widgets keep a TextureId and, after a lookup, a pointer to the
// registry's entry; they read the entry's texture at every draw. Entries keep
// their addresses for as long as they stay in the registry.
#pragma once

#include <vector>

#include "platform/d3d8/d3d8.h"

typedef int32_t TextureId;

struct TextureEntry {
  TextureEntry();
  ~TextureEntry() {}  // never releases the texture: ReleaseTexture does

  // Loads path into texture through the image loader (size from the file,
  // managed pool, no filtering, opaque black keyed out). True on success.
  bool LoadTextureFile(IDirect3DDevice8* device);
  bool ReleaseTexture();

  IDirect3DTexture8* texture;
  char path[256];
  int32_t id;
  D3DFORMAT format;
};

class TextureRegistry {
 public:
  TextureRegistry();
  virtual ~TextureRegistry();

  bool SetDevice(IDirect3DDevice8* device);
  // The first entry with the id, in load order; null when there is none.
  TextureEntry* FindTexture(int32_t id);
  // Appends an entry in A8R8G8B8 and loads it with the registry's device. A
  // file that fails to load shows one box naming it and keeps the entry.
  // False only without a device.
  bool LoadTexture(int32_t id, const char* path);
  // Appends an entry with the given format and loads it with `device`; the
  // same box on failure. Returns the entry (null when the path doesn't fit).
  TextureEntry* AppendAndLoad(int32_t id, const char* path, D3DFORMAT format,
                              IDirect3DDevice8* device);
  void ReleaseTextures();

  size_t Count() const { return entries.size(); }

  IDirect3DDevice8* device;
  // Separately allocated so that entry pointers survive the list growing.
  std::vector<TextureEntry*> entries;
};
