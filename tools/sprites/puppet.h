// puppet.h -- figures seen from any of the eight facings.
//
// Body parts are placed in the figure's own frame (s to its right, t forward,
// z up, in pixels), projected to the game's top-down oblique view (the ground
// plane foreshortened by half) and drawn back to front.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "artlib/draw.h"

namespace sprites {

struct V3 {
  double s, t, z;
};
struct Pt {
  double x, y;
};

inline V3 operator+(V3 a, V3 b) { return {a.s + b.s, a.t + b.t, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.s - b.s, a.t - b.t, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.s * k, a.t * k, a.z * k}; }
inline V3 Lerp(V3 a, V3 b, double k) { return a + (b - a) * k; }

// The screen vector (x right, y down, unit length) of a Direction: 0 up-right,
// then clockwise to 7 up.
Pt DirectionVector(int direction);

// The short name of a Direction in texture file names: "ur", "r", ... "u".
const char* DirectionShortName(int direction);

// Colour of a part's outline.
art::Rgb OutlineOf(art::Rgb c);

class Puppet {
 public:
  // (ox, oy): screen point of the figure's ground origin.
  Puppet(double ox, double oy, Pt facing);

  Pt At(V3 p) const;
  // Larger is nearer the viewer.
  double Depth(V3 p) const { return p.s * right_.y + p.t * forward_.y; }
  Pt forward() const { return forward_; }
  Pt right() const { return right_; }
  // How much the figure faces the viewer: 1 straight at, -1 away.
  double toward_viewer() const { return forward_.y; }

  // A limb: round-capped stroke from a to b with an outline and a highlight.
  void Limb(V3 a, V3 b, double width, art::Rgb color, double bias = 0);
  // Two segments a-b-c drawn as one bent limb.
  void Limb2(V3 a, V3 b, V3 c, double width, art::Rgb color, double bias = 0);
  // A shaded ball.
  void Sphere(V3 c, double r, art::Rgb color, double bias = 0);
  // A flat ellipse on screen (feet, hands), radii in screen pixels.
  void Blob(V3 c, double rx, double ry, art::Rgb color, double bias = 0);
  // Anything else, drawn at the given depth.
  void Add(double depth, std::function<void(cairo_t*)> draw);

  // Draws all parts, farthest first, and forgets them.
  void Draw(cairo_t* cr);

 private:
  struct Part {
    double depth;
    int order;
    std::function<void(cairo_t*)> draw;
  };
  double ox_, oy_;
  Pt forward_, right_;
  std::vector<Part> parts_;
};

// Strokes the current path three times: outline, colour, highlight. The
// path is consumed.
void StrokeTube(cairo_t* cr, double width, art::Rgb color);

}  // namespace sprites
