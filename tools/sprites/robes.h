// robes.h -- robed figures (priests and summoners) of the eight facings.
#pragma once

#include "artlib/draw.h"
#include "sprites/puppet.h"

namespace sprites {

struct RobeLook {
  art::Rgb robe;   // body of the robe and the hood
  art::Rgb trim;   // hem, cuffs and the stole
  art::Rgb inner;  // inside the hood
  art::Rgb eyes;   // glowing eyes in the hood
  art::Rgb hands;
  double width;      // half width at the shoulders
  double hem_width;  // half width at the hem
  double height;     // shoulder height
  double head;       // hood radius
  bool horns;        // a horned crown on the hood
};

struct RobePose {
  double bob = 0;                          // body up
  double sway = 0;                         // hem to the side (pixels)
  double step = 0;                         // -1..1: which foot peeks out under the hem
  double lean = 0;                         // shoulders forward
  V3 hand[2] = {{-8, 2, 14}, {8, 2, 14}};  // left, right; z from the ground
};

// Adds the robe, the arms and the hooded head to the puppet. The caller adds
// what the figure holds and then draws.
void AddRobedFigure(Puppet& pup, const RobeLook& look, const RobePose& pose);

}  // namespace sprites
