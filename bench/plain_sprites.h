// plain_sprites.h -- the plain-GL baseline the drawing benchmarks compare
// against: N textured, alpha-blended and alpha-tested 64x64 quads on a
// 1024x768 off-screen target, one draw call and one transform each, in
// hand-written fixed-function GL 2.1 in a context of its own, shown and
// waited for like the device's frames.
#pragma once

#include <SDL.h>
// Must come before the GL headers: glext.h declares functions such as glGenFramebuffers, called
// directly below, only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/d3d8.h"

namespace plain_sprites {

constexpr int kWidth = 1024, kHeight = 768, kSprite = 64;

// The layout is a contract with Frame, which passes the byte offsets 0 for the position, 12 for
// the colour and 16 for the texture coordinates; a new or moved field means changing those too.
struct SpriteVertex {
  float x, y, z;
  D3DCOLOR diffuse;
  float u, v;
};

// Two triangles around the origin, reaching 32 units each way. The upper edge has v = 0, so the
// first texel row appears at the top when y points up.
inline std::vector<SpriteVertex> SpriteQuad() {
  float h = kSprite / 2.0f;
  D3DCOLOR white = 0xFFFFFFFF;
  return {{-h, -h, 1, white, 0, 1}, {-h, h, 1, white, 0, 0}, {h, -h, 1, white, 1, 1},
          {-h, h, 1, white, 0, 0},  {h, h, 1, white, 1, 0},  {h, -h, 1, white, 1, 1}};
}

// A round sprite: opaque in the middle, fading out, keyed black corners.
inline std::vector<uint32_t> SpriteTexels() {
  std::vector<uint32_t> texels(kSprite * kSprite);
  for (int y = 0; y < kSprite; ++y)
    for (int x = 0; x < kSprite; ++x) {
      // 31.5 is the midpoint of texels 0 to 63. A corner lies at 44.5 / 32 = 1.39 and gets alpha
      // 0; texel (0, 31) lies at 0.985 and gets alpha 7, just under the 8 that Frame's alpha test
      // asks for.
      float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
      uint32_t a = d >= 1.0f ? 0 : uint32_t(255 * (1.0f - d * d));
      // Packed as 0xAARRGGBB. Red and green reach at most 63 * 4 = 252, so neither spills into the
      // next byte.
      texels[y * kSprite + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x80;
    }
  return texels;
}

// Spread over the screen, in screen-centre coordinates, the same every run.
inline std::vector<std::pair<float, float>> SpritePositions(int count) {
  std::vector<std::pair<float, float>> positions;
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is repeatable. The low
    // eight bits, which repeat soonest in such a generator, are dropped: the first draw is 14620,
    // which as an x gives 14620 % 1024 - 512 = -228.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) & 0xFFFF;
  };
  // The remainder is unsigned, so it becomes an int before half the size is subtracted; otherwise
  // positions left of or below the centre would wrap. Sprites near the border hang partly outside
  // the target.
  for (int i = 0; i < count; ++i)
    positions.emplace_back(float(int(next() % kWidth) - kWidth / 2),
                           float(int(next() % kHeight) - kHeight / 2));
  return positions;
}

// --- Plain GL -------------------------------------------------------------------

class PlainPath {
 public:
  // Has to succeed before Frame is called. A failure returns at once and leaves what was already
  // made to Close.
  bool Open() {
    window_ =
        SDL_CreateWindow("plain", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    // No waiting for the display's refresh, which would otherwise be counted in the frame time.
    SDL_GL_SetSwapInterval(0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    GLuint renderbuffers[2];
    glGenRenderbuffers(2, renderbuffers);
    colour_ = renderbuffers[0];
    depth_ = renderbuffers[1];
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);

    std::vector<uint32_t> texels = SpriteTexels();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // This format and type pair reads each 32-bit word with alpha in the top byte and blue in the
    // lowest, just as SpriteTexels packs it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSprite, kSprite, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
    // Only level 0 is uploaded. With the default level range and mipmapping filter the texture
    // would be incomplete and the quads would be drawn untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    std::vector<SpriteVertex> quad = SpriteQuad();
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quad.size() * sizeof(SpriteVertex)), quad.data(),
                 GL_STATIC_DRAW);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }

  // Also cleans up after a failed Open: GL ignores the name 0 when deleting. The members are not
  // reset, so call it once.
  void Close() {
    if (context_) {
      // GL names belong to a context. With another one current, the deletions would hit that
      // context's objects.
      SDL_GL_MakeCurrent(window_, context_);
      glDeleteBuffers(1, &quad_);
      glDeleteTextures(1, &texture_);
      glDeleteRenderbuffers(1, &colour_);
      glDeleteRenderbuffers(1, &depth_);
      glDeleteFramebuffers(1, &framebuffer_);
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
  }

  void Frame(const std::vector<std::pair<float, float>>& positions) {
    // The caller may have drawn with another context since the last frame, so this one is made
    // current and all the state is set again.
    SDL_GL_MakeCurrent(window_, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with the origin in the centre and y upwards. Eye-space z from 125
    // down to -200 is visible; the quad's z of 1 moved by -1 lands at 0, inside that range.
    glOrtho(-kWidth / 2.0, kWidth / 2.0, -kHeight / 2.0, kHeight / 2.0, -125, 200);
    glMatrixMode(GL_MODELVIEW);
    // Without a depth test the sprites blend in list order, later ones over earlier ones.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 8.0f / 255.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // With quad_ bound to GL_ARRAY_BUFFER these pointers are byte offsets into it, so the binding
    // must come first.
    glVertexPointer(3, GL_FLOAT, sizeof(SpriteVertex), reinterpret_cast<const void*>(0));
    // GL_BGRA as the size matches a D3DCOLOR's bytes in little-endian memory: blue, green, red,
    // alpha.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(SpriteVertex),
                   reinterpret_cast<const void*>(12));
    glTexCoordPointer(2, GL_FLOAT, sizeof(SpriteVertex), reinterpret_cast<const void*>(16));
    for (const auto& [x, y] : positions) {
      // Starts each sprite afresh; without it the translations would add up.
      glLoadIdentity();
      glTranslatef(x, y, -1.0f);
      glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The destination's y runs from 768 down to 0, so the copy is flipped: source row 0 lands on
    // the window's top row.
    glBlitFramebuffer(0, 0, kWidth, kHeight, 0, kHeight, kWidth, 0, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    SDL_GL_SwapWindow(window_);
    // Waits until the GPU is done, so that a clock stopped after Frame covers the drawing and not
    // just the queuing of commands.
    glFinish();
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0, texture_ = 0, quad_ = 0;
};

}  // namespace plain_sprites
