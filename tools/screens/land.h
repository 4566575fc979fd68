// land.h -- the look of one land set and the pictures drawn from it: the
// three floor atlases, the destructible wall blocks and the gate.
#pragma once

#include <cairo.h>

#include "artlib/artlib.h"
#include "screens/figures.h"

namespace screens {

enum class Ground { Sandstone, Flagstone, Ice };

struct LandStyle {
  const char* name;
  Ground ground;
  art::Rgb floor;  // paving stones of the plain floor
  art::Rgb paved;  // cobbles of the paved floor
  art::Rgb grout;  // joints between them
  art::Rgb dust;   // what gathers on the floor: sand, moss, snow
  art::Rgb wall;   // raised wall tops
  art::Rgb block;  // destructible blocks
  art::Rgb wood;   // crates
  GateStyle gate;
};

// One 64 x 64 floor atlas cell at the cairo origin. `cell` 0..15 picks the
// variant (see land_atlas.h); every cell keeps a 1-pixel joint along its
// rim, so any two cells fit side by side.
void DrawFloorCell(cairo_t* cr, const LandStyle& style, int cell, art::Rng& rng);
void DrawPavedCell(cairo_t* cr, const LandStyle& style, int cell, art::Rng& rng);
// One wall tile for the mask of its wall neighbours (land_atlas.h). All
// masks share one surface pattern that repeats every 64 pixels, so joined
// walls run on without a seam.
void DrawWallCell(cairo_t* cr, const LandStyle& style, int mask);

// One 64 x 64 destructible block frame at the origin: the top face in the
// upper half, the front face in the lower half (the block's own cells).
void DrawWallBlock(cairo_t* cr, const LandStyle& style, int frame, art::Rng& rng);

// The land set's own touches on its gate (moss, snow), over DrawGate's
// picture in a 128 x 128 frame at the origin.
void DecorateGate(cairo_t* cr, const LandStyle& style, art::Rng& rng);

}  // namespace screens
