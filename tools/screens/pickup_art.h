// pickup_art.h -- the play screen's pickup pictures (treasures, bonuses,
// health), taken from the sprite generator so that the help pages and the
// end picture show them exactly as the game does.
#pragma once

#include "artlib/pixels.h"
#include "sprites/sprite_set.h"

namespace screens {

class PickupArt {
 public:
  PickupArt();
  // Treasure `frame` (0..31) of the treasure sheet, 32 x 32, straight alpha.
  art::Pixels Treasure(int frame) const;
  // Frame of the timed-bonus and weapon sheet (0..31), 32 x 32.
  art::Pixels Bonus(int frame) const;
  // Frame of the health sheet: 0..2 health, 3 life, 32 x 32.
  art::Pixels Health(int frame) const;

 private:
  const art::Pixels* Sheet(const char* path) const;
  sprites::SpriteSet set_;
};

// Draws a picture scaled to size x size, centred on (cx, cy).
void PaintPicture(cairo_t* cr, const art::Pixels& picture, double cx, double cy, double size);

}  // namespace screens
