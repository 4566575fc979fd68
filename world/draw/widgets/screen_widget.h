// screen_widget.h -- what the screen widgets share: they draw in screen space,
// belong to GameApp or a Menu, and never walk, turn or die.
#pragma once

#include "world/entity/entity.h"

// The no-op movement of a widget; drop and restore stay the base's.
class ScreenWidget : public Entity {
 public:
  bool SetDirection(uint16_t) override { return true; }
  bool MoveTo(float, float) override { return true; }
  bool Move() override { return true; }
  bool OnArrived() override { return true; }
  bool Die() override { return true; }
};

// Stage 0 := the entry's texture, or none without an entry.
void BindEntryTexture(IDirect3DDevice8* device, const TextureEntry* entry);
// Blending on: ONE, ONE when additive, else SRCALPHA, INVSRCALPHA.
void SetWidgetBlend(IDirect3DDevice8* device, uint8_t additive);
// Writes colour into the diffuse of the first four vertices (stride 16 or
// 24; the diffuse follows the position in both). False when the lock fails.
bool WriteQuadColour(IDirect3DVertexBuffer8* buffer, UINT stride, D3DCOLOR colour);
// World := scale, then the move to the whole pixel of pos - view_shift +
// centre_offset, lowered by drop, at z 0. False without a device.
bool SetFlooredWorld(IDirect3DDevice8* device, const Entity& widget, float drop);
// The frame cycle: one frame on when more than frame_period has passed,
// wrapping after last_frame. True.
bool AnimateFrameCycle(Entity& widget);
