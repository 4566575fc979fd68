// dinput8.h -- the system mouse in the vocabulary the game is written against:
// a DirectInput object that makes one device, the system mouse, read in
// buffered mode with event notification.
//
// Implemented by our own code on the SDL mouse events that the message pump
// takes (platform/dinput8/). The device sees them on the main thread,
// in relative mode while it is acquired in exclusive mode. Each pump's
// records reach the buffer together; movement is added to the unread record
// of its axis after the newest button record, so that movement alone never
// fills the buffer.
//
// Threads: DirectInput8Create, CreateDevice, SetCooperativeLevel and Release
// run on the main thread; Acquire, Unacquire and GetDeviceData may be called
// from any thread (SDL is only ever called on the main thread: a mode change
// asked for elsewhere takes effect at the next event the pump takes).
#pragma once

#include <cstdint>

#include "platform/win32/win32.h"

#define DIRECTINPUT_VERSION 0x0800

extern const GUID IID_IDirectInput8A;
extern const GUID GUID_SysMouse;

// --- Data formats ------------------------------------------------------------

struct DIOBJECTDATAFORMAT {
  const GUID* pguid;
  DWORD dwOfs;
  DWORD dwType;
  DWORD dwFlags;
};

struct DIDATAFORMAT {
  DWORD dwSize;     // sizeof(DIDATAFORMAT)
  DWORD dwObjSize;  // sizeof(DIOBJECTDATAFORMAT)
  DWORD dwFlags;
  DWORD dwDataSize;
  DWORD dwNumObjs;
  const DIOBJECTDATAFORMAT* rgodf;
};

#define DIDF_ABSAXIS 0x00000001u
#define DIDF_RELAXIS 0x00000002u

// Object types of a format entry.
#define DIDFT_RELAXIS 0x00000001u
#define DIDFT_AXIS 0x00000003u
#define DIDFT_PSHBUTTON 0x00000004u
#define DIDFT_BUTTON 0x0000000Cu
#define DIDFT_ANYINSTANCE 0x00FFFF00u
#define DIDFT_OPTIONAL 0x80000000u

// The standard mouse format: a 16-byte state with relative X, Y and wheel
// axes and four buttons. The only format the system mouse takes.
extern const DIDATAFORMAT c_dfDIMouse;

// Offsets of the mouse's objects: the dwOfs of its buffered records.
#define DIMOFS_X 0
#define DIMOFS_Y 4
#define DIMOFS_Z 8
#define DIMOFS_BUTTON0 12
#define DIMOFS_BUTTON1 13
#define DIMOFS_BUTTON2 14
#define DIMOFS_BUTTON3 15

// One buffered event: the object's offset, its data (an axis record holds
// the signed movement, a button record 0x80 down or 0 up), the time in
// milliseconds and a sequence number that grows by one per event.
struct DIDEVICEOBJECTDATA {
  DWORD dwOfs;
  DWORD dwData;
  DWORD dwTimeStamp;
  DWORD dwSequence;
  DWORD uAppData;
};
static_assert(sizeof(DIDEVICEOBJECTDATA) == 20, "the record is 20 bytes");

// Wheel data per notch.
#define WHEEL_DELTA 120

// --- Properties ----------------------------------------------------------------

struct DIPROPHEADER {
  DWORD dwSize;        // of the whole property structure
  DWORD dwHeaderSize;  // sizeof(DIPROPHEADER)
  DWORD dwObj;         // 0 with DIPH_DEVICE
  DWORD dwHow;
};

struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD dwData;
};

#define DIPH_DEVICE 0
#define DIPH_BYOFFSET 1

// The number of records the device buffers (a DIPROPDWORD, device-wide).
extern const GUID DIPROP_BUFFERSIZE;
#define DIBUFFERSIZE_MAX 4096u

// --- Cooperative levels --------------------------------------------------------

#define DISCL_EXCLUSIVE 0x00000001u
#define DISCL_NONEXCLUSIVE 0x00000002u
#define DISCL_FOREGROUND 0x00000004u
#define DISCL_BACKGROUND 0x00000008u

// --- Results -------------------------------------------------------------------

#define DI_OK S_OK
#define DI_NOEFFECT S_FALSE
#define DI_BUFFEROVERFLOW S_FALSE
#define DIERR_GENERIC E_FAIL
#define DIERR_INVALIDPARAM E_INVALIDARG
#define DIERR_NOINTERFACE ((HRESULT)0x80004002u)
#define DIERR_NOAGGREGATION ((HRESULT)0x80040110u)
#define DIERR_DEVICENOTREG ((HRESULT)0x80040154u)
#define DIERR_OTHERAPPHASPRIO ((HRESULT)0x80070005u)
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000Cu)
#define DIERR_INPUTLOST ((HRESULT)0x8007001Eu)
#define DIERR_ACQUIRED ((HRESULT)0x800700AAu)
#define DIERR_OLDDIRECTINPUTVERSION ((HRESULT)0x8007047Eu)
#define DIERR_BETADIRECTINPUTVERSION ((HRESULT)0x80070481u)
#define DIERR_NOTBUFFERED ((HRESULT)0x80040207u)
#define DIERR_UNSUPPORTED E_NOTIMPL

// --- Interfaces ----------------------------------------------------------------

class IDirectInputDevice8 {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // c_dfDIMouse only; not while acquired.
  virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
  // One of EXCLUSIVE and NONEXCLUSIVE with one of FOREGROUND and BACKGROUND,
  // for a live window; not while acquired. Exclusive: the pointer is
  // captured (relative mode) while acquired. Foreground: the device can be
  // acquired only while the window has the focus, and losing the focus
  // unacquires it. A shown window counts as having the focus until the
  // display says otherwise.
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  // The auto-reset event set after new records are buffered and when the
  // system unacquires the device; null for none. Not while acquired.
  virtual HRESULT SetEventNotification(HANDLE event) = 0;
  // DIPROP_BUFFERSIZE with DIPH_DEVICE, at most DIBUFFERSIZE_MAX (the
  // default is 0: nothing is buffered); not while acquired.
  virtual HRESULT SetProperty(const GUID& property, const DIPROPHEADER* header) = 0;
  // Starts buffering with an empty buffer. DI_NOEFFECT when acquired already;
  // DIERR_OTHERAPPHASPRIO for a foreground device whose window lacks the
  // focus; DIERR_INVALIDPARAM before the data format and cooperative level.
  virtual HRESULT Acquire() = 0;
  // Stops buffering and empties the buffer. DI_NOEFFECT when not acquired.
  virtual HRESULT Unacquire() = 0;
  // Takes up to *count records, oldest first, into data, and sets *count to
  // the number taken. DI_BUFFEROVERFLOW when events were lost for want of
  // room since the last call (the records that fit are returned then);
  // DIERR_INPUTLOST once after the system unacquired the device, then
  // DIERR_NOTACQUIRED until it is acquired again. object_size must be
  // sizeof(DIDEVICEOBJECTDATA); flags must be 0.
  virtual HRESULT GetDeviceData(DWORD object_size, DIDEVICEOBJECTDATA* data, DWORD* count,
                                DWORD flags) = 0;

 protected:
  ~IDirectInputDevice8() = default;
};

class IDirectInput8 {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  // GUID_SysMouse only (DIERR_DEVICENOTREG otherwise); outer must be null.
  virtual HRESULT CreateDevice(const GUID& device, IDirectInputDevice8** out, void* outer) = 0;

 protected:
  ~IDirectInput8() = default;
};

// version must be 0x0800 and iid IID_IDirectInput8A; outer must be null.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, const GUID& iid, void** out,
                           void* outer);
