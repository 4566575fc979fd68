/*
 * Fills a sprite set once on construction, then serves each request by finding a sheet by path and
 * cropping one 32 x 32 cell from it. PaintPicture scales such a picture onto a canvas.
 */
#include "screens/pickup_art.h"

#include "screens/kit.h"

namespace screens {

namespace {

// 32 x 32 frame `frame` of a sheet numbered down its columns.
art::Pixels Frame(const art::Pixels* sheet, int frame, int rows) {
  // With 4 rows, frame 31 is column 7, row 3, so its corner is (224, 96). A missing sheet or a
  // cell past its edge yields a new 32 x 32 picture.
  const int x0 = (frame / rows) * 32, y0 = (frame % rows) * 32;
  if (!sheet || x0 + 32 > sheet->width || y0 + 32 > sheet->height) return art::Pixels(32, 32);
  return Crop(*sheet, x0, y0, 32, 32);
}

}  // namespace

PickupArt::PickupArt() {
  sprites::AddTreasureSprites(set_);
  sprites::AddBonusSprites(set_);
}

const art::Pixels* PickupArt::Sheet(const char* path) const {
  for (const sprites::SpriteFile& f : set_.files())
    if (f.path == path) return &f.pixels;
  return nullptr;
}

art::Pixels PickupArt::Treasure(int frame) const {
  return Frame(Sheet("bonuses/bonus_gold.bmp"), frame, 4);
}

art::Pixels PickupArt::Bonus(int frame) const {
  return Frame(Sheet("bonuses/bonus_utils.bmp"), frame, 4);
}

art::Pixels PickupArt::Health(int frame) const {
  return Frame(Sheet("bonuses/bonus_health.bmp"), frame, 2);
}

void PaintPicture(cairo_t* cr, const art::Pixels& picture, double cx, double cy, double size) {
  cairo_surface_t* s = art::ToSurface(picture);
  cairo_save(cr);
  // Moved before scaling, so the offset counts in canvas units, not picture pixels.
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  cairo_scale(cr, size / picture.width, size / picture.height);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

}  // namespace screens
