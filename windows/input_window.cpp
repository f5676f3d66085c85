/*
 * Turns keystrokes into one edited speech line and routes it on Enter. HandleKeyDown settles
 * walking and the recall of the last line; HandleChar edits line_ and mode_, which together give
 * the prefix, hue and font through LookOf. Send picks the destination in a fixed order: a pending
 * prompt, then party, then command, then plain speech. Changes are shown by Redraw, which makes
 * the line gump when there is none and asks the pointer registry each time, because the stored
 * pointer may outlive the gump.
 */
#include "windows/input_window.h"

#include <cstring>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/language_manager.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_gump.h"
#include "net/network.h"
#include "net/speech_queue.h"
#include "net/window_packets.h"
#include "platform/window.h"
#include "windows/typed_commands.h"
#include "world/mobile.h"
#include "world/party.h"
#include "world/player_movement.h"
#include "world/player_object.h"

CInputWindow* g_InputWindow = nullptr;

namespace {

constexpr int kVkTab = 0x09, kVkControl = 0x11, kVkMenu = 0x12, kVkF4 = 0x73;
constexpr int kCommandBody = 987;
constexpr int kLineFont = 3;
constexpr int kSystemHue = 995, kPartyHue = 1153;

// The screen direction each navigation key walks.
int WalkDirectionOfKey(int vk) {
  switch (vk) {
    case 0x21: return 1;  // Page Up
    case 0x22: return 3;  // Page Down
    case 0x23: return 5;  // End
    case 0x24: return 7;  // Home
    case 0x25: return 6;  // Left
    case 0x26: return 0;  // Up
    case 0x27: return 2;  // Right
    case 0x28: return 4;  // Down
    default: return -1;
  }
}

bool Unicode() { return Config().unicodeSpeech; }

bool PlayerHasCommandBody() {
  CPlayerMobile* p = ThePlayer();
  return p && p->graphic == kCommandBody;
}

// Keeps only the low byte of each unit: lossless for an 8-bit line, while 0x0141 would become
// 0x41.
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out.push_back(static_cast<char>(c & 0xFF));
  return out;
}

// Copies at most three bytes into a zeroed buffer, so the result is always terminated; with no
// language code it is an empty string.
void UserLanguage(char out[4]) {
  const char* code = LanguageManager::getUserLanguageCodeString();
  std::memset(out, 0, 4);
  if (code) std::memcpy(out, code, strnlen(code, 3));
}

struct ModeLook {
  const char16_t* prefix;
  int hue;
  int font;
};

ModeLook LookOf(int mode, const std::u16string& line) {
  const CApp& app = CApp::Instance();
  switch (mode) {
    case CInputWindow::kBroadcast: return {u"Broadcast: ", kSystemHue, app.speechFont};
    case CInputWindow::kEmote: return {u"Emote: ", app.emoteHue, app.emoteFont};
    case CInputWindow::kCommand: return {u"C: ", kSystemHue, app.speechFont};
    case CInputWindow::kWhisper: return {u"Whisper: ", app.speechHue, app.speechFont};
    case CInputWindow::kYell: return {u"Yell: ", app.speechHue, app.speechFont};
    case CInputWindow::kParty: return {LeadingMemberNumber(line) ? nullptr : u"Party: ", kPartyHue, app.speechFont};
    default: return {u"", app.speechHue, app.speechFont};
  }
}

}  // namespace

CInputWindow::CInputWindow() { KSReport::message("CInputWindow::CInputWindow(): begin.\n"); }

CInputWindow::~CInputWindow() {
  // The registry is asked first because the gump may already have been deleted elsewhere, and a
  // second delete would corrupt the heap.
  if (lineGump_ && PointerRegistry::Instance().Contains(lineGump_)) delete lineGump_;
}

void FocusMainWindow() { platform::FocusWindow(); }

bool CInputWindow::HandleKeyDown(int vk, int64_t keyData) {
  const gumpsvc::Services& s = gumpsvc::Get();
  const bool alt = s.keyDown(kVkMenu);
  // Alt+F4 and Alt+Tab are reported as not taken before any other test, so they get through even
  // outside the world or with text in the line.
  if (alt && (vk == kVkF4 || vk == kVkTab)) return false;
  // Past this point the line is empty: once something is typed, the navigation keys no longer walk
  // and Ctrl+Q no longer recalls.
  if (!InGame() || CGumpManager::Modal() || !line_.empty()) return true;
  const int direction = WalkDirectionOfKey(vk);
  if (direction >= 0) {
    WalkByKey(direction, static_cast<uint32_t>(keyData));
    return true;
  }
  if ((vk == 'Q' || vk == 'q') && s.keyDown(kVkControl)) {
    line_ = lastLine_;
    mode_ = lastMode_;
    Redraw();
    // The same key press also yields a character; HandleChar drops the next one so that it is not
    // added to the recalled line.
    swallowNext_ = true;
    return true;
  }
  return false;
}

// The width measured is that of the line without the new character: at 599 another one is
// accepted, at 600 it is refused. The 8-bit branch also refuses units above 255, which Narrow
// could not keep.
bool CInputWindow::FitsAnother(char16_t c, bool needsGlyph) const {
  if (static_cast<int>(line_.size()) >= kMaxLength) return false;
  const gumpsvc::Services& s = gumpsvc::Get();
  if (Unicode()) {
    const gumpsvc::UnicodeTextScope speechFont(Config().barkFontNumber);
    if (needsGlyph && !s.unicodeHasGlyph(c)) return false;
    return s.unicodeWidth(line_.c_str()) < kMaxLineWidth;
  }
  if (c > 0xFF || (needsGlyph && !s.hasGlyph(kLineFont, c))) return false;
  const std::string narrow = Narrow(line_);
  return s.stringWidthN(kLineFont, static_cast<int>(narrow.size()), narrow.c_str()) < kMaxLineWidth;
}

void CInputWindow::Append(char16_t c, bool needsGlyph) {
  if (FitsAnother(c, needsGlyph)) line_.push_back(c);
}

void CInputWindow::HandleChar(int ch) {
  if (!InGame()) return;
  if (swallowNext_) {
    swallowNext_ = false;
    return;
  }
  const char16_t c = static_cast<char16_t>(ch);
  switch (c) {
    case 8:
      if (line_.empty()) return;
      line_.pop_back();
      if (line_.empty()) mode_ = kNormal;
      break;
    case 13:
    case 10:
      Send();
      return;
    case u' ':
      // A lone mark followed by a space picks the mode and is removed: "!" and a space leave an
      // empty line in yell mode. In a longer line the space is ordinary text.
      if (line_.size() == 1 && (line_[0] == u'!' || line_[0] == u'\'' || line_[0] == u':' || line_[0] == u';')) {
        mode_ = line_[0] == u'!' ? kYell : line_[0] == u'\'' ? kNormal : line_[0] == u':' ? kEmote : kWhisper;
        line_.clear();
      } else {
        Append(c, false);
      }
      break;
    case u'.':
    case u'=':
      // The mark itself is not stored. Send puts "=" in front when the command goes out as speech,
      // whichever of the two was typed.
      if (line_.empty() && PlayerHasCommandBody())
        mode_ = kCommand;
      else
        Append(c, false);
      break;
    case u'/':
      if (line_.empty())
        mode_ = kParty;
      else
        Append(c, false);
      break;
    default:
      Append(c, true);
      break;
  }
  Redraw();
}

void CInputWindow::Send() {
  if (line_.empty()) {
    mode_ = kNormal;
    Redraw();
    return;
  }
  // Saved before the routing, since the line is emptied afterwards; Ctrl+Q brings back both text
  // and mode.
  lastLine_ = line_;
  lastMode_ = mode_;
  const int32_t length = static_cast<int32_t>(line_.size());
  if (ThePrompt().pending) {
    AnswerPrompt(1, line_);
  } else if (mode_ == kParty) {
    HandlePartyLine(line_);
  } else if (mode_ == kCommand) {
    // Only a command that HandleTypedCommand does not take is spoken: "go" becomes "=go", hence a
    // length of 2 + 1.
    if (PlayerHasCommandBody() && !HandleTypedCommand(line_)) {
      const std::u16string spoken = u"=" + line_;
      if (Unicode()) {
        SendUnicodeSpeechThrottled(spoken.c_str(), length + 1, kNormal);
      } else {
        const std::string narrow = Narrow(spoken);
        SendAsciiSpeechThrottled(narrow.c_str(), length + 1, kNormal);
      }
    }
  } else if (Unicode()) {
    SendUnicodeSpeechThrottled(line_.c_str(), length, mode_);
  } else {
    const std::string narrow = Narrow(line_);
    SendAsciiSpeechThrottled(narrow.c_str(), length, mode_);
  }
  line_.clear();
  mode_ = kNormal;
  Redraw();
}

void CInputWindow::AnswerPrompt(int type, const std::u16string& text) {
  PromptState& prompt = ThePrompt();
  PacketBuffer p;
  if (prompt.unicode) {
    char language[4];
    UserLanguage(language);
    BuildUnicodePromptReply(p, prompt.serial, prompt.id, static_cast<uint32_t>(type), language, text.c_str(),
                            text.size());
  } else {
    // An 8-bit prompt takes the 8-bit line as typed (its characters 128-255 included); a line typed
    // in Unicode keeps only its characters below 128.
    const char16_t limit = Unicode() ? 128 : 256;
    std::string narrow;
    for (char16_t c : text)
      if (c < limit) narrow.push_back(static_cast<char>(c));
    BuildAsciiPromptReply(p, prompt.serial, prompt.id, static_cast<uint32_t>(type), narrow.c_str());
  }
  SendPacket(p);
  prompt.pending = false;
  prompt.unicode = false;
  // Send passes line_ itself as the text, so it may be emptied only after the reply has been built
  // from it.
  line_.clear();
  mode_ = kNormal;
  Redraw();
}

std::u16string CInputWindow::ShownText() const {
  const ModeLook look = LookOf(mode_, line_);
  std::u16string shown;
  if (look.prefix) {
    shown = look.prefix;
  } else {
    // "Tell [name]: " for a line that starts with a member's number.
    const int member = LeadingMemberNumber(line_);
    // LookOf gives a null prefix only for a nonzero member number. Numbers count from 1 and slots
    // from 0, so member 3 reads slot 2; the loop stops at the array's size in case the name fills
    // it without a terminator.
    const char* name = Party().slots[member - 1].name;
    shown = u"Tell [";
    for (std::size_t i = 0; i < sizeof Party().slots[0].name && name[i]; ++i)
      shown.push_back(static_cast<unsigned char>(name[i]));
    shown += u"]: ";
  }
  shown += line_;
  if (!CGumpManager::Focus()) shown += u'_';
  return shown;
}

void CInputWindow::Redraw() {
  const bool alive = lineGump_ && PointerRegistry::Instance().Contains(lineGump_);
  if (!InGame()) {
    // Out of the world the line is not shown.
    if (alive) lineGump_->visible = 0;
    return;
  }
  const ModeLook look = LookOf(mode_, line_);
  const std::u16string shown = ShownText();
  const bool wide = Unicode() || mode_ == kParty;
  if (!alive) {
    lineGump_ = new CInputGump(shown, look.hue, look.font, wide);
    return;
  }
  lineGump_->visible = 1;
  if (wide) {
    lineGump_->RedrawUnicode(shown, look.hue);
  } else {
    lineGump_->Redraw(Narrow(shown), look.hue, look.font);
  }
}
