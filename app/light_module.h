// light_module.h -- the light set-up that sprite drawing expects.
#pragma once

#include "platform/d3d8/d3d8.h"

// White material, white ambient and light 0 on.
class LightModule {
 public:
  LightModule() : device(nullptr) {}
  virtual ~LightModule() {}
  bool SetDevice(IDirect3DDevice8* d);
  bool ApplyLighting();
  IDirect3DDevice8* device;
};
