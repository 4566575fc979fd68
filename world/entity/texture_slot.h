// texture_slot.h -- a texture a unit looks up by id and keeps while drawing.
#pragma once

#include "app/texture_registry.h"

// A texture slot: the id to look up and the entry found (null when missing).
struct TextureSlot {
  TextureEntry* texture;
  TextureId id;
};
