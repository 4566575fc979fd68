// entity_layers.h -- drawing the two layers of visible world entities that
// the world tick sorts: the solid layer grouped by texture, the blend layer
// back to front.
#pragma once

#include <vector>

#include "platform/d3d8/d3d8.h"
#include "world/entity/entity.h"

// True while the hero runs the X-RAYS pickup, which shows hidden entities.
bool ShowsHiddenEntities(const Entity* hero);

// The solid layer: alpha blending, lighting off, depth test and writes as the
// caller set them. A texture (and with it the filters) and a stream are set
// only when they differ from the previous entity's.
void DrawSolidEntities(IDirect3DDevice8* device, const std::vector<Entity*>& layer,
                       bool show_hidden);

// The blend layer: additive entities blend ONE/ONE, the others by alpha;
// every entity sets its own filters; an entity with custom_render sets its
// own blend state, texture and stream in its Render. Entities without a quad
// buffer are drawn too, with no buffer.
void DrawBlendEntities(IDirect3DDevice8* device, const std::vector<Entity*>& layer,
                       bool show_hidden);
