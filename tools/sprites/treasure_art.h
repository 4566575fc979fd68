// treasure_art.h -- small shapes shared by the treasures and the pickups:
// coins, cut gems, metals.
#pragma once

#include <cairo.h>

#include "artlib/draw.h"

namespace sprites {

namespace metal {
inline art::Rgb Copper() { return art::Hex(0xD0844C); }
inline art::Rgb Silver() { return art::Hex(0xD8DDE6); }
inline art::Rgb Gold() { return art::Hex(0xF2C640); }
}  // namespace metal

enum class GemCut { Round, Square, Pear, Heart, Marquise, Oval, Triangle, Cushion };

// A coin seen slightly from above, with a rim and a stamped mark.
void Coin(cairo_t* cr, double cx, double cy, double r, art::Rgb metal);
// A faceted gem of the given cut and colour, centred on (cx, cy), about 2r wide.
void Gem(cairo_t* cr, double cx, double cy, double r, GemCut cut, art::Rgb color);
// The hazard warning mark (three blades round a hub), radius r; with_disc
// puts it on a yellow disc.
void HazardMark(cairo_t* cr, double cx, double cy, double r, bool with_disc);
// A shiny sparkle (four-pointed star).
void Sparkle(cairo_t* cr, double cx, double cy, double r);
// Fills and outlines the current path in a metal with a soft sheen.
void FillMetal(cairo_t* cr, double cx, double cy, double r, art::Rgb metal);

}  // namespace sprites
