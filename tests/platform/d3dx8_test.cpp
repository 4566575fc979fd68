// The D3DX-shaped helpers: matrices in the row-vector, left-handed convention,
// and textures made from image files (size, padding, colour key, formats,
// mip levels, failures).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx8/d3dx8.h"
#include "support/fake_d3d.h"

namespace {

// --- Matrices ---------------------------------------------------------------

struct Vec4 {
  // Holds a transformed point before the divide, so tests can look at w itself as well as at the
  // projected position.
  float x, y, z, w;
};

// [x y z 1] * m.
Vec4 Transform(const D3DXMATRIX& m, float x, float y, float z) {
  // The implied fourth component is 1, so the fourth row of the matrix, where translation sits, is
  // added in full.
  const float v[4] = {x, y, z, 1};
  float r[4];
  // Component c is the dot product of the row vector with column c. With a column-vector layout
  // the same loop would leave translation out of x, y and z and put it into w.
  for (int c = 0; c < 4; ++c)
    r[c] = v[0] * m.m[0][c] + v[1] * m.m[1][c] + v[2] * m.m[2][c] + v[3] * m.m[3][c];
  return {r[0], r[1], r[2], r[3]};
}

// Divides by w first, so one check serves both affine matrices, where w stays 1, and perspective
// ones. The caller must pick points whose w is not 0. The tolerance is absolute, which suits the
// small coordinates compared here.
void ExpectPoint(const Vec4& got, float x, float y, float z, const char* what) {
  EXPECT_NEAR(got.x / got.w, x, 1e-5f) << what;
  EXPECT_NEAR(got.y / got.w, y, 1e-5f) << what;
  EXPECT_NEAR(got.z / got.w, z, 1e-5f) << what;
}

TEST(D3dxMatrix, BasicTransformsMovePointsInTheRowVectorConvention) {
  D3DXMATRIX m;
  EXPECT_EQ(D3DXMatrixIdentity(&m), &m);
  ExpectPoint(Transform(m, 3, -4, 5), 3, -4, 5, "identity");
  EXPECT_EQ(D3DXMatrixTranslation(&m, 10, 20, 30), &m);
  ExpectPoint(Transform(m, 1, 2, 3), 11, 22, 33, "translation");
  // Pins the storage layout as well as the effect: the x offset belongs in row 4, column 1.
  EXPECT_EQ(m._41, 10.0f);
  EXPECT_EQ(D3DXMatrixScaling(&m, 2, 3, 4), &m);
  ExpectPoint(Transform(m, 1, 1, 1), 2, 3, 4, "scaling");
  // A quarter turn sends (x, y) to (-y, x), so the two unit axes below are enough to fix the
  // direction of rotation. The z of 7 shows that depth is left alone.
  EXPECT_EQ(D3DXMatrixRotationZ(&m, D3DX_PI / 2), &m);
  ExpectPoint(Transform(m, 1, 0, 7), 0, 1, 7, "rotation turns +x towards +y");
  ExpectPoint(Transform(m, 0, 1, 0), -1, 0, 0, "rotation turns +y towards -x");
}

TEST(D3dxMatrix, MultiplyAppliesTheFirstMatrixFirstAndAllowsAliasing) {
  D3DXMATRIX scale, turn, move, product;
  D3DXMatrixScaling(&scale, 2, 3, 1);
  D3DXMatrixRotationZ(&turn, D3DX_PI / 2);
  D3DXMatrixTranslation(&move, 10, 20, 5);
  // (1, 1, 0) scales to (2, 3, 0) and then moves to (12, 23, 5). In the opposite order x would be
  // (1 + 10) * 2 = 22, so the result tells the two orders apart.
  EXPECT_EQ(D3DXMatrixMultiply(&product, &scale, &move), &product);
  ExpectPoint(Transform(product, 1, 1, 0), 12, 23, 5, "scale, then move");
  D3DXMatrixMultiply(&product, &scale, &turn);
  // Output and first operand are the same matrix, so the product must be finished from the old
  // elements before any of them is overwritten.
  D3DXMatrixMultiply(&product, &product, &move);  // out is m1
  // (1, 1, 0) scales to (2, 3, 0), turns to (-3, 2, 0) and moves to (7, 22, 5).
  ExpectPoint(Transform(product, 1, 1, 0), 10 - 3, 20 + 2, 5, "scale, turn, then move");

  // `right` starts as a copy of `move`, so `expected`, computed without aliasing, is the reference
  // for the aliased call on `right`.
  D3DXMATRIX expected, right = move;
  D3DXMatrixMultiply(&expected, &turn, &move);
  D3DXMatrixMultiply(&right, &turn, &right);  // out is m2
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(right.m[r][c], expected.m[r][c]) << r << c;
}

TEST(D3dxMatrix, ProjectionsMapTheViewVolumeToClipSpace) {
  D3DXMATRIX m;
  // The volume is centred on the view axis, so x runs from -320 to 320 and y from -240 to 240.
  // Depth maps linearly from 0 at the near plane to 1 at the far plane: z = 0 gives (0 + 200) /
  // (125 + 200).
  EXPECT_EQ(D3DXMatrixOrthoLH(&m, 640, 480, -200, 125), &m);
  ExpectPoint(Transform(m, 320, 240, -200), 1, 1, 0, "ortho near corner");
  ExpectPoint(Transform(m, -320, -240, 125), -1, -1, 1, "ortho far corner");
  ExpectPoint(Transform(m, 0, 0, 0), 0, 0, 200.0f / 325.0f, "ortho origin");

  // With a 90 degree field of view and aspect 1, the half width and half height of the view equal
  // the depth. The corner at depth 1 is therefore (1, 1), and at depth 10000 it is 10000 units out
  // on both axes.
  EXPECT_EQ(D3DXMatrixPerspectiveFovLH(&m, D3DX_PI / 2, 1.0f, 1.0f, 10000.0f), &m);
  ExpectPoint(Transform(m, 1, 1, 1), 1, 1, 0, "perspective near plane corner");
  ExpectPoint(Transform(m, -10000, 10000, 10000), -1, 1, 1, "perspective far plane corner");
  EXPECT_FLOAT_EQ(Transform(m, 0, 0, 5).w, 5.0f);  // w is the view depth
  // The field of view is vertical, so an aspect of 2 halves the x scale and leaves y as it was: at
  // depth 1 the right edge lies at x = 2 while the top stays at y = 1.
  D3DXMatrixPerspectiveFovLH(&m, D3DX_PI / 2, 2.0f, 1.0f, 100.0f);
  ExpectPoint(Transform(m, 2, 1, 1), 1, 1, 0, "aspect 2 narrows x");
}

// --- A device that makes textures in memory ---------------------------------

int TexelSize(D3DFORMAT format) {
  // Formats other than the two 32-bit ones count as two bytes, which fits the 16-bit formats in
  // the test tables. A format of another size needs its own case here before the fake can store
  // it.
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? 4 : 2;
}

// Texel (x, y) of locked texels as a little-endian number.
uint32_t LockedTexel(const D3DLOCKED_RECT& locked, D3DFORMAT format, UINT x, UINT y) {
  const int size = TexelSize(format);
  // Rows are stepped by the pitch the lock returned, not by width times texel size, so the same
  // reader works on the fake's padded rows and on a real device's.
  const uint8_t* p =
      static_cast<const uint8_t*>(locked.pBits) + size_t(y) * locked.Pitch + size_t(x) * size;
  uint32_t v = 0;
  // Goes from the last byte to the first, so the first byte ends up lowest: 30 20 10 FF reads as
  // 0xFF102030. A two-byte texel gives a value below 0x10000.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

struct TextureDevice;

// One texture: its levels as plain bytes, rows `pitch` apart (wider than the
// texels, so that a loader ignoring the pitch is caught).
struct FakeTexture : IDirect3DTexture8 {
  struct Level {
    UINT width, height;
    // Bytes from one row to the next, including the slack after the last texel.
    INT pitch;
    std::vector<uint8_t> bytes;
  };
  // Not owned. The texture reads the device's lock result and updates its live count, so the
  // device has to outlive it.
  TextureDevice* device;
  D3DFORMAT format;
  std::vector<Level> levels;
  // Starts at 1 for the reference handed to whoever created the texture.
  ULONG refs = 1;
  // One flag for the whole texture, not one per level: while a level is locked, locking any other
  // level is refused, so a loader must unlock between levels.
  bool locked = false;

  // The constructor, destructor and LockRect are defined further down because they use members of
  // TextureDevice, which is only declared at this point.
  FakeTexture(TextureDevice* d, UINT width, UINT height, UINT level_count, D3DFORMAT f);
  ~FakeTexture() override;

  ULONG AddRef() override { return ++refs; }
  ULONG Release() override {
    // The count is copied out first, since no member may be read once the object has deleted
    // itself.
    const ULONG left = --refs;
    if (!left) delete this;
    return left;
  }
  HRESULT GetDevice(IDirect3DDevice8**) override { return D3DERR_INVALIDCALL; }
  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return DWORD(levels.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override {
    if (level >= levels.size()) return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{format,
                            D3DRTYPE_SURFACE,
                            0,
                            D3DPOOL_MANAGED,
                            0,
                            D3DMULTISAMPLE_NONE,
                            levels[level].width,
                            levels[level].height};
    return D3D_OK;
  }
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* out, const RECT* rect, DWORD) override;
  HRESULT UnlockRect(UINT level) override {
    if (level >= levels.size() || !locked) return D3DERR_INVALIDCALL;
    locked = false;
    return D3D_OK;
  }

  // Reads the stored bytes without taking a lock, so it works whatever the lock state. A level
  // that does not exist throws from `at`; a position outside the level is reported as a test
  // failure.
  uint32_t Texel(UINT level, UINT x, UINT y) {
    Level& l = levels.at(level);
    EXPECT_LT(x, l.width);
    EXPECT_LT(y, l.height);
    return LockedTexel(D3DLOCKED_RECT{l.pitch, l.bytes.data()}, format, x, y);
  }
};

// The shared recording device, making textures in memory.
struct TextureDevice : FakeDevice {
  // The arguments of one CreateTexture call as the loader passed them, before the fake works out
  // the level chain.
  struct Request {
    UINT width, height, levels;
    DWORD usage;
    D3DFORMAT format;
    D3DPOOL pool;
  };
  std::vector<Request> requests;
  // Not owned: it points at the newest texture and is good only until that texture's last
  // reference is released.
  FakeTexture* last = nullptr;
  // Raised by the texture constructor and lowered by its destructor, so a value above 0 after a
  // test means a reference was leaked.
  int live_textures = 0;
  // Set to a failure code to make CreateTexture refuse; `lock_result` does the same for LockRect
  // on this device's textures.
  HRESULT create_result = D3D_OK;
  HRESULT lock_result = D3D_OK;

  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                        D3DPOOL pool, IDirect3DTexture8** texture) override {
    // Recorded before the forced failure is looked at, so refused requests show up in the list
    // too.
    requests.push_back({width, height, levels, usage, format, pool});
    // The output pointer is left untouched on failure, so a null seen by the caller afterwards
    // must have been written by the loader.
    if (FAILED(create_result)) return create_result;
    last = new FakeTexture(this, width, height, levels, format);
    *texture = last;
    return D3D_OK;
  }
};

FakeTexture::FakeTexture(TextureDevice* d, UINT width, UINT height, UINT level_count, D3DFORMAT f)
    : device(d), format(f) {
  const int size = TexelSize(f);
  // A level count of 0 means the full chain, which the break at 1 x 1 ends. An 8 x 4 texture gets
  // 8 x 4, 4 x 2, 2 x 1 and 1 x 1. The same break cuts short a request for more levels than the
  // size allows.
  for (UINT i = 0; level_count == 0 || i < level_count; ++i) {
    // Twelve spare bytes per row: eight 32-bit texels give a pitch of 44 instead of 32.
    const INT pitch = INT(width) * size + 12;
    // The 0xCD fill makes texels the loader never wrote differ from the zero expected in the
    // padding.
    levels.push_back({width, height, pitch, std::vector<uint8_t>(size_t(pitch) * height, 0xCD)});
    if (width == 1 && height == 1) break;
    // Each side halves on its own and stops at 1, so a 2 x 1 level is followed by 1 x 1 and not by
    // a height of 0.
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
  ++device->live_textures;
}

FakeTexture::~FakeTexture() { --device->live_textures; }

HRESULT FakeTexture::LockRect(UINT level, D3DLOCKED_RECT* out, const RECT* rect, DWORD) {
  if (FAILED(device->lock_result)) return device->lock_result;
  // Accepts whole-level locks only, and only while nothing is locked, so a loader that forgets an
  // unlock fails at its next lock.
  if (level >= levels.size() || rect || locked) return D3DERR_INVALIDCALL;
  locked = true;
  out->Pitch = levels[level].pitch;
  // Hands out the level's own storage, so what the loader writes is there for Texel without any
  // copy at unlock.
  out->pBits = levels[level].bytes.data();
  return D3D_OK;
}

// --- Texture creation -------------------------------------------------------

// An uncompressed, top-left-origin 32-bit TGA file of 5 x 3 pixels.
const uint32_t kImage[15] = {
    0xFF102030, 0xFF000000, 0x80FFFFFF, 0x00000000, 0xFF000001, 0x7F804020, 0xFFFF0000, 0xFF00FF00,
    0xFF0000FF, 0xFF000000, 0xC0123456, 0x40ABCDEF, 0xFFFFFFFF, 0x01000000, 0xFEDCBA98,
};

// Width and height are stored low byte first in two bytes each, so 5 becomes 05 00. The function
// returns void because ASSERT_NE needs that; a failed open ends this helper, not the test calling
// it.
void WriteTga(const char* path, const uint32_t* argb, int width, int height) {
  std::vector<uint8_t> b = {0,
                            0,
                            2,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            uint8_t(width),
                            uint8_t(width >> 8),
                            uint8_t(height),
                            uint8_t(height >> 8),
                            32,
                            0x28};
  // Writes each pixel lowest byte first, so 0xFF102030 lands in the file as 30 20 10 FF: blue,
  // green, red, alpha.
  for (int i = 0; i < width * height; ++i)
    for (int shift : {0, 8, 16, 24}) b.push_back(uint8_t(argb[i] >> shift));
  FILE* fp = fopen(path, "wb");
  ASSERT_NE(fp, nullptr);
  fwrite(b.data(), 1, b.size(), fp);
  fclose(fp);
}

class D3dxTexture : public ::testing::Test {
 protected:
  void SetUp() override { WriteTga("image.tga", kImage, 5, 3); }

  // The game's call: size from the file, full chain, managed pool, no
  // filtering, opaque black as the key.
  HRESULT Load(const char* path, D3DFORMAT format, D3DCOLOR key = 0xFF000000u, UINT size = 0,
               D3DXIMAGE_INFO* info = nullptr) {
    // Cleared first, so that a load failing without writing its output cannot leave a pointer to
    // an earlier, released texture for TearDown.
    texture = nullptr;
    return D3DXCreateTextureFromFileExA(&device, path, size, size, 0, 0, format, D3DPOOL_MANAGED,
                                        D3DX_FILTER_NONE, D3DX_FILTER_NONE, key, info, nullptr,
                                        &texture);
  }
  // Drops the reference the test still holds, then checks that no texture is left. A test that
  // releases its texture itself must null the pointer or load again, or it would be released twice
  // here.
  void TearDown() override {
    if (texture) texture->Release();
    EXPECT_EQ(device.live_textures, 0);
  }

  TextureDevice device;
  IDirect3DTexture8* texture = nullptr;
};

TEST_F(D3dxTexture, PadsTheImageIntoAPowerOfTwoTextureAndKeysOpaqueBlack) {
  D3DXIMAGE_INFO info = {};
  // The 5 x 3 image is rounded up on each side to the next power of two, giving 8 x 4.
  ASSERT_EQ(Load("image.tga", D3DFMT_A8R8G8B8, 0xFF000000u, 0, &info), D3D_OK);
  ASSERT_EQ(texture, device.last);
  ASSERT_EQ(device.requests.size(), 1u);
  const TextureDevice::Request& r = device.requests[0];
  EXPECT_EQ(r.width, 8u);
  EXPECT_EQ(r.height, 4u);
  // The loader passes 0 on and leaves the length of the chain to the device.
  EXPECT_EQ(r.levels, 0u);
  EXPECT_EQ(r.format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(r.pool, D3DPOOL_MANAGED);
  // The info describes the file, so it reports 5 x 3 and not the padded texture size.
  EXPECT_EQ(info.Width, 5u);
  EXPECT_EQ(info.Height, 3u);
  EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_TGA);

  for (UINT y = 0; y < 4; ++y) {
    for (UINT x = 0; x < 8; ++x) {
      uint32_t want = 0;  // padding: transparent black
      // The key matches the whole 32-bit value, alpha included: entries 1 and 9 of kImage turn
      // into 0, while 0xFF000001 is kept.
      if (x < 5 && y < 3) want = kImage[y * 5 + x] == 0xFF000000u ? 0u : kImage[y * 5 + x];
      EXPECT_EQ(device.last->Texel(0, x, y), want) << x << "," << y;
    }
  }
  // Lower levels take every other texel of the level above.
  ASSERT_EQ(device.last->levels.size(), 4u);
  // Texel (1, 0) of level 1 comes from (2, 0) of level 0, which is kImage[2]. Likewise (2, 1)
  // comes from (4, 2), which is index 2 * 5 + 4 = 14. An averaging filter would give other values.
  EXPECT_EQ(device.last->Texel(1, 1, 0), kImage[2]);
  EXPECT_EQ(device.last->Texel(1, 2, 1), kImage[14]);
  EXPECT_EQ(device.last->Texel(2, 0, 0), kImage[0]);
  EXPECT_EQ(device.last->Texel(3, 0, 0), kImage[0]);
}

// The first row of kImage and the first texel of its second row (alpha below
// half) in each format. 0xFF000001 becomes opaque black in 16 bits but is not the key.
struct FormatCase {
  D3DFORMAT format;
  // The colour to make transparent, compared with the 32-bit source pixel. A key of 0 turns keying
  // off, so opaque black survives in that case.
  D3DCOLOR key;
  // Channels are reduced by dropping low bits: 0xFF102030 becomes 0xF123 with four bits each. In
  // A1R5G5B5 the fields are 1, 2, 4 and 6, which pack to 0x8886.
  uint32_t first_row[5];
  // An alpha of 0x7F is just under half, so the single alpha bit is 0 and 0x7F804020 becomes
  // 0x4104; 0x80 in the first row sets the bit.
  uint32_t below_half;
};
const FormatCase kFormatCases[] = {
    {D3DFMT_A8R8G8B8,
     0xFF000000u,
     {0xFF102030, 0x00000000, 0x80FFFFFF, 0x00000000, 0xFF000001},
     0x7F804020},
    {D3DFMT_A4R4G4B4, 0xFF000000u, {0xF123, 0x0000, 0x8FFF, 0x0000, 0xF000}, 0x7842},
    {D3DFMT_A1R5G5B5, 0xFF000000u, {0x8886, 0x0000, 0xFFFF, 0x0000, 0x8000}, 0x4104},
    {D3DFMT_A8R8G8B8, 0, {0xFF102030, 0xFF000000, 0x80FFFFFF, 0x00000000, 0xFF000001}, 0x7F804020},
    {D3DFMT_A1R5G5B5, 0x80FFFFFFu, {0x8886, 0x8000, 0x0000, 0x0000, 0x8000}, 0x4104},
};

TEST_F(D3dxTexture, ConvertsToTheCallersFormatAfterKeying) {
  for (const FormatCase& c : kFormatCases) {
    ASSERT_EQ(Load("image.tga", c.format, c.key), D3D_OK) << c.format;
    EXPECT_EQ(device.requests.back().format, c.format);
    for (UINT x = 0; x < 5; ++x)
      EXPECT_EQ(device.last->Texel(0, x, 0), c.first_row[x]) << c.format << " x " << x;
    EXPECT_EQ(device.last->Texel(0, 0, 1), c.below_half) << c.format;
    // Released on each round because the next Load overwrites the pointer. It is nulled afterwards
    // so that TearDown does not release the last texture again.
    texture->Release();
    texture = nullptr;
  }
}

TEST_F(D3dxTexture, DefaultAndExplicitSizes) {
  // Both values ask for the file's own size, rounded up to powers of two.
  const UINT sizes[] = {0, D3DX_DEFAULT};
  for (UINT size : sizes) {
    ASSERT_EQ(Load("image.tga", D3DFMT_A8R8G8B8, 0, size), D3D_OK);
    EXPECT_EQ(device.requests.back().width, 8u);
    EXPECT_EQ(device.requests.back().height, 4u);
    texture->Release();
  }
  // A smaller size crops the image, unscaled.
  ASSERT_EQ(Load("image.tga", D3DFMT_A8R8G8B8, 0, 2), D3D_OK);
  EXPECT_EQ(device.requests.back().width, 2u);
  // Texel (1, 1) is image index 1 * 5 + 1 = 6, the same position as in the file. Shrinking 5 x 3
  // to 2 x 2 would have moved other pixels there.
  EXPECT_EQ(device.last->Texel(0, 1, 1), kImage[6]);
}

TEST_F(D3dxTexture, FailuresLeaveNoTexture) {
  FILE* fp = fopen("broken.bmp", "wb");
  ASSERT_NE(fp, nullptr);
  // Starts with the two letters of a bitmap file but has no valid header after them, so the loader
  // has to reject the contents and not merely the name.
  fputs("BM this is not a bitmap", fp);
  fclose(fp);

  struct Case {
    const char* name;
    const char* path;
    D3DFORMAT format;
    // What the fake device answers to CreateTexture and LockRect in this case.
    HRESULT create, lock;
    HRESULT expected;
  } cases[] = {
      {"missing file", "no_such.tga", D3DFMT_A8R8G8B8, D3D_OK, D3D_OK, D3DERR_NOTFOUND},
      {"not an image", "broken.bmp", D3DFMT_A8R8G8B8, D3D_OK, D3D_OK, D3DXERR_INVALIDDATA},
      {"unsupported format", "image.tga", D3DFMT_R3G3B2, D3D_OK, D3D_OK, D3DERR_INVALIDCALL},
      {"device refuses", "image.tga", D3DFMT_A8R8G8B8, D3DERR_OUTOFVIDEOMEMORY, D3D_OK,
       D3DERR_OUTOFVIDEOMEMORY},
      {"lock fails", "image.tga", D3DFMT_A8R8G8B8, D3D_OK, D3DERR_INVALIDCALL, D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) {
    device.create_result = c.create;
    device.lock_result = c.lock;
    // A non-null value that is not a texture, so the null check below passes only if the failing
    // call wrote null itself.
    texture = reinterpret_cast<IDirect3DTexture8*>(&device);  // must be overwritten
    EXPECT_EQ(D3DXCreateTextureFromFileExA(&device, c.path, 0, 0, 0, 0, c.format, D3DPOOL_MANAGED,
                                           D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0xFF000000u, nullptr,
                                           nullptr, &texture),
              c.expected)
        << c.name;
    EXPECT_EQ(texture, nullptr) << c.name;
    // Matters most for the failing lock: by then the texture exists, and the loader has to release
    // it.
    EXPECT_EQ(device.live_textures, 0) << c.name;
  }
  // If a case above failed to clear the pointer, it still holds the device's address, which
  // TearDown must not release as a texture.
  texture = nullptr;
  EXPECT_EQ(D3DXCreateTextureFromFileExA(nullptr, "image.tga", 0, 0, 0, 0, D3DFMT_A8R8G8B8,
                                         D3DPOOL_MANAGED, 1, 1, 0, nullptr, nullptr, &texture),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(texture, nullptr);
}

// --- Through the real device -------------------------------------------------

LRESULT PlainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcA(window, message, wparam, lparam);
}

// Runs the same format table as the fake device tests, but through a real window and device, so
// the conversion is also checked against the pitch and level chain the device itself provides.
TEST(D3dxTextureOnDevice, LoadsManagedTexturesThatLockBackAsLoaded) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VekD3dxTest";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND window = CreateWindowExA(0, "VekD3dxTest", "d3dx", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  D3DDISPLAYMODE desktop{};
  ASSERT_EQ(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop), D3D_OK);
  D3DPRESENT_PARAMETERS params{};
  params.Windowed = TRUE;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  // A windowed device takes its back buffer format from the desktop mode read above.
  params.BackBufferFormat = desktop.Format;
  params.hDeviceWindow = window;
  IDirect3DDevice8* device = nullptr;
  ASSERT_EQ(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                              D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device),
            D3D_OK);
  WriteTga("device.tga", kImage, 5, 3);

  for (const FormatCase& c : kFormatCases) {
    IDirect3DTexture8* texture = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXCreateTextureFromFileExA(device, "device.tga", 0, 0, 0, 0, c.format,
                                           D3DPOOL_MANAGED, D3DX_FILTER_NONE, D3DX_FILTER_NONE,
                                           c.key, &info, nullptr, &texture),
              D3D_OK)
        << c.format;
    EXPECT_EQ(info.Width, 5u);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 8u);
    EXPECT_EQ(desc.Height, 4u);
    EXPECT_EQ(desc.Format, c.format);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    // 8 x 4 down to 1 x 1 makes four levels, the same chain the fake builds.
    EXPECT_EQ(texture->GetLevelCount(), 4u);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (UINT x = 0; x < 5; ++x)
      EXPECT_EQ(LockedTexel(locked, c.format, x, 0), c.first_row[x]) << c.format;
    EXPECT_EQ(LockedTexel(locked, c.format, 0, 1), c.below_half) << c.format;
    // (7, 3) is the far corner of the 8 x 4 texture, outside the 5 x 3 image on both axes, so it
    // must be zero.
    EXPECT_EQ(LockedTexel(locked, c.format, 7, 3), 0u) << c.format << " padding";
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    // A count of 0 shows that the loader kept no reference of its own.
    EXPECT_EQ(texture->Release(), 0u);
  }
  // The device should be down to its last reference now that the textures are gone. It is released
  // before the interface that created it and before the window it presents to.
  EXPECT_EQ(device->Release(), 0u);
  d3d->Release();
  DestroyWindow(window);
}

}  // namespace
