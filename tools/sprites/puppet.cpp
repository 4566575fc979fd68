/*
 * Projects body parts from a figure's own frame to the screen and paints them back to front. A
 * Puppet collects parts as closures, and nothing appears until Draw sorts and runs them. The
 * closures hold their projected points by value because they run after the call that made them has
 * returned. Draw empties the list, so the figure must be built again before another Draw.
 */
#include "sprites/puppet.h"

#include <algorithm>
#include <cmath>

namespace sprites {

using art::Rgb;

Pt DirectionVector(int direction) {
  static const Pt kVectors[8] = {
      {M_SQRT1_2, -M_SQRT1_2}, {1, 0},  {M_SQRT1_2, M_SQRT1_2},   {0, 1},
      {-M_SQRT1_2, M_SQRT1_2}, {-1, 0}, {-M_SQRT1_2, -M_SQRT1_2}, {0, -1}};
  // C++ keeps the sign of a remainder, so the second step brings negative indices into range: -1
  // becomes 7.
  return kVectors[((direction % 8) + 8) % 8];
}

const char* DirectionShortName(int direction) {
  static const char* const kNames[8] = {"ur", "r", "dr", "d", "dl", "l", "ul", "u"};
  return kNames[((direction % 8) + 8) % 8];
}

Rgb OutlineOf(Rgb c) {
  Rgb o = art::Shade(c, -0.62);
  return {std::max(o.r, 0.06), std::max(o.g, 0.05), std::max(o.b, 0.05)};
}

Puppet::Puppet(double ox, double oy, Pt facing) : ox_(ox), oy_(oy), forward_(facing) {
  // The figure's right hand side: facing down (towards the viewer) it is on
  // screen left; facing right it is towards the viewer.
  right_ = {-facing.y, facing.x};
}

// Facing down, forward is (0, 1) and right is (-1, 0), so the point {8, 2, 14} lands 8 left of the
// origin and 14 - 1 = 13 above it.
Pt Puppet::At(V3 p) const {
  double gx = p.s * right_.x + p.t * forward_.x;
  double gy = p.s * right_.y + p.t * forward_.y;
  return {ox_ + gx, oy_ + gy * 0.5 - p.z};
}

void StrokeTube(cairo_t* cr, double width, Rgb color) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // cairo_stroke clears the path, so a copy is kept and appended again for each pass. The copy
  // belongs to this function and must be destroyed at the end.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_new_path(cr);
  art::SetColor(cr, OutlineOf(color));
  cairo_append_path(cr, path);
  cairo_set_line_width(cr, width + 2.0);
  cairo_stroke(cr);
  art::SetColor(cr, color);
  cairo_append_path(cr, path);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // Highlight along the upper left edge.
  cairo_save(cr);
  // Appending after the move shifts the copied path up and left with it.
  cairo_translate(cr, -width * 0.18, -width * 0.2);
  art::SetColor(cr, art::Shade(color, 0.4), 0.55);
  cairo_append_path(cr, path);
  cairo_set_line_width(cr, width * 0.32);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_path_destroy(path);
}

void Puppet::Limb(V3 a, V3 b, double width, Rgb color, double bias) {
  Pt pa = At(a), pb = At(b);
  Add((Depth(a) + Depth(b)) * 0.5 + bias, [=](cairo_t* cr) {
    cairo_move_to(cr, pa.x, pa.y);
    cairo_line_to(cr, pb.x, pb.y);
    StrokeTube(cr, width, color);
  });
}

void Puppet::Limb2(V3 a, V3 b, V3 c, double width, Rgb color, double bias) {
  Pt pa = At(a), pb = At(b), pc = At(c);
  Add((Depth(a) + Depth(b) + Depth(c)) / 3.0 + bias, [=](cairo_t* cr) {
    cairo_move_to(cr, pa.x, pa.y);
    cairo_line_to(cr, pb.x, pb.y);
    cairo_line_to(cr, pc.x, pc.y);
    StrokeTube(cr, width, color);
  });
}

void Puppet::Sphere(V3 c, double r, Rgb color, double bias) {
  Pt p = At(c);
  Add(Depth(c) + bias, [=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, r, 0, 2 * M_PI);
    art::FillShadedStroke(cr, p.x, p.y, r, color, OutlineOf(color), 1.0);
  });
}

void Puppet::Blob(V3 c, double rx, double ry, Rgb color, double bias) {
  Pt p = At(c);
  Add(Depth(c) + bias, [=](cairo_t* cr) {
    cairo_new_path(cr);
    art::EllipsePath(cr, p.x, p.y, rx, ry);
    art::FillShadedStroke(cr, p.x, p.y, std::max(rx, ry), color, OutlineOf(color), 1.0);
  });
}

void Puppet::Add(double depth, std::function<void(cairo_t*)> draw) {
  // The list size at insertion serves as the part's order. std::sort is not stable, so Draw needs
  // it to keep parts of equal depth in the order they were added.
  parts_.push_back({depth, int(parts_.size()), std::move(draw)});
}

void Puppet::Draw(cairo_t* cr) {
  std::sort(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
  for (const Part& p : parts_) {
    cairo_save(cr);
    // cairo_save does not cover the current path, so it is cleared separately before each part.
    cairo_new_path(cr);
    p.draw(cr);
    cairo_restore(cr);
  }
  parts_.clear();
}

}  // namespace sprites
