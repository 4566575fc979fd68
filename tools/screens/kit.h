// kit.h -- drawing helpers shared by the screen textures: gradients, bevelled
// plates, outlined lettering and a few recurring shapes.
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "artlib/artlib.h"

namespace screens {

struct Stop {
  double at;
  art::Rgb color;
  double alpha = 1.0;
};

// Sets a linear or radial gradient as the source.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<Stop> stops);
void SetRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops);

// A rounded plate lit from above: gradient body, light top rim, dark outline.
void Plate(cairo_t* cr, double x, double y, double w, double h, double radius, art::Rgb base,
           double alpha = 1.0);
// A square stone or metal block seen from above: flat face with bevelled edges,
// light towards the top left, dark towards the bottom right.
void BevelBlock(cairo_t* cr, double x, double y, double w, double h, double bevel, art::Rgb face);

// Bold lettering centred on (cx, cy): a soft shadow, an outline, and a fill
// running from `top` to `bottom` colour.
struct Lettering {
  double size = 20;
  art::Rgb top{1, 1, 1};
  art::Rgb bottom{0.8, 0.8, 0.8};
  art::Rgb outline{0.1, 0.1, 0.1};
  double outline_width = 2;
  double shadow = 1.5;  // offset of the shadow, 0 for none
  const char* family = "Liberation Sans";
};
void Letter(cairo_t* cr, const char* text, double cx, double cy, const Lettering& style);
// Ink width of the text at that size and family, bold.
double TextWidth(cairo_t* cr, const char* text, double size,
                 const char* family = "Liberation Sans");

// Fills the current path lit from the upper left of its extents (light,
// base, shade) and strokes it with `line`; the path is consumed.
void FillLit(cairo_t* cr, art::Rgb base, art::Rgb line, double width, double alpha = 1.0);

// Strokes the current path in `color` (consumed).
void StrokeColor(cairo_t* cr, art::Rgb color, double width);
// Strokes the current path twice, `line` wider below `fill`, as an outlined
// tube (limbs, legs); the path is consumed.
void OutlinedStroke(cairo_t* cr, double width, art::Rgb fill, art::Rgb line, double rim = 3);

// Figures are drawn in a unit box, x and y from -50 to 50: saves the state
// and maps that box onto size x size pixels centred on (cx, cy), with round
// joins and caps. The caller restores.
void BeginFigure(cairo_t* cr, double cx, double cy, double size);

// A w x h copy of src from (x, y).
art::Pixels Crop(const art::Pixels& src, int x, int y, int w, int h);

// Shapes in their own box: the path is added, the caller fills.
void HeartPath(cairo_t* cr, double cx, double cy, double size);
void KeyPath(cairo_t* cr, double cx, double cy, double length, double angle);

// Picture-sized pieces used by several groups.
void DrawKey(cairo_t* cr, double cx, double cy, double length, double angle);
void DrawHeart(cairo_t* cr, double cx, double cy, double size, art::Rgb base);
void DrawBomb(cairo_t* cr, double cx, double cy, double r, art::Rgb body, double spark);

// A soft glow of `radius` stretched by (sx, sy), then turned by `angle`.
void OvalGlow(cairo_t* cr, double cx, double cy, double radius, double sx, double sy,
              art::Rgb color, double intensity, double angle = 0);

// The game's name over its subtitle, centred on cx, in gold serif lettering
// of name_size over light blue of sub_size.
void GameTitle(cairo_t* cr, double cx, double name_y, double name_size, double sub_y,
               double sub_size);

// Sparkle: a four-pointed star with a glow.
void Sparkle(cairo_t* cr, double cx, double cy, double r, art::Rgb color, double alpha = 1.0);

}  // namespace screens
