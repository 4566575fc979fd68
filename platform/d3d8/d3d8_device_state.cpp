// d3d8_device_state.cpp -- the device's Set and Get calls and its state blocks.
// While a block records, Set calls go into the block and not to the device.
#include <cstring>

#include "platform/d3d8/d3d8_device.h"
#include "platform/d3d8/d3d8_resources.h"

namespace {

// Maps a state to the parts of the pipeline that must be set again. A state missing from the list
// gives 0: it is stored and can be read back, but changing it marks nothing. Lighting raises two
// bits, since it affects both the program and the lit values.
uint32_t DirtyOfRenderState(DWORD state) {
  switch (state) {
    case D3DRS_ZENABLE:
    case D3DRS_ZWRITEENABLE:
    case D3DRS_ZFUNC: return kDirtyDepth;
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_BLENDOP: return kDirtyBlend;
    case D3DRS_CULLMODE:
    case D3DRS_FILLMODE:
    case D3DRS_COLORWRITEENABLE: return kDirtyRaster;
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_ALPHAFUNC: return kDirtyProgram;
    case D3DRS_ALPHAREF: return kDirtyAlphaRef;
    case D3DRS_LIGHTING: return kDirtyProgram | kDirtyLit;
    case D3DRS_AMBIENT: return kDirtyLit;
    case D3DRS_TEXTUREFACTOR: return kDirtyTfactor;
    default: return 0;
  }
}

// Addressing, filter and border states belong to the texture setup; anything else is treated as
// part of the program. ValidStageState must have passed first, because the default case takes
// unknown types as well.
uint32_t DirtyOfStageState(DWORD type) {
  switch (type) {
    case D3DTSS_ADDRESSU:
    case D3DTSS_ADDRESSV:
    case D3DTSS_ADDRESSW:
    case D3DTSS_BORDERCOLOR:
    case D3DTSS_MAGFILTER:
    case D3DTSS_MINFILTER:
    case D3DTSS_MIPFILTER:
    case D3DTSS_MAXMIPLEVEL: return kDirtyTextures;
    default: return kDirtyProgram;
  }
}

// The setter and the getter both ask this before indexing, so stage and type are in range for the
// state arrays and for the block's flags.
bool ValidStageState(DWORD stage, DWORD type) {
  return stage < kStageCount && type >= D3DTSS_COLOROP && type < kStageStateCount && type != 12;
}

// Only the type is checked; positions, colours and ranges are stored as given.
bool ValidLight(const D3DLIGHT8& light) {
  return light.Type >= D3DLIGHT_POINT && light.Type <= D3DLIGHT_DIRECTIONAL;
}

}  // namespace

// --- Render and texture-stage states ------------------------------------------

HRESULT GlDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  // The cast to DWORD makes a negative enum value very large, so this one test covers both ends of
  // the array.
  if (DWORD(state) >= kRenderStateCount) return D3DERR_INVALIDCALL;
  if (recording()) {
    // The flag records that the state belongs to the block, even when the value equals the
    // device's current one.
    recording_->render.set(state);
    recording_->values.render[state] = value;
    return D3D_OK;
  }
  // Setting the same value again costs the pipeline nothing, which matters as programs often
  // repeat their states.
  if (state_.render[state] == value) return D3D_OK;
  state_.render[state] = value;
  pipeline_.Invalidate(DirtyOfRenderState(state));
  return D3D_OK;
}

HRESULT GlDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (DWORD(state) >= kRenderStateCount || !value) return D3DERR_INVALIDCALL;
  *value = state_.render[state];
  return D3D_OK;
}

HRESULT GlDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (!ValidStageState(stage, type)) return D3DERR_INVALIDCALL;
  if (recording()) {
    recording_->stage[stage].set(type);
    recording_->values.stage[stage][type] = value;
    return D3D_OK;
  }
  if (state_.stage[stage][type] == value) return D3D_OK;
  state_.stage[stage][type] = value;
  pipeline_.Invalidate(DirtyOfStageState(type));
  return D3D_OK;
}

HRESULT GlDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (!ValidStageState(stage, type) || !value) return D3DERR_INVALIDCALL;
  *value = state_.stage[stage][type];
  return D3D_OK;
}

HRESULT GlDevice::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
  if (stage >= kStageCount) return D3DERR_INVALIDCALL;
  // Textures of this device are the only kind there is.
  GlTexture* gl = static_cast<GlTexture*>(texture);
  if (recording()) {
    recording_->texture.set(stage);
    // No reference is taken here or below; Forget clears the pointer when the texture goes away.
    recording_->values.texture[stage] = gl;
    return D3D_OK;
  }
  if (state_.texture[stage] == gl) return D3D_OK;
  // Swapping one texture for another needs only a new binding. Going from none to some, or back,
  // also marks the program, since it depends on whether a stage has a texture.
  bool presence_changed = (state_.texture[stage] == nullptr) != (gl == nullptr);
  state_.texture[stage] = gl;
  pipeline_.Invalidate(kDirtyTextures | (presence_changed ? uint32_t(kDirtyProgram) : 0u));
  return D3D_OK;
}

HRESULT GlDevice::GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) {
  if (stage >= kStageCount || !texture) return D3DERR_INVALIDCALL;
  *texture = state_.texture[stage];
  // The caller receives a counted reference and must release it; the device's own binding is
  // uncounted.
  if (*texture) (*texture)->AddRef();
  return D3D_OK;
}

// --- Transforms, viewport, material, lights ---------------------------------------

void GlDevice::StoreTransform(int slot, const D3DMATRIX& matrix) {
  state_.transform[slot] = matrix;
  pipeline_.Invalidate(kDirtyTransform);
}

HRESULT GlDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  // A negative slot means the transform is not supported, and the call is refused.
  int slot = TransformSlotOf(state);
  if (slot < 0 || !matrix) return D3DERR_INVALIDCALL;
  if (recording()) {
    recording_->transform.set(size_t(slot));
    recording_->values.transform[slot] = *matrix;
    return D3D_OK;
  }
  StoreTransform(slot, *matrix);
  return D3D_OK;
}

HRESULT GlDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  int slot = TransformSlotOf(state);
  if (slot < 0 || !matrix) return D3DERR_INVALIDCALL;
  *matrix = state_.transform[slot];
  return D3D_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT8* vp) {
  if (!vp || vp->Width == 0 || vp->Height == 0) return D3DERR_INVALIDCALL;
  // The sums are made in 64 bits: an X of 4294967295 with a width of 2 would wrap to 1 in 32 bits
  // and pass.
  if (uint64_t(vp->X) + vp->Width > back_buffer_.width() ||
      uint64_t(vp->Y) + vp->Height > back_buffer_.height())
    return D3DERR_INVALIDCALL;
  // Written as a negated whole so that NaN fails too, since every comparison with NaN is false.
  // MinZ may be larger than MaxZ.
  if (!(vp->MinZ >= 0.0f && vp->MinZ <= 1.0f && vp->MaxZ >= 0.0f && vp->MaxZ <= 1.0f))
    return D3DERR_INVALIDCALL;
  if (recording()) {
    recording_->viewport = true;
    recording_->values.viewport = *vp;
    return D3D_OK;
  }
  state_.viewport = *vp;
  // Besides the viewport itself, the transform values are marked for renewal.
  pipeline_.Invalidate(kDirtyViewport | kDirtyTransform);
  return D3D_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT8* vp) {
  if (!vp) return D3DERR_INVALIDCALL;
  *vp = state_.viewport;
  return D3D_OK;
}

HRESULT GlDevice::SetMaterial(const D3DMATERIAL8* material) {
  if (!material) return D3DERR_INVALIDCALL;
  if (recording()) {
    recording_->material = true;
    recording_->values.material = *material;
    return D3D_OK;
  }
  state_.material = *material;
  pipeline_.Invalidate(kDirtyLit);
  return D3D_OK;
}

HRESULT GlDevice::GetMaterial(D3DMATERIAL8* material) {
  if (!material) return D3DERR_INVALIDCALL;
  *material = state_.material;
  return D3D_OK;
}

HRESULT GlDevice::SetLight(DWORD index, const D3DLIGHT8* light) {
  if (index >= kLightCount || !light || !ValidLight(*light)) return D3DERR_INVALIDCALL;
  // The slot is chosen once and filled by the same code for both targets; only the block's flag
  // and the invalidation differ. The slot's enabled flag is left as it was.
  LightSlot& slot = recording() ? recording_->values.lights[index] : state_.lights[index];
  if (recording()) recording_->light.set(index);
  slot.light = *light;
  slot.set = true;
  if (!recording()) pipeline_.Invalidate(kDirtyLit);
  return D3D_OK;
}

HRESULT GlDevice::GetLight(DWORD index, D3DLIGHT8* light) {
  // A light that neither SetLight nor LightEnable has touched has no value to give, and the call
  // has failed above.
  if (index >= kLightCount || !light || !state_.lights[index].set) return D3DERR_INVALIDCALL;
  *light = state_.lights[index].light;
  return D3D_OK;
}

HRESULT GlDevice::LightEnable(DWORD index, BOOL enable) {
  if (index >= kLightCount) return D3DERR_INVALIDCALL;
  if (recording()) {
    recording_->light_enable.set(index);
    // Only the switch is recorded. The default light for a slot never set is supplied when the
    // block is applied and this method runs on the device.
    recording_->values.lights[index].enabled = enable != FALSE;
    return D3D_OK;
  }
  LightSlot& slot = state_.lights[index];
  // Enabling or disabling a light that was never set gives it the default light first, so GetLight
  // succeeds from then on.
  if (!slot.set) {
    slot.light = DefaultLight();
    slot.set = true;
  }
  slot.enabled = enable != FALSE;
  pipeline_.Invalidate(kDirtyLit);
  return D3D_OK;
}

HRESULT GlDevice::GetLightEnable(DWORD index, BOOL* enable) {
  if (index >= kLightCount || !enable || !state_.lights[index].set) return D3DERR_INVALIDCALL;
  *enable = state_.lights[index].enabled ? TRUE : FALSE;
  return D3D_OK;
}

// --- Vertex input ---------------------------------------------------------------

HRESULT GlDevice::SetVertexShader(DWORD fvf) {
  if (!LayoutOf(fvf).valid) return D3DERR_INVALIDCALL;
  if (recording()) {
    recording_->fvf = true;
    recording_->values.fvf = fvf;
    return D3D_OK;
  }
  if (state_.fvf == fvf) return D3D_OK;
  state_.fvf = fvf;
  pipeline_.Invalidate(kDirtyProgram | kDirtyStream);
  return D3D_OK;
}

HRESULT GlDevice::GetVertexShader(DWORD* fvf) {
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = state_.fvf;
  return D3D_OK;
}

HRESULT GlDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
  // Unbinding with a null buffer may use any stride, 0 included; a real buffer needs a nonzero
  // one.
  if (stream != 0 || (buffer && stride == 0)) return D3DERR_INVALIDCALL;
  GlVertexBuffer* gl = static_cast<GlVertexBuffer*>(buffer);
  DeviceState& target = recording() ? recording_->values : state_;
  // Flagged before the early return below, so that recording a value the block already holds still
  // counts as recorded.
  if (recording()) recording_->stream = true;
  if (target.stream == gl && target.stride == stride) return D3D_OK;
  target.stream = gl;
  target.stride = stride;
  if (!recording()) pipeline_.Invalidate(kDirtyStream);
  return D3D_OK;
}

HRESULT GlDevice::GetStreamSource(UINT stream, IDirect3DVertexBuffer8** buffer, UINT* stride) {
  if (stream != 0 || !buffer || !stride) return D3DERR_INVALIDCALL;
  *buffer = state_.stream;
  if (*buffer) (*buffer)->AddRef();
  *stride = state_.stride;
  return D3D_OK;
}

// Null unbinds. Unlike SetStreamSource, this raises no pipeline bit, whether or not the values
// change.
HRESULT GlDevice::SetIndices(IDirect3DIndexBuffer8* buffer, UINT base_vertex) {
  GlIndexBuffer* gl = static_cast<GlIndexBuffer*>(buffer);
  DeviceState& target = recording() ? recording_->values : state_;
  if (recording()) recording_->indices = true;
  target.indices = gl;
  target.base_vertex = base_vertex;
  return D3D_OK;
}

HRESULT GlDevice::GetIndices(IDirect3DIndexBuffer8** buffer, UINT* base_vertex) {
  if (!buffer || !base_vertex) return D3DERR_INVALIDCALL;
  *buffer = state_.indices;
  if (*buffer) (*buffer)->AddRef();
  *base_vertex = state_.base_vertex;
  return D3D_OK;
}

// --- State blocks ---------------------------------------------------------------

StateBlock* GlDevice::FindBlock(DWORD token) {
  // Tokens start at 1, so 0 is never valid. A deleted block leaves an empty slot, for which the
  // result is null as well.
  if (token == 0 || token > blocks_.size()) return nullptr;
  return blocks_[token - 1].get();
}

HRESULT GlDevice::BeginStateBlock() {
  if (recording()) return D3DERR_INVALIDCALL;
  recording_ = std::make_unique<StateBlock>();
  return D3D_OK;
}

// A null token is refused with the recording still open, so the caller can try again.
HRESULT GlDevice::EndStateBlock(DWORD* token) {
  if (!recording() || !token) return D3DERR_INVALIDCALL;
  // The first empty slot is reused before the list grows: with blocks 1, 2 and 3 alive and 2
  // deleted, the next token is 2 again.
  size_t slot = 0;
  while (slot < blocks_.size() && blocks_[slot]) ++slot;
  if (slot == blocks_.size()) blocks_.emplace_back();
  // The move leaves recording_ null, and that alone ends the recording.
  blocks_[slot] = std::move(recording_);
  *token = DWORD(slot + 1);
  AddRef();  // a live block holds the device
  return D3D_OK;
}

// Goes through the public Set calls, so unchanged values are skipped and the right dirty bits are
// raised. It is refused during recording because those calls would then write into the new block
// instead of the device.
HRESULT GlDevice::ApplyStateBlock(DWORD token) {
  StateBlock* block = FindBlock(token);
  if (!block || recording()) return D3DERR_INVALIDCALL;
  const DeviceState& v = block->values;
  for (int i = 0; i < kRenderStateCount; ++i)
    if (block->render[i]) SetRenderState(D3DRENDERSTATETYPE(i), v.render[i]);
  for (int s = 0; s < kStageCount; ++s)
    for (int t = 0; t < kStageStateCount; ++t)
      if (block->stage[s][t])
        SetTextureStageState(DWORD(s), D3DTEXTURESTAGESTATETYPE(t), v.stage[s][t]);
  // StoreTransform is used directly because the block keeps slots and not the Direct3D transform
  // numbers that SetTransform expects.
  for (int slot = 0; slot < kTransformCount; ++slot)
    if (block->transform[slot]) StoreTransform(slot, v.transform[slot]);
  for (int i = 0; i < kLightCount; ++i) {
    if (block->light[i]) SetLight(DWORD(i), &v.lights[i].light);
    if (block->light_enable[i]) LightEnable(DWORD(i), v.lights[i].enabled);
  }
  // Checked again against the present back buffer, and the result is ignored. A viewport recorded
  // at 1024x768 is dropped after a Reset to 640x480, while the rest of the block still applies.
  if (block->viewport) SetViewport(&v.viewport);
  if (block->material) SetMaterial(&v.material);
  for (int s = 0; s < kStageCount; ++s)
    if (block->texture[s]) SetTexture(DWORD(s), v.texture[s]);
  if (block->fvf) SetVertexShader(v.fvf);
  if (block->stream) SetStreamSource(0, v.stream, v.stride);
  if (block->indices) SetIndices(v.indices, v.base_vertex);
  return D3D_OK;
}

// Refreshes only the entries the block recorded, from the device's state. The flags stay as they
// are, so a block never gains or loses entries.
HRESULT GlDevice::CaptureStateBlock(DWORD token) {
  StateBlock* block = FindBlock(token);
  if (!block || recording()) return D3DERR_INVALIDCALL;
  DeviceState& v = block->values;
  for (int i = 0; i < kRenderStateCount; ++i)
    if (block->render[i]) v.render[i] = state_.render[i];
  for (int s = 0; s < kStageCount; ++s)
    for (int t = 0; t < kStageStateCount; ++t)
      if (block->stage[s][t]) v.stage[s][t] = state_.stage[s][t];
  for (int slot = 0; slot < kTransformCount; ++slot)
    if (block->transform[slot]) v.transform[slot] = state_.transform[slot];
  for (int i = 0; i < kLightCount; ++i) {
    // A light the device has never set leaves the block's earlier one in place.
    if (block->light[i] && state_.lights[i].set) v.lights[i].light = state_.lights[i].light;
    if (block->light_enable[i]) v.lights[i].enabled = state_.lights[i].enabled;
  }
  if (block->viewport) v.viewport = state_.viewport;
  if (block->material) v.material = state_.material;
  for (int s = 0; s < kStageCount; ++s)
    if (block->texture[s]) v.texture[s] = state_.texture[s];
  if (block->fvf) v.fvf = state_.fvf;
  if (block->stream) {
    v.stream = state_.stream;
    v.stride = state_.stride;
  }
  if (block->indices) {
    v.indices = state_.indices;
    v.base_vertex = state_.base_vertex;
  }
  return D3D_OK;
}

HRESULT GlDevice::DeleteStateBlock(DWORD token) {
  if (!FindBlock(token) || recording()) return D3DERR_INVALIDCALL;
  // The slot is emptied and not erased, so the tokens of later blocks keep their meaning.
  blocks_[token - 1].reset();
  // Gives back the reference taken by EndStateBlock. As it may destroy the device, nothing after
  // it touches a member.
  Release();  // may be the last reference
  return D3D_OK;
}
