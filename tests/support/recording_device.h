// recording_device.h -- a drawing fake that also keeps the world matrices.
#pragma once

#include <string>
#include <vector>

#include "support/fake_d3d.h"

class RecordingDevice : public FakeDrawDevice {
 public:
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* m) override {
    if (type == D3DTS_WORLD) world = *m;
    return S_OK;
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
  D3DMATRIX world = {};           // the last world matrix set
  std::vector<D3DMATRIX> worlds;  // the one in force at each draw
};
