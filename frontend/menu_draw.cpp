// menu_draw.cpp -- a menu's frame: the main menu owns the whole frame, the
// in-game menu draws over the world inside the scene the world opened.
#include <cstdio>
#include <cstring>

#include "app/light_module.h"
#include "app/texture_font.h"
#include "frontend/menu.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// Draws one frame of either menu from the menu's current state, after taking the screen size from
// the viewport. The main menu clears the target, opens a scene and paints from back to front:
// backdrop, pictures, panel, page content, widgets, cursor and fader. The in-game menu paints its
// panel, help content, widgets and cursor. Page content comes before the widgets because it also
// sets which arrows are hidden. Widget heights count up from the centre and text heights down from
// the top, so texts placed by a widget use h / 2 - y.
const D3DCOLOR kYellow = 0xFFFFFF00;
const D3DCOLOR kPaleCyan = 0xFFCDFFFF;
const D3DCOLOR kControlText = 0xFFF0FAB4;

// Row colours of the high-score table, by position.
const D3DCOLOR kScoreRowColours[10] = {
    0xFFFFFF00, 0xFFCDCDFF, 0xFFFF7D00, 0xFF00FF00, 0xFFFF4632,
    0xFFFF96FF, 0xFF50FFB4, 0xFF00FFFF, 0xFFFF75AA, 0xFFFAD9F8,
};

const char kKeyboardModeText[] =
    "Vek is steered with the arrow keys.\n"
    "To lay bombs, press spacebar. You can lay bombs while running.";
const char kMouseModeText[] =
    "In this mode Vek can throw grenades and lay super bombs, weapons of\n"
    "great destructive power that cannot be used while running.\n"
    "\n"
    "Vek is controlled with the mouse.";

// Sprites that a menu type doesn't have are null and are skipped here, so callers can list them
// without tests.
void Draw(IDirect3DDevice8* device, Entity* sprite) {
  if (sprite) sprite->Render(device, sprite->QuadVertices());
}

void Print(Menu& menu, float x, float y, D3DCOLOR colour, const char* text, uint32_t flags) {
  // DeleteDeviceObjects clears the font, so texts are left out until the shell lends one again.
  if (menu.font) menu.font->PrintText(x, y, colour, text, flags);
}

void SetHidden(ScreenSprite* widget, bool hidden) {
  if (widget) widget->hidden = hidden ? 1 : 0;
}

uint32_t ModeBits(D3DFORMAT format) {
  // The 24-bit format is also reported as 32, and a format outside these three counts as 16.
  return format == D3DFMT_R8G8B8 || format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 ? 32
                                                                                           : 16;
}

// The texts under a display-mode (19) or window-mode (22) widget; nothing
// without an adapter, and no mode text for an index outside the list.
void DrawVideoTexts(Menu& menu, const ScreenSprite& widget, bool in_game) {
  const DeviceInfo* info = menu.CurrentDevice();
  // Past this test menu.adapter is not null either, since CurrentDevice answers null without one;
  // the description below relies on that.
  if (!info) return;
  const float w = menu.screen_width, h = menu.screen_height, y = widget.pos.y;
  char text[64];
  if (widget.kind == BUTTON_DISPLAY_MODE) {
    char name[MAX_DEVICE_IDENTIFIER_STRING];
    // The precision stops the read one short of the buffer size, so a description without a
    // terminator can't run past it.
    snprintf(name, sizeof name, "%.*s", int(sizeof name) - 1, menu.adapter->identifier.Description);
    if (in_game) {
      // The in-game text is centred by hand at 8 pixels a character: a 20-character name on a
      // 640-wide screen starts at (640 - 160) / 2 = 240. The main menu passes the middle and lets
      // the font centre it.
      Print(menu, (w - 8.0f * float(strlen(name))) / 2, h / 2 - y - 40, kPaleCyan, name, 0);
    } else {
      Print(menu, w / 2, h / 2 - y - 40, kPaleCyan, name, PRINT_CENTERED);
    }
    const uint32_t slots = sizeof info->modes / sizeof info->modes[0];
    const uint32_t index = uint32_t(menu.mode_index);
    // The index must fit both the reported count and the array itself, as the count could be
    // larger than the array.
    if (menu.mode_index < 0 || index >= info->mode_count || index >= slots) return;
    const ModeInfo& mode = info->modes[index];
    snprintf(text, sizeof text, "%ld x %ld x %ld", long(mode.width), long(mode.height),
             long(ModeBits(mode.format)));
    if (in_game) {
      // The mode text is dimmed in window mode, where activating the widget doesn't step the mode.
      const D3DCOLOR colour = menu.windowed ? 0xC89B9B00 : kYellow;
      Print(menu, (w - 8.0f * float(strlen(text))) / 2 + 10, h / 2 - y - 6, colour, text, 0);
    } else {
      const D3DCOLOR colour = menu.windowed ? 0xFF9B9B9B : kYellow;
      Print(menu, w / 2, h / 2 - y - 6, colour, text, PRINT_CENTERED);
    }
  } else if (widget.kind == BUTTON_WINDOW_MODE) {
    // LoadVideoFields and ToggleWindowMode store 0 or 1, so comparing with 1 is enough.
    const char* mode = menu.windowed == 1 ? "Use Desktop Window" : "Fullscreen Mode";
    if (in_game) {
      // Here a character counts as 12 pixels, with a shift of 23: "Fullscreen Mode" has 15, so at
      // width 640 it starts at (640 - 180) / 2 + 23 = 253.
      Print(menu, (w - 12.0f * float(strlen(mode))) / 2 + 23, h / 2 - y - 10, kYellow, mode, 0);
    } else {
      Print(menu, w / 2, h / 2 - y - 10, kYellow, mode, PRINT_CENTERED);
    }
  }
}

void DrawWidgets(Menu& menu, bool in_game) {
  for (ScreenSprite* w : menu.widgets) {
    // The hidden flags of the help and grid arrows are set earlier in the same frame. The grid
    // cell isn't in this list; RenderLevelGrid is called for the grid.
    if (!w || w->menu_page != menu.current_page || w->hidden) continue;
    Draw(menu.device, w);
    if (w->kind == BUTTON_DISPLAY_MODE || w->kind == BUTTON_WINDOW_MODE)
      DrawVideoTexts(menu, *w, in_game);
  }
}

// The help arrows and the "n/11" counter at the panel's top-left corner.
void DrawHelpFrame(Menu& menu) {
  // Hiding an arrow at either end also takes it out of the focus walk and the mouse hit test,
  // which pass over hidden widgets.
  SetHidden(menu.FindWidget(BUTTON_HELP_PREV), menu.help_page == 0);
  SetHidden(menu.FindWidget(BUTTON_HELP_NEXT), menu.help_page == menu.last_help_page);
  char counter[32];
  snprintf(counter, sizeof counter, "%d%s%d", menu.help_page + 1, "/", menu.last_help_page + 1);
  // Whole halves, as the panel's corner is placed on whole pixels.
  const int half_w = int(menu.screen_width) / 2, half_h = int(menu.screen_height) / 2;
  // The panel is 620 x 460, so 310 and 230 reach its corner and 5 is the inset. At 800 x 600 the
  // counter starts at (95, 75).
  Print(menu, float(half_w - 310 + 5), float(half_h - 230 + 5), kPaleCyan, counter, 0);
}

void DrawHiScores(Menu& menu) {
  const float w = menu.screen_width, h = menu.screen_height;
  Print(menu, w / 2, h / 2 - 135, kYellow, "HIGH SCORES", PRINT_CENTERED);
  const std::vector<HiScoreRecord>& records = menu.scores.records;
  char text[32];
  // Ten is the size of the colour table, and a shorter record list ends the loop sooner. Rows keep
  // the order of the records and lie 20 pixels apart: at height 600 the first is at 200 and the
  // tenth at 380.
  for (size_t i = 0; i < 10 && i < records.size(); ++i) {
    const float y = h / 2 - 100 + 20.0f * float(i);
    const D3DCOLOR colour = kScoreRowColours[i];
    snprintf(text, sizeof text, "%d", int(i) + 1);
    Print(menu, w / 2 - 180, y, colour, text, PRINT_FILTERED);
    // A name is NUL-terminated on disk; the bound keeps a damaged one inside its field.
    snprintf(text, sizeof text, "%.*s", int(sizeof records[i].name) - 1, records[i].name);
    Print(menu, w / 2 - 130, y, colour, text, PRINT_FILTERED);
    snprintf(text, sizeof text, "%d", int(records[i].score));
    Print(menu, w / 2 + 160, y, colour, text, 0);
  }
}

void DrawMainPageContent(Menu& menu) {
  const float w = menu.screen_width, h = menu.screen_height;
  switch (menu.current_page) {
    case MENUPAGE_MAIN: Print(menu, w - 50, h - 30, kYellow, "v 1.01", 0); break;
    case MENUPAGE_HELP:
      menu.RenderHelpPage();
      DrawHelpFrame(menu);
      break;
    case MENUPAGE_LEVELSELECT:
      // Must run before DrawWidgets, or the arrows would show the previous grid page's state for a
      // frame.
      menu.UpdateGridArrows();
      menu.RenderLevelGrid();
      break;
    case MENUPAGE_HISCORES: DrawHiScores(menu); break;
    case MENUPAGE_CONTROLMODE:
      // Both texts depend on the keyboard-mode widget being there. Their left edge lies 2 pixels
      // inside the panel's.
      if (menu.FindWidget(BUTTON_KEYBOARD_MODE)) {
        Print(menu, w / 2 - 308, h / 2 - 76, kControlText, kKeyboardModeText, PRINT_FILTERED);
        Print(menu, w / 2 - 308, h / 2 + 60, kControlText, kMouseModeText, PRINT_FILTERED);
      }
      break;
    default: break;
  }
}

void ReadScreenSize(Menu& menu) {
  D3DVIEWPORT8 viewport{};
  // If the viewport can't be read, the last known size stays in use.
  if (SUCCEEDED(menu.device->GetViewport(&viewport))) {
    menu.screen_width = float(viewport.Width);
    menu.screen_height = float(viewport.Height);
  }
}

HRESULT DrawMainMenu(Menu& menu) {
  IDirect3DDevice8* device = menu.device;
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
  if (SUCCEEDED(device->BeginScene())) {
    // With the depth test and depth writes off, overlap is decided by drawing order alone, so the
    // order of the calls below matters.
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    // Multiplies the texture by the diffuse colour.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    if (menu.light_module) menu.light_module->ApplyLighting();

    Draw(device, menu.backdrop);
    if (menu.backdrop_light) {
      // The light layer is advanced by drawing it, one Animate call a frame.
      menu.backdrop_light->Animate();
      Draw(device, menu.backdrop_light);
    }
    Draw(device, menu.hero_picture_low);
    Draw(device, menu.hero_picture_high);
    Draw(device, menu.logo_left);
    Draw(device, menu.logo_right);
    if (menu.panel && !menu.panel->hidden) Draw(device, menu.panel);

    DrawMainPageContent(menu);
    DrawWidgets(menu, false);
    // Last inside this block, so the cursor lies over the widgets; only a running fade covers it.
    Draw(device, menu.cursor);
  }
  // Also after a failed BeginScene, so that a fade still comes to its end.
  if (menu.fader && !menu.fader->fade_done) {
    menu.fader->Animate();
    Draw(device, menu.fader);
  }
  device->EndScene();
  return 0;
}

HRESULT DrawGameMenu(Menu& menu) {
  // Comes first because the panel lies behind the help content and the buttons.
  Draw(menu.device, menu.panel);  // on every page, hidden or not
  if (menu.current_page == MENUPAGE_HELP) {
    DrawHelpFrame(menu);
    menu.RenderHelpPage();
  }
  DrawWidgets(menu, true);
  Draw(menu.device, menu.cursor);
  return 0;
}

}  // namespace

HRESULT Menu::DrawMenu() {
  // Tested first because ReadScreenSize uses the device without a check of its own. For a type
  // other than the two below, the size is still refreshed but nothing is drawn.
  if (!device) return E_FAIL;
  ReadScreenSize(*this);
  if (menu_type == MENUTYPE_MAIN) return DrawMainMenu(*this);
  if (menu_type == MENUTYPE_GAME) return DrawGameMenu(*this);
  return 0;
}
