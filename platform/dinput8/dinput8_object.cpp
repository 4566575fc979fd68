// dinput8_object.cpp -- the DirectInput object, the identifiers and the
// standard mouse format.
#include "platform/dinput8/dinput8_mouse.h"
#include "platform/internal/ref_counted.h"
#include "platform/internal/sdl_bridge.h"

// Defines the identifiers and the mouse format, and creates the DirectInput object, which in turn
// creates the mouse device. DirectInput8Create checks its arguments and brings up SDL video before
// it makes the object; CreateDevice accepts only the system mouse. Both clear the output pointer
// before their later checks, so a failure past that point leaves null there.
const GUID IID_IDirectInput8A = {
    0xbf798030, 0x483a, 0x4da2, {0xaa, 0x99, 0x5d, 0x64, 0xed, 0x36, 0x97, 0x00}};
const GUID GUID_SysMouse = {
    0x6f1d2b60, 0xd5a0, 0x11cf, {0xbf, 0xc7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID DIPROP_BUFFERSIZE = {
    0x56454b01, 0x0001, 0x0000, {0x44, 0x49, 0x50, 0x52, 0x4f, 0x50, 0x00, 0x01}};

namespace {

constexpr DWORD kAxis = DIDFT_AXIS | DIDFT_ANYINSTANCE;
constexpr DWORD kOptionalButton = DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL;

// The wheel and the third and fourth buttons are optional; X, Y and the first two buttons are
// required.
const DIOBJECTDATAFORMAT kMouseObjects[] = {
    {nullptr, DIMOFS_X, kAxis, 0},
    {nullptr, DIMOFS_Y, kAxis, 0},
    {nullptr, DIMOFS_Z, kAxis | DIDFT_OPTIONAL, 0},
    {nullptr, DIMOFS_BUTTON0, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0},
    {nullptr, DIMOFS_BUTTON1, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0},
    {nullptr, DIMOFS_BUTTON2, kOptionalButton, 0},
    {nullptr, DIMOFS_BUTTON3, kOptionalButton, 0},
};

class DirectInput final : public RefCounted<IDirectInput8> {
 public:
  HRESULT CreateDevice(const GUID& device, IDirectInputDevice8** out, void* outer) override {
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (outer) return DIERR_NOAGGREGATION;
    // The new device takes a reference to this object, so the caller may release the two in either
    // order.
    if (!SameGuid(device, GUID_SysMouse)) return DIERR_DEVICENOTREG;
    *out = NewSystemMouse(this);
    return DI_OK;
  }
};

}  // namespace

// SystemMouse::SetDataFormat recognises this object by its address. The data size of 16 bytes
// holds three 4-byte axes and four 1-byte buttons.
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT),
                                  sizeof(DIOBJECTDATAFORMAT),
                                  DIDF_RELAXIS,
                                  16,
                                  sizeof(kMouseObjects) / sizeof(kMouseObjects[0]),
                                  kMouseObjects};

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& iid, void** out,
                           void* outer) {
  if (!out) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (!instance) return DIERR_INVALIDPARAM;
  // Only an exact version match passes; older and newer requests get different errors.
  if (version < DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  if (version > DIRECTINPUT_VERSION) return DIERR_BETADIRECTINPUTVERSION;
  if (outer) return DIERR_NOAGGREGATION;
  if (!SameGuid(iid, IID_IDirectInput8A)) return DIERR_NOINTERFACE;
  if (!SdlEnsureVideo()) return DIERR_GENERIC;
  *out = static_cast<IDirectInput8*>(new DirectInput);
  return DI_OK;
}
