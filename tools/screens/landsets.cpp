// The three land sets. Each one writes, under data/<set>/textures/:
//   land/l001w.bmp, l001u.bmp, l002u.bmp  wall, floor and paved-floor atlases,
//                  4 x 4 cells of 64 x 64 (land_atlas.h says what each holds)
//   walls/walls.bmp  destructible blocks, 64 x 64 frames in a 2 x 4 sheet
//                    numbered down the columns
//   walls/doors.bmp  the gate, two 128 x 128 frames stacked: closed, open
#include <string>

#include "screens/kit.h"
#include "screens/land.h"
#include "screens/land_atlas.h"
#include "screens/parts.h"

namespace screens {

using art::Hex;

namespace {

// One entry for each set, filled in by position, so two colours swapped by mistake would still
// compile. The name is more than a label: it forms the output folders and the group, and it seeds
// the random numbers, so renaming a set also changes its pictures.
const LandStyle kStyles[] = {
    {"sands",
     Ground::Sandstone,
     Hex(0xA88A5C),
     Hex(0xB07A50),
     Hex(0x5E4A2E),
     Hex(0xE8D098),
     Hex(0xE4C890),
     Hex(0xC89A60),
     Hex(0x9A6A36),
     {Hex(0xD8B880), Hex(0x5A4020), Hex(0x8A5A2A), Hex(0xA89060), Hex(0xFFE8A0)}},
    {"moss",
     Ground::Flagstone,
     Hex(0x8A927A),
     Hex(0x8C8C94),
     Hex(0x384030),
     Hex(0x5E9A3A),
     Hex(0x34402E),
     Hex(0x8A8A7A),
     Hex(0x7A5A34),
     {Hex(0x8A9488), Hex(0x242C22), Hex(0x6A4A2A), Hex(0x5A606A), Hex(0xC8FFB0)}},
    {"frost",
     Ground::Ice,
     Hex(0x7E9EBE),
     Hex(0xD0DCE8),
     Hex(0x3E5878),
     Hex(0xF4FAFF),
     Hex(0xB8DCF4),
     Hex(0xA8C8E0),
     Hex(0x7A6A5A),
     {Hex(0xC8DCF0), Hex(0x34486A), Hex(0x5A7898), Hex(0xD0E0F0), Hex(0xB8ECFF)}},
};

using CellDraw = void (*)(cairo_t*, const LandStyle&, int, art::Rng&);

// The mask is itself the cell number: a wall with neighbours above, below and to the left has 1 +
// 4 + 8 = 13 and lies in column 3, row 1. DrawWallCell makes its own random numbers, which is why
// this does not go through Atlas.
art::Pixels WallAtlas(const LandStyle& style) {
  const art::FrameGrid grid{64, 64, 4, 4, true};
  art::Canvas canvas(grid.width(), grid.height());
  for (int mask = 0; mask < land_atlas::kAtlasCells; ++mask)
    art::DrawFrame(canvas.cr(), grid, mask, [&](cairo_t* cr) { DrawWallCell(cr, style, mask); });
  return canvas.pixels();
}

art::Pixels Atlas(const LandStyle& style, const char* file, CellDraw draw) {
  const art::FrameGrid grid{64, 64, 4, 4, true};
  art::Canvas canvas(grid.width(), grid.height());
  for (int cell = 0; cell < land_atlas::kAtlasCells; ++cell) {
    // Every cell gets a generator of its own, seeded by set, file and cell number. A change to how
    // one cell is drawn therefore leaves the others as they were.
    art::Rng rng(art::SeedFrom((std::string(style.name) + "/" + file).c_str()) + cell);
    art::DrawFrame(canvas.cr(), grid, cell, [&](cairo_t* cr) { draw(cr, style, cell, rng); });
  }
  return canvas.pixels();
}

art::Pixels Blocks(const LandStyle& style) {
  const art::FrameGrid grid{64, 64, 2, 4, true};
  art::Canvas canvas(grid.width(), grid.height());
  for (int frame = 0; frame < grid.count(); ++frame) {
    // Seeded for each frame, like the floor cells, so one block can be reworked alone.
    art::Rng rng(art::SeedFrom((std::string(style.name) + "/walls").c_str()) + frame);
    art::DrawFrame(canvas.cr(), grid, frame,
                   [&](cairo_t* cr) { DrawWallBlock(cr, style, frame, rng); });
  }
  return canvas.pixels();
}

art::Pixels Gate(const LandStyle& style) {
  const art::FrameGrid grid{128, 128, 1, 2, true};
  art::Canvas canvas(grid.width(), grid.height());
  for (int frame = 0; frame < 2; ++frame) {
    // Both frames share their decoration.
    art::Rng rng(art::SeedFrom((std::string(style.name) + "/doors").c_str()));
    art::DrawFrame(canvas.cr(), grid, frame, [&](cairo_t* cr) {
      DrawGate(cr, 0, 0, 128, 128, style.gate, frame == 1);
      // Comes after DrawGate, so the growth lies on top of the gate.
      DecorateGate(cr, style, rng);
    });
  }
  return canvas.pixels();
}

}  // namespace

// Draws and saves five sheets for each style. The land atlases are stored as opaque pictures, the
// blocks and the gate as keyed ones.
void WriteLandSets(Output& out) {
  for (const LandStyle& style : kStyles) {
    const std::string land = std::string(style.name) + "/textures/land/";
    const std::string walls = std::string(style.name) + "/textures/walls/";
    const std::string group = std::string("land_") + style.name;
    out.Save(land + "l001w.bmp", WallAtlas(style), Store::OpaqueBmp, group.c_str());
    // The short file name passed to Atlas only goes into the seed. It keeps the two floors from
    // sharing random numbers, and changing it alters the picture, not the path.
    out.Save(land + "l001u.bmp", Atlas(style, "l001u", DrawFloorCell), Store::OpaqueBmp,
             group.c_str());
    out.Save(land + "l002u.bmp", Atlas(style, "l002u", DrawPavedCell), Store::OpaqueBmp,
             group.c_str());
    out.Save(walls + "walls.bmp", Blocks(style), Store::KeyedBmp, group.c_str());
    out.Save(walls + "doors.bmp", Gate(style), Store::KeyedBmp, group.c_str());
  }
}

}  // namespace screens
