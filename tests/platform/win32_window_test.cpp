// The window layer on SDL's offscreen driver: creation and geometry, the
// message queue, and SDL input turned into messages through the injector.
#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/win32.h"
#include "platform/win32/win32_testing.h"

namespace {

constexpr DWORD kCaptionStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;  // 0x90C80000
constexpr DWORD kBorderlessStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU;            // 0x90080000
// Windows leaves the numbers from 0x0400 to applications, so this one and the two after it can't
// be taken for system messages.
constexpr UINT kCustom = 0x0400;  // an application message

struct Seen {
  HWND window;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// The window procedure has no parameter for test data, so what it sees goes into this global;
// tests clear it just before the step they want to look at.
std::vector<Seen> g_seen;
bool g_keep_on_close = true;  // WM_CLOSE leaves the window alone unless a test wants it gone

// Each message is recorded before it is handled, so those answered here are seen too. kCustom
// returns twice its wparam, which lets a test check that the result finds its way back to the
// caller.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  g_seen.push_back({window, message, wparam, lparam});
  if (message == WM_GETMINMAXINFO)
    reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {100, 100};
  if (message == kCustom) return static_cast<LRESULT>(wparam) * 2;
  if (message == WM_CLOSE && g_keep_on_close) return 0;
  return DefWindowProcA(window, message, wparam, lparam);
}

void RegisterTestClass() {
  // The class belongs to the whole process and its name can be registered once, while SetUp runs
  // for each test. A failed ASSERT leaves the flag false, so the next test tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = "VekTestWindow";
  ASSERT_NE(RegisterClassA(&wc), 0);
  registered = true;
}

// Everything waiting in the queue, taken without dispatching.
std::vector<MSG> TakeAll() {
  // Nothing is dispatched, so queued messages appear in the result and not in g_seen; this
  // separates what was posted from what was sent straight to the procedure.
  std::vector<MSG> taken;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) taken.push_back(msg);
  return taken;
}

// Gives each test a fresh centred window with a 640 by 480 client area, an empty queue and an
// empty g_seen. What the procedure saw during creation is kept in `creation`.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClass();
    g_keep_on_close = true;
    RECT outer{0, 0, 640, 480};
    // Turns the wanted client area into the outer rectangle. The frame can push left and top below
    // zero, so the size is taken as a difference.
    AdjustWindowRect(&outer, kCaptionStyle, FALSE);
    outer_w = outer.right - outer.left;
    outer_h = outer.bottom - outer.top;
    x = (GetSystemMetrics(SM_CXSCREEN) - outer_w) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - outer_h) / 2;
    g_seen.clear();
    window = CreateWindowExA(0, "VekTestWindow", "test", kCaptionStyle, x, y, outer_w, outer_h,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // Copied before g_seen is cleared, since these messages arrive while CreateWindowExA is still
    // running.
    creation = g_seen;
    TakeAll();  // what the display said about the new window
    g_seen.clear();
  }
  void TearDown() override {
    // A test may have destroyed the window itself. The queue is emptied after this, so anything
    // that the destruction leaves behind goes too.
    if (IsWindow(window)) DestroyWindow(window);
    TakeAll();
    MSG quit;
    // A quit left over would end the message loop of the next test, so it is asked for by its
    // number.
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  }

  HWND window = nullptr;
  int x = 0, y = 0, outer_w = 0, outer_h = 0;
  std::vector<Seen> creation;
};

TEST_F(WindowTest, CreationSendsMinMaxCreateAndSizeAndCentresTheFrame) {
  std::vector<UINT> order;
  for (const Seen& s : creation) order.push_back(s.message);
  // A fatal check, as the lines below index the first three entries.
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], static_cast<UINT>(WM_GETMINMAXINFO));
  EXPECT_EQ(order[1], static_cast<UINT>(WM_CREATE));
  EXPECT_EQ(order[2], static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(creation[2].wparam, static_cast<WPARAM>(SIZE_RESTORED));
  // WM_SIZE packs the client width into the low word and the height into the high word.
  EXPECT_EQ(LOWORD(creation[2].lparam), 640);
  EXPECT_EQ(HIWORD(creation[2].lparam), 480);

  // A caption widens the client rectangle on every side.
  EXPECT_GT(outer_w, 640);
  EXPECT_GT(outer_h, 480);
  // With no caption there is no frame to add: outer and client size are the same.
  RECT bare{0, 0, 640, 480};
  AdjustWindowRect(&bare, kBorderlessStyle, FALSE);
  EXPECT_EQ(bare.right - bare.left, 640);
  EXPECT_EQ(bare.bottom - bare.top, 480);

  RECT outer, client;
  ASSERT_TRUE(GetWindowRect(window, &outer));
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(outer.left, x);
  EXPECT_EQ(outer.top, y);
  EXPECT_EQ(outer.right - outer.left, outer_w);
  EXPECT_EQ(outer.bottom - outer.top, outer_h);
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.top, 0);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), kCaptionStyle);
}

TEST_F(WindowTest, StyleAndPositionChangesKeepRectanglesConsistent) {
  // Kept as the rectangle to return to, as a program does that leaves full screen and wants its
  // window back.
  RECT captioned;
  GetWindowRect(window, &captioned);

  // Without a caption the frame goes and the client area stays.
  EXPECT_EQ(
      static_cast<DWORD>(SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(kBorderlessStyle))),
      kCaptionStyle);
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  EXPECT_EQ(outer.right - outer.left, 640);
  EXPECT_EQ(outer.bottom - outer.top, 480);
  EXPECT_EQ(client.right, 640);

  // Back to the caption and to the saved outer rectangle: the same as created.
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(kCaptionStyle));
  // Cleared after the style change, so that only messages caused by SetWindowPos are judged.
  g_seen.clear();
  ASSERT_TRUE(SetWindowPos(window, HWND_NOTOPMOST, captioned.left, captioned.top,
                           captioned.right - captioned.left, captioned.bottom - captioned.top,
                           SWP_SHOWWINDOW));
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  // RECT is four integers with no gaps, so comparing the bytes compares the fields.
  EXPECT_EQ(std::memcmp(&outer, &captioned, sizeof(RECT)), 0);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  for (const Seen& s : g_seen)
    EXPECT_NE(s.message, static_cast<UINT>(WM_SIZE)) << "nothing changed";

  // A new size is told to the procedure at once.
  g_seen.clear();
  // outer_w - 640 and outer_h - 480 are the frame, so the client area becomes 800 by 600.
  // SWP_NOMOVE makes the position 0, 0 count for nothing, which the check of `left` confirms.
  SetWindowPos(window, HWND_TOP, 0, 0, 800 + outer_w - 640, 600 + outer_h - 480,
               SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].message, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(LOWORD(g_seen[0].lparam), 800);
  EXPECT_EQ(HIWORD(g_seen[0].lparam), 600);
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, captioned.left);
}

TEST_F(WindowTest, DestroyWindowSendsDestroyAndDropsItsMessages) {
  // One message for the window and one for the thread: destroying the window must drop the first
  // and leave the second.
  PostMessageA(window, kCustom, 1, 0);
  PostMessageA(nullptr, kCustom, 2, 0);
  g_keep_on_close = false;
  // Called directly, past the recording procedure, so it adds nothing to g_seen.
  EXPECT_EQ(DefWindowProcA(window, WM_NCHITTEST, 0, 0), HTCLIENT);
  // With g_keep_on_close off, WM_CLOSE goes on to DefWindowProcA, which destroys the window while
  // this call is running. That gives the two entries, close and then destroy.
  SendMessageA(window, WM_CLOSE, 0, 0);  // the default handling destroys
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[1].message, static_cast<UINT>(WM_DESTROY));
  EXPECT_FALSE(IsWindow(window));
  // From here on the handle is dead: destroying, posting and sending must all be turned down
  // without reaching the procedure.
  EXPECT_FALSE(DestroyWindow(window));
  EXPECT_FALSE(PostMessageA(window, kCustom, 3, 0));
  EXPECT_EQ(SendMessageA(window, kCustom, 4, 0), 0);
  std::vector<MSG> left = TakeAll();
  // Just the thread message is left. Number 1 went with the window, and number 3 was refused when
  // posted.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].hwnd, nullptr);
  EXPECT_EQ(left[0].wParam, 2u);
}

TEST_F(WindowTest, PeekNoRemoveLeavesTheMessageAndFiltersSelect) {
  PostMessageA(window, kCustom + 1, 1, 0);
  PostMessageA(nullptr, kCustom + 2, 2, 0);
  MSG msg;
  // Two rounds, because a single look couldn't show that the message stayed in the queue.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, kCustom + 1);
  }
  // A range skips what lies outside it; a window filter skips thread messages.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, kCustom + 2, kCustom + 2, PM_NOREMOVE));
  EXPECT_EQ(msg.message, kCustom + 2);
  ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kCustom + 1);
  // A message is still waiting, but it belongs to the thread and not to this window, so the filter
  // doesn't let it through.
  EXPECT_FALSE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, kCustom + 2);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(WindowTest, PostedAndDisplayMessagesShareOneOrderAndQuitComesLast) {
  PostMessageA(window, kCustom, 1, 0);
  // Comes in through SDL, not through PostMessageA, and must still keep its place between the
  // posted messages.
  ASSERT_TRUE(SynthKeyDown('Q'));
  // Posted in the middle but delivered last: WM_QUIT waits until the queue holds nothing else, so
  // the two messages added after it come first.
  PostQuitMessage(7);
  PostMessageA(window, kCustom, 2, 0);
  ASSERT_TRUE(SynthWindow(SYNTH_CLOSE_REQUEST));

  MSG msg;
  std::vector<UINT> order;
  std::vector<WPARAM> params;
  BOOL got;
  // GetMessageA returns 0 for WM_QUIT and -1 for an error; a plain truth test would take -1 for a
  // message, so the loop body insists on 1.
  while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
    ASSERT_EQ(got, 1);
    order.push_back(msg.message);
    params.push_back(msg.wParam);
  }
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  std::vector<UINT> expected = {kCustom, WM_KEYDOWN, kCustom, WM_CLOSE};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(params[0], 1u);
  EXPECT_EQ(params[1], static_cast<WPARAM>('Q'));
  EXPECT_EQ(params[2], 2u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the quit is taken once";
}

TEST_F(WindowTest, QuitStaysUntilRemoved) {
  PostQuitMessage(3);
  MSG msg;
  // A look with PM_NOREMOVE must not use up the quit, which is tested again below.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_FALSE(PeekMessageA(&msg, window, 0, 0, PM_NOREMOVE)) << "not a message of the window";
  // Returning 0 means that the quit was taken. The exit code 3 arrives in wParam, and the last
  // line shows that nothing is left.
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(WindowTest, SendRunsTheProcedureAtOnceAndDispatchDelivers) {
  // The result comes straight from the procedure, 21 * 2 = 42, with no message loop involved.
  EXPECT_EQ(SendMessageA(window, kCustom, 21, 5), 42);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].window, window);
  EXPECT_EQ(g_seen[0].lparam, 5);

  g_seen.clear();
  PostMessageA(window, kCustom, 4, 6);
  EXPECT_TRUE(g_seen.empty()) << "posting only queues";
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  EXPECT_TRUE(g_seen.empty());
  // Taking a message from the queue doesn't run the procedure; dispatching does, and hands back
  // its result, 4 * 2 = 8.
  EXPECT_EQ(DispatchMessageA(&msg), 8);
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].wparam, 4u);
  EXPECT_EQ(g_seen[0].lparam, 6);
}

TEST_F(WindowTest, GetMessageWaitsForInput) {
  // The pause lets this thread get into its wait first, so the key has to wake it from another
  // thread. If the key came earlier it would already be queued, and the result would be the same.
  std::thread typist([] {
    Sleep(50);
    SynthKeyDown(VK_ESCAPE);
  });
  MSG msg;
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
  typist.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(VK_ESCAPE));
}

// The code a key message carries for an injected virtual key.
int MessageCodeOf(int vk) {
  // Key messages name Shift, Control and Alt without their side. For Control and Alt the
  // right-hand key shows in the extended bit of lParam.
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
  }
}

TEST_F(WindowTest, EveryKeyRoundTripsToItsVirtualKeyCode) {
  // The loop below skips codes that can't be injected, so this list names the keys for which
  // skipping would be a failure.
  const int required[] = {
      'A',        'M',         'Z',         '0',         '5',          '9',          VK_LEFT,
      VK_UP,      VK_RIGHT,    VK_DOWN,     VK_F1,       VK_F1 + 5,    VK_F12,       VK_ESCAPE,
      VK_RETURN,  VK_SPACE,    VK_TAB,      VK_BACK,     VK_SHIFT,     VK_LSHIFT,    VK_RSHIFT,
      VK_CONTROL, VK_LCONTROL, VK_RCONTROL, VK_MENU,     VK_LMENU,     VK_RMENU,     VK_NUMPAD0,
      VK_NUMPAD9, VK_MULTIPLY, VK_ADD,      VK_SUBTRACT, VK_DECIMAL,   VK_DIVIDE,    VK_INSERT,
      VK_DELETE,  VK_HOME,     VK_END,      VK_PRIOR,    VK_NEXT,      VK_PAUSE,     VK_CAPITAL,
      VK_NUMLOCK, VK_SCROLL,   VK_OEM_1,    VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_MINUS, VK_OEM_PERIOD,
      VK_OEM_2,   VK_OEM_3,    VK_OEM_4,    VK_OEM_5,    VK_OEM_6,     VK_OEM_7};
  // Keys that carry the extended bit, which tells for example the arrow keys from those on the
  // number pad.
  const int extended[] = {VK_LEFT,   VK_UP,   VK_RIGHT, VK_DOWN,  VK_RCONTROL, VK_RMENU, VK_INSERT,
                          VK_DELETE, VK_HOME, VK_END,   VK_PRIOR, VK_NEXT,     VK_DIVIDE};
  std::vector<int> injected;
  for (int vk = 0; vk < 256; ++vk) {
    // False means that the code has no key. The release follows at once, so no modifier stays down
    // for the next code.
    if (!SynthKeyDown(vk)) continue;
    ASSERT_TRUE(SynthKeyUp(vk));
    injected.push_back(vk);
    std::vector<MSG> msgs = TakeAll();
    // The queue is emptied on each round, so these two messages belong to this key alone. Alt is
    // held to the plain key messages as well, not to the WM_SYS forms.
    ASSERT_EQ(msgs.size(), 2u) << "vk " << vk;
    EXPECT_EQ(msgs[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msgs[1].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(msgs[0].hwnd, window);
    EXPECT_EQ(static_cast<int>(msgs[0].wParam), MessageCodeOf(vk)) << "vk " << vk;
    EXPECT_EQ(static_cast<int>(msgs[1].wParam), MessageCodeOf(vk)) << "vk " << vk;
    // lParam is a bit field: the low 16 bits are the repeat count, bit 24 marks an extended key,
    // bit 30 says that the key was down before and bit 31 that it is going up. A first press has
    // both top bits clear; a release has both set, which gives 3.
    DWORD down = static_cast<DWORD>(msgs[0].lParam), up = static_cast<DWORD>(msgs[1].lParam);
    EXPECT_EQ(down & 0xffff, 1u);
    EXPECT_EQ(down >> 30, 0u) << "a first press";
    EXPECT_EQ(up >> 30, 3u) << "a release of a held key";
    bool is_extended =
        std::find(std::begin(extended), std::end(extended), vk) != std::end(extended);
    if (is_extended) {
      EXPECT_TRUE(down & (1u << 24)) << "vk " << vk;
    }
    // The opposite case: without it a bit 24 that was set for each key would pass.
    if (vk == VK_LCONTROL || vk == VK_LMENU || vk == 'A') {
      EXPECT_FALSE(down & (1u << 24));
    }
  }
  for (int vk : required)
    EXPECT_NE(std::find(injected.begin(), injected.end(), vk), injected.end()) << "vk " << vk;
  EXPECT_FALSE(SynthKeyDown(0)) << "no key has code 0";
}

TEST_F(WindowTest, HeldKeyRepeatsAsFurtherKeyDowns) {
  SynthKeyDown(VK_LEFT);
  SynthKeyRepeat(VK_LEFT);
  SynthKeyRepeat(VK_LEFT);
  SynthKeyUp(VK_LEFT);
  std::vector<MSG> msgs = TakeAll();
  ASSERT_EQ(msgs.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(msgs[i].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(msgs[i].wParam, static_cast<WPARAM>(VK_LEFT));
    // Bit 30 is the only thing that tells a repeat from a first press: 0 for the first message and
    // 1 for the two after it.
    EXPECT_EQ((static_cast<DWORD>(msgs[i].lParam) >> 30) & 1, i == 0 ? 0u : 1u) << i;
  }
  EXPECT_EQ(msgs[3].message, static_cast<UINT>(WM_KEYUP));
}

TEST_F(WindowTest, WindowEventsBecomeSizeActivateAndCloseMessages) {
  // One event and what must follow from it. The steps share one window and run in order, so each
  // starts from the state left by the one before.
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    bool (*inject)();
    std::vector<UINT> messages;
    std::vector<WPARAM> wparams;
    LPARAM size;  // lParam of a WM_SIZE, when there is one
    bool iconic;  // afterwards
  };
  // Losing focus tells the window first and then the application, gaining it the other way round.
  // Repeating a minimise or a size gives no message, and both ways of asking to close arrive as
  // WM_CLOSE. Sizes are packed as width | height << 16.
  const Step steps[] = {
      {"focus lost",
       [] { return SynthWindow(SYNTH_FOCUS_LOST); },
       {WM_ACTIVATE, WM_ACTIVATEAPP},
       {WA_INACTIVE, FALSE},
       0,
       false},
      {"focus gained",
       [] { return SynthWindow(SYNTH_FOCUS_GAINED); },
       {WM_ACTIVATEAPP, WM_ACTIVATE},
       {TRUE, WA_ACTIVE},
       0,
       false},
      {"minimise",
       [] { return SynthWindow(SYNTH_MINIMIZE); },
       {WM_SIZE},
       {SIZE_MINIMIZED},
       0,
       true},
      {"minimise again", [] { return SynthWindow(SYNTH_MINIMIZE); }, {}, {}, 0, true},
      {"restore",
       [] { return SynthWindow(SYNTH_RESTORE); },
       {WM_SIZE},
       {SIZE_RESTORED},
       640 | (480 << 16),
       false},
      {"resize",
       [] { return SynthWindowResized(800, 600); },
       {WM_SIZE},
       {SIZE_RESTORED},
       800 | (600 << 16),
       false},
      {"same size", [] { return SynthWindowResized(800, 600); }, {}, {}, 0, false},
      {"close box", [] { return SynthWindow(SYNTH_CLOSE_REQUEST); }, {WM_CLOSE}, {0}, 0, false},
      {"quit request", [] { return SynthQuitRequest(); }, {WM_CLOSE}, {0}, 0, false},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(step.inject()) << step.what;
    std::vector<UINT> messages;
    std::vector<WPARAM> wparams;
    for (const MSG& msg : TakeAll()) {
      // This also holds for the quit request, which isn't aimed at a window when it is injected
      // but must reach this one.
      EXPECT_EQ(msg.hwnd, window) << step.what;
      messages.push_back(msg.message);
      wparams.push_back(msg.wParam);
      if (msg.message == WM_SIZE) {
        EXPECT_EQ(msg.lParam, step.size) << step.what;
      }
    }
    EXPECT_EQ(messages, step.messages) << step.what;
    EXPECT_EQ(wparams, step.wparams) << step.what;
    EXPECT_EQ(IsIconic(window) != FALSE, step.iconic) << step.what;
  }
  // The last resize must also show in the geometry, not just in the message.
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
}

TEST_F(WindowTest, ShowWindowMinimisesAndRestoresOnce) {
  // The second call finds the window already minimised and must stay silent, which leaves two
  // messages in all. They are in g_seen without any dispatching, so ShowWindow sends them
  // directly.
  ShowWindow(window, SW_MINIMIZE);
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(window));
  ShowWindow(window, SW_RESTORE);
  EXPECT_FALSE(IsIconic(window));
  TakeAll();  // the display's own word on it changes nothing
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].wparam, static_cast<WPARAM>(SIZE_MINIMIZED));
  EXPECT_EQ(g_seen[1].wparam, static_cast<WPARAM>(SIZE_RESTORED));
  EXPECT_EQ(g_seen[1].lparam, 640 | (480 << 16));
}

TEST_F(WindowTest, PointerOverTheWindowAsksForTheCursorOncePerBurst) {
  // Three movements with no read of the queue in between must fold into one WM_SETCURSOR.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SynthMouseMotion(4, -2));
  ASSERT_TRUE(SynthMouseButton(SYNTH_BUTTON_LEFT, true));
  ASSERT_TRUE(SynthMouseButton(SYNTH_BUTTON_LEFT, false));
  ASSERT_TRUE(SynthMouseWheel(1));
  std::vector<MSG> msgs = TakeAll();
  ASSERT_EQ(msgs.size(), 1u) << "buttons and the wheel belong to the mouse device";
  EXPECT_EQ(msgs[0].message, static_cast<UINT>(WM_SETCURSOR));
  // The low word is the hit-test code, here the client area, and wParam names the window under the
  // pointer.
  EXPECT_EQ(LOWORD(msgs[0].lParam), HTCLIENT);
  EXPECT_EQ(msgs[0].wParam, reinterpret_cast<WPARAM>(window));
}

// Copies of the strings, so that the checks don't depend on the pointers after the hook has
// returned.
struct BoxSeen {
  std::string text, caption;
  UINT type;
};
std::vector<BoxSeen> g_boxes;

// Its return value becomes the result of MessageBoxA, as if the user had pressed OK.
int RecordBox(LPCSTR text, LPCSTR caption, UINT type) {
  g_boxes.push_back({text, caption, type});
  return IDOK;
}

TEST(MessageBox, HookSeesEveryBoxAndWithoutItNoDisplayWritesStderr) {
  g_boxes.clear();
  SetMessageBoxHook(RecordBox);
  EXPECT_EQ(
      MessageBoxA(nullptr, "Could not reset.\n\nThis game will now exit.", "VEK", MB_ICONERROR),
      IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "warned", "caption", MB_ICONWARNING), IDOK);
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0].text, "Could not reset.\n\nThis game will now exit.");
  EXPECT_EQ(g_boxes[0].caption, "VEK");
  EXPECT_EQ(g_boxes[0].type, MB_ICONERROR);
  EXPECT_EQ(g_boxes[1].type, MB_ICONWARNING);

  // Without the hook and with no display, the box becomes one line on stderr, caption first, and
  // still answers IDOK so that the caller goes on. g_boxes staying at 2 shows that the hook is
  // really gone.
  SetMessageBoxHook(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "text", "Can not load texture", MB_OK), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can not load texture: text\n");
  EXPECT_EQ(g_boxes.size(), 2u);
}

}  // namespace
