// screen_textures.h -- the texture ids of the play screen's widgets, as the
// game texture table loads them.
#pragma once

#include <cstdint>

enum ScreenTextureId : int32_t {
  TEX_BACK_LAYER = 10000,
  TEX_LIGHT_LAYER = 10001,
  TEX_CURSOR = 10500,
  TEX_HUD_EL1 = 31000,
  TEX_HUD_SCORES = 31001,
  TEX_HUD_LEV_LOGO = 31002,
  TEX_HUD_HBORD = 31003,
  TEX_HUD_VBORD = 31004,
  TEX_HUD_CBORD = 31005,
  TEX_HUD_KEY_EL = 31006,
  TEX_HUD_HEART = 31007,
  TEX_HUD_BTIMER = 31008,
  TEX_HUD_FACE = 31009,
  TEX_END_GAME_OVER = 31010,
  TEX_END_GAME_WON = 31011,
  TEX_HUD_GP_ICO = 31012,
};
