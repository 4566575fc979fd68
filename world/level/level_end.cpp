// level_end.cpp -- what follows a level: the next one, the prize level, the
// victory or the lost game, each behind a one-second screen fade that the
// tick waits for; and the fade itself.
#include "app/game_app.h"
#include "world/entity/entity.h"

namespace {

const D3DCOLOR kLostColour = 0xFF962828u;  // dark red
const D3DCOLOR kWonColour = 0xFF0000FFu;
const D3DCOLOR kNextColour = 0x00000000u;  // black: a fade in forces the alpha
const D3DCOLOR kLeaveColour = 0xFFFFFFFFu;
const int32_t kLostPicture = 31010;
const int32_t kWonPicture = 31011;
const SoundId kLostSound = 2004;

}  // namespace

void GameApp::StartFade(uint8_t direction, D3DCOLOR colour, float seconds) {
  if (!fade_overlay) return;
  if (direction) colour |= 0xFF000000u;
  fade_overlay->fade_alpha = 0.0f;
  if (seconds == 0.0f) return;  // the earlier fade's state stays
  fade_overlay->fade_active = 1;
  fade_overlay->fade_in = direction;
  fade_overlay->fade_done = 0;
  fade_overlay->tint = colour;
  fade_overlay->frame_period = seconds;
  fade_overlay->last_frame_time = ClockNow();
}

static void ShowEndPicture(GameApp& app, int32_t id) {
  if (!app.end_picture) return;
  app.end_picture->texture = app.texture_registry.FindTexture(id);
  app.end_picture->texture_id = id;
}

bool GameApp::FinishLevel() {
  if (game_over) {
    StartFade(1, kLostColour, 1.0f);
    SetFrameMoving(1);
    if (hud_face) hud_face->SetState(FACE_GAME_OVER);
    ShowEndPicture(*this, kLostPicture);
    sound_manager.PlaySample(kLostSound, sound_volume, 0, false);
    return true;
  }
  if (prize_level) {
    prize_level = 0;
    game_won = 1;
    StartFade(1, kWonColour, 1.0f);
    SetFrameMoving(1);
    ShowEndPicture(*this, kWonPicture);
    return true;
  }
  // An index outside the list marks nothing and stays: Loading then fails
  // on it and says so.
  const int32_t i = current_level;
  if (i >= 0 && size_t(i) < level_list.size()) {
    LevelEntry& entry = level_list[size_t(i)];
    // A level counts only the first time it is completed.
    if (!entry.completed) {
      ++levels_done;
      WriteProgress();
      entry.completed = 1;
    }
    if (size_t(i) + 1 < level_list.size()) {
      current_level = i + 1;
    } else {
      prize_level = 1;  // the prize level comes next; current_level stays
    }
  }
  level_finished = 1;
  StartFade(1, kNextColour, 1.0f);
  return true;
}

bool GameApp::LeaveLevel() {
  SetFrameMoving(1);
  return_to_menu = 1;
  StartFade(1, kLeaveColour, 1.0f);
  return true;
}
