// game_cursor.h -- the mouse cursor: a 32-frame sheet of four rows, one row
// per look, drawn unlit at its position plus half a pixel.
#pragma once

#include "world/draw/widgets/screen_widget.h"

// The cursor's looks (its state).
enum CursorLook {
  CURSOR_AIM_MISSED = 0,    // row 0 by direction; its frames run unseen
  CURSOR_WALK = 1,          // row 0 by direction, frozen
  CURSOR_POINT = 2,         // row 1, cycling; also the menus' look
  CURSOR_BOMB = 3,          // row 2, cycling
  CURSOR_OUT_OF_RANGE = 6,  // row 3, cycling
};

class GameCursor : public ScreenWidget {
 public:
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Ignores view_shift and centre_offset.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  // The walking look is frozen (false); the others run the frame cycle.
  bool Animate() override;
  // Stores a known look; any other value changes nothing. True.
  bool SetState(int32_t look) override;

  // The sheet frame the current look shows.
  int32_t SheetFrame() const;
};
