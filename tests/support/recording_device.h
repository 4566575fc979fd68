// recording_device.h -- a drawing fake that also keeps the world matrices, the
// tint material and the texture in force.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/fake_d3d.h"

class RecordingDevice : public FakeDrawDevice {
 public:
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) override {
    if (type == D3DTS_WORLD) world = *m;
    return S_OK;
  }
  // The tint material's diffuse, back as the ARGB tint it was made from.
  HRESULT SetMaterial(const D3DMATERIAL8* m) override {
    const auto byte = [](float f) { return D3DCOLOR(std::lround(f * 255.0f)); };
    tint = byte(m->Diffuse.a) << 24 | byte(m->Diffuse.r) << 16 | byte(m->Diffuse.g) << 8 |
           byte(m->Diffuse.b);
    return S_OK;
  }
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* t) override {
    if (stage == 0) texture = t;
    return FakeDrawDevice::SetTexture(stage, t);
  }
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT start, UINT count) override {
    worlds.push_back(world);
    return FakeDrawDevice::DrawPrimitive(type, start, count);
  }
  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
  D3DMATRIX world = {};                      // the last world matrix set
  D3DCOLOR tint = 0;                         // the last material set, as a tint
  IDirect3DBaseTexture8* texture = nullptr;  // stage 0's last texture
  std::vector<D3DMATRIX> worlds;             // the one in force at each draw
};
