// d3dx8.h -- the 3D helper calls the game uses beside the device, in the
// vocabulary of the Direct3D 8 utility library: textures made from image files
// and the matrix functions (platform/d3dx8/).
//
// Matrices follow the device's row-vector convention (v' = v * M, translation
// in _41.._43) and its 0..1 clip depth. Every matrix function returns its out
// pointer.
#pragma once

#include "platform/d3d8/d3d8.h"

#define D3DX_DEFAULT ((UINT)-1)
#define D3DX_PI 3.141592654f

// Filters. Textures are made at the image's own scale, never resampled, so
// every filter value has the effect of D3DX_FILTER_NONE.
#define D3DX_FILTER_NONE 1u
#define D3DX_FILTER_POINT 2u
#define D3DX_FILTER_LINEAR 3u
#define D3DX_FILTER_TRIANGLE 4u
#define D3DX_FILTER_BOX 5u

#define D3DXERR_INVALIDDATA MAKE_D3DHRESULT(2905)  // 0x88760B59

typedef enum D3DXIMAGE_FILEFORMAT {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
  D3DXIFF_PPM = 5,
  D3DXIFF_DIB = 6,
  D3DXIFF_FORCE_DWORD = 0x7fffffff
} D3DXIMAGE_FILEFORMAT;

// What the image file held. Format is the file's own pixel layout: A8R8G8B8,
// R8G8B8, P8 (41, palette) or L8 (50, grey).
struct D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

struct PALETTEENTRY {
  BYTE peRed, peGreen, peBlue, peFlags;
};

// Row-major 4 x 4 matrix; usable wherever the device takes a D3DMATRIX.
struct D3DXMATRIX : D3DMATRIX {};

// Loads an image file (BMP, TGA, JPEG, PNG or PPM, told apart by content) into
// a new texture of the device.
// - width, height: 0 or D3DX_DEFAULT take the file's size. The texture is the
//   next power of two of each; the image sits at its top-left, unscaled, and
//   the rest is transparent black (a given size smaller than the image crops it).
// - mip_levels: as CreateTexture (0 or D3DX_DEFAULT: a full chain); lower
//   levels take every 2^n-th texel of the top level.
// - format: A8R8G8B8, X8R8G8B8, A4R4G4B4, A1R5G5B5, X1R5G5B5 or R5G6B5;
//   D3DFMT_UNKNOWN or D3DX_DEFAULT choose A8R8G8B8.
// - color_key: a nonzero key turns every image pixel exactly equal to it
//   (compared as 32-bit ARGB before conversion) into 0x00000000.
// - src_info, when not null, receives what the file held; palette is unused.
// Results: D3D_OK; D3DERR_INVALIDCALL for a null device, path or out pointer
// or an unsupported format; D3DERR_NOTFOUND when the file can't be read;
// D3DXERR_INVALIDDATA when it is not a decodable image; else the device's error.
// On failure *texture is null.
HRESULT D3DXCreateTextureFromFileExA(IDirect3DDevice8* device, LPCSTR path, UINT width, UINT height,
                                     UINT mip_levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                     DWORD filter, DWORD mip_filter, D3DCOLOR color_key,
                                     D3DXIMAGE_INFO* src_info, PALETTEENTRY* palette,
                                     IDirect3DTexture8** texture);

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
// Orthographic projection of a w x h view centred on the origin, depth zn..zf to 0..1.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf);
// Perspective projection: vertical field of view fovy (radians), aspect = width / height.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovy, float aspect, float zn,
                                       float zf);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
// Rotation about Z by angle radians: +x turns towards +y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
// out = m1 * m2 (m1 applies first); out may be m1 or m2.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* m1, const D3DXMATRIX* m2);
