// The shared sprite quads: every sheet frame in its texture cell, the single
// quads' corners and texture rectangles, the colour quad, the entries that
// follow the screen, and holders left empty when a buffer can't be made.
#include <cstring>
#include <vector>

#include "support/d3d8_fixture.h"
#include "support/fake_d3d.h"
#include "world/draw/sprite_quads.h"

namespace {

class SpriteQuadsTest : public D3d8DeviceTest {
 protected:
  void SetUp() override {
    D3d8DeviceTest::SetUp();
    if (!HasFatalFailure()) BuildGameSpriteQuads(device, quads, 1024, 768);
  }
  void TearDown() override {
    ReleaseSpriteQuads(quads);
    D3d8DeviceTest::TearDown();
  }

  D3DVERTEXBUFFER_DESC Desc(int entry) {
    D3DVERTEXBUFFER_DESC d{};
    EXPECT_EQ(quads[entry].buffer->GetDesc(&d), D3D_OK);
    return d;
  }

  template <typename Vertex>
  std::vector<Vertex> Read(int entry) {
    std::vector<Vertex> out(Desc(entry).Size / sizeof(Vertex));
    BYTE* data = nullptr;
    EXPECT_EQ(quads[entry].buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
    memcpy(out.data(), data, out.size() * sizeof(Vertex));
    quads[entry].buffer->Unlock();
    return out;
  }

  VertexBufferRef quads[kSpriteQuadCount];
};

struct Sheet {
  int entry;
  float w, h;
  int frames, columns, rows;
  bool column_major;  // frames run down the columns
};

const Sheet kSheets[] = {
    {3, 64, 64, 16, 4, 4, true},    {4, 64, 64, 8, 2, 4, true},   {5, 32, 32, 32, 8, 4, true},
    {9, 32, 32, 8, 8, 1, false},    {10, 32, 32, 4, 2, 2, true},  {11, 32, 32, 32, 8, 4, false},
    {14, 128, 128, 16, 4, 4, true}, {15, 32, 32, 16, 4, 4, true}, {16, 128, 128, 2, 1, 2, true},
    {28, 64, 64, 8, 2, 4, true},
};

// Frame n of a sheet: six vertices of two triangles, centred on the origin,
// on the texture cell of its column and row.
TEST_F(SpriteQuadsTest, EverySheetFrameCoversItsOwnCell) {
  for (const Sheet& s : kSheets) {
    SCOPED_TRACE("entry " + std::to_string(s.entry));
    ASSERT_NE(quads[s.entry].buffer, nullptr);
    D3DVERTEXBUFFER_DESC d = Desc(s.entry);
    EXPECT_EQ(d.Size, UINT(s.frames * 144));
    EXPECT_EQ(d.FVF, 0x142u);
    EXPECT_EQ(d.Usage, DWORD(D3DUSAGE_WRITEONLY | D3DUSAGE_DONOTCLIP));
    EXPECT_EQ(d.Pool, D3DPOOL_MANAGED);
    std::vector<SpriteVertex> v = Read<SpriteVertex>(s.entry);
    ASSERT_EQ(v.size(), size_t(s.frames * 6));
    for (int n = 0; n < s.frames; ++n) {
      const int column = s.column_major ? n / s.rows : n % s.columns;
      const int row = s.column_major ? n % s.rows : n / s.columns;
      const float u0 = float(column) / s.columns, u1 = float(column + 1) / s.columns;
      const float v0 = float(row) / s.rows, v1 = float(row + 1) / s.rows;
      const float x = s.w / 2, y = s.h / 2;
      const SpriteVertex want[6] = {
          {-x, -y, 1, 0xFFFFFFFF, u0, v1}, {-x, y, 1, 0xFFFFFFFF, u0, v0},
          {x, -y, 1, 0xFFFFFFFF, u1, v1},  {-x, y, 1, 0xFFFFFFFF, u0, v0},
          {x, y, 1, 0xFFFFFFFF, u1, v0},   {x, -y, 1, 0xFFFFFFFF, u1, v1}};
      for (int k = 0; k < 6; ++k) {
        const SpriteVertex& got = v[n * 6 + k];
        EXPECT_EQ(memcmp(&got, &want[k], sizeof got), 0)
            << "frame " << n << " vertex " << k << ": (" << got.x << "," << got.y << ") uv "
            << got.u << "," << got.v << " want (" << want[k].x << "," << want[k].y << ") uv "
            << want[k].u << "," << want[k].v;
      }
    }
  }
}

// The frames where the two orders part: a row-major sheet read down its
// columns, or the other way, lands on another cell.
TEST_F(SpriteQuadsTest, FramesOfRowAndColumnOrderSheetsLandOnTheRightCells) {
  const struct {
    int entry, frame;
    float u0, u1, v0, v1;
  } cases[] = {
      {11, 9, 0.125f, 0.25f, 0.25f, 0.5f},  // row-major 8 x 4: column 1, row 1
      {11, 31, 0.875f, 1.0f, 0.75f, 1.0f},  // its last frame
      {5, 9, 0.25f, 0.375f, 0.25f, 0.5f},   // column-major 8 x 4: column 2, row 1
      {3, 5, 0.25f, 0.5f, 0.25f, 0.5f},     // column-major 4 x 4: column 1, row 1
      {3, 7, 0.25f, 0.5f, 0.75f, 1.0f},     // column 1, row 3
      {4, 5, 0.5f, 1.0f, 0.25f, 0.5f},      // 2 columns x 4 rows: column 1, row 1
      {16, 1, 0.0f, 1.0f, 0.5f, 1.0f},      // two frames stacked: the lower half
      {9, 7, 0.875f, 1.0f, 0.0f, 1.0f},     // one row of eight
      {10, 1, 0.0f, 0.5f, 0.5f, 1.0f},      // 2 x 2 column-major: column 0, row 1
  };
  for (const auto& c : cases) {
    std::vector<SpriteVertex> v = Read<SpriteVertex>(c.entry);
    ASSERT_GE(v.size(), size_t(c.frame * 6 + 6));
    // Vertex 1 is the frame's top-left corner, vertex 2 its bottom-right.
    const SpriteVertex& tl = v[c.frame * 6 + 1];
    const SpriteVertex& br = v[c.frame * 6 + 2];
    EXPECT_EQ(tl.u, c.u0) << "entry " << c.entry << " frame " << c.frame;
    EXPECT_EQ(br.u, c.u1) << "entry " << c.entry << " frame " << c.frame;
    EXPECT_EQ(tl.v, c.v0) << "entry " << c.entry << " frame " << c.frame;
    EXPECT_EQ(br.v, c.v1) << "entry " << c.entry << " frame " << c.frame;
  }
}

// Single quads: four fan vertices, top-left, top-right, bottom-right,
// bottom-left; entries 19 and 20 take the screen's height and width.
TEST_F(SpriteQuadsTest, SingleQuadsHaveTheirSizesAndTextureRectangles) {
  const struct {
    int entry;
    float w, h, v1;
  } cases[] = {
      {1, 2, 2, 0.5f},   {2, 2, 2, 0.5f},  {6, 32, 64, 1},    {7, 64, 64, 1},   {8, 64, 96, 1},
      {12, 64, 32, 1},   {13, 160, 96, 1}, {17, 128, 128, 1}, {18, 128, 64, 1}, {19, 16, 768, 1},
      {20, 1024, 16, 1}, {21, 32, 32, 1},  {22, 16, 16, 1},   {23, 64, 64, 1},  {24, 30, 49, 1},
      {25, 256, 256, 1}, {26, 256, 20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("entry " + std::to_string(c.entry));
    ASSERT_NE(quads[c.entry].buffer, nullptr);
    D3DVERTEXBUFFER_DESC d = Desc(c.entry);
    EXPECT_EQ(d.Size, 96u);
    EXPECT_EQ(d.FVF, 0x142u);
    EXPECT_EQ(d.Usage, DWORD(D3DUSAGE_WRITEONLY));
    EXPECT_EQ(d.Pool, D3DPOOL_MANAGED);
    const D3DCOLOR diffuse = c.entry == 26 ? 0x80FF0000 : 0xFFFFFFFF;
    const float x = c.w / 2, y = c.h / 2;
    const SpriteVertex want[4] = {{-x, y, 1, diffuse, 0, 0},
                                  {x, y, 1, diffuse, 1, 0},
                                  {x, -y, 1, diffuse, 1, c.v1},
                                  {-x, -y, 1, diffuse, 0, c.v1}};
    std::vector<SpriteVertex> v = Read<SpriteVertex>(c.entry);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(memcmp(&v[k], &want[k], sizeof v[k]), 0)
          << "vertex " << k << ": (" << v[k].x << "," << v[k].y << ") uv " << v[k].u << ","
          << v[k].v << " diffuse " << std::hex << v[k].diffuse;
    }
  }
}

TEST_F(SpriteQuadsTest, EntryZeroIsUnusedAndEntry27IsAWhiteColourQuad) {
  EXPECT_EQ(quads[0].buffer, nullptr);
  ASSERT_NE(quads[27].buffer, nullptr);
  D3DVERTEXBUFFER_DESC d = Desc(27);
  EXPECT_EQ(d.Size, 64u);
  EXPECT_EQ(d.FVF, 0x42u);
  EXPECT_EQ(d.Usage, DWORD(D3DUSAGE_WRITEONLY));
  EXPECT_EQ(d.Pool, D3DPOOL_MANAGED);
  const ColourVertex want[4] = {{-32, 32, 1, 0xFFFFFFFF},
                                {32, 32, 1, 0xFFFFFFFF},
                                {32, -32, 1, 0xFFFFFFFF},
                                {-32, -32, 1, 0xFFFFFFFF}};
  std::vector<ColourVertex> v = Read<ColourVertex>(27);
  ASSERT_EQ(v.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(memcmp(&v[k], &want[k], sizeof v[k]), 0) << k;

  ReleaseSpriteQuads(quads);
  for (const VertexBufferRef& q : quads) EXPECT_EQ(q.buffer, nullptr);
}

// A buffer that can't be made or filled leaves its holder empty, so that the
// sprites using it draw nothing instead of an unfilled quad.
TEST(SpriteQuadsFailure, FailedCreationOrLockLeavesTheHolderEmpty) {
  FakeDrawDevice fake;
  VertexBufferRef holder;
  fake.create_buffer_result = D3DERR_OUTOFVIDEOMEMORY;
  EXPECT_EQ(BuildSpriteQuads(&fake, &holder, true, 32, 32, 8, 0.125f, 1, 0, 0, 8, 8, false),
            D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(holder.buffer, nullptr);
  EXPECT_EQ(BuildColourQuad(&fake, &holder, 64, 64, 0xFFFFFFFF), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(holder.buffer, nullptr);

  fake.create_buffer_result = S_OK;
  fake.fail_vertex_locks = true;
  for (bool sheet : {true, false}) {
    EXPECT_EQ(BuildSpriteQuads(&fake, &holder, sheet, 32, 32, 8, 0.125f, 1, 1, 1, 8, 8, false),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(holder.buffer, nullptr) << "sheet " << sheet;
  }
  EXPECT_EQ(BuildColourQuad(&fake, &holder, 64, 64, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(holder.buffer, nullptr);
}

}  // namespace
