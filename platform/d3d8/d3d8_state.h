// d3d8_state.h -- the device's settable state as plain records: the values,
// their Direct3D 8 defaults, and the state blocks that record them.
// Private to platform/d3d8/.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/d3d8/d3d8.h"

class GlTexture;
class GlVertexBuffer;
class GlIndexBuffer;

constexpr int kRenderStateCount = 256;
constexpr int kStageCount = 2;
constexpr int kStageStateCount = 29;
constexpr int kLightCount = 8;

// Transforms the device keeps, by slot.
enum TransformSlot { kWorld = 0, kView = 1, kProjection = 2, kTransformCount = 3 };

// Slot of a D3DTS_ value; -1 for one the device does not keep.
int TransformSlotOf(D3DTRANSFORMSTATETYPE state);

struct LightSlot {
  D3DLIGHT8 light;
  bool set;  // SetLight was called, or LightEnable gave it the default light
  bool enabled;
};

struct DeviceState {
  DWORD render[kRenderStateCount];
  DWORD stage[kStageCount][kStageStateCount];
  D3DMATRIX transform[kTransformCount];
  D3DVIEWPORT8 viewport;
  D3DMATERIAL8 material;
  LightSlot lights[kLightCount];
  GlTexture* texture[kStageCount];
  DWORD fvf;
  GlVertexBuffer* stream;
  UINT stride;
  GlIndexBuffer* indices;
  UINT base_vertex;
};

// Every state at its Direct3D 8 default for a back buffer of the given size;
// ZENABLE is on only with an automatic depth buffer.
void ResetDeviceState(DeviceState* state, UINT width, UINT height, bool depth_buffer);

const D3DLIGHT8& DefaultLight();
const D3DMATRIX& IdentityMatrix();

// What a state block recorded: which states, and their values in `values`.
struct StateBlock {
  std::bitset<kRenderStateCount> render;
  std::bitset<kStageStateCount> stage[kStageCount];
  std::bitset<kTransformCount> transform;
  std::bitset<kLightCount> light;         // light properties
  std::bitset<kLightCount> light_enable;  // enabled flags
  std::bitset<kStageCount> texture;
  bool viewport = false;
  bool material = false;
  bool fvf = false;
  bool stream = false;
  bool indices = false;
  DeviceState values{};
};
