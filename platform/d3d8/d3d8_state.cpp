// d3d8_state.cpp -- Direct3D 8's default values of the device state.
#include "platform/d3d8/d3d8_state.h"

#include <cstring>

namespace {

// Direct3D passes float-valued states as the raw bits in a DWORD, so 1.0f is stored as 0x3F800000,
// not as 1. Copying the bytes avoids an aliasing violation.
DWORD FloatBits(float f) {
  DWORD d;
  std::memcpy(&d, &f, sizeof d);
  return d;
}

void SetRenderDefaults(DWORD* rs, bool depth_buffer) {
  // States not listed below stay at zero.
  std::memset(rs, 0, sizeof(DWORD) * kRenderStateCount);
  rs[D3DRS_ZENABLE] = depth_buffer ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
  rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  rs[D3DRS_ZWRITEENABLE] = TRUE;
  rs[D3DRS_ALPHATESTENABLE] = FALSE;
  rs[D3DRS_LASTPIXEL] = TRUE;
  // ONE and ZERO make blending write the source unchanged if it is switched on before the factors
  // are set.
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAREF] = 0;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_DITHERENABLE] = FALSE;
  rs[D3DRS_ALPHABLENDENABLE] = FALSE;
  rs[D3DRS_FOGENABLE] = FALSE;
  rs[D3DRS_SPECULARENABLE] = FALSE;
  rs[D3DRS_FOGCOLOR] = 0;
  rs[D3DRS_FOGTABLEMODE] = D3DFOG_NONE;
  rs[D3DRS_FOGSTART] = FloatBits(0.0f);
  rs[D3DRS_FOGEND] = FloatBits(1.0f);
  rs[D3DRS_FOGDENSITY] = FloatBits(1.0f);
  rs[D3DRS_EDGEANTIALIAS] = FALSE;
  rs[D3DRS_ZBIAS] = 0;
  rs[D3DRS_RANGEFOGENABLE] = FALSE;
  rs[D3DRS_STENCILENABLE] = FALSE;
  rs[D3DRS_STENCILFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILZFAIL] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILPASS] = D3DSTENCILOP_KEEP;
  rs[D3DRS_STENCILFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_STENCILREF] = 0;
  rs[D3DRS_STENCILMASK] = 0xFFFFFFFFu;
  rs[D3DRS_STENCILWRITEMASK] = 0xFFFFFFFFu;
  // Opaque white, which leaves a colour modulated by the factor as it was.
  rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  rs[D3DRS_CLIPPING] = TRUE;
  // While this is on, MakeProgramKey gives untransformed vertices the lit colour and passes over
  // their own diffuse.
  rs[D3DRS_LIGHTING] = TRUE;
  rs[D3DRS_AMBIENT] = 0;
  rs[D3DRS_FOGVERTEXMODE] = D3DFOG_NONE;
  rs[D3DRS_COLORVERTEX] = TRUE;
  rs[D3DRS_LOCALVIEWER] = TRUE;
  rs[D3DRS_NORMALIZENORMALS] = FALSE;
  rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_VERTEXBLEND] = D3DVBF_DISABLE;
  rs[D3DRS_CLIPPLANEENABLE] = 0;
  rs[D3DRS_SOFTWAREVERTEXPROCESSING] = FALSE;
  rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
  rs[D3DRS_POINTSIZE_MIN] = FloatBits(0.0f);
  rs[D3DRS_POINTSPRITEENABLE] = FALSE;
  rs[D3DRS_POINTSCALEENABLE] = FALSE;
  rs[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
  rs[D3DRS_POINTSCALE_B] = FloatBits(0.0f);
  rs[D3DRS_POINTSCALE_C] = FloatBits(0.0f);
  rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
  rs[D3DRS_MULTISAMPLEMASK] = 0xFFFFFFFFu;
  rs[D3DRS_PATCHSEGMENTS] = FloatBits(1.0f);
  rs[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
  rs[D3DRS_INDEXEDVERTEXBLENDENABLE] = FALSE;
  rs[D3DRS_COLORWRITEENABLE] = 0xF;
  rs[D3DRS_TWEENFACTOR] = FloatBits(0.0f);
  rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
}

void SetStageDefaults(DWORD* ts, int stage) {
  std::memset(ts, 0, sizeof(DWORD) * kStageStateCount);
  // Just stage 0 runs by default, since MakeProgramKey stops at the first disabled stage. It
  // multiplies the texture by the diffuse colour, which is what CURRENT holds there.
  ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
  ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
  ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
  // Alpha comes from the texture alone. With none bound the stage reads opaque white, so alpha
  // becomes 1 whatever the vertex alpha is.
  ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
  ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
  ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
  // Each stage starts out reading the coordinate set of its own number.
  ts[D3DTSS_TEXCOORDINDEX] = DWORD(stage);
  ts[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
  ts[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
  ts[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
  ts[D3DTSS_BORDERCOLOR] = 0;
  ts[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
  ts[D3DTSS_MINFILTER] = D3DTEXF_POINT;
  ts[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
  ts[D3DTSS_MAXANISOTROPY] = 1;
  ts[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
  ts[D3DTSS_COLORARG0] = D3DTA_CURRENT;
  ts[D3DTSS_ALPHAARG0] = D3DTA_CURRENT;
  ts[D3DTSS_RESULTARG] = D3DTA_CURRENT;
}

}  // namespace

int TransformSlotOf(D3DTRANSFORMSTATETYPE state) {
  // D3DTS_WORLD is a macro for a value beyond the named enumerators, so the switch works on plain
  // DWORDs. Texture matrices and the further world matrices end up at -1, which must be checked
  // before indexing `transform`.
  switch (DWORD(state)) {
    case DWORD(D3DTS_WORLD): return kWorld;
    case D3DTS_VIEW: return kView;
    case D3DTS_PROJECTION: return kProjection;
    default: return -1;
  }
}

const D3DMATRIX& IdentityMatrix() {
  // Built once on the first call; the reference stays good until the program exits.
  static const D3DMATRIX identity = [] {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
  }();
  return identity;
}

const D3DLIGHT8& DefaultLight() {
  static const D3DLIGHT8 light = [] {
    // Range, attenuation, ambient and specular stay zero; what remains is a white directional
    // light along +z.
    D3DLIGHT8 l{};
    l.Type = D3DLIGHT_DIRECTIONAL;
    l.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    l.Direction = {0.0f, 0.0f, 1.0f};
    return l;
  }();
  return light;
}

// Overwrites every field of the record. Texture, stream and index pointers are set to null without
// a Release, so a caller that holds references through them must drop those first.
void ResetDeviceState(DeviceState* state, UINT width, UINT height, bool depth_buffer) {
  SetRenderDefaults(state->render, depth_buffer);
  for (int s = 0; s < kStageCount; ++s) SetStageDefaults(state->stage[s], s);
  for (D3DMATRIX& m : state->transform) m = IdentityMatrix();
  // Covers the whole back buffer with the full depth range 0..1.
  state->viewport = {0, 0, width, height, 0.0f, 1.0f};
  state->material = {};
  for (LightSlot& slot : state->lights) slot = {};
  for (GlTexture*& t : state->texture) t = nullptr;
  // LayoutOf finds no position type in 0 and reports an invalid layout until an FVF is set.
  state->fvf = 0;
  state->stream = nullptr;
  state->stride = 0;
  state->indices = nullptr;
  state->base_vertex = 0;
}
