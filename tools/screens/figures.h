// figures.h -- the game's characters and things drawn as pictures for the
// menus, the help pages and the end screens.
//
// Every figure is drawn into a square box of `size` pixels centred on
// (cx, cy); it adds to the picture and leaves the cairo state as it was.
#pragma once

#include <cairo.h>

#include "artlib/draw.h"

namespace screens {

// The hero's face expressions (the HUD face and the close-ups).
enum class Face { Neutral, LookLeft, LookRight, Blink, Hurt, HurtHard, Grin, Dead };

// The hero, standing and facing the viewer, arms down or his right arm
// raised (empty, or holding up a lit bomb).
enum class Pose { Standing, RaisingHand, RaisingBomb };
void DrawHero(cairo_t* cr, double cx, double cy, double size, Pose pose);
// Where the raised hand of that figure is.
void RaisedHand(double cx, double cy, double size, double* x, double* y);
// The hero's head alone, filling the box.
void DrawHeroHead(cairo_t* cr, double cx, double cy, double size, Face face);
// The hero's dark twin (the anti-hero).
void DrawShadowTwin(cairo_t* cr, double cx, double cy, double size);

void DrawScarab(cairo_t* cr, double cx, double cy, double size);
void DrawAmoeba(cairo_t* cr, double cx, double cy, double size);
void DrawMagicBox(cairo_t* cr, double cx, double cy, double size);
void DrawGolem(cairo_t* cr, double cx, double cy, double size);
void DrawPriest(cairo_t* cr, double cx, double cy, double size);
// Bomber kinds told apart by their colours: body and the band round it.
void DrawBomber(cairo_t* cr, double cx, double cy, double size, art::Rgb body, art::Rgb band);
void DrawFloater(cairo_t* cr, double cx, double cy, double size);
void DrawDemon(cairo_t* cr, double cx, double cy, double size);
// A gun turret seen from the front, barrel turned by `angle` (0 to the
// right): steel with one barrel, or bronze with two.
void DrawCannon(cairo_t* cr, double cx, double cy, double size, double angle, bool bronze);

// The level gate: stone arch with two doors, closed or open.
struct GateStyle {
  art::Rgb stone;
  art::Rgb stone_dark;
  art::Rgb door;
  art::Rgb metal;
  art::Rgb glow;  // light seen through the open doorway
};
void DrawGate(cairo_t* cr, double x, double y, double w, double h, const GateStyle& style,
              bool open);

}  // namespace screens
