/*
 * Drains SDL's event queue on each pump and posts every event it handles as one or more
 * Windows-style messages. Keys are first mapped to virtual key codes and then expanded by
 * TranslateKey, while typed text arrives as separate events and goes through TranslateText. Mouse
 * positions are converted from window to picture coordinates before they are packed. A flag kept
 * between events stops one closing of the window from being posted twice.
 */
#include "platform/sdl/sdl_events.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/key_translation.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {
namespace {

// SDL follows the last window's close event with a quit request; only a quit request of its own
// (a signal) asks the window to close again.
bool g_closeSeen = false;

void Post(uint32_t id, uint64_t w, int64_t l) {
  Message m;
  m.message = id;
  m.wParam = w;
  m.lParam = l;
  PostMessage(m);
}

// Letters and digits go by the key's meaning in the current layout, all other keys by their
// physical position. On a French keyboard the key where a US one has Q therefore gives 'A'.
// Returns 0 for a key with no mapping.
int VirtualKeyOf(const SDL_Keysym& k) {
  SDL_Keycode code = k.sym;
  if (code >= SDLK_a && code <= SDLK_z) return 'A' + static_cast<int>(code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return '0' + static_cast<int>(code - SDLK_0);
  SDL_Scancode s = k.scancode;
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return VK_F1 + (s - SDL_SCANCODE_F1);
  // SDL's scan codes for F13 to F24 do not follow on from F12, so they need a range of their own:
  // F13 gives VK_F1 + 12.
  if (s >= SDL_SCANCODE_F13 && s <= SDL_SCANCODE_F24) return VK_F1 + 12 + (s - SDL_SCANCODE_F13);
  // SDL numbers the keypad 1 to 9 and then 0, so 0 is handled in the switch below. Num Lock is not
  // looked at: keypad 4 gives VK_NUMPAD0 + 4 either way.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return VK_NUMPAD0 + 1 + (s - SDL_SCANCODE_KP_1);
  switch (s) {
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_RGUI: return VK_RWIN;
    case SDL_SCANCODE_APPLICATION: return VK_APPS;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    default: return 0;
  }
}

// Builds the button and modifier bits of a mouse message from SDL's state at the time of the call,
// not from the event being handled.
uint64_t MouseKeys() {
  uint32_t b = SDL_GetMouseState(nullptr, nullptr);
  SDL_Keymod mod = SDL_GetModState();
  uint64_t w = 0;
  if (b & SDL_BUTTON_LMASK) w |= MK_LBUTTON;
  if (b & SDL_BUTTON_RMASK) w |= MK_RBUTTON;
  if (b & SDL_BUTTON_MMASK) w |= MK_MBUTTON;
  if (mod & KMOD_SHIFT) w |= MK_SHIFT;
  if (mod & KMOD_CTRL) w |= MK_CONTROL;
  return w;
}

void OnKey(const SDL_KeyboardEvent& k) {
  KeyEvent e;
  e.down = k.type == SDL_KEYDOWN;
  e.repeat = k.repeat != 0;
  e.vk = VirtualKeyOf(k.keysym);
  // A key without a virtual key code posts nothing.
  if (e.vk == 0) return;
  e.scanCode = ScanCodeOfKey(e.vk, &e.extended);
  // Both Ctrl keys share one virtual key code, as do both Alt keys and both Enter keys, so the
  // code alone cannot tell them apart. SDL's scan code still can, and marks these three as
  // extended.
  if (k.keysym.scancode == SDL_SCANCODE_RCTRL || k.keysym.scancode == SDL_SCANCODE_RALT ||
      k.keysym.scancode == SDL_SCANCODE_KP_ENTER)
    e.extended = true;
  SDL_Keymod mod = static_cast<SDL_Keymod>(k.keysym.mod);
  e.ctrl = (mod & KMOD_CTRL) != 0;
  e.shift = (mod & KMOD_SHIFT) != 0;
  // Only left Alt counts, since right Alt is AltGr on many layouts. The press of left Alt itself
  // counts as held even if the modifier state does not show it yet; its release does not get this
  // treatment.
  e.alt = (mod & KMOD_LALT) != 0 || (k.keysym.scancode == SDL_SCANCODE_LALT && e.down);
  for (const Message& m : TranslateKey(e)) PostMessage(m);
}

void OnText(const SDL_TextInputEvent& t) {
  // Alt chords and Ctrl chords produce their characters from the key itself.
  SDL_Keymod mod = SDL_GetModState();
  // Right Alt is not tested, so characters typed with AltGr still get through when Ctrl is up.
  if ((mod & KMOD_LALT) || (mod & KMOD_CTRL)) return;
  for (const Message& m : TranslateText(t.text)) PostMessage(m);
}

void OnWindow(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const WindowPoint size = ReportedClientSize(w.data1, w.data2);
      Post(WM_SIZE, 0, MakePointParam(size.x, size.y));
      break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
      // The first parameter of WM_SIZE is the kind of change: 0 restored, 1 minimised, 2
      // maximised.
      Post(WM_SIZE, 1, 0);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: {
      int cw = 0, ch = 0;
      // These two events carry no size, so the window is asked for it. Without a window, 0 x 0 is
      // passed on.
      if (SDL_Window* win = MainSdlWindow()) SDL_GetWindowSize(win, &cw, &ch);
      const WindowPoint size = ReportedClientSize(cw, ch);
      cw = size.x, ch = size.y;
      // A restore is the window menu's restore command too.
      if (w.event == SDL_WINDOWEVENT_RESTORED) Post(WM_SYSCOMMAND, SC_RESTORE, 0);
      Post(WM_SIZE, w.event == SDL_WINDOWEVENT_MAXIMIZED ? 2 : 0, MakePointParam(cw, ch));
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Post(WM_ACTIVATE, 1, 0);
      Post(WM_SETFOCUS, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Post(WM_ACTIVATE, 0, 0);
      Post(WM_KILLFOCUS, 0, 0);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Post(WM_PAINT, 0, 0);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // Remembered so that the SDL_QUIT which follows the last window's close does not post a
      // second WM_CLOSE.
      g_closeSeen = true;
      Post(WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

// With KESTRA_CLOSE_AFTER_MS set, the window's close button is pressed (through SDL's own queue)
// after that many milliseconds: scripted runs of the real window end the way a player ends them.
void PressCloseWhenDue() {
  // The variable is read once, at the first pump; later changes to it have no effect.
  static const char* env = std::getenv("KESTRA_CLOSE_AFTER_MS");
  // Compared with SDL_GetTicks, so the time runs from SDL's start, not from the window's creation.
  // Text that is not a number gives 0, which is due at once.
  static const Uint32 due = env && *env ? static_cast<Uint32>(std::atoi(env)) : 0;
  static bool pressed = false;
  // While there is no window the press stays pending, and it happens on the first pump after both
  // the time has passed and a window exists.
  if (!env || !*env || pressed || !MainSdlWindow() || SDL_GetTicks() < due) return;
  pressed = true;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = SDL_GetWindowID(MainSdlWindow());
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
}

}  // namespace

void WaitForSdlEvent(uint32_t ms) { SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)); }

void WakeSdlEventWait() {
  // Any event ends the wait; PumpSdlEvents drops this one.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  // SDL's queue is thread-safe, so this may be called while another thread is waiting.
  SDL_PushEvent(&wake);
}

void PumpSdlEvents() {
  // Comes before the loop so that a close pushed here is handled in this same pump.
  PressCloseWhenDue();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // On a normal close the window event has already posted WM_CLOSE and set the flag, so
        // nothing is posted here. A quit request on its own, such as one from SIGINT, finds the
        // flag clear and posts it.
        if (!g_closeSeen) Post(WM_CLOSE, 0, 0);
        // Cleared so that if the program stays open after a close, a later quit request of its own
        // still counts.
        g_closeSeen = false;
        break;
      case SDL_WINDOWEVENT:
        OnWindow(e.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        OnKey(e.key);
        break;
      case SDL_TEXTINPUT:
        OnText(e.text);
        break;
      case SDL_MOUSEMOTION:
        // Rewrites the event's coordinates in place, so it has to come before they are packed.
        WindowToPicture(e.motion.x, e.motion.y);
        Post(WM_MOUSEMOVE, MouseKeys(), MakePointParam(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Stays 0 for buttons other than left, right and middle, such as the side buttons, and
        // then nothing is posted.
        uint32_t id = 0;
        if (e.button.button == SDL_BUTTON_LEFT) id = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        if (e.button.button == SDL_BUTTON_RIGHT) id = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        if (e.button.button == SDL_BUTTON_MIDDLE) id = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
        WindowToPicture(e.button.x, e.button.y);
        if (id) Post(id, MouseKeys(), MakePointParam(e.button.x, e.button.y));
        break;
      }
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The pointer's position is asked of SDL, as the event's own x and y are scroll amounts.
        SDL_GetMouseState(&x, &y);
        WindowToPicture(x, y);
        // One wheel notch is 120. A notch towards the user is -120, or 0xFF88 as 16 bits, and goes
        // into bits 16 to 31 above the key flags. The cast to uint16_t below keeps the sign from
        // spreading into the higher bits.
        int16_t delta = static_cast<int16_t>(e.wheel.y * 120);
        Post(WM_MOUSEWHEEL, (static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16) | MouseKeys(),
             MakePointParam(x, y));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace platform::sdl
