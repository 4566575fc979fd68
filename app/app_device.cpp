// app_device.cpp -- choosing, creating, resetting and re-creating the 3D device.
#include <algorithm>
#include <cstring>

#include "app/app_frame.h"
#include "app/game_clock.h"

namespace {

// Builds the list of usable adapters, devices and modes, picks one, and creates, resets or
// re-creates the Direct3D device from that pick. EnumerateAdapters must run first: it fills
// adapters and sets the current_adapter, current_device and current_mode indices that the later
// methods follow down to one ModeInfo. CreateDevice3D turns that record into present_params, which
// ResetDevice3D uses again. A new mode or window flag is written into the DeviceInfo and applied
// by RecreateDevice3D, which falls back on last_good_mode and last_good_windowed if creation
// fails.
const uint32_t kMaxAdapters = 10;
const uint32_t kMaxDisplayModes = 100;
const uint32_t kMaxFormats = 20;
const uint32_t kMaxModes = 150;

bool AcceptedSize(const D3DDISPLAYMODE& m) {
  return (m.Width == 640 && m.Height == 480) || (m.Width == 800 && m.Height == 600) ||
         (m.Width == 1024 && m.Height == 768);
}

// The 5-5-5 formats count as 16-bit too, so a wanted_depth of 16 accepts them as well as 5-6-5.
bool Is16BitFormat(D3DFORMAT f) {
  return f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 || f == D3DFMT_A1R5G5B5;
}

bool Is32BitFormat(D3DFORMAT f) {
  return f == D3DFMT_R8G8B8 || f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8;
}

}  // namespace

// Format descending, then width ascending, then height ascending.
int CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
  // Goes by the numeric value of the format: D3DFMT_R5G6B5 is 23 and D3DFMT_X8R8G8B8 is 22, so the
  // 16-bit modes come first. Mode 0, the last resort of EnumerateAdapters, is thus the smallest
  // size in the highest-numbered format.
  if (static_cast<int32_t>(a.Format) > static_cast<int32_t>(b.Format)) return -1;
  if (static_cast<int32_t>(a.Format) < static_cast<int32_t>(b.Format)) return +1;
  if (a.Width < b.Width) return -1;
  if (a.Width > b.Width) return +1;
  if (a.Height < b.Height) return -1;
  if (a.Height > b.Height) return +1;
  return 0;
}

// Takes the first candidate that meets both minimums, exists as a depth-stencil surface and works
// with a render target of the given format. The format stands for display and back buffer alike,
// as in a fullscreen mode. On false, *depth is left untouched.
bool AppFrame::PickDepthFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format,
                               D3DFORMAT* depth) {
  struct Candidate {
    D3DFORMAT format;
    int32_t max_depth;
    int32_t max_stencil;
  };
  // The order is the preference. With minimums of 16 and 0 bits D16 is tried first; with 8 stencil
  // bits only D24S8 passes the size test.
  const Candidate candidates[] = {
      {D3DFMT_D16, 16, 0},   {D3DFMT_D15S1, 15, 1},   {D3DFMT_D24X8, 24, 0},
      {D3DFMT_D24S8, 24, 8}, {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
  };
  for (const Candidate& c : candidates) {
    if (min_depth_bits > c.max_depth || min_stencil_bits > c.max_stencil) continue;
    if (FAILED(d3d->CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL,
                                      D3DRTYPE_SURFACE, c.format)))
      continue;
    if (FAILED(d3d->CheckDepthStencilMatch(adapter, type, format, format, c.format))) continue;
    *depth = c.format;
    return true;
  }
  return false;
}

// Fills adapters with what can run the game, then selects a device whose window flag equals the
// windowed member. Needs d3d, and reads the wanted size and depth, so these must be set before the
// call.
HRESULT AppFrame::EnumerateAdapters() {
  const D3DDEVTYPE device_types[] = {D3DDEVTYPE_HAL, D3DDEVTYPE_REF};
  const char* device_names[] = {"HAL", "REF"};
  // Gathered over all adapters, these flags later decide which message explains why no HAL device
  // was chosen.
  bool hal_exists = false;
  bool hal_can_window = false;
  bool hal_can_window_desktop = false;
  bool hal_has_mode = false;

  adapter_count = 0;
  uint32_t count = d3d->GetAdapterCount();
  for (uint32_t ai = 0; ai < count && adapter_count < kMaxAdapters; ++ai) {
    AdapterInfo& adapter = adapters[adapter_count];
    // The slot may hold data of a previous adapter that had no usable device and was not counted,
    // so it is cleared before use.
    memset(&adapter, 0, sizeof adapter);
    d3d->GetAdapterIdentifier(ai, 0, &adapter.identifier);
    d3d->GetAdapterDisplayMode(ai, &adapter.desktop_mode);
    adapter.device_count = 0;
    adapter.current_device = 0;

    D3DDISPLAYMODE modes[kMaxDisplayModes];
    uint32_t mode_count = 0;
    D3DFORMAT formats[kMaxFormats];
    uint32_t format_count = 0;
    // The desktop format goes in first and stays at index 0; the window tests below rely on that
    // position.
    formats[format_count++] = adapter.desktop_mode.Format;
    uint32_t adapter_modes = d3d->GetAdapterModeCount(ai);
    for (uint32_t mi = 0; mi < adapter_modes; ++mi) {
      D3DDISPLAYMODE m;
      if (FAILED(d3d->EnumAdapterModes(ai, mi, &m))) continue;
      if (!AcceptedSize(m)) continue;
      // The refresh rate plays no part in the comparison below: 800x600 in one format at 60 and at
      // 85 Hz becomes a single entry.
      m.RefreshRate = 0;
      bool seen = false;
      for (uint32_t k = 0; k < mode_count; ++k) {
        if (modes[k].Width == m.Width && modes[k].Height == m.Height && modes[k].Format == m.Format)
          seen = true;
      }
      if (seen || mode_count >= kMaxDisplayModes) continue;
      modes[mode_count++] = m;
      bool known = false;
      for (uint32_t k = 0; k < format_count; ++k) known = known || formats[k] == m.Format;
      if (!known && format_count < kMaxFormats) formats[format_count++] = m.Format;
    }
    std::sort(modes, modes + mode_count, [](const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
      return CompareDisplayModes(a, b) < 0;
    });

    for (int ti = 0; ti < 2; ++ti) {
      DeviceInfo& dev = adapter.devices[adapter.device_count];
      // As with adapters, a device without modes leaves device_count alone, so the next type
      // reuses its slot. Clearing also makes current_mode 0 the default choice.
      memset(&dev, 0, sizeof dev);
      dev.type = device_types[ti];
      d3d->GetDeviceCaps(ai, dev.type, &dev.caps);
      dev.name = device_names[ti];
      dev.multisample_type = D3DMULTISAMPLE_NONE;

      // These three arrays run parallel to formats: the result for formats[fi] is at index fi.
      bool usable[kMaxFormats] = {};
      uint32_t behaviour[kMaxFormats] = {};
      D3DFORMAT depth[kMaxFormats] = {};
      for (uint32_t fi = 0; fi < format_count; ++fi) {
        D3DFORMAT f = formats[fi];
        // The last argument asks about fullscreen use. Rendering into a window is judged
        // separately, from the caps bit and the desktop format.
        if (FAILED(d3d->CheckDeviceType(ai, dev.type, f, f, FALSE))) continue;
        if (dev.type == D3DDEVTYPE_HAL) {
          // Set before the capability checks, so a HAL that is present but refused gives a
          // different error from no HAL at all.
          hal_exists = true;
          if (dev.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) {
            hal_can_window = true;
            if (fi == 0) hal_can_window_desktop = true;
          }
        }
        bool found = false;
        if (dev.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
          // Without saved settings, a device with hardware transform raises the default of 640x480
          // to 800x600. The members themselves change, so the mode search below and the devices
          // listed afterwards use the new size.
          if (settings_missing) {
            wanted_width = 800;
            wanted_height = 600;
          }
          // CheckDeviceCaps is the virtual veto: a negative result refuses the combination.
          // Hardware processing is tried first, then mixed, and software only if neither was
          // accepted.
          if (CheckDeviceCaps(&dev.caps, D3DCREATE_HARDWARE_VERTEXPROCESSING, f) >= 0) {
            behaviour[fi] = D3DCREATE_HARDWARE_VERTEXPROCESSING;
            found = true;
          } else if (CheckDeviceCaps(&dev.caps, D3DCREATE_MIXED_VERTEXPROCESSING, f) >= 0) {
            behaviour[fi] = D3DCREATE_MIXED_VERTEXPROCESSING;
            found = true;
          }
        }
        if (!found && CheckDeviceCaps(&dev.caps, D3DCREATE_SOFTWARE_VERTEXPROCESSING, f) >= 0) {
          behaviour[fi] = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
          found = true;
        }
        if (!found) continue;
        // A format without a fitting depth buffer is dropped here, and all display modes in that
        // format with it.
        if (use_depth_buffer && !PickDepthFormat(ai, dev.type, f, &depth[fi])) continue;
        usable[fi] = true;
      }

      for (uint32_t mi = 0; mi < mode_count; ++mi) {
        for (uint32_t fi = 0; fi < format_count; ++fi) {
          if (!usable[fi] || formats[fi] != modes[mi].Format) continue;
          if (dev.mode_count < kMaxModes) {
            ModeInfo& mode = dev.modes[dev.mode_count++];
            mode.width = modes[mi].Width;
            mode.height = modes[mi].Height;
            mode.format = modes[mi].Format;
            mode.behaviour = behaviour[fi];
            mode.depth_format = depth[fi];
            if (dev.type == D3DDEVTYPE_HAL) hal_has_mode = true;
          }
          // The formats are distinct, so at most one can match the mode.
          break;
        }
      }

      // The first mode of the wanted size with the wanted depth, else the
      // last of the wanted size, else mode 0.
      for (uint32_t m = 0; m < dev.mode_count; ++m) {
        const ModeInfo& mode = dev.modes[m];
        if (mode.width != static_cast<uint32_t>(wanted_width) ||
            mode.height != static_cast<uint32_t>(wanted_height))
          continue;
        // Recorded before the depth is compared, so a size match in the wrong depth still counts.
        // For a wanted 800x600 at 32 bits, the R5G6B5 entry is noted first and then replaced by
        // the X8R8G8B8 one, which ends the search.
        dev.current_mode = m;
        bool depth_matches =
            wanted_depth == 16 ? Is16BitFormat(mode.format) : Is32BitFormat(mode.format);
        if (depth_matches) break;
      }

      // A window shares the desktop's format, so index 0 must have passed all checks, not just
      // some other format.
      if (usable[0] && (dev.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED)) {
        dev.can_window = 1;
        if (windowed) dev.windowed = 1;
      }
      if (dev.mode_count > 0) adapter.device_count++;
    }
    if (adapter.device_count > 0) adapter_count++;
  }

  if (adapter_count == 0) return VEKERR_NOCOMPATIBLEDEVICES;

  // The first pass looks for a device with the requested window flag. If it finds only REF
  // although HAL has modes, the user is warned and the second pass searches again for fullscreen.
  for (int pass = 0; pass < 2; ++pass) {
    bool chosen = false;
    for (uint32_t a = 0; a < adapter_count && !chosen; ++a) {
      for (uint32_t d = 0; d < adapters[a].device_count && !chosen; ++d) {
        // Compares the values directly, so windowed must be exactly 0 or 1.
        if (adapters[a].devices[d].windowed != windowed) continue;
        adapters[a].current_device = d;
        current_adapter = a;
        chosen = true;
      }
    }
    if (!chosen) return VEKERR_NOCOMPATIBLEDEVICES;
    const DeviceInfo& dev =
        adapters[current_adapter].devices[adapters[current_adapter].current_device];
    if (dev.type == D3DDEVTYPE_HAL) return 0;
    if (pass == 1) return VEKERR_NOCOMPATIBLEDEVICES;
    if (!hal_exists) return VEKERR_NOHARDWAREDEVICE;
    if (!hal_has_mode) return VEKERR_HALNOTCOMPATIBLE;
    HRESULT warning = !hal_can_window           ? VEKERR_NOWINDOWEDHAL
                      : !hal_can_window_desktop ? VEKERR_NODESKTOPHAL
                                                : VEKERR_NOHALTHISMODE;
    ShowError(warning, ERRORKIND_FULLSCREEN);
    // A HAL that cannot use the window has kept its flag at 0, so the second pass can now match
    // it.
    windowed = 0;
  }
  return 0;
}

// Creates the device from the selected ModeInfo, then has the game build its objects on it. Any
// failure leaves device null, which StepFrame and Shutdown3D test for.
HRESULT AppFrame::CreateDevice3D() {
  AdapterInfo& adapter = adapters[current_adapter];
  DeviceInfo& dev = adapter.devices[adapter.current_device];
  ModeInfo& mode = dev.modes[dev.current_mode];

  // The base version reads the windowed member while the parameters below read dev.windowed, so
  // the two must agree by now.
  ApplyWindowStyle();

  memset(&present_params, 0, sizeof present_params);
  present_params.Windowed = dev.windowed;
  present_params.BackBufferCount = 1;
  present_params.MultiSampleType = dev.multisample_type;
  present_params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  present_params.hDeviceWindow = window;
  present_params.EnableAutoDepthStencil = use_depth_buffer;
  present_params.AutoDepthStencilFormat = mode.depth_format;
  // In a window the back buffer takes the client size and desktop format; the selected mode
  // supplies only the behaviour and depth format.
  if (dev.windowed) {
    present_params.BackBufferWidth = static_cast<UINT>(client_rect.right - client_rect.left);
    present_params.BackBufferHeight = static_cast<UINT>(client_rect.bottom - client_rect.top);
    present_params.BackBufferFormat = adapter.desktop_mode.Format;
  } else {
    present_params.BackBufferWidth = mode.width;
    present_params.BackBufferHeight = mode.height;
    present_params.BackBufferFormat = mode.format;
  }

  // Ordered by preference, eight bits of alpha first. If none is supported, alpha_texture_format
  // keeps its earlier value.
  const D3DFORMAT alpha_formats[] = {D3DFMT_A8R8G8B8, D3DFMT_A4R4G4B4, D3DFMT_A1R5G5B5};
  for (D3DFORMAT f : alpha_formats) {
    if (SUCCEEDED(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, mode.format, 0, D3DRTYPE_TEXTURE, f))) {
      alpha_texture_format = f;
      break;
    }
  }

  HRESULT r = d3d->CreateDevice(current_adapter, dev.type, focus_window, mode.behaviour,
                                &present_params, &device);
  if (FAILED(r)) {
    device = nullptr;
    return r;
  }

  // Puts the window back at its remembered place and out of the topmost group, where a fullscreen
  // device may have left it.
  if (dev.windowed) {
    SetWindowPos(window, HWND_NOTOPMOST, window_rect.left, window_rect.top,
                 window_rect.right - window_rect.left, window_rect.bottom - window_rect.top,
                 SWP_SHOWWINDOW);
  }

  device->GetDeviceCaps(&device_caps);
  vertex_processing = mode.behaviour;

  bool hal = dev.type == D3DDEVTYPE_HAL;
  snprintf(device_text, sizeof device_text, "%s", hal ? "HAL" : "REF");
  const char* vp = "";
  // A pure device carries the hardware flag as well, so this test has to precede the plain
  // hardware one.
  if ((mode.behaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING) &&
      (mode.behaviour & D3DCREATE_PUREDEVICE)) {
    vp = hal ? " (pure hw vp)" : " (simulated pure hw vp)";
  } else if (mode.behaviour & D3DCREATE_HARDWARE_VERTEXPROCESSING) {
    vp = hal ? " (hw vp)" : " (simulated hw vp)";
  } else if (mode.behaviour & D3DCREATE_MIXED_VERTEXPROCESSING) {
    vp = hal ? " (mixed vp)" : " (simulated mixed vp)";
  } else if (mode.behaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) {
    vp = " (sw vp)";
  }
  // The bound is the room left, less the terminator: after "HAL (hw vp)", 11 characters, 500 more
  // fit into the 512 bytes. Longer text is cut off.
  strncat(device_text, vp, sizeof device_text - strlen(device_text) - 1);
  if (hal) {
    strncat(device_text, ": ", sizeof device_text - strlen(device_text) - 1);
    strncat(device_text, adapter.identifier.Description,
            sizeof device_text - strlen(device_text) - 1);
  }

  IDirect3DSurface8* back = nullptr;
  if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) && back) {
    back->GetDesc(&back_buffer_desc);
    // GetBackBuffer adds a reference. Keeping it would make a later Reset fail and the final
    // Release in RecreateDevice3D report a count above zero.
    back->Release();
  }

  r = InitDeviceObjects();
  if (!FAILED(r)) r = SetupDeviceObjects();
  if (FAILED(r)) {
    char line[600];
    snprintf(line, sizeof line, "%s CREATED - FAIL!", device_text);
    LogLine(line);
    // Undoes a possibly partial set-up, so the release operations must cope with objects that were
    // never created.
    ReleaseVolatileObjects();
    DeleteDeviceObjects();
    device->Release();
    device = nullptr;
    return r;
  }

  active = 1;
  // Recorded only after both object steps succeeded, so a failed attempt cannot overwrite the
  // settings to fall back on.
  last_good_mode = dev.current_mode;
  last_good_windowed = dev.windowed;
  char line[600];
  LogLine("");
  LogLine("CREATING NEW DEVICE..================================");
  snprintf(line, sizeof line, "%s CREATED - OKAY!", device_text);
  LogLine(line);
  LogLine(" Current Settings:");
  int depth = back_buffer_desc.Format == D3DFMT_X8R8G8B8 ? 32 : 16;
  snprintf(line, sizeof line, "%ux %ux %d %s", back_buffer_desc.Width, back_buffer_desc.Height,
           depth, dev.windowed ? "(WINDOWED)" : "FULLSCREEN");
  LogLine(line);
  return 0;
}

// Keeps the objects of InitDeviceObjects and renews only the volatile ones. Reset fails while
// default-pool resources exist, so they go first; it also returns states and transforms to their
// defaults, so SetupDeviceObjects must follow.
HRESULT AppFrame::ResetDevice3D() {
  HRESULT r = ReleaseVolatileObjects();
  if (FAILED(r)) return r;
  r = device->Reset(&present_params);
  if (FAILED(r)) return r;
  IDirect3DSurface8* back = nullptr;
  if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back)) && back) {
    back->GetDesc(&back_buffer_desc);
    back->Release();
  }
  r = SetupDeviceObjects();
  if (FAILED(r)) return r;
  if (!frame_moving) {
    // With frame_moving 0, StepFrame would keep the old times; this flag lets it take the clock's
    // values for one frame.
    single_step = 1;
    GameClock(GAMECLOCK_START);
    GameClock(GAMECLOCK_STOP);
  }
  return 0;
}

void AppFrame::VideoSettingsRestored() {}

// Reads the refused choice from the device record, so it must run before RecreateDevice3D restores
// the old values. Size and format are chosen by the same window rule as in CreateDevice3D.
void AppFrame::LogRefusedMode(HRESULT result) {
  const AdapterInfo& adapter = adapters[current_adapter];
  const DeviceInfo& dev = adapter.devices[adapter.current_device];
  uint32_t width = dev.modes[dev.current_mode].width;
  uint32_t height = dev.modes[dev.current_mode].height;
  D3DFORMAT format = dev.modes[dev.current_mode].format;
  if (dev.windowed) {
    width = static_cast<uint32_t>(client_rect.right - client_rect.left);
    height = static_cast<uint32_t>(client_rect.bottom - client_rect.top);
    format = adapter.desktop_mode.Format;
  }
  char line[200];
  snprintf(line, sizeof line, "%ux %ux %d %s REFUSED (0x%08X) - BACK TO THE LAST MODE", width,
           height, format == D3DFMT_X8R8G8B8 ? 32 : 16, dev.windowed ? "(WINDOWED)" : "FULLSCREEN",
           static_cast<unsigned>(result));
  LogLine(line);
}

// The caller puts the new choice into dev.current_mode or dev.windowed beforehand. There is one
// retry with the last good values; if that fails too, the error is fatal.
HRESULT AppFrame::RecreateDevice3D() {
  AdapterInfo& adapter = adapters[current_adapter];
  DeviceInfo& dev = adapter.devices[adapter.current_device];
  windowed = dev.windowed;
  ReleaseVolatileObjects();
  DeleteDeviceObjects();
  // The pointer is cleared at once: a fatal error below runs the shutdown,
  // which must not release the device a second time.
  IDirect3DDevice8* old = device;
  device = nullptr;
  // Release returns the references that remain. Anything above zero means some object still holds
  // the old device, so no new one is attempted.
  if (old && old->Release() > 0) return ShowError(VEKERR_NONZEROREFCOUNT, ERRORKIND_FATAL);
  HRESULT r = CreateDevice3D();
  if (FAILED(r)) {
    LogRefusedMode(r);
    dev.current_mode = last_good_mode;
    dev.windowed = last_good_windowed;
    windowed = last_good_windowed;
    r = CreateDevice3D();
    if (FAILED(r)) return ShowError(r, ERRORKIND_FATAL);
    VideoSettingsRestored();
  }
  if (!frame_moving) {
    single_step = 1;
    GameClock(GAMECLOCK_START);
    GameClock(GAMECLOCK_STOP);
  }
  return 0;
}
