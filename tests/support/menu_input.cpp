// menu_input.cpp -- keys and the mouse for the menu tests.
#include "support/menu_input.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "app/game_app.h"
#include "platform/win32/win32_testing.h"
#include "support/fake_time.h"
#include "support/game_turn.h"

namespace {

// The mouse reader thread adds the events in its own time: short turns with
// a real pause between them, for up to three seconds.
template <class Done>
bool TurnUntilMouseSeen(GameApp* app, FakeTime& time, Done done) {
  for (int i = 0; i < 3000; ++i) {
    if (done()) return true;
    if (!TurnGame(app, time, 1)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

}  // namespace

void PressKey(GameApp* app, FakeTime& time, int vk) {
  SynthKeyDown(vk);
  SynthKeyUp(vk);
  TurnGame(app, time);
}

bool MoveCursorTo(GameApp* app, FakeTime& time, float x, float y) {
  // The mouse moves by whole pixels.
  x = std::round(x);
  y = std::round(y);
  const Vec3& at = app->game_cursor->pos;
  // The cursor's y is up, the mouse's down.
  SynthMouseMotion(static_cast<int>(x - at.x), static_cast<int>(at.y - y));
  return TurnUntilMouseSeen(app, time, [&] { return at.x == x && at.y == y; });
}

bool SetLeftButton(GameApp* app, FakeTime& time, bool down) {
  SynthMouseButton(SYNTH_BUTTON_LEFT, down);
  return TurnUntilMouseSeen(app, time, [&] { return (app->left_was_down != 0) == down; });
}

bool ClickLeft(GameApp* app, FakeTime& time) {
  return SetLeftButton(app, time, true) && SetLeftButton(app, time, false);
}
