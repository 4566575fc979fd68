// control_mode.h -- how the player steers the hero.
#pragma once

enum ControlMode {
  CONTROL_MOUSE = 0,
  CONTROL_KEYBOARD = 1,
};
