// d3d8_target.cpp -- the off-screen back buffer and its letterboxed showing.
#include "platform/d3d8/d3d8_target.h"

#include <SDL.h>

#include <algorithm>

#include "platform/d3d8/d3d8_gl.h"

namespace {

// X1R5G5B5 gets storage with an alpha bit although the format has none; formats not named here get
// 8 bits per channel.
GLenum ColourStorageOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R5G6B5: return GL_RGB565;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: return GL_RGB5_A1;
    default: return GL_RGBA8;
  }
}

GLenum DepthStorageOf(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_D16:
    case D3DFMT_D16_LOCKABLE: return GL_DEPTH_COMPONENT16;
    case D3DFMT_D24X8: return GL_DEPTH_COMPONENT24;
    case D3DFMT_D32: return GL_DEPTH_COMPONENT32;
    default: return GL_DEPTH24_STENCIL8;  // the formats with stencil
  }
}

// Must agree with the default case of DepthStorageOf: a format named here needs storage that
// really has stencil bits, or the framebuffer is incomplete.
bool HasStencil(D3DFORMAT format) {
  return format == D3DFMT_D15S1 || format == D3DFMT_D24S8 || format == D3DFMT_D24X4S4;
}

}  // namespace

ShowRect LetterboxRect(UINT width, UINT height, int drawable_width, int drawable_height) {
  // Also keeps the divisions below from dividing by zero; an empty drawable gives an empty
  // rectangle.
  if (width == 0 || height == 0 || drawable_width <= 0 || drawable_height <= 0) return {0, 0, 0, 0};
  // Compare dw / w with dh / h in integers: the narrower side sets the scale.
  int64_t wide = int64_t(drawable_width) * height, tall = int64_t(drawable_height) * width;
  int w, h;
  // A 640x480 picture in a 1920x1080 drawable compares 921600 with 691200, so height sets the
  // scale: 1440x1080 at x = 240, y = 0. The products are 64-bit because two large sizes could
  // overflow an int.
  if (wide <= tall) {
    w = drawable_width;
    h = int(int64_t(drawable_width) * height / width);
  } else {
    h = drawable_height;
    w = int(int64_t(drawable_height) * width / height);
  }
  return {(drawable_width - w) / 2, (drawable_height - h) / 2, w, h};
}

bool BackBuffer::Create(UINT width, UINT height, D3DFORMAT format, D3DFORMAT depth_format) {
  // Frees any earlier buffer, so Create can be called again for a new size.
  Destroy();
  width_ = width;
  height_ = height;
  format_ = format;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, ColourStorageOf(format), GLsizei(width), GLsizei(height));
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  // D3DFMT_UNKNOWN asks for no depth buffer; depth_ then stays 0.
  if (depth_format != D3DFMT_UNKNOWN) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, DepthStorageOf(depth_format), GLsizei(width),
                          GLsizei(height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Depth and stencil share one packed renderbuffer, attached at both points.
    if (HasStencil(depth_format))
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // On failure nothing is left allocated and the window's framebuffer is bound; on success the new
  // framebuffer stays bound.
  if (!complete) {
    Destroy();
    return false;
  }
  return true;
}

void BackBuffer::Destroy() {
  if (framebuffer_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
  }
  if (colour_) glDeleteRenderbuffers(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second call harmless, and zero sizes make ReadPixel refuse every position.
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

void BackBuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void BackBuffer::Show(SDL_Window* window) const {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  ShowRect to = LetterboxRect(width_, height_, dw, dh);
  // The blit copies from the read binding to the draw binding, so the two are set apart here.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (to.width != dw || to.height != dh) {
    // The blit does not look at these, the clear does.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // An unscaled picture is copied texel for texel; linear filtering is used just when the size
  // changes.
  bool same_size = UINT(to.width) == width_ && UINT(to.height) == height_;
  // Rows are stored top first; the window's GL rows count from the bottom.
  glBlitFramebuffer(0, 0, GLint(width_), GLint(height_), to.x, to.y + to.height, to.x + to.width,
                    to.y, GL_COLOR_BUFFER_BIT, same_size ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(window);
  // Binds both targets to the back buffer again, so that drawing after a present does not land in
  // the window.
  Bind();
}

D3DCOLOR BackBuffer::ReadPixel(UINT x, UINT y) const {
  // Positions outside the buffer read as 0. Since the top row is GL's row 0, y needs no flip.
  if (x >= width_ || y >= height_) return 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  GLuint pixel = 0;
  // This format and type pack the pixel as 0xAARRGGBB, the layout of D3DCOLOR, on either byte
  // order: opaque red reads as 0xFFFF0000.
  glReadPixels(GLint(x), GLint(y), 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
  return pixel;
}
