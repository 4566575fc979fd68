// map_objects.h -- what furnishes a level: decorations, destructible wall
// blocks, the rubble left where one broke, and animated fires.
//
// They draw the quad of their frame with the texture and stream the layer has
// set (a fire binds its own). Breakable ones finish through Die.
#pragma once

#include "world/entity/still_entity.h"

// A sheet frame, translucent while alpha is below 255.
class Decoration : public StillEntity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override { return WorldPlainTransform(device); }
  bool Animate() override { return AnimateSheetFrame(); }
};

// A decoration's draw, but only with its texture, and half a texel off.
class WallBlock : public Decoration {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override;
};

// One four-vertex quad that lies still.
class RuinsDecal : public StillEntity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override { return WorldPlainTransform(device); }
  bool Animate() override { return true; }
};

// Loops frame 0..last_frame for ever, one frame per frame_period; drawn in
// the tint material.
class Fire : public StillEntity {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8* device) override { return WorldPlainTransform(device); }
  bool Animate() override;
};
