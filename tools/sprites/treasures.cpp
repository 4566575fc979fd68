// The 32 treasures, cheapest first: coins, rings and jewellery, cut gems,
// then crowns and regalia, and the chest worth 500.
#include <cmath>

#include "sprites/puppet.h"
#include "sprites/sheet.h"
#include "sprites/sprite_set.h"
#include "sprites/treasure_art.h"

namespace sprites {
namespace {

using art::Hex;
using art::Rgb;

// The common centre of the drawings in their 32 x 32 cell, one pixel below the middle.
const double X = 16, Y = 17;

// gem is ignored when has_gem is false; the plain rings pass an empty colour for it and get a
// raised metal plate instead.
void RingShape(cairo_t* cr, Rgb m, Rgb gem, bool has_gem) {
  cairo_new_path(cr);
  art::EllipsePath(cr, X, Y + 2, 8.5, 7);
  // The hole sits half a pixel lower than the outer ellipse, so the band is 3.3 thick at the top,
  // under the stone or plate, and 2.3 at the bottom.
  art::EllipsePath(cr, X, Y + 2.5, 5.5, 4.2);
  // With two ellipses in one path, the even-odd rule leaves the inner one open. The rule stays set
  // on the context, so it goes back to winding before anything else is filled.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FillMetal(cr, X, Y + 2, 8.5, m);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  if (has_gem)
    Gem(cr, X, Y - 5, 4.2, GemCut::Round, gem);
  else {
    cairo_new_path(cr);
    art::RoundRectPath(cr, X - 3.5, Y - 7, 7, 4, 1.5);
    FillMetal(cr, X, Y - 5, 4, m);
  }
}

void Bracelet(cairo_t* cr, Rgb m) {
  cairo_new_path(cr);
  art::EllipsePath(cr, X, Y, 11, 7.5);
  // Here the hole sits higher than the outer ellipse, which makes the front of the band thicker,
  // 3.5 against 2.5 at the back, to carry the stones.
  art::EllipsePath(cr, X, Y - 0.5, 7.5, 4.5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  FillMetal(cr, X, Y, 11, m);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (int i = 0; i < 5; ++i) {
    // The angles are 27, 58.5, 90, 121.5 and 153 degrees. With y pointing down that is the front
    // half of the band, evenly spread around the middle; the colours alternate, with red at both
    // ends.
    double a = M_PI * 0.15 + i * M_PI * 0.175;
    Gem(cr, X + std::cos(a) * 9.2, Y + std::sin(a) * 6, 1.6, GemCut::Round,
        i % 2 ? Hex(0x40A0F0) : Hex(0xE03040));
  }
}

// The outline goes down the right side, across the foot and up the left as a mirror image, so a
// change on one side needs its twin on the other.
void Goblet(cairo_t* cr, Rgb m, bool jewels) {
  cairo_new_path(cr);
  cairo_move_to(cr, X - 8, Y - 10);
  cairo_line_to(cr, X + 8, Y - 10);
  cairo_curve_to(cr, X + 8, Y - 2, X + 4, Y + 1, X + 1.5, Y + 2);
  cairo_line_to(cr, X + 1.5, Y + 7);
  cairo_line_to(cr, X + 6, Y + 10);
  cairo_line_to(cr, X - 6, Y + 10);
  cairo_line_to(cr, X - 1.5, Y + 7);
  cairo_line_to(cr, X - 1.5, Y + 2);
  cairo_curve_to(cr, X - 4, Y + 1, X - 8, Y - 2, X - 8, Y - 10);
  cairo_close_path(cr);
  FillMetal(cr, X, Y - 2, 11, m);
  cairo_new_path(cr);
  // The dark ellipse lies over the cup's straight top edge and reads as the opening, so it must
  // come after the metal.
  art::EllipsePath(cr, X, Y - 10, 8, 2);
  art::SetColor(cr, art::Shade(m, -0.4));
  cairo_fill(cr);
  if (jewels) {
    Gem(cr, X - 3.5, Y - 5, 1.7, GemCut::Round, Hex(0xE03040));
    Gem(cr, X + 3.5, Y - 5, 1.7, GemCut::Round, Hex(0x30C060));
    Gem(cr, X, Y - 4.5, 1.9, GemCut::Round, Hex(0x4070F0));
  }
}

// w is half the width at the base, and cy is a line just above the band, not the middle of the
// crown. With cy = 19, w = 10 and tall, the outer tips are at y = 8, the middle one at y = 6, and
// its pearl reaches up to 4.4, still within the cell.
void Crown(cairo_t* cr, double cy, double w, bool tall) {
  double h = tall ? 11 : 7;
  cairo_new_path(cr);
  cairo_move_to(cr, X - w, cy + 5);
  cairo_line_to(cr, X - w - 1, cy - h);
  // The dips between the prongs lie at 0.35 of the height, so they rise with the tall form.
  cairo_line_to(cr, X - w * 0.5, cy - h * 0.35);
  cairo_line_to(cr, X, cy - h - 2);
  cairo_line_to(cr, X + w * 0.5, cy - h * 0.35);
  cairo_line_to(cr, X + w + 1, cy - h);
  cairo_line_to(cr, X + w, cy + 5);
  cairo_close_path(cr);
  FillMetal(cr, X, cy - 2, w + 2, metal::Gold());
  cairo_new_path(cr);
  // The band spans cy + 1.5 to cy + 6 and so hides the lower edge of the pronged part at cy + 5.
  art::RoundRectPath(cr, X - w - 0.5, cy + 1.5, 2 * w + 1, 4.5, 1.5);
  FillMetal(cr, X, cy + 3, w, art::Shade(metal::Gold(), -0.1));
  Gem(cr, X, cy + 3.5, 1.8, GemCut::Round, Hex(0xE02838));
  Gem(cr, X - w * 0.6, cy + 3.5, 1.4, GemCut::Round, Hex(0x3070E8));
  Gem(cr, X + w * 0.6, cy + 3.5, 1.4, GemCut::Round, Hex(0x30C060));
  for (double tx : {X - w - 1, X, X + w + 1}) {
    // The exact comparison works because the list holds X itself, not a computed value. It picks
    // out the middle prong, which stands 2 higher than the others.
    double ty = tx == X ? cy - h - 2 : cy - h;
    art::Ball(cr, tx, ty, 1.6, Hex(0xFFF0F0), Hex(0x806060), 0.6);
  }
}

// k is 0 to 31 in order of worth, and its position in the sheet is worked out in
// AddTreasureSprites. Changing a case number therefore moves the picture to another cell.
void DrawTreasure(cairo_t* cr, int k) {
  const Rgb copper = metal::Copper(), silver = metal::Silver(), gold = metal::Gold();
  switch (k) {
    case 0: Coin(cr, X, Y, 8.5, copper); break;
    case 1: Coin(cr, X, Y, 9.0, silver); break;
    case 2: Coin(cr, X, Y, 9.5, gold); break;
    case 3:  // A stack of gold coins.
      // Coins are painted from the bottom up, from Y + 4.5 to Y - 5.7, so each one overlaps the
      // coin below. The odd and even ones shift 0.6 to either side to make the pile look uneven.
      for (int i = 0; i < 4; ++i) Coin(cr, X + (i % 2) * 1.2 - 0.6, Y + 4.5 - i * 3.4, 8, gold);
      break;
    case 4: {  // A coin pouch.
      cairo_new_path(cr);
      // The bag is open at the neck, 8 wide, and closed by a straight line there. The cord crosses
      // just below it, and the two coins come last so that they lie over the neck.
      cairo_move_to(cr, X - 4, Y - 7);
      cairo_curve_to(cr, X - 12, Y - 2, X - 12, Y + 11, X, Y + 11);
      cairo_curve_to(cr, X + 12, Y + 11, X + 12, Y - 2, X + 4, Y - 7);
      cairo_close_path(cr);
      art::FillShadedStroke(cr, X, Y + 3, 11, Hex(0xA0683A), Hex(0x3E2410), 1.0);
      art::SetColor(cr, Hex(0xE0C070));
      cairo_set_line_width(cr, 1.6);
      cairo_move_to(cr, X - 5, Y - 6);
      cairo_line_to(cr, X + 5, Y - 6);
      cairo_stroke(cr);
      Coin(cr, X + 1, Y - 9, 3.5, gold);
      Coin(cr, X - 3, Y - 10, 3.2, gold);
      break;
    }
    case 5: RingShape(cr, silver, Rgb{}, false); break;
    case 6: RingShape(cr, gold, Rgb{}, false); break;
    case 7: RingShape(cr, gold, Hex(0xE02838), true); break;
    case 8: {  // A pearl in its shell.
      cairo_new_path(cr);
      cairo_move_to(cr, X - 11, Y + 3);
      cairo_curve_to(cr, X - 10, Y + 11, X + 10, Y + 11, X + 11, Y + 3);
      cairo_close_path(cr);
      art::FillShadedStroke(cr, X, Y + 5, 11, Hex(0xF0B8A8), Hex(0x6A3A30), 1.0);
      // The pearl spans Y - 6.5 to Y + 4.5 and the shell's edge is at Y + 3, so painting it second
      // makes it sit over the rim.
      art::Ball(cr, X, Y - 1, 5.5, Hex(0xF8F4F0), Hex(0x8A8090), 1.0);
      break;
    }
    case 9: Bracelet(cr, silver); break;
    case 10: Bracelet(cr, gold); break;
    case 11: {  // A necklace with a pendant.
      cairo_new_path(cr);
      // From 9 to 171 degrees with y pointing down is the lower part of the circle, so the chain
      // hangs as a U with its lowest point at Y + 5, just above the pendant.
      cairo_arc(cr, X, Y - 5, 10, M_PI * 0.05, M_PI * 0.95);
      art::SetColor(cr, Hex(0x6A5010));
      cairo_set_line_width(cr, 2.8);
      // The same path is stroked twice: dark at 2.8, then gold at 1.6, which leaves a dark edge of
      // 0.6 on each side. Preserving the path is what makes the second stroke possible.
      cairo_stroke_preserve(cr);
      art::SetColor(cr, gold);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      for (int i = 0; i < 7; ++i) {
        // Seven beads run from about 22 to 159 degrees, spaced evenly on the chain's own circle of
        // radius 10 around (X, Y - 5).
        double a = M_PI * (0.12 + i * 0.127);
        art::Ball(cr, X + std::cos(a) * 10, Y - 5 + std::sin(a) * 10, 1.3, Hex(0xFFF8F0),
                  Hex(0x8A8080), 0.5);
      }
      Gem(cr, X, Y + 7, 3.5, GemCut::Pear, Hex(0x40C0E0));
      break;
    }
    case 12: Goblet(cr, silver, false); break;
    case 13: Goblet(cr, gold, true); break;
    case 14: {  // A candlestick with a flame.
      // Shrinks the drawing around its centre and moves it down by 1.5. Without this the flame's
      // tip at Y - 18 would be at -1, outside the cell; now it lands at 18.5 - 15.48, about 3.
      cairo_translate(cr, X, Y + 1.5);
      cairo_scale(cr, 0.86, 0.86);
      cairo_translate(cr, -X, -Y);
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 2, Y - 6, 4, 14, 1);
      FillMetal(cr, X, Y, 7, gold);
      cairo_new_path(cr);
      art::EllipsePath(cr, X, Y + 10, 7, 2.6);
      FillMetal(cr, X, Y + 10, 7, gold);
      cairo_new_path(cr);
      art::EllipsePath(cr, X, Y - 6, 5, 1.8);
      FillMetal(cr, X, Y - 6, 5, gold);
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 1.8, Y - 12, 3.6, 6, 1);
      art::FillStroke(cr, Hex(0xF8F0E0), Hex(0x8A8070), 0.8);
      cairo_new_path(cr);
      cairo_move_to(cr, X, Y - 18);
      cairo_curve_to(cr, X + 3, Y - 15, X + 2, Y - 12, X, Y - 12);
      cairo_curve_to(cr, X - 2, Y - 12, X - 3, Y - 15, X, Y - 18);
      art::SetColor(cr, Hex(0xFFB030));
      cairo_fill(cr);
      break;
    }
    case 15: {  // A brooch: a gem in a gold star.
      cairo_new_path(cr);
      // The oval stone reaches 5.25 up and down, so it stays within the star's inner radius of 7
      // and leaves gold showing all round.
      art::StarPath(cr, X, Y, 12, 7, 8);
      FillMetal(cr, X, Y, 12, gold);
      Gem(cr, X, Y, 5, GemCut::Oval, Hex(0xC02060));
      break;
    }
    case 16: Gem(cr, X, Y, 9, GemCut::Oval, Hex(0xA040D8)); break;        // amethyst
    case 17: Gem(cr, X, Y, 9, GemCut::Cushion, Hex(0xF0B820)); break;     // topaz
    case 18: Gem(cr, X, Y, 9, GemCut::Square, Hex(0x20B050)); break;      // emerald
    case 19: Gem(cr, X, Y, 9, GemCut::Pear, Hex(0x2860E0)); break;        // sapphire
    case 20: Gem(cr, X, Y + 1, 10, GemCut::Heart, Hex(0xE01830)); break;  // ruby
    case 21: Gem(cr, X, Y, 10, GemCut::Marquise, Hex(0xE8E0F8)); break;   // opal
    case 22: Gem(cr, X, Y, 10, GemCut::Triangle, Hex(0x40D8D0)); break;   // aquamarine
    case 23:                                                              // diamond
      Gem(cr, X, Y, 10, GemCut::Round, Hex(0xE8F4FF));
      Sparkle(cr, X + 6, Y - 6, 4.0);
      break;
    case 24: {  // A gold bar.
      // The front face narrows from 24 to 16. The top face below starts on that same 16-wide edge
      // and narrows to 12, so the two join without a gap; its lighter gold sets it apart.
      double pts[8] = {X - 12, Y + 6, X + 12, Y + 6, X + 8, Y - 4, X - 8, Y - 4};
      cairo_new_path(cr);
      art::PolygonPath(cr, pts, 4);
      FillMetal(cr, X, Y, 12, gold);
      double top[8] = {X - 8, Y - 4, X + 8, Y - 4, X + 6, Y - 8, X - 6, Y - 8};
      cairo_new_path(cr);
      art::PolygonPath(cr, top, 4);
      FillMetal(cr, X, Y - 6, 8, art::Shade(gold, 0.25));
      Sparkle(cr, X - 5, Y - 6, 3);
      break;
    }
    case 25: {  // A gold idol.
      cairo_new_path(cr);
      art::EllipsePath(cr, X, Y - 7, 5, 5.5);
      FillMetal(cr, X, Y - 7, 6, gold);
      cairo_new_path(cr);
      // The body starts at Y - 2, slightly above the bottom of the head at Y - 1.5, and is painted
      // after it so that no gap shows at the neck.
      cairo_move_to(cr, X - 4, Y - 2);
      cairo_curve_to(cr, X - 9, Y + 2, X - 8, Y + 11, X - 7, Y + 12);
      cairo_line_to(cr, X + 7, Y + 12);
      cairo_curve_to(cr, X + 8, Y + 11, X + 9, Y + 2, X + 4, Y - 2);
      cairo_close_path(cr);
      FillMetal(cr, X, Y + 5, 9, gold);
      Gem(cr, X - 2, Y - 7.5, 1.2, GemCut::Round, Hex(0x20C040));
      Gem(cr, X + 2, Y - 7.5, 1.2, GemCut::Round, Hex(0x20C040));
      break;
    }
    case 26: {  // An amulet.
      art::SetColor(cr, Hex(0x6A5010));
      cairo_set_line_width(cr, 1.6);
      // The cord is drawn first because its point at Y - 4 lies inside the disc, whose top is at Y
      // - 6; the disc then hides the end.
      cairo_move_to(cr, X - 8, Y - 12);
      cairo_line_to(cr, X, Y - 4);
      cairo_line_to(cr, X + 8, Y - 12);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_arc(cr, X, Y + 3, 9, 0, 2 * M_PI);
      FillMetal(cr, X, Y + 3, 9, gold);
      Gem(cr, X, Y + 3, 5.5, GemCut::Round, Hex(0x2090E0));
      break;
    }
    case 27: {  // A sceptre.
      // The rod ends about 3.6 from the centre of the ball, inside its radius of 4.8, so the ball
      // covers the end. The collar goes over the joint last.
      cairo_move_to(cr, X - 7, Y + 10);
      cairo_line_to(cr, X + 5, Y - 6);
      StrokeTube(cr, 3.2, gold);
      art::Ball(cr, X + 7, Y - 9, 4.8, Hex(0xC02040), Hex(0x400810), 1.0);
      cairo_new_path(cr);
      art::EllipsePath(cr, X + 4, Y - 5, 4, 1.8);
      FillMetal(cr, X + 4, Y - 5, 4, gold);
      break;
    }
    case 28: {  // A tiara.
      cairo_new_path(cr);
      cairo_move_to(cr, X - 12, Y + 6);
      cairo_curve_to(cr, X - 10, Y - 4, X - 4, Y - 9, X, Y - 10);
      cairo_curve_to(cr, X + 4, Y - 9, X + 10, Y - 4, X + 12, Y + 6);
      // This curve comes back beneath the arch and hollows out the lower edge: it is at Y + 6 at
      // the ends but Y + 3 in the middle.
      cairo_curve_to(cr, X + 6, Y + 2, X - 6, Y + 2, X - 12, Y + 6);
      cairo_close_path(cr);
      FillMetal(cr, X, Y, 12, silver);
      Gem(cr, X, Y - 4, 3.2, GemCut::Pear, Hex(0xE070C0));
      Gem(cr, X - 6, Y - 1, 1.6, GemCut::Round, Hex(0xE8F4FF));
      Gem(cr, X + 6, Y - 1, 1.6, GemCut::Round, Hex(0xE8F4FF));
      break;
    }
    case 29: Crown(cr, Y + 2, 10, true); break;
    case 30: {  // A jewelled orb.
      // The ball covers Y - 6 to Y + 12. The upright band runs exactly that far, and the cross
      // above stands on its top at Y - 6.
      art::Ball(cr, X, Y + 3, 9, gold, OutlineOf(gold), 1.0);
      art::SetColor(cr, art::Shade(gold, -0.35));
      cairo_set_line_width(cr, 1.4);
      cairo_move_to(cr, X - 9, Y + 3);
      cairo_curve_to(cr, X - 4, Y + 6, X + 4, Y + 6, X + 9, Y + 3);
      cairo_move_to(cr, X, Y - 6);
      cairo_line_to(cr, X, Y + 12);
      cairo_stroke(cr);
      cairo_move_to(cr, X, Y - 14);
      cairo_line_to(cr, X, Y - 6);
      cairo_move_to(cr, X - 3, Y - 11);
      cairo_line_to(cr, X + 3, Y - 11);
      StrokeTube(cr, 1.8, gold);
      // The stone comes last so that it hides the crossing of the two bands, near Y + 5.
      Gem(cr, X, Y + 4, 2.6, GemCut::Round, Hex(0xE02838));
      break;
    }
    // Meant for k = 31, but any number without its own case ends up here as well.
    default: {  // The chest, brimming over.
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 13, Y - 2, 26, 14, 2);
      art::FillShadedStroke(cr, X, Y + 5, 13, Hex(0x9A5A2A), Hex(0x3A1E0A), 1.0);
      for (int i = -1; i <= 1; i += 2) {
        cairo_new_path(cr);
        cairo_rectangle(cr, X + i * 8 - 1.5, Y - 2, 3, 14);
        FillMetal(cr, X + i * 8, Y + 5, 4, gold);
      }
      // The heap is painted after the box and straps so that it spills over the upper edge at Y -
      // 2; the lock and sparkle follow on top.
      Coin(cr, X - 7, Y - 5, 4.5, gold);
      Coin(cr, X + 6, Y - 6, 4.5, gold);
      Coin(cr, X - 1, Y - 8, 4.5, gold);
      Gem(cr, X + 1, Y - 3, 2.8, GemCut::Round, Hex(0xE02838));
      Gem(cr, X - 9, Y - 9, 2.2, GemCut::Round, Hex(0x30C060));
      cairo_new_path(cr);
      art::RoundRectPath(cr, X - 3, Y + 1, 6, 5, 1);
      FillMetal(cr, X, Y + 3, 3, gold);
      Sparkle(cr, X + 9, Y - 10, 3.5);
      break;
    }
  }
}

}  // namespace

// The grid counts down the columns while the worth counts along the rows, so the index is turned
// round: frame 5 is column 1, row 1 and shows 1 + 8 = 9, the silver bracelet. Frame 31 is column
// 7, row 3 and shows 31, the chest. Each treasure appears once; the 4 and the 8 are the grid's
// rows and columns and must change with it.
void AddTreasureSprites(SpriteSet& set) {
  // Frame W shows column W / 4, row W % 4; the worth rises along the rows.
  set.Add("bonuses/bonus_gold.bmp",
          DrawSheet(Grid32x32(), [](cairo_t* cr, int w) { DrawTreasure(cr, w / 4 + 8 * (w % 4)); }),
          Store::KeyedBmp);
}

}  // namespace sprites
