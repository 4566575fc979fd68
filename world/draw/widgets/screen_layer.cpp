// screen_layer.cpp -- the backdrop, light and fade layers.
#include "world/draw/widgets/screen_layer.h"

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"

// Draws one quad over the whole viewport and animates it as a fade or as a scrolling texture.
// Render swaps in its own view and projection and puts the saved ones back after the draw. Animate
// sends the fade kind to AnimateFade and other kinds to Scroll, and both write into quad_buffer,
// so the change shows when Render is given that same buffer. last_frame_time and frame_period
// serve both: start and duration of a fade, last step and interval of a scroll.
ScreenLayer::ScreenLayer()
    : fade_in(0), fade_done(0), fade_active(0), scroll_axis(0), fade_alpha(0.0f),
      // 1.0 so that the first scroll step wraps it to 0.
      scroll_offset(1.0f) {}

bool ScreenLayer::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device || !buffer) return false;
  BindEntryTexture(device, texture);
  SetTintMaterial(device, tint);

  D3DMATRIX saved_view, saved_projection;
  device->GetTransform(D3DTS_VIEW, &saved_view);
  device->GetTransform(D3DTS_PROJECTION, &saved_projection);
  D3DXMATRIX projection;
  // With a 90 degree field of view and aspect 1, the visible half-width at distance 1 is tan 45 =
  // 1, so corners at plus and minus 1 meet the viewport's edges. The near plane at 1.0 still lets
  // z 1.0 through.
  D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 2, 1.0f, 1.0f, 10000.0f);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  D3DMATRIX view = saved_view;  // the rotation stays, the translation goes
  view._41 = view._42 = view._43 = 0.0f;
  device->SetTransform(D3DTS_VIEW, &view);

  // Without depth the layer neither is hidden by nor hides other drawing. Only the two transforms
  // are restored at the end; this and the other render states stay as set here.
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  if (additive) {
    SetWidgetBlend(device, 1);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  } else if (kind == kFadeOverlayKind || class_flag) {
    SetWidgetBlend(device, 0);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  } else {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  }
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  device->SetTransform(D3DTS_WORLD, &identity);

  if (kind == kFadeOverlayKind) {
    // Colour vertices carry no texture coordinates, so the texture bound at the top is taken off
    // again.
    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, buffer, sizeof(ColourVertex));
    device->SetVertexShader(kColourFvf);
  } else {
    device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
    device->SetVertexShader(kSpriteFvf);
  }
  device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);

  device->SetTransform(D3DTS_VIEW, &saved_view);
  device->SetTransform(D3DTS_PROJECTION, &saved_projection);
  return true;
}

bool ScreenLayer::RestoreTextures() {
  if (texture_id != 0 && registry) texture = registry->FindTexture(texture_id);
  return true;
}

bool ScreenLayer::Animate() {
  float now = ClockNow();
  if (!class_flag || !quad_buffer || !quad_buffer->buffer) return false;
  if (kind == kFadeOverlayKind) return AnimateFade(now, quad_buffer->buffer);
  if (now - last_frame_time > frame_period) return Scroll(now, quad_buffer->buffer);
  return true;
}

bool ScreenLayer::AnimateFade(float now, IDirect3DVertexBuffer8* buffer) {
  if (fade_done) return false;
  // Only the alpha byte is rebuilt; the fade keeps the red, green and blue it was started with.
  tint &= 0x00FFFFFFu;
  float t = now - last_frame_time;
  if (t < frame_period) {
    // Half a second into a 2 second fade p is 0.25: fading in gives alpha 63, fading out 191.
    float p = t / frame_period;
    // A start time still in the future gives a negative share; the fade then holds its starting
    // opacity.
    if (p < 0.0f) p = 0.0f;
    if (fade_in) {
      fade_alpha = p < 1.0f ? p : 1.0f;
    } else {
      fade_alpha = 1.0f - p > 0.0f ? 1.0f - p : 0.0f;
    }
    tint |= static_cast<D3DCOLOR>(fade_alpha * 255.0f) << 24;
  } else {
    // The end value is still written to the quad below, once; the next call returns false at the
    // top. A period of 0 comes here without reaching the division.
    fade_done = 1;
    fade_active = 0;
    fade_alpha = fade_in ? 1.0f : 0.0f;
    if (fade_in) tint |= 0xFF000000u;
  }
  WriteQuadColour(buffer, sizeof(ColourVertex), tint);  // a failed lock keeps the old colour
  return true;
}

bool ScreenLayer::Scroll(float now, IDirect3DVertexBuffer8* buffer) {
  // The timer restarts even if the lock fails, so a failed step is not tried again until the next
  // period.
  last_frame_time = now;
  BYTE* data = nullptr;
  if (FAILED(buffer->Lock(0, 4 * sizeof(SpriteVertex), &data, D3DLOCK_NOSYSLOCK))) return false;
  scroll_offset += 0.001f;
  // The window is half a texture wide, so an offset up to 0.5 keeps its far edge within 1.0. The
  // jump back to 0 is invisible only if the two halves of the texture match.
  if (scroll_offset > 0.5f) scroll_offset = 0.0f;
  const float o = scroll_offset;
  // Top-left, top-right, bottom-right, bottom-left: half the texture shows.
  const float along_v[2][4] = {{0.0f, 1.0f, 1.0f, 0.0f}, {o, o, o + 0.5f, o + 0.5f}};
  const float along_u[2][4] = {{o, o + 0.5f, o + 0.5f, o}, {0.0f, 0.0f, 1.0f, 1.0f}};
  // Row 0 holds u and row 1 holds v. At offset 0.25 along v, the top edge samples v 0.25 and the
  // bottom edge 0.75, while u spans 0 to 1.
  const float(*uv)[4] = scroll_axis == 0 ? along_v : along_u;
  SpriteVertex* v = reinterpret_cast<SpriteVertex*>(data);
  for (int i = 0; i < 4; ++i) {
    v[i].u = uv[0][i];
    v[i].v = uv[1][i];
    v[i].diffuse = tint;
  }
  buffer->Unlock();
  return true;
}
