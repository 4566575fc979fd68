// The texture registry on the GL device: lookups in load order, files that
// fail to load, entries that keep their addresses, releasing, the loaded
// texture's format and colour key; the light set-up and the quad holder.
#include <cstdio>
#include <string>
#include <vector>

#include "app/light_module.h"
#include "app/texture_registry.h"
#include "app/vertex_buffer_ref.h"
#include "support/d3d8_fixture.h"
#include "support/message_boxes.h"
#include "support/regression_inputs.h"

namespace {

// A 24-bit bottom-up BMP of w x h pixels given top row first as 0xRRGGBB.
void WriteBmp(const char* path, int w, int h, const std::vector<uint32_t>& rgb) {
  // Each BMP row is padded up to a multiple of four bytes: w = 2 needs 6 bytes and takes 8, w = 4
  // needs 12 and takes 12.
  const int row = (w * 3 + 3) & ~3;
  // Pixels start after the 14-byte file header and the 40-byte info header. A 2 x 2 image is
  // therefore 54 + 2 * 8 = 70 bytes.
  const uint32_t data = 54, size = data + uint32_t(row * h);
  // Zero filling also supplies the header fields not written below, such as compression (0 means
  // uncompressed), and the row padding.
  std::vector<uint8_t> b(size, 0);
  // BMP fields are little-endian. Writing them byte by byte avoids unaligned stores, since the
  // 32-bit fields sit at offsets such as 2 and 10.
  auto put16 = [&](size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, data);
  put32(14, 40);
  put32(18, uint32_t(w));
  // A positive height marks the rows as stored bottom-up, which is why the pixel loop flips y.
  put32(22, uint32_t(h));
  put16(26, 1);
  put16(28, 24);
  put32(34, uint32_t(row * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // File row 0 is the picture's last row. For the 2 x 2 image, y = 0 and x = 1 read rgb[3],
      // the bottom-right pixel.
      const uint32_t c = rgb[size_t((h - 1 - y) * w + x)];
      uint8_t* p = &b[data + size_t(y * row + x * 3)];
      // 24-bit BMP pixels are stored blue, green, red, so the low byte of 0xRRGGBB goes first.
      p[0] = uint8_t(c);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c >> 16);
    }
  FILE* f = fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  fwrite(b.data(), 1, b.size(), f);
  fclose(f);
}

// Writes its input images anew before each test, under relative names, so the tests open them by
// bare file name from the working directory.
class TextureRegistryTest : public D3d8DeviceTest {
 protected:
  void SetUp() override {
    D3d8DeviceTest::SetUp();
    // Black top-left, red top-right, green and blue below.
    WriteBmp("small.bmp", 2, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF});
    WriteBmp("wide.bmp", 4, 4, std::vector<uint32_t>(16, 0x808080));
    // This file begins with the BMP signature but has no valid header behind it, so it exists and
    // opens yet can't be decoded.
    FILE* f = fopen("garbage.bmp", "wb");
    fputs("BM this is no bitmap", f);
    fclose(f);
  }
  void TearDown() override { D3d8DeviceTest::TearDown(); }

  BoxRecorder seen;
  // Reads the width of mip level 0, which tells small.bmp (2) from wide.bmp (4). The entry must
  // hold a texture, since the pointer is used unchecked.
  UINT Width(const TextureEntry* e) {
    D3DSURFACE_DESC d{};
    EXPECT_EQ(e->texture->GetLevelDesc(0, &d), D3D_OK);
    return d.Width;
  }
  // Release returns the count left after it, so an AddRef and Release pair reads the device's
  // count without changing it. Tests compare it with an earlier reading, not with a fixed number.
  ULONG DeviceRefs() {
    device->AddRef();
    return device->Release();
  }
};

TEST_F(TextureRegistryTest, LookupsFindTheFirstEntryOfAnIdInLoadOrder) {
  TextureRegistry registry;
  EXPECT_EQ(registry.FindTexture(7), nullptr);
  ASSERT_TRUE(registry.SetDevice(device));
  ASSERT_TRUE(registry.LoadTexture(7, "small.bmp"));
  ASSERT_TRUE(registry.LoadTexture(8, "wide.bmp"));
  // A repeated id appends a third entry instead of replacing the first one, and the lookup below
  // must still return the older entry.
  ASSERT_TRUE(registry.LoadTexture(7, "wide.bmp"));
  ASSERT_EQ(registry.Count(), 3u);
  TextureEntry* first = registry.FindTexture(7);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->path, "small.bmp");
  EXPECT_EQ(Width(first), 2u);
  EXPECT_STREQ(registry.FindTexture(8)->path, "wide.bmp");
  EXPECT_EQ(registry.FindTexture(9), nullptr);
  EXPECT_TRUE(seen.boxes.empty());
}

// A file that is missing or not an image: one box with its path, the entry
// kept without a texture, and loading goes on.
TEST_F(TextureRegistryTest, AFailedLoadShowsOneBoxAndKeepsTheEntry) {
  TextureRegistry registry;
  registry.SetDevice(device);
  for (const char* path : {"textures/none.bmp", "garbage.bmp"}) {
    // Cleared on each pass so that the count of one belongs to this path alone.
    seen.boxes.clear();
    // The result is true although the image fails: it doesn't tell whether a texture was made, so
    // callers have to look at the entry's texture.
    EXPECT_TRUE(registry.LoadTexture(40, path));
    ASSERT_EQ(seen.boxes.size(), 1u) << path;
    EXPECT_EQ(seen.boxes[0].text, path);
    EXPECT_EQ(seen.boxes[0].caption, "Can not load texture");
    EXPECT_EQ(seen.boxes[0].type, MB_OK);
    // Both passes use id 40, so a lookup would return the first entry again; the newest one is
    // taken from the back of the list.
    TextureEntry* e = registry.entries.back();
    EXPECT_STREQ(e->path, path);
    EXPECT_EQ(e->id, 40);
    EXPECT_EQ(e->texture, nullptr);
    EXPECT_EQ(e->format, D3DFMT_A8R8G8B8);
  }
  // A lookup doesn't skip an entry without a texture, so callers can get a non-null entry whose
  // texture is null.
  EXPECT_EQ(registry.FindTexture(40), registry.entries[0]);
  seen.boxes.clear();
  EXPECT_TRUE(registry.LoadTexture(41, "small.bmp"));
  EXPECT_NE(registry.FindTexture(41)->texture, nullptr);
  EXPECT_TRUE(seen.boxes.empty());

  // A path that doesn't fit an entry is refused with its box, never cut short
  // to name another file.
  std::string long_path(300, 'a');
  long_path += "/small.bmp";
  EXPECT_EQ(registry.AppendAndLoad(42, long_path.c_str(), D3DFMT_A8R8G8B8, device), nullptr);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].text, long_path);
  EXPECT_EQ(registry.FindTexture(42), nullptr);
  // The two failed entries and id 41 make three; the refused path added nothing.
  EXPECT_EQ(registry.Count(), 3u);
}

// Damaged images the fuzzers keep (a JPEG declaring a huge picture in a few
// bytes, one with most of its scan removed) are left out like a missing file:
// the box names them, and the next texture loads.
TEST_F(TextureRegistryTest, DamagedImagesAreLeftOutWithTheirBox) {
  const std::vector<std::string> inputs = RegressionInputs("texture_fuzz");
  // Without this check an empty input folder would let the loop below pass without testing
  // anything.
  ASSERT_GE(inputs.size(), 2u);
  TextureRegistry registry;
  registry.SetDevice(device);
  for (const std::string& path : inputs) {
    seen.boxes.clear();
    EXPECT_TRUE(registry.LoadTexture(50, path.c_str()));
    ASSERT_EQ(seen.boxes.size(), 1u) << path;
    EXPECT_EQ(seen.boxes[0].text, path);
    EXPECT_EQ(seen.boxes[0].caption, "Can not load texture");
    EXPECT_EQ(registry.entries.back()->texture, nullptr) << path;
  }
  seen.boxes.clear();
  EXPECT_TRUE(registry.LoadTexture(51, "small.bmp"));
  EXPECT_NE(registry.FindTexture(51)->texture, nullptr);
  EXPECT_TRUE(seen.boxes.empty());
}

TEST_F(TextureRegistryTest, WithoutADeviceNothingIsLoadedOrAppended) {
  TextureRegistry registry;
  EXPECT_FALSE(registry.SetDevice(nullptr));
  EXPECT_EQ(registry.device, nullptr);
  // With no device stored, LoadTexture stops before appending and shows no box, unlike
  // AppendAndLoad further down, which appends its entry even for a null device.
  EXPECT_FALSE(registry.LoadTexture(1, "small.bmp"));
  EXPECT_EQ(registry.Count(), 0u);
  EXPECT_TRUE(seen.boxes.empty());
  // An entry also works outside a registry: it loads whatever its path names on the device it is
  // given.
  TextureEntry entry;
  snprintf(entry.path, sizeof entry.path, "small.bmp");
  EXPECT_FALSE(entry.LoadTextureFile(nullptr));
  EXPECT_EQ(entry.texture, nullptr);
  // The game's own way in passes its device as it is: a missing one fails like
  // a missing file.
  TextureEntry* e = registry.AppendAndLoad(2, "small.bmp", D3DFMT_A4R4G4B4, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->texture, nullptr);
  EXPECT_EQ(seen.boxes.size(), 1u);
}

TEST_F(TextureRegistryTest, ReleasingEmptiesTheRegistryAndFreesEveryTexture) {
  const ULONG before = DeviceRefs();
  {
    TextureRegistry registry;
    registry.SetDevice(device);
    registry.LoadTexture(1, "small.bmp");
    registry.LoadTexture(2, "missing.bmp");
    registry.LoadTexture(3, "wide.bmp");
    // Three loads but only two more references, because the missing file leaves an entry without a
    // texture.
    EXPECT_EQ(DeviceRefs(), before + 2) << "each texture holds the device";
    registry.ReleaseTextures();
    EXPECT_EQ(registry.Count(), 0u);
    for (int id : {1, 2, 3}) EXPECT_EQ(registry.FindTexture(id), nullptr);
    EXPECT_EQ(DeviceRefs(), before);
    // Releasing an already empty registry must be harmless.
    registry.ReleaseTextures();
    EXPECT_EQ(registry.Count(), 0u);
    // The next device's textures load into it again.
    EXPECT_TRUE(registry.LoadTexture(1, "small.bmp"));
    // This texture is left loaded on purpose, so that the end of the scope exercises the
    // destructor. The load needed no new SetDevice call: releasing textures keeps the device.
    EXPECT_NE(registry.FindTexture(1)->texture, nullptr);
  }
  EXPECT_EQ(DeviceRefs(), before) << "the destructor released the textures";

  TextureEntry entry;
  snprintf(entry.path, sizeof entry.path, "small.bmp");
  ASSERT_TRUE(entry.LoadTextureFile(device));
  EXPECT_TRUE(entry.ReleaseTexture());
  EXPECT_EQ(entry.texture, nullptr);
  // A second release finds no texture and still reports success.
  EXPECT_TRUE(entry.ReleaseTexture());
  EXPECT_EQ(DeviceRefs(), before);
}

// Holders keep entry pointers while the level loader appends more.
TEST_F(TextureRegistryTest, EntriesKeepTheirAddressesWhileTheRegistryGrows) {
  TextureRegistry registry;
  registry.SetDevice(device);
  std::vector<TextureEntry*> early;
  for (int id = 0; id < 8; ++id) {
    registry.LoadTexture(id, id % 2 ? "small.bmp" : "wide.bmp");
    early.push_back(registry.FindTexture(id));
  }
  // The texture pointers are saved as well, so a reload into the same entry would be noticed too.
  std::vector<IDirect3DTexture8*> textures;
  for (TextureEntry* e : early) textures.push_back(e->texture);
  // 592 further loads make the list grow far beyond its first eight entries; entries stored by
  // value in a growing array would move here.
  for (int id = 8; id < 600; ++id) registry.LoadTexture(id, "small.bmp");
  ASSERT_EQ(registry.Count(), 600u);
  for (int id = 0; id < 8; ++id) {
    EXPECT_EQ(registry.FindTexture(id), early[size_t(id)]);
    EXPECT_EQ(early[size_t(id)]->id, id);
    EXPECT_STREQ(early[size_t(id)]->path, id % 2 ? "small.bmp" : "wide.bmp");
    EXPECT_EQ(early[size_t(id)]->texture, textures[size_t(id)]);
  }
  EXPECT_TRUE(seen.boxes.empty());
}

// The loader's arguments show in the texture: the requested format, the size
// of the file, a full mip chain, opaque black keyed out.
TEST_F(TextureRegistryTest, TexturesTakeTheAskedFormatWithBlackKeyedOut) {
  TextureRegistry registry;
  registry.SetDevice(device);
  registry.LoadTexture(1, "small.bmp");
  TextureEntry* a4 = registry.AppendAndLoad(2, "small.bmp", D3DFMT_A4R4G4B4, device);
  registry.LoadTexture(3, "wide.bmp");
  ASSERT_NE(a4, nullptr);
  ASSERT_NE(a4->texture, nullptr);
  EXPECT_EQ(a4->format, D3DFMT_A4R4G4B4);

  // A full chain halves the size down to 1: 2, 1 gives two levels and 4, 2, 1 gives three.
  const struct {
    int id;
    D3DFORMAT format;
    UINT size, levels;
  } cases[] = {{1, D3DFMT_A8R8G8B8, 2, 2}, {2, D3DFMT_A4R4G4B4, 2, 2}, {3, D3DFMT_A8R8G8B8, 4, 3}};
  for (const auto& c : cases) {
    IDirect3DTexture8* t = registry.FindTexture(c.id)->texture;
    ASSERT_NE(t, nullptr);
    D3DSURFACE_DESC d{};
    ASSERT_EQ(t->GetLevelDesc(0, &d), D3D_OK);
    EXPECT_EQ(d.Format, c.format) << c.id;
    EXPECT_EQ(d.Width, c.size) << c.id;
    EXPECT_EQ(d.Height, c.size) << c.id;
    EXPECT_EQ(d.Pool, D3DPOOL_MANAGED) << c.id;
    EXPECT_EQ(t->GetLevelCount(), c.levels) << c.id;
  }

  D3DLOCKED_RECT locked{};
  IDirect3DTexture8* argb = registry.FindTexture(1)->texture;
  ASSERT_EQ(argb->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  const uint32_t* top = static_cast<const uint32_t*>(locked.pBits);
  // Pitch is the distance between rows in bytes and may exceed the 8 bytes two pixels need, so the
  // step is made on a byte pointer.
  const uint32_t* bottom =
      reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.pBits) + locked.Pitch);
  // The file has no alpha, so loaded pixels come out opaque (0xFF on top); only black matches the
  // colour key and becomes zero, alpha included.
  EXPECT_EQ(top[0], 0x00000000u) << "opaque black became transparent";
  EXPECT_EQ(top[1], 0xFFFF0000u);
  EXPECT_EQ(bottom[0], 0xFF00FF00u);
  EXPECT_EQ(bottom[1], 0xFF0000FFu);
  argb->UnlockRect(0);
}

TEST_F(TextureRegistryTest, LightingLeavesWhiteMaterialWhiteAmbientAndLightZeroOn) {
  LightModule light;
  EXPECT_FALSE(light.SetDevice(nullptr));
  ASSERT_TRUE(light.SetDevice(device));
  // The material, ambient colour and light switch are first set to other values, so the checks
  // below can't pass on state that was already right.
  D3DMATERIAL8 other{};
  other.Diffuse = {0.5f, 0.25f, 0.125f, 0.5f};
  other.Specular = {1, 1, 1, 1};
  other.Emissive = {1, 0, 0, 1};
  other.Power = 8;
  device->SetMaterial(&other);
  device->SetRenderState(D3DRS_AMBIENT, 0x00102030);
  device->LightEnable(0, FALSE);

  EXPECT_TRUE(light.ApplyLighting());
  DWORD ambient = 0;
  device->GetRenderState(D3DRS_AMBIENT, &ambient);
  EXPECT_EQ(ambient, 0xFFFFFFFFu);
  BOOL on = FALSE;
  ASSERT_EQ(device->GetLightEnable(0, &on), D3D_OK);
  EXPECT_TRUE(on);
  D3DMATERIAL8 m{};
  device->GetMaterial(&m);
  // Rows follow the order of got: diffuse, ambient, specular, emissive. The last two must be zero
  // in alpha as well.
  const float want[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  const D3DCOLORVALUE* got[4] = {&m.Diffuse, &m.Ambient, &m.Specular, &m.Emissive};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(got[i]->r, want[i][0]) << i;
    EXPECT_EQ(got[i]->g, want[i][1]) << i;
    EXPECT_EQ(got[i]->b, want[i][2]) << i;
    EXPECT_EQ(got[i]->a, want[i][3]) << i;
  }
  EXPECT_EQ(m.Power, 0.0f);
}

TEST_F(TextureRegistryTest, AQuadHolderNeverReleasesItsBuffer) {
  IDirect3DVertexBuffer8* buffer = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(96, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &buffer),
            D3D_OK);
  {
    VertexBufferRef holder;
    EXPECT_EQ(holder.buffer, nullptr);
    holder.buffer = buffer;
  }
  // A count of 1 after this pair means the holder neither added a reference nor dropped one when
  // it went out of scope. Whoever creates the buffer must release it, as the last line does.
  buffer->AddRef();
  EXPECT_EQ(buffer->Release(), 1u);
  buffer->Release();
}

}  // namespace
