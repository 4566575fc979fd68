// draw_layers.h -- the tick's rules for what is drawn and in which order.
#pragma once

#include "world/entity/entity.h"

// Orders the blend layer back to front: a's depth strictly greater.
bool ByDepthDesc(const Entity* a, const Entity* b);
// Groups the solid layer by texture: a's texture id greater (signed).
bool ByEntityTextureDesc(const Entity* a, const Entity* b);

// Whether the sprite's box, drawn at pos - view_shift + centre_offset, reaches
// into the screen of the given size (screen centre 0, y up). A box that only
// touches an edge still counts.
bool IsOnScreen(const Entity& e, float screen_width, float screen_height);

// depth from draw_layer: 1 by height on the map (lower rows in front), the
// other codes fixed; an unknown code keeps the depth it has.
void ApplyDrawDepth(Entity& e);

// The eight-way facing toward a cell dc columns and dr rows away; the same
// cell keeps current.
uint16_t FacingTowardCell(int dc, int dr, uint16_t current);
