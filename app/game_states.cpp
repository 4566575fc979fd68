// game_states.cpp -- the state machine of the shell and its own screens: the
// intro logo, the loading screen and the end screen.
#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "app/game_clock.h"

// Runs the shell as a state machine: UpdateFrame and DrawFrame choose their work by game_state,
// and SetGameState moves between states, first undoing the old one and then preparing the new. The
// updates here pass input through HandleMouseInput, which can itself change the state. The intro
// and the loading delay are timed by the game clock, which SetFrameMoving stops for the game menu
// and SetGameState starts again on leaving it. A return to the main menu may wait in
// return_to_menu until the screen fade is done. Asking for the current state changes nothing and
// returns false.
bool GameApp::SetGameState(int new_state) {
  if (new_state == game_state) return false;
  const int old_state = game_state;

  switch (old_state) {
    case GAMESTATE_PLAYING:
    case GAMESTATE_ENDSCREEN:
    case GAMESTATE_GAMEMENU:
      if (!frame_moving) SetFrameMoving(1);
      if (new_state == GAMESTATE_MAINMENU) {
        ClearLevel();
        TearDownMenu(gp_opt_menu);
      }
      break;
    case GAMESTATE_LOADING:
      // Only a level that failed to load goes back from here: a game end.
      if (new_state == GAMESTATE_MAINMENU) {
        ClearLevel();
        TearDownMenu(gp_opt_menu);
      }
      break;
    case GAMESTATE_MAINMENU: TearDownMenu(main_menu); break;
    case GAMESTATE_INTRO:
      // Leaving the intro replaces every other leave and enter action.
      LeaveIntro(new_state);
      return true;
    default: break;
  }

  switch (new_state) {
    case GAMESTATE_PLAYING:
      // Only a freshly loaded level waits for StartLevel again; coming back from the game menu
      // leaves level_started as it was.
      if (old_state == GAMESTATE_LOADING) level_started = 0;
      if (hud_face) hud_face->SetState(FACE_IDLE);
      break;
    case GAMESTATE_LOADING:
      // A new game begins.
      if (old_state == GAMESTATE_MAINMENU) SetUpMenu(gp_opt_menu, MENUTYPE_GAME);
      loading_stamp = static_cast<float>(GameClock(GAMECLOCK_APPTIME));
      level_load_failed = 0;
      break;
    case GAMESTATE_MAINMENU:
      game_won = 0;
      prize_level = 0;
      current_level = 0;
      SetUpMenu(main_menu, MENUTYPE_MAIN);
      memset(last_land_set, 0, sizeof last_land_set);
      main_menu.levels_done = levels_done;
      main_menu.SetKnobs(sound_volume, music_volume);
      sound_manager.SetMusicVolume(music_volume);
      sound_manager.PlayMusic("data/default/music/0.IT");
      if (old_state == GAMESTATE_PLAYING || old_state == GAMESTATE_GAMEMENU ||
          old_state == GAMESTATE_ENDSCREEN || old_state == GAMESTATE_LOADING) {
        HiScoreTable& table = main_menu.scores;
        // The size test guards the access to records[9]. The tenth score has to be beaten, not
        // equalled: with 500 there, 500 gets no entry and 501 does.
        if (table.records.size() >= 10 && game_score > table.records[9].score) {
          table.AddScore(game_score);
          table.BeginNameEntry();
          main_menu.SetPage(MENUPAGE_HISCORES);
        }
        game_score = 0;
      }
      break;
    case GAMESTATE_GAMEMENU:
      gp_opt_menu.LoadVideoFields();
      SetFrameMoving(0);
      if (gp_opt_menu.cursor) gp_opt_menu.cursor->SetState(CURSOR_POINT);
      gp_opt_menu.SetKnobs(sound_volume, music_volume);
      sound_manager.SetMusicVolume(music_volume);
      gp_opt_menu.SetPage(MENUPAGE_GAMEOPTIONS);
      direction_keys.clear();
      if (game_cursor) game_cursor->SetState(CURSOR_POINT);
      if (fade_overlay) {
        fade_overlay->fade_done = 0;
        fade_overlay->fade_in = 0;
        fade_overlay->fade_active = 0;
      }
      break;
    case GAMESTATE_ENDSCREEN:
      // The overlay turns transparent until the closing fade.
      if (fade_overlay) {
        fade_overlay->fade_alpha = 0.0f;
        fade_overlay->fade_in = 0;
        fade_overlay->fade_done = 0;
      }
      break;
    default: break;
  }
  // Set last, so whatever the leave and enter actions above call still finds the old state in
  // game_state.
  game_state = new_state;
  // With seen cleared, a button held across the switch clicks nothing in the new menu: at its
  // release left_was_down is still set, and HandleMenuMouse turns it down.
  menu_press = MenuPress();
  return true;
}

// Does the whole change by itself, including game_state, because SetGameState returns straight
// after it. The state is set before InitDeviceObjects, which goes by it.
void GameApp::LeaveIntro(int new_state) {
  ReleaseLoadingLogo();
  game_state = new_state;
  if (SUCCEEDED(InitDeviceObjects()) && SUCCEEDED(SetupDeviceObjects())) active = 1;
  // InitDeviceObjects made the main menu's device objects for the new state.
  main_menu.fade_colour = 0xFFFFFFFFu;  // the first main menu fades in from white
  // SetUpMenu would not do here: it would make the device objects a second time and could replace
  // the white fade colour with the overlay's tint.
  BuildMenuItems(main_menu, MENUTYPE_MAIN);
  main_menu.levels_done = levels_done;
  main_menu.SetKnobs(sound_volume, music_volume);
  sound_manager.SetMusicVolume(music_volume);
  sound_manager.PlayMusic("data/default/music/0.IT");
}

// Ties frame_moving to the clock. The early return matters because a repeated Start would move the
// clock's last_elapsed and shorten the next Elapsed reading.
void GameApp::SetFrameMoving(uint8_t flag) {
  if (frame_moving == flag) return;
  frame_moving = flag;
  GameClock(flag ? GAMECLOCK_START : GAMECLOCK_STOP);
}

HRESULT GameApp::UpdateFrame() {
  switch (game_state) {
    case GAMESTATE_PLAYING: UpdateWorld(); break;
    case GAMESTATE_LOADING: UpdateLoading(); break;
    case GAMESTATE_MAINMENU: UpdateMenu(); break;
    case GAMESTATE_GAMEMENU: UpdateGameMenu(); break;
    case GAMESTATE_INTRO: UpdateIntro(); break;
    case GAMESTATE_ENDSCREEN: UpdateEndScreen(); break;
    default: break;
  }
  return 0;
}

HRESULT GameApp::DrawFrame() {
  if (!device) return E_FAIL;
  switch (game_state) {
    case GAMESTATE_PLAYING: return DrawWorld();
    case GAMESTATE_GAMEMENU: return DrawWorld();
    case GAMESTATE_LOADING: return DrawLoading();
    case GAMESTATE_MAINMENU: return DrawMenuState();
    case GAMESTATE_INTRO: return DrawIntro();
    case GAMESTATE_ENDSCREEN: return DrawEndScreen();
    default: return DrawMenuState();
  }
}

// Fades the logo by rewriting the alpha of the quad's vertices each frame. A phase lasts 2 seconds
// and is followed by a second's rest; the end of a fade-out, or a mouse button, ends the intro.
HRESULT GameApp::UpdateIntro() {
  const float fade = 2.0f;
  intro.colour &= 0x00FFFFFFu;
  float now = static_cast<float>(GameClock(GAMECLOCK_APPTIME));
  if (!intro.started) {
    intro.started = true;
    intro.phase_start = now;
  }
  // A pressed button sets intro_done in here, so the test further down can leave the intro in this
  // same frame.
  HandleMouseInput();
  float t = now - intro.phase_start;
  if (t < fade) {
    float a = t / fade;
    float alpha;
    if (intro.fading_in) {
      alpha = a < 1.0f ? a : 1.0f;
    } else {
      alpha = 1.0f - a;
      if (!(alpha > 0.0f)) alpha = 0.0f;
    }
    // The alpha byte was cleared at the top, so it can simply be or-ed in. Half a second into a
    // phase a is 0.25: fading in gives 63, fading out 191.
    intro.colour |= static_cast<D3DCOLOR>(static_cast<uint32_t>(alpha * 255.0f)) << 24;
  } else {
    if (intro.fading_in) {
      intro.colour |= 0xFF000000u;
    } else {
      intro_done = 1;
    }
    Sleep(1000);
    intro.fading_in = !intro.fading_in;
    // The clock is read again because it ran on during the Sleep. Starting from the earlier
    // reading, the next phase would begin at t = 1 and jump to half its fade.
    intro.phase_start = static_cast<float>(GameClock(GAMECLOCK_APPTIME));
  }
  if (intro_done) {
    SetGameState(GAMESTATE_MAINMENU);
    return 0;
  }
  if (intro_quad.buffer) {
    BYTE* data = nullptr;
    // The 96 bytes must cover the four vertices written below, 24 bytes each, so the figure has to
    // follow any change to SpriteVertex.
    if (SUCCEEDED(intro_quad.buffer->Lock(0, 96, &data, D3DLOCK_NOSYSLOCK))) {
      SpriteVertex* v = reinterpret_cast<SpriteVertex*>(data);
      for (int i = 0; i < 4; ++i) v[i].diffuse = intro.colour;
      intro_quad.buffer->Unlock();
    }
  }
  return 0;
}

// Needs a device, which DrawFrame has checked. HandleMouseInput limits the cursor by these sizes,
// so they matter beyond drawing.
void GameApp::ReadScreenSize() {
  D3DVIEWPORT8 vp;
  device->GetViewport(&vp);
  screen_width = static_cast<float>(vp.Width);
  screen_height = static_cast<float>(vp.Height);
}

HRESULT GameApp::DrawIntro() {
  ReadScreenSize();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
  if (FAILED(device->BeginScene())) return 0;
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  device->SetRenderState(D3DRS_LIGHTING, FALSE);
  if (loading_logo && loading_logo->texture) device->SetTexture(0, loading_logo->texture);
  if (intro_quad.buffer) {
    device->SetStreamSource(0, intro_quad.buffer, sizeof(SpriteVertex));
    device->SetVertexShader(kSpriteFvf);
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
  }
  device->EndScene();
  return 0;
}

HRESULT GameApp::UpdateLoading() {
  if (level_load_failed) {
    // The loading screen stays; Esc (OnGameKey) or a click leaves it.
    HandleMouseInput();
    return 0;
  }
  // Loading waits until more than half a second after loading_stamp, which leaves time for the
  // loading screen to be drawn. With a stamp of 12.0 the first try comes after 12.5. A failure
  // sets level_load_failed, so the load is not tried again every frame.
  if (GameClock(GAMECLOCK_APPTIME) - loading_stamp > 0.5 && !LoadCurrentLevel()) {
    level_load_failed = 1;
    char line[320];
    if (prize_level) {
      snprintf(line, sizeof line, "LEVEL FAILED TO LOAD: %s", kPrizeLevelPath);
    } else if (current_level >= 0 && size_t(current_level) < level_list.size()) {
      snprintf(line, sizeof line, "LEVEL FAILED TO LOAD: %s",
               level_list[size_t(current_level)].file.c_str());
    } else {
      snprintf(line, sizeof line, "LEVEL FAILED TO LOAD: no level %d", int(current_level));
    }
    LogLine(line);
  }
  return 0;
}

HRESULT GameApp::DrawLoading() {
  ReadScreenSize();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
  if (FAILED(device->BeginScene())) return 0;
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  light_module.ApplyLighting();
  // Centres ten characters counted as 12 wide: on a 640 wide screen the text starts at (640 - 120)
  // / 2 = 260. A changed text needs a changed count.
  g_pGameFont->PrintText((screen_width - 10 * 12) * 0.5f, screen_height * 0.5f, 0x96FFFF28u,
                         "LOADING...", 0);
  device->EndScene();
  return 0;
}

HRESULT GameApp::UpdateMenu() {
  HandleMouseInput();
  return 0;
}

// True means the return is under way and the caller should skip its own input, also in the frame
// that makes the switch.
bool GameApp::ReturnToMenuAfterFade() {
  if (!return_to_menu) return false;
  if (ScreenFadeDone()) {
    return_to_menu = 0;
    SetGameState(GAMESTATE_MAINMENU);
  }
  return true;
}

HRESULT GameApp::UpdateGameMenu() {
  // The mouse rests while the white fade-out runs.
  if (ReturnToMenuAfterFade()) return 0;
  HandleMouseInput();
  return 0;
}

// Only marks the return and starts the closing fade; UpdateEndScreen makes the switch.
// HandleMouseInput calls this only while return_to_menu is 0, so further clicks do not restart the
// fade.
void GameApp::LeaveEndScreen() {
  return_to_menu = 1;
  if (game_over) {
    StartFade(1, 0xFF962828u, 1.0f);
  } else if (game_won) {
    StartFade(1, 0xFF0000FFu, 1.0f);
  }
}

HRESULT GameApp::UpdateEndScreen() {
  HandleMouseInput();
  if (return_to_menu && ScreenFadeDone()) {
    return_to_menu = 0;
    SetGameState(GAMESTATE_MAINMENU);
  }
  return 0;
}

HRESULT GameApp::DrawMenuState() { return main_menu.DrawMenu(); }

HRESULT GameApp::DrawEndScreen() {
  ReadScreenSize();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER,
                game_won ? 0xFF0000FFu : 0xFF962828u, 1.0f, 0);
  // A failed scene skips the frame here as in every other state.
  if (FAILED(device->BeginScene())) return 0;
  if (end_picture && end_picture->texture) {
    end_picture->Render(device, end_picture->quad_buffer->buffer);
    // The prompt appears once the opening fade is over and goes as soon as the return has begun.
    if (ScreenFadeDone() && !return_to_menu) {
      g_pGameFont->PrintText((screen_width - 13 * 12) * 0.5f, screen_height * 0.5f + 145,
                             0xFFFFFF28u, "PRESS ANY KEY", 0);
    }
  }
  // Drawn until it is a finished fade toward transparency.
  if (fade_overlay && (fade_overlay->fade_in || !fade_overlay->fade_done)) {
    fade_overlay->Animate();
    fade_overlay->Render(device, fade_overlay->quad_buffer->buffer);
  }
  device->EndScene();
  return 0;
}
