// draw_states.h -- the render states every play-screen frame starts from.
#pragma once

#include "platform/d3d8.h"

// Depth test and writes off, the sprite vertex format, stage 0 modulating
// texture by diffuse in colour and alpha, alpha blending on, alpha test
// keeping alpha >= 8, no culling.
void SetWorldStartStates(IDirect3DDevice8* device);

// Stage 0's magnification and minification filters: linear or point.
void SetTextureFilters(IDirect3DDevice8* device, bool linear);
