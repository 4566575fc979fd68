// d3d8_texture.cpp -- textures: CPU texels per level, uploaded at unlock.
#include <algorithm>

#include "platform/d3d8/d3d8_adapter.h"
#include "platform/d3d8/d3d8_device.h"
#include "platform/d3d8/d3d8_gl.h"
#include "platform/d3d8/d3d8_resources.h"

namespace {

// Direct3D's packed texels are little-endian words whose bits run alpha (or
// unused), red, green, blue from the top; GL's reversed packed types read
// them as they lie.
const TexelFormat kTexelFormats[] = {
    {D3DFMT_A8R8G8B8, 4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {D3DFMT_X8R8G8B8, 4, GL_RGB8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {D3DFMT_A4R4G4B4, 2, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {D3DFMT_A1R5G5B5, 2, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_X1R5G5B5, 2, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {D3DFMT_R5G6B5, 2, GL_RGB5, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
};

// Counts the halvings of the longer side down to 1, plus the top level: 256 x 64 gives 9 levels.
// The shorter side reaches 1 earlier and stays there.
UINT FullChainLength(UINT width, UINT height) {
  UINT levels = 1;
  for (UINT side = std::max(width, height); side > 1; side >>= 1) ++levels;
  return levels;
}

// Modes without a case of their own, D3DTADDRESS_WRAP among them, repeat.
GLint WrapOf(DWORD address) {
  switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    default: return GL_REPEAT;
  }
}

// Joins Direct3D's separate min and mip filters into GL's single enum. A texture with one level
// ignores the mip filter, anisotropic minification counts as linear, and a mip filter other than
// NONE or POINT blends between levels.
GLint MinFilterOf(DWORD min, DWORD mip, bool has_mips) {
  bool linear = min == D3DTEXF_LINEAR || min == D3DTEXF_ANISOTROPIC;
  if (!has_mips || mip == D3DTEXF_NONE) return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == D3DTEXF_POINT) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

}  // namespace

// The result points into the static table, so a texture can keep it for its whole life. Null means
// a format no texture can be made in, which Create turns into D3DERR_INVALIDCALL.
const TexelFormat* TexelFormatOf(D3DFORMAT format) {
  for (const TexelFormat& f : kTexelFormats)
    if (f.format == format) return &f;
  return nullptr;
}

// Checks the arguments, builds zeroed CPU texels for each level, then gives GL the same levels. It
// does not call MakeCurrent itself, so the device's context must be current already. *out is
// written only on success.
HRESULT GlTexture::Create(GlDevice* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, GlTexture** out) {
  const TexelFormat* texel = TexelFormatOf(format);
  DWORD max_side = ProbeAdapter().max_texture_size;
  if (!texel || width == 0 || height == 0 || width > max_side || height > max_side)
    return D3DERR_INVALIDCALL;
  // D3DUSAGE_DYNAMIC is the only usage bit accepted. The pool test relies on the enum's order, in
  // which D3DPOOL_SCRATCH comes after D3DPOOL_SYSTEMMEM and is refused.
  if ((usage & ~D3DUSAGE_DYNAMIC) || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  UINT chain = FullChainLength(width, height);
  // Too many levels are cut to the full chain, not refused: a 4 x 4 texture asked for 10 levels
  // gets 3.
  if (levels == 0 || levels > chain) levels = chain;

  // The total is needed before the levels exist, because the constructor passes it to
  // DeviceResource. A 4 x 2 texture of 4-byte texels with a full chain takes 32 + 8 + 4 = 44
  // bytes.
  size_t bytes = 0;
  for (UINT l = 0, w = width, h = height; l < levels;
       ++l, w = std::max(w / 2, 1u), h = std::max(h / 2, 1u))
    bytes += size_t(w) * h * size_t(texel->bytes);
  GlTexture* texture = new GlTexture(device, pool, bytes, texel, usage);
  UINT w = width, h = height;
  for (UINT l = 0; l < levels; ++l) {
    Level level{w,     h,     std::vector<uint8_t>(size_t(w) * h * size_t(texel->bytes), 0),
                false, false, {}};
    texture->levels_.push_back(std::move(level));
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }

  glGenTextures(1, &texture->name_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture->name_);
  // Rows are packed without padding. A level one texel wide in a 16-bit format has 2-byte rows,
  // which GL's default alignment of 4 would read at the wrong places.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  for (UINT l = 0; l < levels; ++l) {
    const Level& level = texture->levels_[l];
    glTexImage2D(GL_TEXTURE_2D, GLint(l), GLint(texel->internal_format), GLsizei(level.width),
                 GLsizei(level.height), 0, texel->data_format, texel->data_type,
                 level.texels.data());
  }
  // GL expects levels down to 1 x 1 unless told otherwise, so a shorter chain would be incomplete
  // under a mipmap filter.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels - 1));
  // Start from Direct3D's default sampling; ApplySampler follows the stages.
  texture->sampler_ = {GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT, 0, 0};
  // GL's state must agree with sampler_, because ApplySampler skips values that equal the cached
  // ones. Base level and border colour already start at 0 in GL and need no call.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // The bind above replaced whatever texture unit 0 held, so the device's texture state has to be
  // marked stale.
  device->Invalidate(kDirtyTextures);
  if (glGetError() == GL_OUT_OF_MEMORY) {
    texture->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *out = texture;
  return D3D_OK;
}

GlTexture::GlTexture(GlDevice* device, D3DPOOL pool, size_t bytes, const TexelFormat* format,
                     DWORD usage)
    : DeviceResource(device, pool, bytes), format_(format), usage_(usage) {}

// Uses device_, which must therefore still be alive. The GL name can be deleted only with its
// context current.
GlTexture::~GlTexture() {
  if (name_ && device_->MakeCurrent()) glDeleteTextures(1, &name_);
}

HRESULT GlTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  if (level >= levels_.size() || !desc) return D3DERR_INVALIDCALL;
  const Level& l = levels_[level];
  desc->Format = format_->format;
  desc->Type = D3DRTYPE_SURFACE;
  desc->Usage = usage_;
  desc->Pool = pool();
  desc->Size = UINT(l.texels.size());
  desc->MultiSampleType = D3DMULTISAMPLE_NONE;
  desc->Width = l.width;
  desc->Height = l.height;
  return D3D_OK;
}

// Hands out a pointer into the CPU texels and makes no GL call. A level takes one lock at a time,
// but different levels can be locked together.
HRESULT GlTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (level >= levels_.size() || !locked) return D3DERR_INVALIDCALL;
  Level& l = levels_[level];
  if (l.locked) return D3DERR_INVALIDCALL;
  RECT r = {0, 0, LONG(l.width), LONG(l.height)};
  if (rect) {
    // Empty and inverted rectangles are refused too, so the area kept for the upload holds at
    // least one texel.
    if (rect->left < 0 || rect->top < 0 || rect->right > r.right || rect->bottom > r.bottom ||
        rect->left >= rect->right || rect->top >= rect->bottom)
      return D3DERR_INVALIDCALL;
    r = *rect;
  }
  // The pitch spans the whole level even when only a part is locked. In a level 64 texels wide
  // with 2 bytes each it is 128, and a rectangle starting at left 3, top 2 begins at byte 2 * 128
  // + 3 * 2 = 262.
  INT pitch = INT(l.width) * format_->bytes;
  locked->Pitch = pitch;
  locked->pBits =
      l.texels.data() + size_t(r.top) * size_t(pitch) + size_t(r.left) * size_t(format_->bytes);
  l.locked = true;
  l.read_only = (flags & D3DLOCK_READONLY) != 0;
  l.dirty = r;
  return D3D_OK;
}

// Uploads just the rectangle given to LockRect, so texels written outside it stay in the CPU copy
// and do not reach GL. A read-only lock uploads nothing.
HRESULT GlTexture::UnlockRect(UINT level) {
  if (level >= levels_.size() || !levels_[level].locked) return D3DERR_INVALIDCALL;
  Level& l = levels_[level];
  l.locked = false;
  if (!l.read_only) Upload(level, l.dirty);
  return D3D_OK;
}

void GlTexture::Upload(UINT level, const RECT& r) {
  if (!device_->MakeCurrent()) return;
  const Level& l = levels_[level];
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, name_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The rectangle may be narrower than the level, so GL must be told that its source rows lie a
  // full level width apart.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(l.width));
  const uint8_t* first =
      l.texels.data() + (size_t(r.top) * l.width + size_t(r.left)) * size_t(format_->bytes);
  glTexSubImage2D(GL_TEXTURE_2D, GLint(level), r.left, r.top, r.right - r.left, r.bottom - r.top,
                  format_->data_format, format_->data_type, first);
  // Back to GL's default, so that a later upload of packed rows is not read with this level's
  // stride.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  device_->Invalidate(kDirtyTextures);
}

// Sets parameters on whatever texture is bound to the active unit, so the caller must bind this
// one first. stage is indexed by the D3DTSS_ values. Only parameters that differ from sampler_ are
// sent to GL.
void GlTexture::ApplySampler(const DWORD* stage) {
  bool has_mips = levels_.size() > 1;
  SamplerState want;
  want.min_filter = MinFilterOf(stage[D3DTSS_MINFILTER], stage[D3DTSS_MIPFILTER], has_mips);
  want.mag_filter =
      stage[D3DTSS_MAGFILTER] == D3DTEXF_LINEAR || stage[D3DTSS_MAGFILTER] == D3DTEXF_ANISOTROPIC
          ? GL_LINEAR
          : GL_NEAREST;
  want.wrap_s = WrapOf(stage[D3DTSS_ADDRESSU]);
  want.wrap_t = WrapOf(stage[D3DTSS_ADDRESSV]);
  // Held to the last level: with 3 levels, a D3DTSS_MAXMIPLEVEL of 5 becomes 2. Create makes at
  // least one level, so the subtraction does not wrap.
  want.base_level = int(std::min<DWORD>(stage[D3DTSS_MAXMIPLEVEL], DWORD(levels_.size() - 1)));
  want.border = stage[D3DTSS_BORDERCOLOR];
  if (want.min_filter != sampler_.min_filter)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, want.min_filter);
  if (want.mag_filter != sampler_.mag_filter)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, want.mag_filter);
  if (want.wrap_s != sampler_.wrap_s)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, want.wrap_s);
  if (want.wrap_t != sampler_.wrap_t)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, want.wrap_t);
  if (want.base_level != sampler_.base_level)
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, want.base_level);
  if (want.border != sampler_.border) {
    DWORD c = want.border;
    // Reorders ARGB into GL's RGBA floats: 0x80FF0000 becomes 1, 0, 0 and an alpha of about 0.5.
    float colour[4] = {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f,
                       float(c & 0xFF) / 255.0f, float(c >> 24) / 255.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
  }
  sampler_ = want;
}
