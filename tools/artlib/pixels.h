// pixels.h -- straight-alpha pixel buffers, the cairo canvas they come from,
// and the colour-key rules of the game's textures.
//
// The game loads BMP and JPEG textures with opaque black as the colour key:
// an exactly black pixel is transparent, anything else is visible. So a keyed
// picture has an exactly black background and no visible pixel exactly black.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace art {

// 0xAARRGGBB, not premultiplied, rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;

  Pixels() = default;
  Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), argb(size_t(w) * h, fill) {}
  uint32_t& at(int x, int y) { return argb[size_t(y) * width + x]; }
  uint32_t at(int x, int y) const { return argb[size_t(y) * width + x]; }
};

inline uint8_t Alpha(uint32_t p) { return uint8_t(p >> 24); }
inline uint8_t Red(uint32_t p) { return uint8_t(p >> 16); }
inline uint8_t Green(uint32_t p) { return uint8_t(p >> 8); }
inline uint8_t Blue(uint32_t p) { return uint8_t(p); }
inline uint32_t Argb(int a, int r, int g, int b) {
  return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// A cairo ARGB32 image surface with its context, cleared to transparent.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Flushes drawing and returns the picture with straight alpha.
  Pixels pixels() const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Straight-alpha copy of a cairo ARGB32 surface.
Pixels FromSurface(cairo_surface_t* surface);
// New ARGB32 surface holding the pixels (caller destroys it).
cairo_surface_t* ToSurface(const Pixels& pixels);

// Keyed sprite: pixels with alpha below alpha_cut become exactly black, the
// rest become opaque with their own colour, raised so that no channel maximum
// is below min_level (never exactly black).
void KeyOnBlack(Pixels& pixels, int min_level = 8, int alpha_cut = 128);
// Additive sprite: composites on black (black adds nothing), opaque result.
void FlattenOnBlack(Pixels& pixels);
// Opaque picture where every pixel is visible (JPEG backgrounds and the like):
// composites on black and raises every pixel to at least min_level.
void LiftBlack(Pixels& pixels, int min_level);
// Raises one colour so its largest channel is at least min_level.
uint32_t LiftColor(uint32_t argb, int min_level);

// Copies src into dst at (x, y), clipped to dst.
void Blit(Pixels& dst, const Pixels& src, int x, int y);

}  // namespace art
