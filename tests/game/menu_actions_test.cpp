// The menu's action handler on the real pages of both menus: the focus walk
// of every page, what each button does, the video fields and the volume knobs.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "frontend/menu.h"
#include "support/built_menu.h"

namespace {

// RunSteps compares every listed widget with these two tints: green for the one that is
// menu.focused, white for the rest. A focus move that left the previous widget green would
// therefore fail too.
const D3DCOLOR kWhite = 0xFFFFFFFFu;
const D3DCOLOR kGreen = 0xFF00FF00u;

// One row of a table: page and from set up the menu, action is fed to it once, and the last three
// fields are compared afterwards. Focus is given as a widget kind rather than a pointer, because
// each row gets newly built widgets.
struct Step {
  int page;  // shown with the focus on `from`
  int from;
  int action;
  int focus_after;
  // Equal to page when the action must not switch pages.
  int page_after;
  // What HandleAction returns. Rows that switch pages still answer MENUCOMMAND_NONE, since the
  // menu does that itself; only quitting, starting, leaving or resuming a game is passed to the
  // caller.
  int answer;
};

// Each row gets its own BuiltMenu, so rows don't depend on one another and can be reordered or
// added freely. The checks are EXPECTs, so a failing row doesn't stop the ones after it.
void RunSteps(int type, const Step* steps, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const Step& s = steps[i];
    // All rows fail at the same source lines, so the trace is what tells which row it was.
    SCOPED_TRACE(testing::Message()
                 << "page " << s.page << ", kind " << s.from << ", action " << s.action);
    BuiltMenu built(type);
    built.FocusOn(s.page, s.from);
    EXPECT_EQ(built.menu.HandleAction(s.action), s.answer);
    EXPECT_EQ(built.FocusKind(), s.focus_after);
    EXPECT_EQ(built.menu.current_page, s.page_after);
    // Only the focused widget is green.
    for (const ScreenSprite* w : built.menu.widgets) {
      EXPECT_EQ(w->tint, w == built.menu.focused ? kGreen : kWhite) << "kind " << w->kind;
    }
  }
}

// One Menu goes through the whole list, so a page change caused by any action would also show up
// in the later rounds. No widget has been added and nothing is focused, which the handler must
// accept without touching focused.
TEST(MenuNavigation, WithoutFocusEveryActionAnswersNothing) {
  Menu menu;
  for (int action : {1, 2, 5, 6, 7, 8, 17, 0, 99}) {
    EXPECT_EQ(menu.HandleAction(action), MENUCOMMAND_NONE) << action;
    EXPECT_EQ(menu.current_page, MENUPAGE_MAIN);
    EXPECT_EQ(menu.focused, nullptr);
  }
}

// The rows cover the wraps, the widgets the walk skips and the page each button opens. The exit
// question opens with the focus on BUTTON_NO, so a second activation returns to the main page
// instead of quitting. Help and credits both lead to page 2; the help page they open at is checked
// separately below.
TEST(MenuNavigation, MainMenuPages) {
  const int N = MENUCOMMAND_NONE;
  const Step steps[] = {
      // Main page: up and down wrap between new game and exit.
      {1, BUTTON_NEW_GAME, MENUACTION_UP, BUTTON_EXIT, 1, N},
      {1, BUTTON_EXIT, MENUACTION_DOWN, BUTTON_NEW_GAME, 1, N},
      {1, BUTTON_NEW_GAME, MENUACTION_DOWN, BUTTON_LEVEL_SELECT, 1, N},
      {1, BUTTON_CREDITS, MENUACTION_UP, BUTTON_HISCORES, 1, N},
      {1, BUTTON_OPTIONS, MENUACTION_LEFT, BUTTON_OPTIONS, 1, N},
      {1, BUTTON_OPTIONS, MENUACTION_RIGHT, BUTTON_OPTIONS, 1, N},
      {1, BUTTON_OPTIONS, 99, BUTTON_OPTIONS, 1, N},
      {1, BUTTON_NEW_GAME, MENUACTION_ACTIVATE, BUTTON_KEYBOARD_MODE, 8, N},
      {1, BUTTON_LEVEL_SELECT, MENUACTION_ACTIVATE, BUTTON_GRID_CELL, 4, N},
      {1, BUTTON_HELP, MENUACTION_ACTIVATE, BUTTON_HELP_BACK, 2, N},
      {1, BUTTON_OPTIONS, MENUACTION_ACTIVATE, BUTTON_SOUND_KNOB, 3, N},
      {1, BUTTON_HISCORES, MENUACTION_ACTIVATE, BUTTON_HISCORES_BACK, 6, N},
      {1, BUTTON_CREDITS, MENUACTION_ACTIVATE, BUTTON_HELP_BACK, 2, N},
      {1, BUTTON_EXIT, MENUACTION_ACTIVATE, BUTTON_NO, 5, N},
      {1, BUTTON_HELP, MENUACTION_ESCAPE, BUTTON_NO, 5, N},
      // Help: up does nothing, left and right walk both ways and wrap.
      {2, BUTTON_HELP_BACK, MENUACTION_UP, BUTTON_HELP_BACK, 2, N},
      {2, BUTTON_HELP_BACK, MENUACTION_DOWN, BUTTON_HELP_NEXT, 2, N},
      {2, BUTTON_HELP_PREV, MENUACTION_DOWN, BUTTON_HELP_BACK, 2, N},
      {2, BUTTON_HELP_BACK, MENUACTION_RIGHT, BUTTON_HELP_NEXT, 2, N},
      {2, BUTTON_HELP_PREV, MENUACTION_RIGHT, BUTTON_HELP_BACK, 2, N},
      {2, BUTTON_HELP_BACK, MENUACTION_LEFT, BUTTON_HELP_PREV, 2, N},
      {2, BUTTON_HELP_NEXT, MENUACTION_LEFT, BUTTON_HELP_BACK, 2, N},
      {2, BUTTON_HELP_BACK, MENUACTION_ACTIVATE, BUTTON_NEW_GAME, 1, N},
      {2, BUTTON_HELP_NEXT, MENUACTION_ESCAPE, BUTTON_NEW_GAME, 1, N},
      // Options: the bars are skipped, also by the wraps.
      {3, BUTTON_SOUND_KNOB, MENUACTION_DOWN, BUTTON_MUSIC_KNOB, 3, N},
      {3, BUTTON_MUSIC_KNOB, MENUACTION_UP, BUTTON_SOUND_KNOB, 3, N},
      {3, BUTTON_MUSIC_KNOB, MENUACTION_DOWN, BUTTON_DISPLAY_MODE, 3, N},
      {3, BUTTON_ACCEPT, MENUACTION_DOWN, BUTTON_OPTIONS_BACK, 3, N},
      {3, BUTTON_OPTIONS_BACK, MENUACTION_DOWN, BUTTON_SOUND_KNOB, 3, N},
      {3, BUTTON_SOUND_KNOB, MENUACTION_UP, BUTTON_OPTIONS_BACK, 3, N},
      {3, BUTTON_DISPLAY_MODE, MENUACTION_LEFT, BUTTON_DISPLAY_MODE, 3, N},
      {3, BUTTON_OPTIONS_BACK, MENUACTION_ACTIVATE, BUTTON_NEW_GAME, 1, N},
      {3, BUTTON_ACCEPT, MENUACTION_ESCAPE, BUTTON_NEW_GAME, 1, N},
      // Level select: up is ignored; down on the grid (page 0, no widgets)
      // does nothing.
      {4, BUTTON_GRID_BACK, MENUACTION_UP, BUTTON_GRID_BACK, 4, N},
      {4, BUTTON_GRID_CELL, MENUACTION_UP, BUTTON_GRID_CELL, 4, N},
      {4, BUTTON_GRID_CELL, MENUACTION_DOWN, BUTTON_GRID_CELL, 4, N},
      {4, BUTTON_GRID_BACK, MENUACTION_ACTIVATE, BUTTON_NEW_GAME, 1, N},
      {4, BUTTON_GRID_CELL, MENUACTION_ESCAPE, BUTTON_NEW_GAME, 1, N},
      // Exit question.
      {5, BUTTON_NO, MENUACTION_DOWN, BUTTON_YES, 5, N},
      {5, BUTTON_YES, MENUACTION_DOWN, BUTTON_NO, 5, N},
      {5, BUTTON_NO, MENUACTION_UP, BUTTON_YES, 5, N},
      {5, BUTTON_YES, MENUACTION_UP, BUTTON_NO, 5, N},
      {5, BUTTON_YES, MENUACTION_ACTIVATE, BUTTON_YES, 5, MENUCOMMAND_QUIT},
      {5, BUTTON_NO, MENUACTION_ACTIVATE, BUTTON_NEW_GAME, 1, N},
      {5, BUTTON_NO, MENUACTION_ESCAPE, BUTTON_NEW_GAME, 1, N},
      // High scores: one button.
      {6, BUTTON_HISCORES_BACK, MENUACTION_DOWN, BUTTON_HISCORES_BACK, 6, N},
      {6, BUTTON_HISCORES_BACK, MENUACTION_UP, BUTTON_HISCORES_BACK, 6, N},
      {6, BUTTON_HISCORES_BACK, MENUACTION_ACTIVATE, BUTTON_NEW_GAME, 1, N},
      // Control mode: the icons are skipped.
      {8, BUTTON_KEYBOARD_MODE, MENUACTION_DOWN, BUTTON_MOUSE_MODE, 8, N},
      {8, BUTTON_KEYBOARD_MODE, MENUACTION_UP, BUTTON_CONTROL_BACK, 8, N},
      {8, BUTTON_CONTROL_BACK, MENUACTION_DOWN, BUTTON_KEYBOARD_MODE, 8, N},
      {8, BUTTON_KEYBOARD_MODE, MENUACTION_ACTIVATE, BUTTON_KEYBOARD_MODE, 8,
       MENUCOMMAND_START_GAME},
      {8, BUTTON_MOUSE_MODE, MENUACTION_ACTIVATE, BUTTON_MOUSE_MODE, 8, MENUCOMMAND_START_GAME},
      {8, BUTTON_CONTROL_BACK, MENUACTION_ACTIVATE, BUTTON_NEW_GAME, 1, N},
  };
  // The division gives the row count only because steps is still an array here. Inside RunSteps it
  // is a pointer, which is why the count is passed along.
  RunSteps(MENUTYPE_MAIN, steps, sizeof steps / sizeof steps[0]);
}

// Page 7 holds the game buttons and the option fields together, so one walk goes from the help
// button straight to the sound knob and wraps between leave and resume. Help is page 2 again, but
// its back button has a kind of its own and returns to page 7 with the focus on BUTTON_LEAVE_GAME.
TEST(MenuNavigation, InGameMenuPages) {
  const int N = MENUCOMMAND_NONE;
  const Step steps[] = {
      {7, BUTTON_LEAVE_GAME, MENUACTION_UP, BUTTON_RESUME, 7, N},
      {7, BUTTON_RESUME, MENUACTION_DOWN, BUTTON_LEAVE_GAME, 7, N},
      {7, BUTTON_HELP, MENUACTION_DOWN, BUTTON_SOUND_KNOB, 7, N},
      {7, BUTTON_SOUND_KNOB, MENUACTION_UP, BUTTON_HELP, 7, N},
      {7, BUTTON_ACCEPT, MENUACTION_RIGHT, BUTTON_ACCEPT, 7, N},
      {7, BUTTON_LEAVE_GAME, MENUACTION_ACTIVATE, BUTTON_LEAVE_GAME, 7, MENUCOMMAND_LEAVE_GAME},
      {7, BUTTON_RESUME, MENUACTION_ACTIVATE, BUTTON_RESUME, 7, MENUCOMMAND_RESUME},
      {7, BUTTON_HELP, MENUACTION_ACTIVATE, BUTTON_GAME_HELP_BACK, 2, N},
      {2, BUTTON_GAME_HELP_BACK, MENUACTION_LEFT, BUTTON_HELP_PREV, 2, N},
      {2, BUTTON_GAME_HELP_BACK, MENUACTION_ACTIVATE, BUTTON_LEAVE_GAME, 7, N},
  };
  RunSteps(MENUTYPE_GAME, steps, sizeof steps / sizeof steps[0]);
}

// HandleAction returns only a command, so whoever starts the game has to read the level and the
// control mode from the menu's fields. The test follows the route a player takes: new game first,
// then a mode button.
TEST(MenuActivation, NewGameAndControlModeHandOverLevelAndMode) {
  BuiltMenu built;
  built.FocusOn(MENUPAGE_MAIN, BUTTON_NEW_GAME);
  built.menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(built.menu.selected_level, 0);
  // Overwrites the mode by hand, so the value checked below must come from activating the mouse
  // button and not from an earlier step.
  built.menu.chosen_control_mode = -1;
  built.FocusOn(MENUPAGE_CONTROLMODE, BUTTON_MOUSE_MODE);
  EXPECT_EQ(built.menu.HandleAction(MENUACTION_ACTIVATE), MENUCOMMAND_START_GAME);
  EXPECT_EQ(built.menu.chosen_control_mode, CONTROL_MOUSE);
  built.FocusOn(MENUPAGE_CONTROLMODE, BUTTON_KEYBOARD_MODE);
  EXPECT_EQ(built.menu.HandleAction(MENUACTION_ACTIVATE), MENUCOMMAND_START_GAME);
  EXPECT_EQ(built.menu.chosen_control_mode, CONTROL_KEYBOARD);
  // Picking a mode, even twice, must leave the level set by the new game button alone.
  EXPECT_EQ(built.menu.selected_level, 0);
}

// No frame is drawn between the presses, so the stops at 0 and 10 come from the action handler
// itself and not from an arrow that drawing has hidden.
TEST(MenuActivation, HelpPagesStopAtBothEndsAndCreditsOpensTheLast) {
  BuiltMenu built;
  Menu& menu = built.menu;
  built.FocusOn(MENUPAGE_HELP, BUTTON_HELP_NEXT);
  // Going from page 0 to page 10 takes ten presses; the other five would run past the end if the
  // page were not held there.
  for (int i = 0; i < 15; ++i) menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(menu.help_page, 10);
  // Moves the focus on the page already open, so that one press back has to lead from 10 to 9.
  menu.MoveFocus(built.Widget(BUTTON_HELP_PREV));
  menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(menu.help_page, 9);
  for (int i = 0; i < 15; ++i) menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(menu.help_page, 0);
  // help_page is 0 at this point, so the 10 checked below must be set by the credits button.
  built.FocusOn(MENUPAGE_MAIN, BUTTON_CREDITS);
  menu.HandleAction(MENUACTION_ACTIVATE);
  EXPECT_EQ(menu.current_page, MENUPAGE_HELP);
  EXPECT_EQ(menu.help_page, 10);
}

// ---- video fields ----

class VideoFields : public ::testing::Test {
 protected:
  // Runs before every case on a newly built menu, so no case sees the fields another one changed.
  void SetUp() override { built.FocusOn(MENUPAGE_OPTIONS, BUTTON_DISPLAY_MODE); }
  // Focuses the widget, then activates it, as HandleAction works on the focused widget. Cases that
  // ignore the returned command look at the menu's fields instead.
  int Press(int kind) {
    menu.MoveFocus(built.Widget(kind));
    return menu.HandleAction(MENUACTION_ACTIVATE);
  }
  // A reference, so cases can both change what the device supports and read what accept wrote. It
  // stays on device 0 even when a case changes current_device.
  DeviceInfo& Info() { return built.adapter.devices[0]; }

  BuiltMenu built;
  // Refers into built and must stay declared after it, because members are initialised in
  // declaration order.
  Menu& menu = built.menu;
};

// The device has three modes, so four presses from mode 0 give 1, 2, 0 and 1.
TEST_F(VideoFields, DisplayModeStepsAndWrapsAtTheModeCount) {
  const int after[] = {1, 2, 0, 1};
  for (int expected : after) {
    Press(BUTTON_DISPLAY_MODE);
    EXPECT_EQ(menu.mode_index, expected);
  }
  // An index already past the list comes back to the first mode.
  menu.mode_index = 7;
  Press(BUTTON_DISPLAY_MODE);
  EXPECT_EQ(menu.mode_index, 0);
  // From mode 0 a press would normally lead to 1; with windowed set it must have no effect.
  menu.windowed = 1;
  Press(BUTTON_DISPLAY_MODE);
  EXPECT_EQ(menu.mode_index, 0) << "no display mode in a window";
}

// Press moves the focus to the window button first, so the display mode button has already lost
// its focus colour. The tints read here are the ones written by the toggle.
TEST_F(VideoFields, WindowModeTogglesAndTintsTheDisplayMode) {
  const ScreenSprite* mode = built.Widget(BUTTON_DISPLAY_MODE);
  Press(BUTTON_WINDOW_MODE);
  EXPECT_EQ(menu.windowed, 1);
  EXPECT_EQ(mode->tint, 0xFFFFFF00u);
  Press(BUTTON_WINDOW_MODE);
  EXPECT_EQ(menu.windowed, 0);
  EXPECT_EQ(mode->tint, 0x9B9B9B00u);
}

TEST_F(VideoFields, WindowModeIsRefusedWhenTheDeviceCannotWindow) {
  // The menu starts with windowed at 0, so a toggle that ignored this flag would give 1.
  Info().can_window = 0;
  Press(BUTTON_WINDOW_MODE);
  EXPECT_EQ(menu.windowed, 0);
}

// Accept compares the menu's mode_index and windowed with the device's values and answers
// MENUCOMMAND_APPLY_VIDEO only if they differ. It also writes them to the device, so a second
// accept finds no difference. Two presses lead from mode 0 to 2, and toggling the window alone
// counts as a change as well while the mode stays 2.
TEST_F(VideoFields, AcceptHandsOverOnlyAChange) {
  EXPECT_EQ(Press(BUTTON_ACCEPT), MENUCOMMAND_NONE);
  Press(BUTTON_DISPLAY_MODE);
  Press(BUTTON_DISPLAY_MODE);
  EXPECT_EQ(Press(BUTTON_ACCEPT), MENUCOMMAND_APPLY_VIDEO);
  EXPECT_EQ(Info().current_mode, 2u);
  EXPECT_EQ(Info().windowed, 0);
  EXPECT_EQ(Press(BUTTON_ACCEPT), MENUCOMMAND_NONE);
  Press(BUTTON_WINDOW_MODE);
  EXPECT_EQ(Press(BUTTON_ACCEPT), MENUCOMMAND_APPLY_VIDEO);
  EXPECT_EQ(Info().windowed, 1);
  EXPECT_EQ(Info().current_mode, 2u);
}

// Valid indices are 0 to 2, so 3 is the first one past the list and -1 lies before it. Both differ
// from the device's mode 0, so the refusal cannot be explained by there being nothing to change.
TEST_F(VideoFields, AcceptRefusesAModeOutsideTheList) {
  menu.mode_index = 3;
  EXPECT_EQ(Press(BUTTON_ACCEPT), MENUCOMMAND_NONE);
  menu.mode_index = -1;
  EXPECT_EQ(Press(BUTTON_ACCEPT), MENUCOMMAND_NONE);
  EXPECT_EQ(Info().current_mode, 0u);
}

// The first round has no adapter at all; the second puts it back but points current_device past
// the list. Both must be noticed before the device list is read.
TEST_F(VideoFields, NothingChangesWithoutAnAdapterOrDevice) {
  for (int no_device = 0; no_device < 2; ++no_device) {
    if (no_device) {
      menu.adapter = &built.adapter;
      built.adapter.current_device = 5;  // past the device list
    } else {
      menu.adapter = nullptr;
    }
    // Differs from the device's mode 0, so accept would have something to apply if it reached a
    // device. Otherwise its MENUCOMMAND_NONE would prove nothing.
    menu.mode_index = 1;
    menu.windowed = 0;
    Press(BUTTON_DISPLAY_MODE);
    Press(BUTTON_WINDOW_MODE);
    EXPECT_EQ(menu.mode_index, 1);
    EXPECT_EQ(menu.windowed, 0);
    EXPECT_EQ(Press(BUTTON_ACCEPT), MENUCOMMAND_NONE);
  }
  EXPECT_EQ(Info().current_mode, 0u);
}

// ---- volume knobs ----

struct Nudge {
  int kind;
  int action;
  // What KnobValue reads after a single action, starting from SetKnobs(70, 75).
  int value;
};

// A bar runs from -112 to 112, so 224 units stand for 100 volume steps and a nudge of 5 units is
// worth about 2.2. That is why the readings are not 5 apart from the start: the sound knob, which
// reads 69 before the nudge, goes to 67 or 71.
TEST(MenuKnobs, LeftAndRightMoveFiveStepsFromTheSavedVolumes) {
  const Nudge nudges[] = {
      {BUTTON_SOUND_KNOB, MENUACTION_LEFT, 67},
      {BUTTON_SOUND_KNOB, MENUACTION_RIGHT, 71},
      {BUTTON_MUSIC_KNOB, MENUACTION_LEFT, 72},
      {BUTTON_MUSIC_KNOB, MENUACTION_RIGHT, 77},
  };
  // The same knobs are on the options page of the main menu and on the single options page of the
  // in-game menu, and must behave alike on both.
  for (int type : {MENUTYPE_MAIN, MENUTYPE_GAME}) {
    for (const Nudge& n : nudges) {
      SCOPED_TRACE(testing::Message() << "menu " << type << ", kind " << n.kind);
      BuiltMenu built(type);
      built.FocusOn(type == MENUTYPE_MAIN ? MENUPAGE_OPTIONS : MENUPAGE_GAMEOPTIONS, n.kind);
      // Sound comes first, music second. KnobValue reads the focused knob, so the kind given to
      // FocusOn decides which of the two is checked.
      built.menu.SetKnobs(70, 75);
      EXPECT_EQ(built.menu.HandleAction(n.action), MENUCOMMAND_NONE);
      EXPECT_EQ(built.menu.KnobValue(), n.value);
    }
  }
}

TEST(MenuKnobs, PlacingAndReadingBack) {
  BuiltMenu built;
  Menu& menu = built.menu;
  ScreenSprite* sound = built.Widget(BUTTON_SOUND_KNOB);
  ScreenSprite* music = built.Widget(BUTTON_MUSIC_KNOB);
  built.FocusOn(MENUPAGE_OPTIONS, BUTTON_SOUND_KNOB);
  menu.SetKnobs(70, 75);
  // Placing and reading back is not exact: code that stores KnobValue right after SetKnobs(70,
  // ...) would store 69.
  EXPECT_EQ(menu.KnobValue(), 69) << "70 reads back one lower";
  menu.SetKnobs(100, 0);
  // Volume 100 lands just short of the bar's end, hence the range instead of an equality, while
  // volume 0 lands exactly on -112.
  EXPECT_LT(sound->pos.x, 112.0f);
  EXPECT_GT(sound->pos.x, 111.99f);
  EXPECT_EQ(music->pos.x, -112.0f);
  // Set by hand to the exact end, which SetKnobs does not quite reach, to pin down that the two
  // ends read 100 and 0.
  sound->pos.x = 112.0f;
  EXPECT_EQ(menu.KnobValue(), 100);
  sound->pos.x = -112.0f;
  EXPECT_EQ(menu.KnobValue(), 0);
  // Volumes from a hand-edited settings file still leave the knobs on their bars.
  menu.SetKnobs(250, -40);
  EXPECT_GT(sound->pos.x, 111.99f);
  EXPECT_LE(sound->pos.x, 112.0f);
  EXPECT_EQ(music->pos.x, -112.0f);
}

// From volume 90 the end is about 22 units away and 20 nudges of 5 cover 100, so most of them push
// against the end. Nudging stops at exactly 112, unlike SetKnobs(100, ...), which ends slightly
// below it.
TEST(MenuKnobs, KnobsStopAtTheBarEndsAndOtherWidgetsStay) {
  BuiltMenu built;
  Menu& menu = built.menu;
  built.FocusOn(MENUPAGE_OPTIONS, BUTTON_SOUND_KNOB);
  menu.SetKnobs(90, 10);
  for (int i = 0; i < 20; ++i) menu.HandleAction(MENUACTION_RIGHT);
  EXPECT_EQ(menu.focused->pos.x, 112.0f);
  EXPECT_EQ(menu.KnobValue(), 100);
  menu.MoveFocus(built.Widget(BUTTON_MUSIC_KNOB));
  for (int i = 0; i < 20; ++i) menu.HandleAction(MENUACTION_LEFT);
  EXPECT_EQ(menu.focused->pos.x, -112.0f);
  EXPECT_EQ(menu.KnobValue(), 0);
  ScreenSprite* accept = built.Widget(BUTTON_ACCEPT);
  menu.MoveFocus(accept);
  const float x = accept->pos.x;
  menu.HandleAction(MENUACTION_LEFT);
  menu.HandleAction(MENUACTION_RIGHT);
  // Gives the drag a position to copy, in case a widget that is no knob were moved like one.
  built.cursor.pos.x = 50.0f;
  menu.HandleAction(MENUACTION_DRAG);
  EXPECT_EQ(accept->pos.x, x);
}

// The knob takes the cursor's x, held between -112 and 112: 30 stays 30, 400 becomes 112 and -300
// becomes -112.
TEST(MenuKnobs, DragPutsTheKnobUnderTheCursorOnItsBar) {
  BuiltMenu built;
  Menu& menu = built.menu;
  built.FocusOn(MENUPAGE_OPTIONS, BUTTON_MUSIC_KNOB);
  const float cursor_x[] = {30.0f, 400.0f, -300.0f};
  const float knob_x[] = {30.0f, 112.0f, -112.0f};
  for (int i = 0; i < 3; ++i) {
    built.cursor.pos.x = cursor_x[i];
    menu.HandleAction(MENUACTION_DRAG);
    EXPECT_EQ(menu.focused->pos.x, knob_x[i]);
  }
  menu.focused = nullptr;
  // With nothing focused, MoveKnob reports that it moved nothing and KnobValue falls back to 0;
  // neither may read through the null focus.
  EXPECT_FALSE(menu.MoveKnob(MENUACTION_LEFT, -5.0f));
  EXPECT_EQ(menu.KnobValue(), 0);
}

// SetKnobs must cope with finding neither knob, and must not create them.
TEST(MenuKnobs, AMenuWithoutKnobsIsLeftAlone) {
  Menu menu;
  menu.SetKnobs(50, 50);
  EXPECT_TRUE(menu.widgets.empty());
}

}  // namespace
