// The texture loader as the game uses it: the input is an image file that
// the texture registry loads into a texture of a GL device (offscreen). A
// file that doesn't load shows one box and leaves the entry without a texture.
#include "app/texture_registry.h"
#include "fuzz_support.h"
#include "platform/win32/win32_testing.h"

namespace {

const char* kPath = "fuzz_texture";
IDirect3DDevice8* g_device = nullptr;

IDirect3DDevice8* MakeDevice() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VekTextureFuzz";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, wc.lpszClassName, wc.lpszClassName, WS_POPUP | WS_VISIBLE, 0, 0,
                                64, 64, nullptr, nullptr, wc.hInstance, nullptr);
  IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
  if (!window || !d3d) return nullptr;
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = 64;
  p.BackBufferHeight = 64;
  p.BackBufferFormat = D3DFMT_X8R8G8B8;
  p.BackBufferCount = 1;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.hDeviceWindow = window;
  p.Windowed = TRUE;
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                    &p, &device);
  return device;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseHeadlessSdl();
  SetMessageBoxHook(CountBox);
  g_device = MakeDevice();
  if (!g_device) {
    std::fprintf(stderr, "texture_fuzz: no GL device\n");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteInput(kPath, data, size)) return 0;
  TextureRegistry registry;
  registry.SetDevice(g_device);
  g_boxes_shown = 0;
  FUZZ_CHECK(registry.LoadTexture(1, kPath));
  const TextureEntry* entry = registry.FindTexture(1);
  FUZZ_CHECK(entry);
  // Either a texture or the box naming the file, never both or neither.
  FUZZ_CHECK((entry->texture != nullptr) == (g_boxes_shown == 0));
  registry.ReleaseTextures();
  return 0;
}
