// d3d8_pipeline.h -- turns the device state into GL state for a draw: the
// generated GLSL programs that stand in for the fixed-function stages, their
// uniforms, blend, depth and raster state, bound textures and vertex arrays.
// Private to platform/d3d8/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3d8/d3d8_state.h"

// Groups of state that changed since the last draw.
enum DirtyBits : uint32_t {
  kDirtyProgram = 1u << 0,    // anything that picks the program
  kDirtyTransform = 1u << 1,  // world, view, projection
  kDirtyViewport = 1u << 2,
  kDirtyBlend = 1u << 3,
  kDirtyDepth = 1u << 4,
  kDirtyRaster = 1u << 5,    // cull, fill, colour mask
  kDirtyTextures = 1u << 6,  // bindings and sampler states
  kDirtyStream = 1u << 7,    // vertex arrays
  kDirtyLit = 1u << 8,       // material, ambient, lights
  kDirtyTfactor = 1u << 9,
  kDirtyAlphaRef = 1u << 10,
  kDirtyAll = (1u << 11) - 1,
};

// Where the components of an FVF vertex lie.
struct VertexLayout {
  bool valid;
  bool rhw;         // pre-transformed screen position x, y, z, 1/w
  int diffuse;      // byte offset, -1 when absent
  int texcoord[8];  // byte offsets of the 2D coordinate sets
  int texcoord_count;
  int size;  // bytes of one vertex
};
VertexLayout LayoutOf(DWORD fvf);

// What a generated program does; two equal keys share a program.
struct StageKey {
  uint8_t color_op, color_arg1, color_arg2;
  uint8_t alpha_op, alpha_arg1, alpha_arg2;
  uint8_t textured;
  uint8_t coord;  // texture coordinate set read, 0xFF for none
  bool operator==(const StageKey&) const = default;
};
enum ColourSource : uint8_t { kColourWhite = 0, kColourVertex = 1, kColourLit = 2 };
struct ProgramKey {
  uint8_t rhw;
  uint8_t colour;      // ColourSource
  uint8_t alpha_func;  // D3DCMP_*, 0 without alpha test
  StageKey stage[kStageCount];
  bool operator==(const ProgramKey&) const = default;
};
ProgramKey MakeProgramKey(const DeviceState& state);

// GLSL 1.20 sources of a key.
std::string VertexShaderSource(const ProgramKey& key);
std::string FragmentShaderSource(const ProgramKey& key);

// Row-vector product a * b.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b);

// From Direct3D's clip space to GL's, for a viewport:
// - depth 0..1 becomes -1..1;
// - y is negated: the back buffer keeps its top row as GL's row 0, so GL's
//   tie rule for pixel centres on an edge includes top and left edges as
//   Direct3D does (Present flips the picture back);
// - the picture moves half a pixel right and down, so that a Direct3D pixel
//   centre (whole coordinates) falls on a GL pixel centre (half coordinates).
// Pre-transformed vertices get the same treatment in Prepare.
D3DMATRIX ClipFixup(const D3DVIEWPORT8& viewport);

// The colour of a lit vertex without normals: emissive plus the material's
// ambient under the AMBIENT state and the enabled lights' ambient, clamped;
// alpha is the material's diffuse alpha. Red, green, blue, alpha.
void LitColour(const DeviceState& state, float out[4]);

class GlPipeline {
 public:
  GlPipeline() = default;
  GlPipeline(const GlPipeline&) = delete;
  GlPipeline& operator=(const GlPipeline&) = delete;

  // Needs the device's context current; Shutdown deletes the programs.
  void Shutdown();
  void Invalidate(uint32_t bits) { dirty_ |= bits; }

  // Makes GL ready to draw with `state`, vertices read from byte
  // `vertex_offset` of the stream. False when no program can be built.
  bool Prepare(const DeviceState& state, size_t vertex_offset);

 private:
  struct Program {
    ProgramKey key;
    unsigned name;
    int u_transform, u_screen_scale, u_screen_offset, u_tfactor, u_lit, u_alpha_ref;
    uint32_t transform_serial, tfactor_serial, lit_serial, alpha_ref_serial;
  };

  Program* FindProgram(const ProgramKey& key);
  void UploadUniforms(Program* program, const DeviceState& state);
  void ApplyFixedState(const DeviceState& state);
  void BindTextures(const DeviceState& state);
  void BindStream(const DeviceState& state, size_t vertex_offset);

  std::vector<std::unique_ptr<Program>> programs_;
  Program* current_ = nullptr;
  uint32_t dirty_ = kDirtyAll;

  // Uniform values and the serial of their last change.
  D3DMATRIX transform_{};  // world * view * projection * clip fix-up
  float screen_scale_[4] = {}, screen_offset_[4] = {};
  uint32_t transform_serial_ = 1, tfactor_serial_ = 1, lit_serial_ = 1, alpha_ref_serial_ = 1;

  // Vertex arrays as last pointed.
  unsigned stream_buffer_ = 0;
  size_t stream_offset_ = 0;
  int enabled_arrays_ = 0;
};
