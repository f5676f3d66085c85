// Keys and typed characters of the window procedure, and the clipboard paste.
#include <string>

#include "app/main_window.h"
#include "app/targeting.h"
#include "app/war_mode.h"
#include "app/window_input.h"
#include "core/app.h"
#include "core/config.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/macro_key_capture.h"
#include "gump/macro_list.h"
#include "windows/macro_run.h"
#include "platform/key_translation.h"
#include "platform/window.h"
#include "screens/options_gump.h"
#include "windows/input_window.h"

namespace {

constexpr int64_t kRepeatBit = int64_t{1} << 30;

// The focused gump when it is still alive.
CGump* FocusedGump() {
  CGump* g = CGumpManager::Focus();
  return g && VALIDATE_PTR(g) ? g : nullptr;
}

bool IsMacroKeyField(const CGump* focus) {
  return focus && focus->parent && focus->parent->IsOptionsGump() &&
         static_cast<const OptionsGump*>(focus->parent)->IsMacroKeyField(focus);
}

// The options window's macro-key field takes the next key for a macro being edited; nothing is
// typed into it.
bool CaptureMacroKey(CGump* focus, int vk, int64_t keyData) {
  if (!IsMacroKeyField(focus)) return false;
  CapturedMacroKey() = {vk, keyData};
  focus->parent->HandleChildNotify(focus);
  return true;
}

bool StartMacroForKey(int vk, bool ctrl, bool shift, bool alt) {
  const int index = FindMacroForKey(vk, ctrl, alt, shift);
  if (index < 0) return false;
  StartMacro(index);
  return true;
}

bool IsNavigationKey(int vk) {
  switch (vk) {
    case platform::VK_PRIOR:
    case platform::VK_NEXT:
    case platform::VK_END:
    case platform::VK_HOME:
    case platform::VK_LEFT:
    case platform::VK_UP:
    case platform::VK_RIGHT:
    case platform::VK_DOWN:
    case platform::VK_INSERT:
    case platform::VK_DELETE:
      return true;
    default:
      return false;
  }
}

}  // namespace

void HandleKeyDownMessage(const platform::Message& m) {
  int vk = static_cast<int>(m.wParam & 0xFFFF);
  int64_t keyData = m.lParam;

  // A key caught for the macro being edited does nothing else: a Tab caught there leaves the war
  // mode as it was.
  CGump* focus = FocusedGump();
  if (CaptureMacroKey(focus, vk, keyData)) return;

  if (vk == platform::VK_TAB && InGame()) {
    if (Config().holdTabForCombat) {
      if (WantedWarMode() == 0) RequestWarMode(1);
    } else if (!(keyData & kRepeatBit)) {
      RequestWarMode(-1);
    }
  }

  bool ctrl = platform::ModifierDown(platform::VK_CONTROL);
  bool shift = platform::ModifierDown(platform::VK_SHIFT);
  bool alt = platform::ModifierDown(platform::VK_MENU);
  if (StartMacroForKey(vk, ctrl, shift, alt)) {
    if (alt) {
      // The system character that Alt would produce is not typed.
      platform::Message swallowed;
      if (!platform::PeekMessageOfType(platform::WM_SYSCHAR, swallowed))
        platform::PeekMessageOfType(platform::WM_CHAR, swallowed);
    }
    return;
  }

  if (focus) {
    if (IsNavigationKey(vk)) focus->HandleKey(vk + 0xE000);
    return;
  }
  if (g_InputWindow && g_InputWindow->HandleKeyDown(vk, keyData)) return;
  // Alt alone is swallowed; other keys get default processing (nothing further here).
}

void HandleKeyUpMessage(const platform::Message& m) {
  int vk = static_cast<int>(m.wParam & 0xFFFF);
  if (IsMacroKeyField(FocusedGump())) return;
  if (vk == platform::VK_TAB && Config().holdTabForCombat && InGame() && WantedWarMode() == 1) RequestWarMode(0);
}

void HandleTypedChar(int ch) {
  CGump* focus = FocusedGump();
  if (IsMacroKeyField(focus)) return;
  if (ch == 27) {
    if (ServerPromptPending()) {
      if (g_InputWindow) g_InputWindow->AnswerPrompt(0, u"");
      ServerPromptPending() = false;
    } else if (CApp::Instance().targeting) {
      SendTargetCancel();
    } else if (focus) {
      focus->HandleKey(ch);
    }
    return;
  }
  if (ch == 9) {
    if (focus) focus->HandleKey(ch);
    return;
  }
  if (focus) {
    focus->HandleKey(ch);
  } else if (g_InputWindow) {
    g_InputWindow->HandleChar(ch);
  }
}

void PasteClipboardText() {
  std::optional<std::string> clip = platform::GetClipboardText();
  if (!clip) return;
  std::string text = *clip;
  CGump* focus = FocusedGump();
  bool textInput = focus && (focus->IsInputControlGump() || focus->IsUnicodeInputControlGump());
  if (!focus || textInput) {
    std::size_t cr = text.find('\r');
    if (cr != std::string::npos) text.resize(cr);
    std::size_t limit = textInput ? 80 : 240;
    if (text.size() > limit) text.resize(limit);
  } else if (text.size() > 1000) {
    text.resize(1000);
  }
  for (char c : text) HandleTypedChar(static_cast<unsigned char>(c));
}
