#pragma once
// Window messages: the program's input arrives as the Windows-style messages its window procedure
// expects. The real backend translates SDL events into them; the headless backend takes them
// injected by tests. Any thread may post; only the main thread removes and dispatches.
#include <cstdint>
#include <functional>

namespace platform {

enum MessageId : uint32_t {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_WINDOWPOSCHANGING = 0x0046,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MOUSEWHEEL = 0x020A,
  MM_MCINOTIFY = 0x03B9,
  WM_USER = 0x0400,
};

// WM_SYSCOMMAND commands (wParam & 0xFFF0).
constexpr uint64_t SC_RESTORE = 0xF120;

struct Message {
  uint32_t message = WM_NULL;
  uint64_t wParam = 0;
  int64_t lParam = 0;
};

// Packs two signed 16-bit client coordinates the way mouse messages carry them.
inline int64_t MakePointParam(int x, int y) {
  return static_cast<int64_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) |
                              static_cast<uint16_t>(x));
}
inline int PointParamX(int64_t lp) { return static_cast<int16_t>(lp & 0xFFFF); }
inline int PointParamY(int64_t lp) { return static_cast<int16_t>((lp >> 16) & 0xFFFF); }

void PostMessage(const Message& m);
void PostQuitMessage(int code);
// Removes the next message, after moving pending native events into the queue; false when none.
bool PeekMessage(Message& out);
// Removes the next message only when it has the given id (used to swallow a following character).
bool PeekMessageOfType(uint32_t message, Message& out);
// Waits up to ms for input when the queue is empty (the idle wait of the main loop): a posted
// message or, on the real backend, a native event ends it early. With the headless backend's fake
// clocks this advances the fake time instead of sleeping.
void WaitForMessage(uint32_t ms);
std::size_t PendingMessageCount();
void ClearMessageQueueForTests();

// The accelerator table: a translated accelerator sends its command to the window procedure.
// Returns true when the message was an accelerator.
using AcceleratorTranslator = std::function<bool(const Message&)>;
void SetAcceleratorTranslator(AcceleratorTranslator t);
bool TranslateAccelerator(const Message& m);

// The window procedure that DispatchMessage calls; returns the message's result.
using WindowProc = std::function<int64_t(const Message&)>;
void SetWindowProc(WindowProc proc);
int64_t DispatchMessage(const Message& m);

// Native event source of the real backend: moves pending native events into the queue.
using NativeEventPump = std::function<void()>;
void SetNativeEventPump(NativeEventPump pump);
// The real backend's idle wait: `wait` sleeps up to ms until a native event is pending (it returns
// at once when one is); `wake` ends such a wait from any thread. With them installed, WaitForMessage
// sleeps in the native wait, and a message posted meanwhile wakes it. Null for none.
using NativeEventWait = void (*)(uint32_t ms);
using NativeEventWake = void (*)();
void SetNativeEventWait(NativeEventWait wait, NativeEventWake wake);

}  // namespace platform
