// floating_text.h -- a short text that rises from a point and fades out.
//
// Created Walking, so the world tick gives it its speed every frame; Animate
// raises it until it reaches target_pos y and then finishes it. It prints
// with its own font at the screen point of its position, its alpha the part
// of the rise still ahead. It has no texture and no quad.
#pragma once

#include "app/texture_font.h"
#include "world/entity/still_entity.h"

class FloatingText : public StillEntity {
 public:
  // False, drawing nothing, without a device or a font.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override { return WorldPlainTransform(device); }
  bool DropTextures() override { return true; }
  bool RestoreTextures() override { return true; }
  bool Animate() override;

  TextureFont* font = nullptr;
};
