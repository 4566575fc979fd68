// d3d8_shaders.cpp -- the program key of a device state and the GLSL 1.20
// that does the fixed-function work for it: position, vertex colour or lit
// colour, the texture stages and the alpha test.
#include <string>

#include "platform/d3d8/d3d8_pipeline.h"

namespace {

constexpr DWORD kFvfPointSize = 0x020;
// LayoutOf rejects an FVF with a bit outside this mask. That includes the size bits of coordinate
// sets other than 2D, whose strides its fixed 8 bytes per set would get wrong.
constexpr DWORD kFvfKnown = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | kFvfPointSize | D3DFVF_DIFFUSE |
                            D3DFVF_SPECULAR | D3DFVF_TEXCOUNT_MASK;

bool UsesArg1(DWORD op) { return op != D3DTOP_DISABLE && op != D3DTOP_SELECTARG2; }
bool UsesArg2(DWORD op) { return op != D3DTOP_DISABLE && op != D3DTOP_SELECTARG1; }
bool ReadsTexture(uint8_t arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE; }
bool OpReadsTexture(DWORD op) {
  return op == D3DTOP_BLENDTEXTUREALPHA || op == D3DTOP_BLENDTEXTUREALPHAPM;
}

// The arguments an op reads, the others cleared so that equal work shares a key.
void KeepUsedArgs(uint8_t op, uint8_t* arg1, uint8_t* arg2) {
  // Zero is D3DTA_DIFFUSE, so a cleared argument does not count as a texture read. SELECTARG1
  // therefore gives the same key whatever was left in the second argument.
  if (!UsesArg1(op)) *arg1 = 0;
  if (!UsesArg2(op)) *arg2 = 0;
}

std::string Source(uint8_t arg, int stage) {
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: return "v_diffuse";
    case D3DTA_CURRENT: return "cur";
    case D3DTA_TEXTURE: return "t" + std::to_string(stage);
    case D3DTA_TFACTOR: return "u_tfactor";
    default: return "vec4(0.0)";  // specular and temporary: black
  }
}

// One argument as vec3 (colour) or float (alpha), with its modifiers.
std::string Arg(uint8_t arg, int stage, bool alpha) {
  // Alpha replication is applied before the complement. At stage 1, TEXTURE with both modifiers
  // gives "(vec4(1.0) - vec4(t1.a)).rgb" for colour.
  std::string v = Source(arg, stage);
  if (arg & D3DTA_ALPHAREPLICATE) v = "vec4(" + v + ".a)";
  if (arg & D3DTA_COMPLEMENT) v = "(vec4(1.0) - " + v + ")";
  return v + (alpha ? ".a" : ".rgb");
}

std::string Op(uint8_t op, const std::string& x, const std::string& y, int stage) {
  // Stage results have to stay in 0..1, as the next stage reads them. Products and mixes of such
  // values stay there by themselves; sums, differences and scaled products may not, so they are
  // clamped.
  auto sat = [](const std::string& e) { return "clamp(" + e + ", 0.0, 1.0)"; };
  std::string t = "t" + std::to_string(stage);
  switch (op) {
    case D3DTOP_SELECTARG1: return x;
    case D3DTOP_SELECTARG2: return y;
    case D3DTOP_MODULATE: return "(" + x + " * " + y + ")";
    case D3DTOP_MODULATE2X: return sat("2.0 * " + x + " * " + y);
    case D3DTOP_MODULATE4X: return sat("4.0 * " + x + " * " + y);
    case D3DTOP_ADD: return sat(x + " + " + y);
    // The 0.5 bias makes the second argument act as signed: 0.75 with 0.5 stays 0.75, and with
    // 0.25 it drops to 0.5.
    case D3DTOP_ADDSIGNED: return sat(x + " + " + y + " - 0.5");
    case D3DTOP_ADDSIGNED2X: return sat("2.0 * (" + x + " + " + y + " - 0.5)");
    case D3DTOP_SUBTRACT: return sat(x + " - " + y);
    case D3DTOP_ADDSMOOTH: return sat(x + " + " + y + " - " + x + " * " + y);
    // GLSL's mix returns its first operand at weight 0, so y comes first: an alpha of 1 must yield
    // the first argument x.
    case D3DTOP_BLENDDIFFUSEALPHA: return "mix(" + y + ", " + x + ", v_diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA: return "mix(" + y + ", " + x + ", " + t + ".a)";
    case D3DTOP_BLENDFACTORALPHA: return "mix(" + y + ", " + x + ", u_tfactor.a)";
    case D3DTOP_BLENDCURRENTALPHA: return "mix(" + y + ", " + x + ", cur.a)";
    case D3DTOP_BLENDTEXTUREALPHAPM: return sat(x + " + " + y + " * (1.0 - " + t + ".a)");
    default: return x;
  }
}

// Null means that no operator fits, and FragmentShaderSource then discards without a comparison.
// ALWAYS does not get here from MakeProgramKey, which stores it as 0.
const char* Comparison(uint8_t func) {
  switch (func) {
    case D3DCMP_LESS: return "<";
    case D3DCMP_EQUAL: return "==";
    case D3DCMP_LESSEQUAL: return "<=";
    case D3DCMP_GREATER: return ">";
    case D3DCMP_NOTEQUAL: return "!=";
    case D3DCMP_GREATEREQUAL: return ">=";
    default: return nullptr;  // never
  }
}

}  // namespace

// Adds up component sizes in the fixed FVF order, so the steps below cannot be rearranged. XYZ
// with diffuse and one coordinate set puts diffuse at 12, the coordinates at 16 and makes the size
// 24. The early returns leave `valid` false.
VertexLayout LayoutOf(DWORD fvf) {
  VertexLayout layout{};
  layout.diffuse = -1;
  if (fvf & ~kFvfKnown) return layout;
  int offset;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ: offset = 12; break;
    case D3DFVF_XYZRHW:
      offset = 16;
      layout.rhw = true;
      break;
    default: return layout;
  }
  if (fvf & D3DFVF_NORMAL) offset += 12;
  if (fvf & kFvfPointSize) offset += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    layout.diffuse = offset;
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) offset += 4;
  int count = int((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  // The count field can hold up to 15, but texcoord has room for 8.
  if (count > 8) return layout;
  for (int i = 0; i < count; ++i) {
    layout.texcoord[i] = offset;
    offset += 8;
  }
  layout.texcoord_count = count;
  layout.size = offset;
  layout.valid = true;
  return layout;
}

ProgramKey MakeProgramKey(const DeviceState& state) {
  ProgramKey key{};
  // Set 0 is a real coordinate set, so "none" needs its own value, also in the stages the loop
  // below does not reach.
  for (StageKey& k : key.stage) k.coord = 0xFF;
  VertexLayout layout = LayoutOf(state.fvf);
  key.rhw = layout.rhw;
  if (state.render[D3DRS_LIGHTING] && !layout.rhw)
    key.colour = kColourLit;
  else
    key.colour = layout.diffuse >= 0 ? kColourVertex : kColourWhite;
  // ALWAYS leaves alpha_func at 0 and so shares the program of a disabled test. A value outside
  // the enumeration, such as 0 or 9, becomes NEVER.
  DWORD func = state.render[D3DRS_ALPHAFUNC];
  if (state.render[D3DRS_ALPHATESTENABLE] && func != D3DCMP_ALWAYS)
    key.alpha_func =
        uint8_t(func >= D3DCMP_NEVER && func <= D3DCMP_GREATEREQUAL ? func : DWORD(D3DCMP_NEVER));
  for (int s = 0; s < kStageCount; ++s) {
    const DWORD* ts = state.stage[s];
    DWORD colour_op = ts[D3DTSS_COLOROP];
    // The first stage that is disabled or has an op outside this range ends the chain. Later
    // stages keep color_op 0, the mark at which FragmentShaderSource stops, so their leftover
    // states do not split the key.
    if (colour_op < D3DTOP_SELECTARG1 || colour_op > D3DTOP_BLENDCURRENTALPHA) break;
    StageKey& k = key.stage[s];
    k.color_op = uint8_t(colour_op);
    // The mask keeps the argument selector and its complement and alpha-replicate bits.
    k.color_arg1 = uint8_t(ts[D3DTSS_COLORARG1] & 0x3F);
    k.color_arg2 = uint8_t(ts[D3DTSS_COLORARG2] & 0x3F);
    KeepUsedArgs(k.color_op, &k.color_arg1, &k.color_arg2);
    DWORD alpha_op = ts[D3DTSS_ALPHAOP];
    if (alpha_op >= D3DTOP_SELECTARG1 && alpha_op <= D3DTOP_BLENDCURRENTALPHA) {
      k.alpha_op = uint8_t(alpha_op);
      k.alpha_arg1 = uint8_t(ts[D3DTSS_ALPHAARG1] & 0x3F);
      k.alpha_arg2 = uint8_t(ts[D3DTSS_ALPHAARG2] & 0x3F);
      KeepUsedArgs(k.alpha_op, &k.alpha_arg1, &k.alpha_arg2);
    } else {
      k.alpha_op = D3DTOP_DISABLE;
    }
    // Relies on KeepUsedArgs having run: a TEXTURE left in an argument the op ignores must not
    // make the stage sample.
    bool reads = ReadsTexture(k.color_arg1) || ReadsTexture(k.color_arg2) ||
                 ReadsTexture(k.alpha_arg1) || ReadsTexture(k.alpha_arg2) ||
                 OpReadsTexture(k.color_op) || OpReadsTexture(k.alpha_op);
    // With no texture bound, `textured` stays 0 and the shader substitutes opaque white.
    if (reads && state.texture[s]) {
      k.textured = 1;
      // The low word is the set number; the high word holds coordinate generation flags, which are
      // dropped. Index 1 on a vertex with one set leaves coord at 0xFF.
      DWORD index = ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF;
      if (int(index) < layout.texcoord_count) k.coord = uint8_t(index);
    }
  }
  return key;
}

std::string VertexShaderSource(const ProgramKey& key) {
  std::string s =
      "#version 120\n"
      "attribute vec4 a_position;\n"
      "attribute vec4 a_diffuse;\n"
      "attribute vec2 a_tex0;\n"
      "attribute vec2 a_tex1;\n"
      "uniform mat4 u_transform;\n"
      "uniform vec4 u_screen_scale;\n"
      "uniform vec4 u_screen_offset;\n"
      "uniform vec4 u_lit;\n"
      "varying vec4 v_diffuse;\n"
      "varying vec2 v_tex0;\n"
      "varying vec2 v_tex1;\n"
      "void main() {\n";
  // The fourth component holds 1/w. Multiplying by the recovered w cancels GL's perspective divide
  // yet keeps interpolation perspective-correct: 0.5 gives w = 2, the position is doubled and then
  // halved again. Zero falls back to w = 1 to avoid dividing by it.
  if (key.rhw) {
    s += "  float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;\n"
         "  gl_Position = vec4((a_position.xyz * u_screen_scale.xyz + u_screen_offset.xyz) * w, "
         "w);\n";
  } else {
    s += "  gl_Position = u_transform * vec4(a_position.xyz, 1.0);\n";
  }
  switch (key.colour) {
    case kColourVertex: s += "  v_diffuse = a_diffuse.bgra;\n"; break;  // bytes B, G, R, A
    case kColourLit: s += "  v_diffuse = u_lit;\n"; break;
    default: s += "  v_diffuse = vec4(1.0);\n"; break;
  }
  // These varyings are numbered by stage, not by vertex set. The key's coord does not appear in
  // the text, so the right set has to be fed to each attribute from outside.
  s += "  v_tex0 = a_tex0;\n  v_tex1 = a_tex1;\n}\n";
  return s;
}

std::string FragmentShaderSource(const ProgramKey& key) {
  std::string s =
      "#version 120\n"
      "uniform sampler2D u_tex0;\n"
      "uniform sampler2D u_tex1;\n"
      "uniform vec4 u_tfactor;\n"
      "uniform float u_alpha_ref;\n"
      "varying vec4 v_diffuse;\n"
      "varying vec2 v_tex0;\n"
      "varying vec2 v_tex1;\n"
      "void main() {\n"
      "  vec4 cur = v_diffuse;\n";
  // Unrolls the stages into straight-line code. `cur` carries the result from one to the next and
  // starts as the diffuse colour, so CURRENT at stage 0 means diffuse.
  for (int i = 0; i < kStageCount; ++i) {
    const StageKey& k = key.stage[i];
    if (k.color_op == 0) break;
    std::string n = std::to_string(i);
    // A stage without a texture reads opaque white.
    s += "  vec4 t" + n + " = " +
         (k.textured ? "texture2D(u_tex" + n + ", v_tex" + n + ")" : std::string("vec4(1.0)")) +
         ";\n";
    std::string colour =
        Op(k.color_op, Arg(k.color_arg1, i, false), Arg(k.color_arg2, i, false), i);
    std::string alpha = k.alpha_op == D3DTOP_DISABLE ? std::string("cur.a")
                                                     : Op(k.alpha_op, Arg(k.alpha_arg1, i, true),
                                                          Arg(k.alpha_arg2, i, true), i);
    // Colour and alpha go into one assignment so that both read the previous stage's `cur`; two
    // separate writes would let the second see the first.
    s += "  cur = vec4(" + colour + ", " + alpha + ");\n";
  }
  if (key.alpha_func) {
    // Alpha is rounded to a whole number from 0 to 255 first, so EQUAL and NOTEQUAL work on
    // interpolated values: 0.5 becomes 128. u_alpha_ref must be on that same scale.
    const char* cmp = Comparison(key.alpha_func);
    if (cmp)
      s += std::string("  if (!(floor(cur.a * 255.0 + 0.5) ") + cmp + " u_alpha_ref)) discard;\n";
    else
      s += "  discard;\n";
  }
  s += "  gl_FragColor = cur;\n}\n";
  return s;
}
