// device_objects.cpp -- what the game builds on the device, and tears down,
// around each creation, reset and release of it.
#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "platform/d3dx8/d3dx8.h"
#include "world/draw/game_textures.h"
#include "world/draw/screen_textures.h"

// Builds what the game needs on a device and takes it down again, at the points AppFrame
// prescribes. InitDeviceObjects runs once per created device and SetupDeviceObjects after it and
// after each reset; ReleaseVolatileObjects comes before a reset or release, and
// DeleteDeviceObjects before a release. game_state decides the amount of work: the intro gets only
// its logo, while other states get fonts, textures, quads and the layers of the level. Textures
// are loaded in the alpha_texture_format that CreateDevice3D found.
bool GameApp::LoadTextureById(int32_t id, const char* path) {
  texture_registry.AppendAndLoad(id, path, alpha_texture_format, device);
  return true;
}

bool GameApp::LoadGameTextures() {
  for (int i = 0; i < kGameTextureCount; ++i) {
    LoadTextureById(kGameTextures[i].id, kGameTextures[i].path);
  }
  return true;
}

// The logo has its own TextureEntry outside texture_registry, so ReleaseTextures does not reach it
// and ReleaseLoadingLogo has to free it.
HRESULT GameApp::CreateLoadingLogo() {
  BuildSpriteQuads(device, &intro_quad, false, 256, 256, 0, 1, 1, 1, 1, 0, 0, false);
  loading_logo = new TextureEntry;
  snprintf(loading_logo->path, sizeof loading_logo->path, "%s",
           "data/default/textures/back/load_logo.jpg");
  // Path and format are filled in first, because LoadTextureFile is handed nothing but the device.
  loading_logo->format = alpha_texture_format;
  loading_logo->LoadTextureFile(device);
  return 0;
}

// Can be called in any state and more than once: each part is tested and its pointer cleared after
// release. The texture must go before the entry that holds it.
void GameApp::ReleaseLoadingLogo() {
  if (loading_logo) {
    loading_logo->ReleaseTexture();
    delete loading_logo;
    loading_logo = nullptr;
  }
  if (intro_quad.buffer) {
    intro_quad.buffer->Release();
    intro_quad.buffer = nullptr;
  }
}

// Draws and presents a complete frame of its own, since StepFrame cannot run while
// InitDeviceObjects is still working.
void GameApp::ShowProgress(TextureFont* font, const char* text, bool lighting_off) {
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
  if (SUCCEEDED(device->BeginScene())) {
    // The state stays on the device, which is why only the first progress call asks for it.
    if (lighting_off) device->SetRenderState(D3DRS_LIGHTING, FALSE);
    float length = static_cast<float>(strlen(text));
    // Centres the text by counting 10 pixels per character: "LOADING TEXTURES..." has 19, so on a
    // 640-pixel screen it starts at (640 - 190) * 0.5 = 225.
    font->PrintText((screen_width - length * 10) * 0.5f, screen_height * 0.5f, 0xFFFF9600u, text,
                    0);
    device->EndScene();
  }
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

HRESULT GameApp::InitDeviceObjects() {
  // The intro needs nothing else, so the game font and light_module are not given the device in
  // this state.
  if (game_state == GAMESTATE_INTRO) return CreateLoadingLogo();

  char line[64];
  snprintf(line, sizeof line, "AvailableTextureMem  %u", device->GetAvailableTextureMem());
  LogLine(line);
  light_module.SetDevice(device);
  // Has to precede the progress texts and BuildGameSpriteQuads, which work with screen_width and
  // screen_height.
  ReadScreenSize();
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  LogLine("INIT DEVICE OBJECTS=========================");

  // A font just for the progress texts. g_pGameFont gets its draw resources only in
  // SetupDeviceObjects, which runs after this method.
  temporary_font = new TextureFont("ARIAL", 10, FONT_BOLD);
  temporary_font->CreateGlyphTexture(device);
  temporary_font->CreateDrawResources();
  g_pGameFont->CreateGlyphTexture(device);
  LogLine("g_pGameFont INIT - OKAY");

  ShowProgress(temporary_font, "CREATING VERTEX BUFFERS...", true);
  BuildGameSpriteQuads(device, sprite_quads, screen_width, screen_height);
  if (game_state == GAMESTATE_GAMEMENU) {
    LoadLandSetTextures(level_map.land_set);
    gp_opt_menu.menu_type = MENUTYPE_GAME;
    gp_opt_menu.InitDeviceObjects(device);
    LogLine("GP_OPT menu device objects created");
    gp_opt_menu.font = g_pGameFont;
  }
  if (game_state == GAMESTATE_MAINMENU) {
    main_menu.menu_type = MENUTYPE_MAIN;
    main_menu.InitDeviceObjects(device);
    LogLine("Main menu device objects created");
    main_menu.font = g_pGameFont;
  }
  LogLine("vertex buffers  INIT - OKAY");

  ShowProgress(temporary_font, "LOADING TEXTURES...", false);
  // Comes before the cursor, entities and layers below, which depend on the loaded textures.
  LoadGameTextures();
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_ADDRESSW, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // Source alpha blending: a pixel with alpha 0.25 gives a quarter of its own colour and three
  // quarters of what is already there.
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  LogLine("textures  INIT - OKAY");
  // There may be no cursor yet when the first device is created; an existing one survived
  // DeleteDeviceObjects and needs its textures back.
  if (game_cursor) game_cursor->RestoreTextures();
  LogLine("game_cursor  INIT - OKAY");
  light_module.SetDevice(device);
  LogLine("light_module  INIT - OKAY");
  BuildFloorMesh();
  // The level's entities keep their state and look their textures up again.
  for (Entity* e : entity_list) e->RestoreTextures();
  CreateBackLayer(TEX_BACK_LAYER);
  CreateLightLayer(TEX_LIGHT_LAYER);
  CreateOverlay();
  LogLine("Created backs and lightmaps....");
  CreateHudPanel();
  LogLine("Created gp menu....");
  RestoreScreenWidgetTextures();
  LayoutHud();

  // The settings follow the running device; they are written at exit.
  settings.width = static_cast<int32_t>(present_params.BackBufferWidth);
  settings.height = static_cast<int32_t>(present_params.BackBufferHeight);
  D3DFORMAT f = present_params.BackBufferFormat;
  // Every format other than these three is stored as 16. A fullscreen 1024x768 device in R5G6B5 is
  // saved as 1024, 768, 16 and windowed 0.
  settings.depth = (f == D3DFMT_X8R8G8B8 || f == D3DFMT_A8R8G8B8 || f == D3DFMT_R8G8B8) ? 32 : 16;
  if (windowed) {
    settings.windowed = 1;
    // Replaces the back buffer size stored above, so a windowed session is saved as 640x480
    // whatever its client area.
    settings.width = 640;
    settings.height = 480;
  } else {
    settings.windowed = 0;
  }

  temporary_font->ReleaseDrawResources();
  temporary_font->ReleaseGlyphTexture();
  temporary_font->ReleaseAll();
  delete temporary_font;
  // Null again, so SetupDeviceObjects, which follows directly, does not touch the deleted font.
  temporary_font = nullptr;
  light_module.SetDevice(device);
  return 0;
}

// Sets everything a reset loses, so it must not rely on states left by InitDeviceObjects. Unlike
// the release methods it does not test g_pGameFont, which must exist even during the intro.
HRESULT GameApp::SetupDeviceObjects() {
  // In the intro no glyph texture has been made, and the font is left alone.
  if (g_pGameFont->glyph_texture) g_pGameFont->CreateDrawResources();
  if (temporary_font && temporary_font->glyph_texture) temporary_font->CreateDrawResources();

  D3DVIEWPORT8 vp;
  device->GetViewport(&vp);
  D3DXMATRIX projection, identity;
  // One unit is one pixel with the origin in the middle and y pointing up: an 800x600 viewport
  // spans -400 to 400 and -300 to 300. Depth -200 maps to 0 and 125 to 1, so z = 0 lands at 200 /
  // 325, about 0.62.
  D3DXMatrixOrthoLH(&projection, static_cast<float>(vp.Width), static_cast<float>(vp.Height),
                    -200.0f, 125.0f);
  D3DXMatrixIdentity(&identity);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetTransform(D3DTS_WORLD, &identity);
  device->SetTransform(D3DTS_VIEW, &identity);

  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  // The filters are set here, where they survive a device reset.
  if (game_state != GAMESTATE_INTRO) {
    // The intro keeps Direct3D's default point filtering.
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  }
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // Skipped while light_module has no device, as in a start through the intro.
  if (light_module.device) light_module.ApplyLighting();
  // Handled before this call returns, so the window procedure can deal with the cursor on the
  // fresh device at once.
  SendMessageA(window, WM_SETCURSOR, 0, 0);
  return 0;
}

// The font's draw resources are the only objects given up for a reset. Anything new that is
// created in the default pool must be released here and rebuilt in SetupDeviceObjects.
HRESULT GameApp::ReleaseVolatileObjects() {
  if (g_pGameFont) g_pGameFont->ReleaseDrawResources();
  return 0;
}

// Must let go of every reference to the device, or RecreateDevice3D ends with a fatal reference
// count error. It also runs after a failed InitDeviceObjects, hence the null tests.
HRESULT GameApp::DeleteDeviceObjects() {
  LogLine("DeleteDeviceObjects=========");
  if (g_pGameFont) g_pGameFont->ReleaseGlyphTexture();
  LogLine("g_pGameFont device objects deleted");
  texture_registry.ReleaseTextures();
  LogLine("textures RELEASED");
  ReleaseSpriteQuads(sprite_quads);
  ReleaseFloorMesh();
  LogLine("vertex buffers RELEASED");
  if (game_cursor) game_cursor->DropTextures();
  LogLine("game_cursor DESTROYED");  // the cursor itself lives on
  // The entities stay in the list with their state; only their textures go, until RestoreTextures
  // in InitDeviceObjects.
  for (Entity* e : entity_list) e->DropTextures();
  DeleteScreenWidgets();
  LogLine("game DeviceObjects DESTROYED");
  gp_opt_menu.DeleteDeviceObjects();
  LogLine("gp_opt_menu DeviceObjects DESTROYED");
  // Mirrors InitDeviceObjects, which builds main_menu in this state only, so game_state must not
  // change between the two calls.
  if (game_state == GAMESTATE_MAINMENU) {
    main_menu.DeleteDeviceObjects();
    LogLine("Main menu DeviceObjects DESTROYED");
  }
  // The intro's logo, when the game closes before the intro ends.
  ReleaseLoadingLogo();
  return 0;
}
