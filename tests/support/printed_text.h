// printed_text.h -- reads back what a TextureFont printed on a recording
// device: each PrintText call's text, where its first glyph went and in
// which colour, from the glyph quads the device was given.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/texture_font.h"
#include "support/fake_d3d.h"

struct PrintedText {
  float x, y;  // the first glyph's top-left corner, in screen pixels
  D3DCOLOR colour;
  std::string text;  // rows joined by "\n"; leading empty rows are not seen
  float right;       // the right edge of the widest row
  float bottom;      // the lower edge of the last row
};

// The texts printed with font on device, in print order. A print begins at
// the font's CaptureStateBlock; its glyphs are the text-vertex draws after it.
inline std::vector<PrintedText> ReadPrintedTexts(const FakeDrawDevice& device,
                                                 const TextureFont& font) {
  struct Vertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
  };
  const DWORD kTextFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
  const std::string begin = "CaptureStateBlock " + std::to_string(font.saved_state_block);
  const float row = (font.glyphs[0][3] - font.glyphs[0][1]) * float(font.texture_height);
  std::vector<PrintedText> out;
  size_t draw = 0;
  DWORD fvf = 0;
  bool open = false;
  float row_y = 0.0f;
  for (const std::string& call : device.calls) {
    if (call == begin) {
      open = true;
      out.push_back({0, 0, 0, "", 0, 0});
      continue;
    }
    if (call.rfind("SetVertexShader ", 0) == 0) fvf = DWORD(std::stoul(call.substr(16)));
    if (call.rfind("DrawPrimitive ", 0) != 0) continue;
    const FakeDrawDevice::Draw& d = device.draws[draw++];
    if (!open || fvf != kTextFvf) continue;
    PrintedText& p = out.back();
    for (UINT g = 0; g < d.count / 2; ++g) {
      Vertex corner[3];  // bottom-left, top-left, bottom-right
      if ((size_t(g) * 6 + 3) * sizeof(Vertex) > d.stream.size()) break;
      memcpy(corner, d.stream.data() + size_t(g) * 6 * sizeof(Vertex), sizeof corner);
      char c = '?';
      for (int i = 0; i < 95; ++i)
        if (font.glyphs[i][0] == corner[1].u && font.glyphs[i][1] == corner[1].v) c = char(32 + i);
      const float left = corner[1].x + 0.5f, top = corner[1].y + 0.5f;
      if (p.text.empty()) {
        p.x = left;
        p.y = row_y = top;
        p.colour = corner[1].colour;
      } else if (top > row_y + 0.5f) {
        const int rows = int(std::lround((top - row_y) / row));
        p.text.append(size_t(rows), '\n');
        row_y = top;
      }
      p.text += c;
      if (corner[2].x + 0.5f > p.right) p.right = corner[2].x + 0.5f;
      p.bottom = corner[0].y + 0.5f;
    }
  }
  return out;
}

// The first printed text that is exactly text, or null.
inline const PrintedText* FindPrinted(const std::vector<PrintedText>& printed,
                                      const std::string& text) {
  for (const PrintedText& p : printed)
    if (p.text == text) return &p;
  return nullptr;
}
