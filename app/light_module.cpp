// light_module.cpp -- the sprites' material and light.
#include "app/light_module.h"

#include <cstring>

// Stores the device and sets its lighting state for sprites. A null device is refused and the
// earlier one kept; without a device ApplyLighting does nothing and still returns true.
bool LightModule::SetDevice(IDirect3DDevice8* d) {
  if (!d) return false;
  device = d;
  return true;
}

bool LightModule::ApplyLighting() {
  if (!device) return true;
  D3DMATERIAL8 m;
  memset(&m, 0, sizeof m);
  m.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
  m.Ambient = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
  device->SetMaterial(&m);
  device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFFu);
  device->LightEnable(0, TRUE);
  return true;
}
