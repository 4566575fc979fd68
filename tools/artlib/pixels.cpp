/*
 * Converts between straight-alpha buffers and cairo's premultiplied surfaces, and prepares
 * pictures for the black colour key. A drawing leaves its Canvas through FromSurface, and pixels
 * go back to cairo through ToSurface. The keying functions work in place and lose the original
 * alpha, so they belong after any step that still needs it.
 */
#include "artlib/pixels.h"

#include <algorithm>

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Pixels Canvas::pixels() const { return FromSurface(surface_); }

Pixels FromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface);
  int h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  Pixels out(w, h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      int a = Alpha(p);
      // Premultiplied colour is lost at zero alpha, and the division below needs a non-zero a.
      if (a == 0) {
        out.at(x, y) = 0;
        continue;
      }
      // Rounds to nearest: alpha 128 with stored 64 gives (16320 + 64) / 128 = 128. The cap covers
      // a stored channel larger than its alpha.
      auto un = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
      out.at(x, y) = Argb(a, un(Red(p)), un(Green(p)), un(Blue(p)));
    }
  }
  return out;
}

cairo_surface_t* ToSurface(const Pixels& pixels) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
  cairo_surface_flush(s);
  int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < pixels.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < pixels.width; ++x) {
      uint32_t p = pixels.at(x, y);
      int a = Alpha(p);
      auto pre = [a](int c) { return (c * a + 127) / 255; };
      row[x] = Argb(a, pre(Red(p)), pre(Green(p)), pre(Blue(p)));
    }
  }
  // Tells cairo that the memory was changed directly, or it might draw from stale copies.
  cairo_surface_mark_dirty(s);
  return s;
}

uint32_t LiftColor(uint32_t p, int min_level) {
  int r = Red(p), g = Green(p), b = Blue(p);
  int m = std::max(r, std::max(g, b));
  if (m >= min_level) return p;
  // Add the same amount to every channel: keeps the hue of near-black tones.
  int add = min_level - m;
  // With min_level 8, (2, 0, 1) gets 6 added and becomes (8, 6, 7).
  return Argb(Alpha(p), std::min(255, r + add), std::min(255, g + add), std::min(255, b + add));
}

void KeyOnBlack(Pixels& pixels, int min_level, int alpha_cut) {
  for (uint32_t& p : pixels.argb) {
    if (Alpha(p) < alpha_cut) {
      p = 0xFF000000u;
      continue;
    }
    p = LiftColor(p | 0xFF000000u, min_level);
  }
}

void FlattenOnBlack(Pixels& pixels) {
  for (uint32_t& p : pixels.argb) {
    int a = Alpha(p);
    auto pre = [a](int c) { return (c * a + 127) / 255; };
    p = Argb(255, pre(Red(p)), pre(Green(p)), pre(Blue(p)));
  }
}

void LiftBlack(Pixels& pixels, int min_level) {
  // Flattening comes first because it darkens see-through pixels, which could drop them below
  // min_level again after a lift.
  FlattenOnBlack(pixels);
  for (uint32_t& p : pixels.argb) p = LiftColor(p, min_level);
}

void Blit(Pixels& dst, const Pixels& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y) {
    int dy = y0 + y;
    if (dy < 0 || dy >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      int dx = x0 + x;
      if (dx < 0 || dx >= dst.width) continue;
      // Copies alpha too and replaces what was there; nothing is blended.
      dst.at(dx, dy) = src.at(x, y);
    }
  }
}

}  // namespace art
