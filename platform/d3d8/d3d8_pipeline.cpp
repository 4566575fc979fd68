// d3d8_pipeline.cpp -- from device state to GL state, once per draw and only
// for what changed.
#include "platform/d3d8/d3d8_pipeline.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/d3d8/d3d8_gl.h"
#include "platform/d3d8/d3d8_resources.h"

namespace {

// These are attribute locations, fixed in Link and reused by BindStream both as array numbers and
// as bit positions in enabled_arrays_. They must stay within 0 to 3, the range its enable loop
// covers.
enum Attribute { kPosition = 0, kDiffuse = 1, kTex0 = 2, kTex1 = 3 };

GLenum BlendFactorOf(DWORD blend) {
  switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    // D3DBLEND_ONE and unknown values end here. The two "both" factors do not arrive, as
    // ApplyFixedState replaces them first.
    default: return GL_ONE;
  }
}

GLenum BlendEquationOf(DWORD op) {
  switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

GLenum DepthFuncOf(DWORD func) {
  switch (func) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    case D3DCMP_ALWAYS: return GL_ALWAYS;
    default: return GL_LEQUAL;
  }
}

// Splits a packed ARGB colour into red, green, blue, alpha from 0 to 1: 0x80FF0000 gives 1, 0, 0
// and about 0.502.
void ColourOf(DWORD argb, float out[4]) {
  out[0] = float((argb >> 16) & 0xFF) / 255.0f;
  out[1] = float((argb >> 8) & 0xFF) / 255.0f;
  out[2] = float(argb & 0xFF) / 255.0f;
  out[3] = float(argb >> 24) / 255.0f;
}

// Returns 0 on failure, after printing the log and the source, and leaves no shader object behind.
GLuint Compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "d3d8: shader does not compile: %s\n%s", log, text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const ProgramKey& key) {
  // Both shaders are compiled even if the first fails, so one run prints the errors of both. A
  // failure of either gives program 0.
  GLuint vs = Compile(GL_VERTEX_SHADER, VertexShaderSource(key));
  GLuint fs = Compile(GL_FRAGMENT_SHADER, FragmentShaderSource(key));
  GLuint program = 0;
  if (vs && fs) {
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kDiffuse, "a_diffuse");
    glBindAttribLocation(program, kTex0, "a_tex0");
    glBindAttribLocation(program, kTex1, "a_tex1");
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      std::fprintf(stderr, "d3d8: program does not link: %s\n", log);
      glDeleteProgram(program);
      program = 0;
    }
  }
  // GL keeps an attached shader alive until its program is deleted, so the names can be given up
  // here.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return program;
}

}  // namespace

// Vectors are rows multiplied from the left, as in Direct3D, so the product applies a first and
// then b.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                  a.m[i][3] * b.m[3][j];
  return r;
}

// Turns Direct3D clip space into GL's, as the last factor of the transform. Depth becomes 2z - w,
// so z = 0 goes to -w and z = w stays at w. Y is negated, which stores the picture upside down in
// GL's terms. The offsets are scaled by w and come to half a pixel after the divide: at width 800
// a pixel spans 0.0025, and 1/800 is half of that. They are needed because Direct3D 8 puts pixel
// centres on whole coordinates and GL puts them on halves.
D3DMATRIX ClipFixup(const D3DVIEWPORT8& viewport) {
  D3DMATRIX f = IdentityMatrix();
  f._33 = 2.0f;
  f._43 = -1.0f;
  f._22 = -1.0f;
  f._41 = 1.0f / float(viewport.Width);
  f._42 = 1.0f / float(viewport.Height);
  return f;
}

// Gives one colour for the whole draw: emissive plus material ambient times the sum of the global
// ambient and that of the enabled lights. The sum itself is not limited, only the result: a global
// 0.25 and a light of 0.5 make 0.75, and with material ambient 1 and emissive 0.5 the 1.25 is
// clamped to 1. Alpha comes from the material's diffuse colour alone.
void LitColour(const DeviceState& state, float out[4]) {
  float ambient[4];
  ColourOf(state.render[D3DRS_AMBIENT], ambient);
  for (const LightSlot& slot : state.lights) {
    if (!slot.set || !slot.enabled) continue;
    ambient[0] += slot.light.Ambient.r;
    ambient[1] += slot.light.Ambient.g;
    ambient[2] += slot.light.Ambient.b;
  }
  const D3DMATERIAL8& m = state.material;
  out[0] = std::clamp(m.Emissive.r + m.Ambient.r * ambient[0], 0.0f, 1.0f);
  out[1] = std::clamp(m.Emissive.g + m.Ambient.g * ambient[1], 0.0f, 1.0f);
  out[2] = std::clamp(m.Emissive.b + m.Ambient.b * ambient[2], 0.0f, 1.0f);
  out[3] = std::clamp(m.Diffuse.a, 0.0f, 1.0f);
}

// Needs the GL context current. current_ points into programs_, so it is reset with it, and the
// next Prepare looks a program up again. A program still in use is only marked by glDeleteProgram;
// glUseProgram(0) lets it go.
void GlPipeline::Shutdown() {
  for (auto& p : programs_) glDeleteProgram(p->name);
  programs_.clear();
  current_ = nullptr;
  glUseProgram(0);
}

GlPipeline::Program* GlPipeline::FindProgram(const ProgramKey& key) {
  for (auto& p : programs_)
    if (p->key == key) return p.get();
  GLuint name = Link(key);
  // A failed link is not stored, so a later call with the same key tries again.
  if (!name) return nullptr;
  auto p = std::make_unique<Program>();
  p->key = key;
  p->name = name;
  p->u_transform = glGetUniformLocation(name, "u_transform");
  p->u_screen_scale = glGetUniformLocation(name, "u_screen_scale");
  p->u_screen_offset = glGetUniformLocation(name, "u_screen_offset");
  p->u_tfactor = glGetUniformLocation(name, "u_tfactor");
  p->u_lit = glGetUniformLocation(name, "u_lit");
  p->u_alpha_ref = glGetUniformLocation(name, "u_alpha_ref");
  // glUniform1i writes to the program in use, hence the bind first. The sampler units never change
  // afterwards: stage 0 reads unit 0 and stage 1 unit 1, matching BindTextures.
  glUseProgram(name);
  glUniform1i(glGetUniformLocation(name, "u_tex0"), 0);
  glUniform1i(glGetUniformLocation(name, "u_tex1"), 1);
  // The vector owns pointers, not the programs themselves, so growing it does not move a Program
  // and current_ stays valid.
  programs_.push_back(std::move(p));
  return programs_.back().get();
}

bool GlPipeline::Prepare(const DeviceState& state, size_t vertex_offset) {
  // Brings GL in line with the device state before a draw. The program comes first because the
  // uniforms and the vertex arrays depend on it. A failure here returns before dirty_ is cleared,
  // so the pending changes are still there for the next draw.
  if ((dirty_ & kDirtyProgram) || !current_) {
    Program* program = FindProgram(MakeProgramKey(state));
    if (!program) return false;
    glUseProgram(program->name);
    // Which arrays BindStream enables depends on the key's texture coordinate choices and colour
    // source. If these differ, the arrays must be set up again even though the vertex buffer is
    // the same.
    if (!current_ || !(current_->key.stage[0].coord == program->key.stage[0].coord &&
                       current_->key.stage[1].coord == program->key.stage[1].coord &&
                       current_->key.colour == program->key.colour))
      dirty_ |= kDirtyStream;
    current_ = program;
  }
  const D3DVIEWPORT8& vp = state.viewport;
  if (dirty_ & kDirtyViewport) {
    glViewport(GLint(vp.X), GLint(vp.Y), GLsizei(vp.Width), GLsizei(vp.Height));
    glDepthRange(vp.MinZ, vp.MaxZ);
    // Pre-transformed vertices: screen pixels to GL's clip space, with the
    // same half-pixel move as ClipFixup (y needs no flip: see there).
    float w = float(vp.Width), h = float(vp.Height), depth = vp.MaxZ - vp.MinZ;
    // For x * scale + offset with X = 0 and width 800, the scale is 0.0025 and the offset
    // -0.99875. Pixel 0 then lands at -0.99875, the centre of GL's first column. X is subtracted
    // because the vertices are in target pixels, not viewport pixels.
    screen_scale_[0] = 2.0f / w;
    screen_offset_[0] = -1.0f - 2.0f * float(vp.X) / w + 1.0f / w;
    screen_scale_[1] = 2.0f / h;
    screen_offset_[1] = -1.0f - 2.0f * float(vp.Y) / h + 1.0f / h;
    // Undoes the mapping glDepthRange will apply, so the vertex's own z reaches the depth buffer:
    // for 0.5 to 1 the scale is 4 and the offset -3, taking 0.5 to -1 and 1 to 1. An empty range
    // would divide by zero, so z is pinned to -1, the near end.
    screen_scale_[2] = depth > 0.0f ? 2.0f / depth : 0.0f;
    screen_offset_[2] = depth > 0.0f ? -1.0f - 2.0f * vp.MinZ / depth : -1.0f;
  }
  // The viewport counts as a transform change because ClipFixup uses its size, and because the
  // screen scale and offset share the transform's serial.
  if (dirty_ & (kDirtyTransform | kDirtyViewport)) {
    transform_ = Multiply(Multiply(state.transform[kWorld], state.transform[kView]),
                          Multiply(state.transform[kProjection], ClipFixup(vp)));
    ++transform_serial_;
  }
  // Uniform values belong to a program, so clearing a dirty bit cannot tell which programs have
  // seen a change. The serials can: a program that last uploaded serial 5 finds 7 when it is next
  // used and uploads again.
  if (dirty_ & kDirtyTfactor) ++tfactor_serial_;
  if (dirty_ & kDirtyLit) ++lit_serial_;
  if (dirty_ & kDirtyAlphaRef) ++alpha_ref_serial_;
  ApplyFixedState(state);
  if (dirty_ & kDirtyTextures) BindTextures(state);
  UploadUniforms(current_, state);
  BindStream(state, vertex_offset);
  // Cleared last, since the steps above still read the bits.
  dirty_ = 0;
  return true;
}

// Expects p to be the program in use, as glUniform calls write to that one.
void GlPipeline::UploadUniforms(Program* p, const DeviceState& state) {
  if (p->transform_serial != transform_serial_) {
    if (p->key.rhw) {
      glUniform4fv(p->u_screen_scale, 1, screen_scale_);
      glUniform4fv(p->u_screen_offset, 1, screen_offset_);
    } else {
      // No transpose is needed: GL reads the row-ordered memory as columns, which turns Direct3D's
      // row-vector matrix into the column-vector form.
      glUniformMatrix4fv(p->u_transform, 1, GL_FALSE, &transform_.m[0][0]);
    }
    p->transform_serial = transform_serial_;
  }
  if (p->tfactor_serial != tfactor_serial_) {
    float c[4];
    ColourOf(state.render[D3DRS_TEXTUREFACTOR], c);
    glUniform4fv(p->u_tfactor, 1, c);
    p->tfactor_serial = tfactor_serial_;
  }
  if (p->lit_serial != lit_serial_) {
    // The serial is recorded below even for a program without lit colour. Its key never changes,
    // so it will not need the value later.
    if (p->key.colour == kColourLit) {
      float c[4];
      LitColour(state, c);
      glUniform4fv(p->u_lit, 1, c);
    }
    p->lit_serial = lit_serial_;
  }
  if (p->alpha_ref_serial != alpha_ref_serial_) {
    // Only the low 8 bits count, and the value is passed on as 0 to 255, not scaled to 0 to 1.
    glUniform1f(p->u_alpha_ref, float(state.render[D3DRS_ALPHAREF] & 0xFF));
    p->alpha_ref_serial = alpha_ref_serial_;
  }
}

void GlPipeline::ApplyFixedState(const DeviceState& state) {
  const DWORD* rs = state.render;
  if (dirty_ & kDirtyBlend) {
    if (rs[D3DRS_ALPHABLENDENABLE]) {
      glEnable(GL_BLEND);
      DWORD src = rs[D3DRS_SRCBLEND], dst = rs[D3DRS_DESTBLEND];
      // The "both" factors set the destination from the source.
      const DWORD kBothSrcAlpha = 12, kBothInvSrcAlpha = 13;
      // D3DRS_DESTBLEND is ignored for these two factors. They must be replaced before
      // BlendFactorOf, which would turn them into GL_ONE.
      if (src == kBothSrcAlpha) src = D3DBLEND_SRCALPHA, dst = D3DBLEND_INVSRCALPHA;
      if (src == kBothInvSrcAlpha) src = D3DBLEND_INVSRCALPHA, dst = D3DBLEND_SRCALPHA;
      glBlendFunc(BlendFactorOf(src), BlendFactorOf(dst));
      glBlendEquation(BlendEquationOf(rs[D3DRS_BLENDOP]));
    } else {
      glDisable(GL_BLEND);
    }
  }
  if (dirty_ & kDirtyDepth) {
    if (rs[D3DRS_ZENABLE]) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(DepthFuncOf(rs[D3DRS_ZFUNC]));
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    // The mask is set whether or not the test is on, though GL writes no depth from draws while
    // the test is off. It also governs glClear of the depth buffer.
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  }
  if (dirty_ & kDirtyRaster) {
    // Direct3D's front faces are clockwise on screen; the picture is stored
    // upside down in GL's terms (see ClipFixup), so they are GL_CCW there.
    switch (rs[D3DRS_CULLMODE]) {
      case D3DCULL_NONE: glDisable(GL_CULL_FACE); break;
      // D3DCULL_CW drops clockwise faces, which are the front ones here. The default drops the
      // back ones, which covers D3DCULL_CCW.
      case D3DCULL_CW:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
      default:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    }
    glFrontFace(GL_CCW);
    GLenum fill = rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                  : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                            : GL_FILL;
    glPolygonMode(GL_FRONT_AND_BACK, fill);
    DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    // The bits are red, green, blue, alpha from the lowest up, so a mask of 7 writes colour and
    // leaves alpha as it was.
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
  }
}

void GlPipeline::BindTextures(const DeviceState& state) {
  // Counting down leaves texture unit 0 active at the end. A stage without a texture gets 0, so an
  // earlier draw's texture does not stay bound.
  for (int s = kStageCount - 1; s >= 0; --s) {
    glActiveTexture(GLenum(GL_TEXTURE0 + s));
    GlTexture* texture = state.texture[s];
    glBindTexture(GL_TEXTURE_2D, texture ? texture->gl_name() : 0);
    if (texture) texture->ApplySampler(state.stage[s]);
  }
}

void GlPipeline::BindStream(const DeviceState& state, size_t vertex_offset) {
  unsigned buffer = state.stream ? state.stream->store().gl_name() : 0;
  // The buffer name and offset are compared on each call, so a draw with another base vertex sets
  // its pointers again even without kDirtyStream.
  if (!(dirty_ & kDirtyStream) && buffer == stream_buffer_ && vertex_offset == stream_offset_)
    return;
  stream_buffer_ = buffer;
  stream_offset_ = vertex_offset;
  VertexLayout layout = LayoutOf(state.fvf);
  GLsizei stride = GLsizei(state.stride);
  auto at = [vertex_offset](int offset) {
    return reinterpret_cast<const void*>(uintptr_t(vertex_offset + size_t(offset)));
  };
  // glVertexAttribPointer captures whichever buffer is bound at that moment, so the bind must come
  // first; the pointers then mean byte offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  int wanted = 1 << kPosition;
  // Pre-transformed vertices carry a fourth float, rhw, after x, y and z.
  glVertexAttribPointer(kPosition, layout.rhw ? 4 : 3, GL_FLOAT, GL_FALSE, stride, at(0));
  if (current_->key.colour == kColourVertex) {
    // GL_TRUE scales the bytes to 0 to 1. On a little-endian machine a packed ARGB colour lies in
    // memory as blue, green, red, alpha, so the first component the shader receives is blue.
    glVertexAttribPointer(kDiffuse, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(layout.diffuse));
    wanted |= 1 << kDiffuse;
  }
  for (int s = 0; s < kStageCount; ++s) {
    uint8_t coord = current_->key.stage[s].coord;
    // 0xFF marks a stage that reads no texture coordinates, so it must not be used as an index
    // into layout.texcoord.
    if (coord == 0xFF) continue;
    glVertexAttribPointer(GLuint(kTex0 + s), 2, GL_FLOAT, GL_FALSE, stride,
                          at(layout.texcoord[coord]));
    wanted |= 1 << (kTex0 + s);
  }
  // Only differences reach GL: with 1111 enabled and 0101 wanted, arrays 1 and 3 are switched off
  // and the others left alone. An array left on from an earlier layout could make GL fetch through
  // an outdated pointer.
  for (int a = 0; a < 4; ++a) {
    int want = (wanted >> a) & 1, have = (enabled_arrays_ >> a) & 1;
    if (want == have) continue;
    if (want)
      glEnableVertexAttribArray(GLuint(a));
    else
      glDisableVertexAttribArray(GLuint(a));
  }
  enabled_arrays_ = wanted;
}
