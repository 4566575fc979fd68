// d3dx8_texture.cpp -- textures made from image files.
#include <algorithm>
#include <vector>

#include "platform/crt/crt_file.h"
#include "platform/d3dx8/d3dx8.h"
#include "platform/image/image_decode.h"

namespace {

// Image-file pixel layouts beyond the device's own formats.
constexpr D3DFORMAT kFormatP8 = D3DFORMAT(41);
constexpr D3DFORMAT kFormatL8 = D3DFORMAT(50);

// 300 gives 512, 256 stays, 0 gives 1. Above 2^31 p would wrap to 0 and the loop would not end, so
// the caller checks both sides against kImageMaxDimension first.
UINT NextPowerOfTwo(UINT v) {
  UINT p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Bytes per texel of a format a texture can be made in; 0 for any other.
int TexelBytes(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_R5G6B5: return 2;
    default: return 0;
  }
}

// Writes one ARGB colour as a texel of the format, little-endian.
void StoreTexel(uint8_t* dst, D3DFORMAT format, uint32_t argb) {
  // Narrower channels keep their top bits, without rounding. In R5G6B5, 0xFF8040C0 becomes 16, 16
  // and 24, packed as 0x8218 and stored as the bytes 18 82.
  const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  uint32_t v = argb;
  switch (format) {
    // The unused byte is filled with ones, as is the unused bit of X1R5G5B5 below.
    case D3DFMT_X8R8G8B8: v = argb | 0xFF000000u; break;
    case D3DFMT_A4R4G4B4: v = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4); break;
    // The single alpha bit is set from alpha 128 upwards.
    case D3DFMT_A1R5G5B5: v = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
    case D3DFMT_X1R5G5B5: v = 1u << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
    case D3DFMT_R5G6B5: v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3); break;
    default: break;
  }
  for (int i = 0; i < TexelBytes(format); ++i) dst[i] = uint8_t(v >> (8 * i));
}

D3DXIMAGE_FILEFORMAT FileFormatOf(ImageFileType type) {
  switch (type) {
    case ImageFileType::Jpeg: return D3DXIFF_JPG;
    case ImageFileType::Tga: return D3DXIFF_TGA;
    case ImageFileType::Png: return D3DXIFF_PNG;
    case ImageFileType::Ppm: return D3DXIFF_PPM;
    default: return D3DXIFF_BMP;
  }
}

D3DFORMAT SourceFormatOf(ImageSourceKind source) {
  switch (source) {
    case ImageSourceKind::Indexed: return kFormatP8;
    case ImageSourceKind::Grey: return kFormatL8;
    case ImageSourceKind::Rgb: return D3DFMT_R8G8B8;
    case ImageSourceKind::Argb: break;
  }
  return D3DFMT_A8R8G8B8;
}

// The top level as ARGB: the image at the top-left with the colour key applied,
// transparent black elsewhere, cropped to the texture.
std::vector<uint32_t> TopLevel(const DecodedImage& image, UINT width, UINT height,
                               D3DCOLOR color_key) {
  std::vector<uint32_t> texels(size_t(width) * height, 0u);
  // width is already rounded up to a power of two, so cropping happens there: a requested width of
  // 100 keeps 128 columns of a 200-pixel image.
  const UINT copy_w = std::min<UINT>(width, UINT(image.width));
  const UINT copy_h = std::min<UINT>(height, UINT(image.height));
  for (UINT y = 0; y < copy_h; ++y) {
    const uint32_t* src = image.pixels.data() + size_t(y) * image.width;
    uint32_t* dst = texels.data() + size_t(y) * width;
    // A key of 0 means no key. Alpha takes part in the comparison, so 0xFF000000 removes opaque
    // black but not black with another alpha.
    for (UINT x = 0; x < copy_w; ++x) dst[x] = (color_key && src[x] == color_key) ? 0u : src[x];
  }
  return texels;
}

// Fills every level: level n takes every 2^n-th texel of the top level.
HRESULT FillLevels(IDirect3DTexture8* texture, const std::vector<uint32_t>& top, UINT width,
                   D3DFORMAT format) {
  const int texel_bytes = TexelBytes(format);
  const DWORD levels = texture->GetLevelCount();
  for (DWORD level = 0; level < levels; ++level) {
    D3DSURFACE_DESC desc;
    HRESULT hr = texture->GetLevelDesc(level, &desc);
    if (FAILED(hr)) return hr;
    // Checks that the last texel this level samples lies inside the top level. For an 8 x 2 top,
    // level 2 is 2 x 1 and reads columns 0 and 4 of row 0.
    if (desc.Width == 0 || desc.Height == 0 || (size_t(desc.Width - 1) << level) >= width ||
        (size_t(desc.Height - 1) << level) * width >= top.size())
      return D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked;
    hr = texture->LockRect(level, &locked, nullptr, 0);
    if (FAILED(hr)) return hr;
    for (UINT y = 0; y < desc.Height; ++y) {
      // Rows are stepped by the pitch the lock returned, which need not equal the width times the
      // texel size.
      uint8_t* row = static_cast<uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch;
      const uint32_t* src = top.data() + (size_t(y) << level) * width;
      for (UINT x = 0; x < desc.Width; ++x)
        StoreTexel(row + size_t(x) * texel_bytes, format, src[size_t(x) << level]);
    }
    // For a GlTexture this is the step that uploads the level to GL.
    hr = texture->UnlockRect(level);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

}  // namespace

// Reads and decodes the file, settles the size, creates the texture and fills its levels. The new
// texture stays in a local pointer until everything has succeeded, so a caller does not receive a
// partly filled one.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, LPCSTR path, UINT width, UINT height,
                                     UINT mip_levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                     DWORD /*filter*/, DWORD /*mip_filter*/, D3DCOLOR color_key,
                                     D3DXIMAGE_INFO* src_info, PALETTEENTRY* /*palette*/,
                                     IDirect3DTexture8** texture) {
  if (texture) *texture = nullptr;
  if (!device || !path || !texture) return D3DERR_INVALIDCALL;
  if (format == D3DFMT_UNKNOWN || UINT(format) == D3DX_DEFAULT) format = D3DFMT_A8R8G8B8;
  // Tested before the file is opened, so an unsupported format is reported as such even when the
  // path is wrong too.
  if (!TexelBytes(format)) return D3DERR_INVALIDCALL;

  std::vector<uint8_t> bytes;
  if (!crt_read_all(path, "rb", bytes)) return D3DERR_NOTFOUND;
  DecodedImage image;
  if (!DecodeImage(bytes.data(), bytes.size(), image)) return D3DXERR_INVALIDDATA;
  // Gives the file's memory back before the texture is built; clear() would keep the capacity.
  bytes = std::vector<uint8_t>();

  // The defaults must be replaced before the limit check, because D3DX_DEFAULT is the largest UINT
  // and would fail it.
  if (width == 0 || width == D3DX_DEFAULT) width = UINT(image.width);
  if (height == 0 || height == D3DX_DEFAULT) height = UINT(image.height);
  if (width > UINT(kImageMaxDimension) || height > UINT(kImageMaxDimension))
    return D3DERR_INVALIDCALL;
  width = NextPowerOfTwo(width);
  height = NextPowerOfTwo(height);
  // CreateTexture is given 0 for a full chain.
  if (mip_levels == D3DX_DEFAULT) mip_levels = 0;

  IDirect3DTexture8* made = nullptr;
  HRESULT hr = device->CreateTexture(width, height, mip_levels, usage, format, pool, &made);
  if (FAILED(hr)) return hr;
  if (!made) return D3DERR_INVALIDCALL;
  hr = FillLevels(made, TopLevel(image, width, height, color_key), width, format);
  if (FAILED(hr)) {
    // Drops the reference CreateTexture gave, as the caller will not receive this texture.
    made->Release();
    return hr;
  }
  // Filled only on success. The size is the image's own, not the rounded size of the texture.
  if (src_info) {
    src_info->Width = UINT(image.width);
    src_info->Height = UINT(image.height);
    src_info->Depth = 1;
    src_info->MipLevels = 1;
    src_info->Format = SourceFormatOf(image.source);
    src_info->ResourceType = D3DRTYPE_TEXTURE;
    src_info->ImageFileFormat = FileFormatOf(image.type);
  }
  *texture = made;
  return D3D_OK;
}
