// draw_states.cpp -- the play screen's start states.
#include "world/draw/draw_states.h"

#include "world/draw/sprite_quads.h"

// Blend factors and texture filters are not set here; the layer drawing functions and
// SetTextureFilters choose those. Device states persist, so this runs again each frame to undo
// what the last one left.
void SetWorldStartStates(IDirect3DDevice8* device) {
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  // Direct3D 8 takes a vertex format code here in place of a shader handle.
  device->SetVertexShader(kSpriteFvf);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  // An alpha of 7 is dropped and 8 is kept.
  device->SetRenderState(D3DRS_ALPHAREF, 8);
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
}

void SetTextureFilters(IDirect3DDevice8* device, bool linear) {
  const DWORD filter = linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
}
