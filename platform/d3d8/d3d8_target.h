// d3d8_target.h -- the back buffer: an off-screen GL framebuffer of the
// back-buffer size (colour and optional depth) that every draw goes to, with
// its top row as GL row 0, shown scaled into the window at Present. Private
// to platform/d3d8/.
#pragma once

#include "platform/d3d8/d3d8.h"
#include "platform/d3d8/d3d8_letterbox.h"

struct SDL_Window;

class BackBuffer {
 public:
  BackBuffer() = default;
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;
  ~BackBuffer() { Destroy(); }

  // Needs the device's context current. Depth format D3DFMT_UNKNOWN: none.
  bool Create(UINT width, UINT height, D3DFORMAT format, D3DFORMAT depth_format);
  void Destroy();

  // Binds the framebuffer for drawing and reading.
  void Bind() const;
  // Shows the picture letterboxed in the window, swaps, and binds it again.
  void Show(SDL_Window* window) const;
  // ARGB of pixel (x, y) counted from the top left; 0 outside.
  D3DCOLOR ReadPixel(UINT x, UINT y) const;

  UINT width() const { return width_; }
  UINT height() const { return height_; }
  D3DFORMAT format() const { return format_; }
  bool has_depth() const { return depth_ != 0; }

 private:
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
  UINT width_ = 0, height_ = 0;
  D3DFORMAT format_ = D3DFMT_UNKNOWN;
};
