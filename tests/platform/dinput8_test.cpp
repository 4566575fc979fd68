// The system mouse device alone, fed by synthetic SDL events through the
// message pump on the offscreen driver: record layout, buffer order,
// coalescing, overflow, acquisition and focus.
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dinput8/dinput8.h"
#include "platform/dinput8/dinput8_testing.h"
#include "platform/sync/sync.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_testing.h"
#include "support/test_window.h"

namespace {

// Records the device can hold unread. The overflow test depends on this number, and Read asks for
// this many by default.
constexpr DWORD kBufferSize = 16;
// A pressed button is reported with the high bit of its byte set; a release is reported as 0.
constexpr DWORD kDown = 0x80;

// Keeps just the two fields a test can predict, so whole sequences compare with ==. Time stamps
// and sequence numbers differ from run to run and are left out.
struct Record {
  DWORD offset;
  DWORD data;
  bool operator==(const Record&) const = default;
};

// Found by googletest when it prints a mismatch. The data is shown signed, so a movement of -3
// does not appear as 4294967293.
void PrintTo(const Record& r, std::ostream* os) {
  *os << "{" << r.offset << ", " << static_cast<int32_t>(r.data) << "}";
}

class MouseDeviceTest : public testing::Test {
 protected:
  // Format, cooperative level, event and buffer size are all set before Acquire, because an
  // acquired device refuses to change them with DIERR_ACQUIRED.
  void SetUp() override {
    window = MakeTestWindow("VekMouseDeviceTest", DefWindowProcA);
    ASSERT_NE(window, nullptr);
    PumpMessages();
    void* object = nullptr;
    ASSERT_EQ(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                 &object, nullptr),
              DI_OK);
    input = static_cast<IDirectInput8*>(object);
    ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &device, nullptr), DI_OK);
    ASSERT_EQ(device->SetDataFormat(&c_dfDIMouse), DI_OK);
    ASSERT_EQ(device->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    // An auto-reset event, initially clear: a successful wait consumes the signal.
    event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ASSERT_EQ(device->SetEventNotification(event), DI_OK);
    ASSERT_EQ(SetBufferSize(kBufferSize), DI_OK);
    ASSERT_EQ(device->Acquire(), DI_OK);
  }

  // Runs even when an ASSERT stopped SetUp halfway, hence the check on each member. The device
  // goes first, while the event and window it was given still exist.
  void TearDown() override {
    if (device) device->Release();
    if (input) input->Release();
    if (event) CloseHandle(event);
    if (window) DestroyWindow(window);
    PumpMessages();
  }

  // Returns the result instead of asserting, so a test can also check that the change is refused.
  HRESULT SetBufferSize(DWORD size) {
    DIPROPDWORD prop{};
    prop.diph.dwSize = sizeof(DIPROPDWORD);
    prop.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    prop.diph.dwHow = DIPH_DEVICE;
    prop.dwData = size;
    return device->SetProperty(DIPROP_BUFFERSIZE, &prop.diph);
  }

  // Takes up to `want` records; the full records land in `raw` when given.
  HRESULT Read(std::vector<Record>* out, DWORD want = kBufferSize,
               std::vector<DIDEVICEOBJECTDATA>* raw = nullptr) {
    std::vector<DIDEVICEOBJECTDATA> data(want + 1);
    // In and out: the room offered going in, the number of records delivered coming out.
    DWORD count = want;
    // Flags of 0 take the records out of the buffer, so a second read sees only what came later.
    HRESULT hr = device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data.data(), &count, 0);
    out->clear();
    for (DWORD i = 0; i < count; ++i) out->push_back({data[i].dwOfs, data[i].dwData});
    if (raw) raw->assign(data.begin(), data.begin() + count);
    return hr;
  }

  // Polls without blocking, and clears the event when it was set. Calling it twice therefore tells
  // one notification from none, and calling it once discards an old signal.
  bool Signalled() { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

  HWND window = nullptr;
  IDirectInput8* input = nullptr;
  IDirectInputDevice8* device = nullptr;
  HANDLE event = nullptr;
};

TEST(MouseDeviceFormat, RecordAndStateOffsetsAreTheStandardMouse) {
  EXPECT_EQ(sizeof(DIDEVICEOBJECTDATA), 20u);
  EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, dwOfs), 0u);
  EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, dwData), 4u);
  EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, dwTimeStamp), 8u);
  EXPECT_EQ(offsetof(DIDEVICEOBJECTDATA, dwSequence), 12u);
  // Three 4-byte axes followed by four 1-byte buttons: 3 * 4 + 4 = 16, which gives the offsets 0,
  // 4, 8, 12, 13, 14 and 15 listed below.
  EXPECT_EQ(c_dfDIMouse.dwDataSize, 16u);
  EXPECT_TRUE(c_dfDIMouse.dwFlags & DIDF_RELAXIS);
  std::vector<DWORD> offsets;
  for (DWORD i = 0; i < c_dfDIMouse.dwNumObjs; ++i) offsets.push_back(c_dfDIMouse.rgodf[i].dwOfs);
  EXPECT_EQ(offsets, (std::vector<DWORD>{0, 4, 8, 12, 13, 14, 15}));
}

// Movement between two button events merges into one record per axis. The first two motions sum to
// x 3 + 2 = 5 and y 1 + 0 = 1; after the left press, 1 - 4 = -3 and y 1 start new records.
TEST_F(MouseDeviceTest, OnePumpKeepsOrderWithOneRecordPerAxisBetweenButtons) {
  SynthMouseMotion(3, 1);
  SynthMouseMotion(2, 0);
  SynthMouseWheel(1);
  SynthMouseButton(SYNTH_BUTTON_LEFT, true);
  SynthMouseMotion(1, 1);
  SynthMouseMotion(-4, 0);
  SynthMouseButton(SYNTH_BUTTON_RIGHT, true);
  SynthMouseButton(SYNTH_BUTTON_MIDDLE, true);
  SynthMouseButton(SYNTH_BUTTON_X1, true);
  SynthMouseButton(SYNTH_BUTTON_X2, true);  // the format has four buttons: no record
  SynthMouseWheel(-2);
  SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  // Synthetic events only wait in the queue; the device sees them when the messages are pumped.
  EXPECT_FALSE(Signalled());
  PumpMessages();
  EXPECT_TRUE(Signalled());
  EXPECT_FALSE(Signalled()) << "one notification per pump";

  std::vector<Record> got;
  std::vector<DIDEVICEOBJECTDATA> raw;
  ASSERT_EQ(Read(&got, kBufferSize, &raw), DI_OK);
  std::vector<Record> want = {
      {DIMOFS_X, 5},
      {DIMOFS_Y, 1},
      {DIMOFS_Z, WHEEL_DELTA},
      {DIMOFS_BUTTON0, kDown},
      {DIMOFS_X, static_cast<DWORD>(-3)},
      {DIMOFS_Y, 1},
      {DIMOFS_BUTTON1, kDown},
      {DIMOFS_BUTTON2, kDown},
      {DIMOFS_BUTTON3, kDown},
      {DIMOFS_Z, static_cast<DWORD>(-2 * WHEEL_DELTA)},
      {DIMOFS_BUTTON0, 0},
  };
  EXPECT_EQ(got, want);
  // The sequence number strictly rises from record to record, so a reader can recover the order of
  // events across axes and buttons.
  for (size_t i = 1; i < raw.size(); ++i) EXPECT_GT(raw[i].dwSequence, raw[i - 1].dwSequence);
  EXPECT_EQ(Read(&got), DI_OK);
  EXPECT_TRUE(got.empty());
}

TEST_F(MouseDeviceTest, UnreadMovementGrowsUntilAButtonSoAFastMouseNeverOverflows) {
  SynthMouseMotion(1, 0);
  PumpMessages();
  SynthMouseMotion(2, 0);
  PumpMessages();
  // The button closes the x record, which has reached 1 + 2 = 3 over two pumps. Later movement
  // must not be added to it, or it would seem to come before the press.
  SynthMouseButton(SYNTH_BUTTON_RIGHT, true);
  PumpMessages();
  for (int i = 0; i < 100; ++i) {  // many pumps of a fast mouse
    // 100 pumps of 10 motions add up to 1000 in x and -1000 in y, yet take just two records of the
    // 16.
    for (int j = 0; j < 10; ++j) SynthMouseMotion(1, -1);
    PumpMessages();
  }

  std::vector<Record> got;
  ASSERT_EQ(Read(&got), DI_OK);
  std::vector<Record> want = {{DIMOFS_X, 3},
                              {DIMOFS_BUTTON1, kDown},
                              {DIMOFS_X, 1000},
                              {DIMOFS_Y, static_cast<DWORD>(-1000)}};
  EXPECT_EQ(got, want);

  // The earlier x record has been handed out, so this movement has to start a new one at 5, not
  // continue from 1000.
  SynthMouseMotion(5, 0);  // read records are never added to
  PumpMessages();
  ASSERT_EQ(Read(&got), DI_OK);
  EXPECT_EQ(got, (std::vector<Record>{{DIMOFS_X, 5}}));
}

TEST_F(MouseDeviceTest, OverflowKeepsTheOldestRecordsAndIsReportedOnce) {
  // Button records do not merge, so the ninth press and release find the buffer full and are
  // dropped.
  for (int i = 0; i < 9; ++i) {  // 18 records into a buffer of 16
    SynthMouseButton(SYNTH_BUTTON_LEFT, true);
    SynthMouseButton(SYNTH_BUTTON_LEFT, false);
  }
  PumpMessages();
  SynthMouseMotion(7, 0);  // no room either
  PumpMessages();

  std::vector<Record> got;
  // The overflow code comes with valid data: four records are delivered and 12 of the 16 stay for
  // the next read.
  ASSERT_EQ(Read(&got, 4), DI_BUFFEROVERFLOW);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], (Record{DIMOFS_BUTTON0, kDown}));
  EXPECT_EQ(Read(&got), DI_OK) << "the overflow is reported by one read";
  ASSERT_EQ(got.size(), 12u);
  // The 16th record is the release of the eighth pair, which shows that the newest events were the
  // ones lost.
  EXPECT_EQ(got.back(), (Record{DIMOFS_BUTTON0, 0}));

  // With the buffer drained, recording resumes. The result is 2 and not 9, so the 7 that found no
  // room is not carried over.
  SynthMouseMotion(2, 0);
  PumpMessages();
  ASSERT_EQ(Read(&got), DI_OK);
  EXPECT_EQ(got, (std::vector<Record>{{DIMOFS_X, 2}}));
}

TEST_F(MouseDeviceTest, FocusLossUnacquiresUntilTheWindowIsActiveAndAcquiresAgain) {
  std::vector<Record> got;
  SynthMouseMotion(5, 0);
  PumpMessages();
  // Uses up the signal from the movement, so the next check can succeed only through the focus
  // loss.
  Signalled();

  SynthWindow(SYNTH_FOCUS_LOST);
  PumpMessages();
  EXPECT_TRUE(Signalled()) << "a loss wakes the reader";
  // The loss is reported by one read; after that the device simply counts as not acquired.
  EXPECT_EQ(Read(&got), DIERR_INPUTLOST);
  EXPECT_EQ(Read(&got), DIERR_NOTACQUIRED);
  // A foreground device cannot be acquired while its window is inactive.
  EXPECT_EQ(device->Acquire(), DIERR_OTHERAPPHASPRIO);
  SynthMouseMotion(9, 0);
  PumpMessages();
  EXPECT_FALSE(Signalled()) << "nothing is buffered while unacquired";

  SynthWindow(SYNTH_FOCUS_GAINED);
  PumpMessages();
  // DI_OK rather than DI_NOEFFECT shows that regaining focus did not acquire the device by itself;
  // the reader has to ask.
  EXPECT_EQ(device->Acquire(), DI_OK);
  EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
  EXPECT_EQ(Read(&got), DI_OK);
  // Neither the 5 from before the loss nor the 9 sent while unacquired turns up.
  EXPECT_TRUE(got.empty()) << "records from before the loss are gone";
  SynthMouseMotion(3, 0);
  PumpMessages();
  ASSERT_EQ(Read(&got), DI_OK);
  EXPECT_EQ(got, (std::vector<Record>{{DIMOFS_X, 3}}));

  EXPECT_EQ(device->Unacquire(), DI_OK);
  EXPECT_EQ(device->Unacquire(), DI_NOEFFECT);
  EXPECT_EQ(Read(&got), DIERR_NOTACQUIRED);
}

TEST_F(MouseDeviceTest, ALostDeviceFailsTheGivenAcquiresThenRecovers) {
  std::vector<Record> got;
  // The second argument is how many Acquire calls are to fail. The return value is how many were
  // still due from an earlier call, here none.
  EXPECT_EQ(DirectInputLoseDevice(device, 2), 0u);
  EXPECT_TRUE(Signalled());
  EXPECT_EQ(Read(&got), DIERR_INPUTLOST);
  EXPECT_EQ(device->Acquire(), DIERR_INPUTLOST);
  // The new count replaces the old one: one failure was left and one is asked for, so a single
  // Acquire fails below before the device recovers.
  EXPECT_EQ(DirectInputLoseDevice(device, 1), 1u) << "one failing call was still due";
  EXPECT_EQ(device->Acquire(), DIERR_INPUTLOST);
  EXPECT_EQ(device->Acquire(), DI_OK);
  SynthMouseMotion(0, 4);
  PumpMessages();
  ASSERT_EQ(Read(&got), DI_OK);
  EXPECT_EQ(got, (std::vector<Record>{{DIMOFS_Y, 4}}));
}

TEST_F(MouseDeviceTest, SettingsWhileAcquiredAndBadArgumentsAreRefused) {
  DIDEVICEOBJECTDATA data[2];
  DWORD count = 2;
  // 16 is not the size of a record, which is 20 bytes.
  EXPECT_EQ(device->GetDeviceData(16, data, &count, 0), DIERR_INVALIDPARAM);
  EXPECT_EQ(device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, nullptr, 0),
            DIERR_INVALIDPARAM);
  EXPECT_EQ(SetBufferSize(32), DIERR_ACQUIRED);
  EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse), DIERR_ACQUIRED);
  EXPECT_EQ(device->SetEventNotification(nullptr), DIERR_ACQUIRED);
  EXPECT_EQ(device->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND),
            DIERR_ACQUIRED);

  // The device has to be released from acquisition first; otherwise each call in the table would
  // be refused with DIERR_ACQUIRED whatever its flags.
  device->Unacquire();
  struct {
    // The refused rows are, in turn: neither foreground nor background, both exclusive and
    // non-exclusive, and no window for a foreground level.
    DWORD flags;
    HWND window;
    HRESULT want;
  } levels[] = {
      {DISCL_EXCLUSIVE, window, DIERR_INVALIDPARAM},
      {DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, window, DIERR_INVALIDPARAM},
      {DISCL_EXCLUSIVE | DISCL_FOREGROUND, nullptr, DIERR_INVALIDPARAM},
      {DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, window, DI_OK},
  };
  for (const auto& c : levels)
    EXPECT_EQ(device->SetCooperativeLevel(c.window, c.flags), c.want) << "flags " << c.flags;

  IDirectInputDevice8* other = nullptr;
  // An interface id used as a device id names no device, and the output stays null.
  EXPECT_EQ(input->CreateDevice(IID_IDirectInput8A, &other, nullptr), DIERR_DEVICENOTREG);
  EXPECT_EQ(other, nullptr);
  IDirectInputDevice8* fresh = nullptr;
  ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &fresh, nullptr), DI_OK);
  // A new device shares none of the fixture device's settings, so it cannot be acquired before a
  // format and a window are set.
  EXPECT_EQ(fresh->Acquire(), DIERR_INVALIDPARAM) << "no format nor window yet";
  count = 2;
  EXPECT_EQ(fresh->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DIERR_NOTACQUIRED);
  fresh->Release();

  void* object = nullptr;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // 0x0800 is the accepted version: an older one and a newer one are refused with different codes.
  EXPECT_EQ(DirectInput8Create(instance, 0x0700, IID_IDirectInput8A, &object, nullptr),
            DIERR_OLDDIRECTINPUTVERSION);
  EXPECT_EQ(DirectInput8Create(instance, 0x0900, IID_IDirectInput8A, &object, nullptr),
            DIERR_BETADIRECTINPUTVERSION);
  EXPECT_EQ(DirectInput8Create(instance, 0x0800, GUID_SysMouse, &object, nullptr),
            DIERR_NOINTERFACE);
  EXPECT_EQ(DirectInput8Create(nullptr, 0x0800, IID_IDirectInput8A, &object, nullptr),
            DIERR_INVALIDPARAM);
  // One check covers the four failed calls above: none of them may leave an object behind.
  EXPECT_EQ(object, nullptr);
}

}  // namespace
