/*
 * Keeps the chat window: it lays out text boxes, bars, buttons and menus around one dividing
 * point, turns incoming conference, user and message events into lines, and sends what the user
 * types as chat actions. A menu choice arrives in OnInputSubmit as the chosen text, closes the
 * menu and then either fills the input line or opens a ChatDialog, whose answer returns through
 * DialogAccepted. A command put into the input line is not sent yet: SendText matches and sends it
 * once the user submits the line. Focus is taken after a choice only while TheChatGump is still
 * this window.
 */
#include "social/chat_gump.h"

#include <algorithm>

#include "core/config.h"
#include "core/language_manager.h"
#include "core/translation_server.h"
#include "core/view_state.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/chat_border.h"
#include "gump/chat_pane.h"
#include "gump/chat_scroll_bar.h"
#include "gump/chat_text_box.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/chat_packets.h"
#include "social/chat_dialog.h"
#include "social/chat_grips.h"
#include "social/chat_text.h"
#include "social/chat_translation.h"
#include "windows/item_actions.h"
#include "world/player_object.h"

namespace {

ChatGump* g_chat = nullptr;

constexpr int kHeaderArt = 252, kHeaderPressedArt = 253;
constexpr int kAcrossArt = 2700, kDownArt = 2701, kStripArt = 256;
constexpr int kCloseArt = 2708, kCloseDownArt = 2709, kMinimiseArt = 2710, kMinimiseDownArt = 2711;
// The command menu: (label entry, command entry).
constexpr int kCommandEntries[10][2] = {{3, 68}, {4, 71}, {5, 84}, {6, 83}, {7, 80},
                                        {9, 72}, {10, 73}, {11, 75}, {12, 76}, {14, 85}};
constexpr int kPrivateMessageEntry = 68;

struct ArtSize {
  int32_t w = 0, h = 0;
};
ArtSize Size(int art) {
  ArtSize s;
  gumpsvc::Get().gumpSize(art, s.w, s.h);
  return s;
}

// A command text ending in $ is complete as it stands; without it the command still needs an
// argument, which a dialog asks for.
bool EndsInDollar(const std::u16string& s) { return !s.empty() && s.back() == u'$'; }

// The user's language code as the chat packets carry it.
const char* UserLanguage() {
  const char* code = LanguageManager::getUserLanguageCodeString();
  return code ? code : "ENU";
}

// Null gives an empty tag and longer codes are cut, so "ENUX" becomes "ENU".
std::string Tag(const char* language) { return std::string(language ? language : "").substr(0, 3); }

}  // namespace

ChatGump*& TheChatGump() { return g_chat; }

ChatGump::ChatGump(int x, int y, int w, int h, std::u16string_view ownName)
    : ChatWindowBase(x, y, w, h, kPictureArt), ownName_(ownName) {
  debugName = "ChatGump";
  g_chat = this;
  for (ChatBorder*& b : borders_) b = new ChatBorder(this);
  minimiseButton_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &MinimizeOwnerCallback, kMinimiseArt, kMinimiseDownArt);
  minimiseButton_->AddGump(this);
  closeButton_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &CloseOwnerCallback, kCloseArt, kCloseDownArt);
  closeButton_->AddGump(this);
  for (int i = 0; i < 2; ++i) {
    headerButtons_[i] = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &CallHandleButtonPress, kHeaderArt,
                                        kHeaderPressedArt);
    headerButtons_[i]->buttonId = i;
    headerButtons_[i]->reportFlag = 1;
    headerButtons_[i]->AddGump(this);
  }
  textBar_ = new ChatScrollBar(this);
  userBar_ = new ChatScrollBar(this);
  const ConfigSettings& c = Config();
  boxes_[kConferenceHeader] = new ChatTextBox(this, false, false, 1, kConferenceHeader, c.chatColorConferenceMenuBackground);
  boxes_[kCommandHeader] = new ChatTextBox(this, false, false, 1, kCommandHeader, c.chatColorCommandMenuBackground);
  boxes_[kTextArea] = new ChatTextBox(this, true, false, 256, kTextArea, c.chatColorTextBackground);
  boxes_[kInputArea] = new ChatTextBox(this, true, false, 12, kInputArea, c.chatColorInputBackground);
  boxes_[kUserList] = new ChatTextBox(this, false, true, 3000, kUserList, c.chatColorUserListBackground);
  windowGrip_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &OnChatWindowGrip, kGripArt, kGripArt);
  windowGrip_->AddGump(this);
  splitGrip_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &OnChatSplitGrip, kGripArt, kGripArt);
  splitGrip_->AddGump(this);

  const std::u16string none = ChatEntry(1);
  boxes_[kConferenceHeader]->AddLine(none.c_str(), c.chatColorMenuOption, c.chatColorMenuOption, -1, -1, nullptr);
  const std::u16string commands = ChatEntry(2);
  boxes_[kCommandHeader]->AddLine(commands.c_str(), c.chatColorMenuOption, c.chatColorMenuOption, -1, -1, nullptr);
  boxes_[kInputArea]->AddLine(u"", c.chatColorInput, c.chatColorInput, -1, -1, nullptr);
  // Entry 0 is the fixed item that opens the dialog with two fields. AddConference and
  // RemoveConference start at 1 to leave it alone, and its command stays empty.
  conferences_.push_back({ChatEntry(0), u""});
  for (const auto& e : kCommandEntries) commands_.push_back({ChatEntry(e[0]), ChatEntry(e[1])});
  Layout();
}

ChatGump::~ChatGump() {
  if (g_chat == this) g_chat = nullptr;
  // Child dialogs die after this window's own parts: they answer nobody.
  for (CGump* c = firstChild; c; c = c->next)
    if (auto* dialog = dynamic_cast<ChatDialog*>(c)) dialog->ForgetOwner();
  // Pending translations were given the text box as their target, so they must be cancelled before
  // it is destroyed.
  LanguageTranslationServer::cancelRequests(boxes_[kTextArea]);
  if (InGame() && GameConnectionExists()) SendAction(u'X', u"");
}

// The left column takes what the right one leaves: a width of 400 with a right column of 150 gives
// 250. It is held at 34 or more, so a narrow window cannot make it vanish.
int ChatGump::LeftColumnWidth() const { return std::max(width - rightColumnWidth, 34); }
int ChatGump::TextAreaBottom() const { return std::max(height - inputAreaHeight, 90); }

// L and T, the right edge of the left column and the bottom of the text area, are the dividing
// point; the other positions come from the window size and the art sizes. It has to run again
// after a change to width, height, rightColumnWidth or inputAreaHeight.
void ChatGump::Layout() {
  const int bw = Size(kDownArt).w, bh = Size(kAcrossArt).h;
  const ArtSize header = Size(kHeaderArt);
  const int hw = header.w, hh = header.h;
  const int L = LeftColumnWidth(), T = TextAreaBottom();
  borders_[0]->Build(false, kAcrossArt, 0, 0, width);
  borders_[1]->Build(false, kAcrossArt, 0, height - bh, width);
  borders_[2]->Build(false, kAcrossArt, bw, bh + hh, width - 2 * bw);
  borders_[3]->Build(false, kAcrossArt, bw, T, L - bw);
  borders_[4]->Build(true, kDownArt, 0, bh, height - 2 * bh);
  borders_[5]->Build(true, kDownArt, width - bw, bh, height - 2 * bh);
  borders_[6]->Build(true, kDownArt, L, bh, height - 2 * bh);
  borders_[7]->Build(true, kStripArt, bw, bh, hh);
  borders_[8]->Build(true, kStripArt, L + bw, bh, hh);

  headerButtons_[0]->x = bw;
  headerButtons_[0]->y = bh;
  headerButtons_[1]->x = L + bw;
  headerButtons_[1]->y = bh;
  const ArtSize close = Size(kCloseArt), mini = Size(kMinimiseArt);
  closeButton_->x = width - bw - close.w;
  closeButton_->y = bh;
  minimiseButton_->x = closeButton_->x - mini.w;
  minimiseButton_->y = bh;
  boxes_[kConferenceHeader]->SetRect(bw + hw, bh, L - hw - bw, hh);
  boxes_[kCommandHeader]->SetRect(L + hw + bw, bh, minimiseButton_->x - (L + hw + bw), hh);
  const int textTop = hh + 2 * bh;
  boxes_[kTextArea]->SetRect(bw + hw, textTop, L - bw - hw, T - textTop);
  textBar_->SetRect(bw, textTop, T - textTop);
  // The input area fills the space between the strip at T and the bottom border: with a height of
  // 300, T at 240 and strips of 4 it starts at 244 and is 52 high.
  boxes_[kInputArea]->SetRect(bw, T + bh, L - bw, height - bh - (T + bh));
  const int listX = L + hw + bw;
  boxes_[kUserList]->SetRect(listX, textTop, width - bw - listX, height - bh - textTop);
  userBar_->SetRect(L + bw, textTop, height - bh - textTop);
  const ArtSize grip = Size(kGripArt);
  windowGrip_->x = width - bw - grip.w;
  windowGrip_->y = height - bh - grip.h;
  splitGrip_->x = L - grip.w;
  splitGrip_->y = T - grip.h;
  if (commandMenu_) commandMenu_->x = L;
}

// With split set, w and h are the dividing point and not a size: in a window of 400 by 300, a
// point at 250, 240 gives a right column of 150 and an input area of 60. Otherwise those two are
// kept and the left column and text area absorb the change, down to their minimums.
void ChatGump::Resize(int w, int h, int split) {
  if (split) {
    rightColumnWidth = width - w;
    inputAreaHeight = height - h;
  } else {
    width = w;
    height = h;
  }
  Layout();
  if (conferenceMenu_) conferenceMenu_->FitToParent();
  if (commandMenu_) commandMenu_->FitToParent();
}

void ChatGump::AddSystemLine(std::u16string_view text) {
  const int32_t colour = Config().chatColorSystemMessage;
  const std::u16string line(text);
  boxes_[kTextArea]->AddLine(line.c_str(), colour, colour, -1, -1, nullptr);
}

void ChatGump::AddErrorLine() {
  boxes_[kTextArea]->AddLine(u"Error", Config().chatColorText, Config().chatColorName, -1, -1, nullptr);
}

// The first text is a class digit followed by the name: "3abc" gives class 3 and the name abc. The
// user's own lines use class 4 whatever digit came.
void ChatGump::AddUserMessage(uint16_t command, std::u16string_view first, std::u16string_view second,
                              const char* language) {
  if (first.empty()) return;
  int colourClass = first[0] - u'0';
  const std::u16string name(first.substr(1));
  if (name == ownName_) colourClass = 4;
  // The picture changes once; newMessage_ then blocks further changes until Restored clears it.
  if (command == 39 && minimised && !newMessage_) {
    SetMinimisedPicture(kNewMessageArt);
    newMessage_ = true;
  }
  int32_t start = -1, end = -1;
  // The wording sits 20 entries above the command number, so command 39 uses entry 59.
  const std::u16string line = FormatChatEntry(ChatEntry(command + 20), name, second, &start, &end);
  if (AutomaticTranslation() && LanguageTranslationServer::setSourceLanguageCode(Tag(language).c_str())) {
    const std::u16string text(second);
    // An accepted request ends here and leaves the line to AddTranslatedLine; with -1 the
    // untranslated line is added below.
    if (LanguageTranslationServer::requestTranslation(name.c_str(), text.c_str(), &AddTranslatedLine, boxes_[kTextArea],
                                                      0) != -1)
      return;
  }
  const ChatColours colours = ChatClassColours(colourClass);
  boxes_[kTextArea]->AddLine(line.c_str(), colours.text, colours.name, start, end, Tag(language).c_str());
}

void ChatGump::AddClassLine(int colourClass, std::u16string_view text) {
  const ChatColours colours = ChatClassColours(colourClass);
  const std::u16string line(text);
  boxes_[kTextArea]->AddLine(line.c_str(), colours.text, colours.name, -1, -1, nullptr);
}

// The command's last character carries the password state, a space with a password and $ without.
// A conference already listed keeps its place and only has that character replaced.
void ChatGump::AddConference(std::u16string_view name, bool password) {
  const char16_t mark = password ? u' ' : u'$';
  for (std::size_t i = 1; i < conferences_.size(); ++i) {
    if (conferences_[i].display != name) continue;
    if (!conferences_[i].command.empty()) conferences_[i].command.back() = mark;
    return;
  }
  conferences_.push_back({std::u16string(name), ChatEntry(65) + u"\"" + std::u16string(name) + u"\"" + mark});
}

void ChatGump::RemoveConference(std::u16string_view name) {
  if (conferences_.size() < 2) return;
  for (std::size_t i = 1; i < conferences_.size(); ++i)
    if (conferences_[i].display == name) {
      conferences_.erase(conferences_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void ChatGump::UpdateUser(std::u16string_view classAndName) {
  if (classAndName.empty()) return;
  const int32_t colour = ChatUserColour(classAndName[0]);
  // The first character chose the colour; the rest is the name under which the list keeps the
  // user.
  const std::u16string name(classAndName.substr(1));
  boxes_[kUserList]->UpdateEntry(name.c_str(), colour, colour, -1, -1, nullptr);
}

void ChatGump::RemoveUser(std::u16string_view name) {
  const std::u16string n(name);
  boxes_[kUserList]->RemoveEntry(n.c_str());
}

void ChatGump::LeftConference() {
  // Only the user list and the header are reset; conferences_ stays, so the menu still offers
  // them.
  boxes_[kUserList]->Clear();
  const std::u16string none = ChatEntry(1);
  const int32_t colour = Config().chatColorMenuOption;
  boxes_[kConferenceHeader]->Clear();
  boxes_[kConferenceHeader]->AddLine(none.c_str(), colour, colour, -1, -1, nullptr);
}

void ChatGump::JoinedConference(std::u16string_view name) {
  const int32_t colour = Config().chatColorMenuOption;
  const std::u16string n(name);
  boxes_[kConferenceHeader]->Clear();
  boxes_[kConferenceHeader]->AddLine(n.c_str(), colour, colour, -1, -1, nullptr);
  AddSystemLine(FormatChatEntry(ChatEntry(95), name, u""));
}

void ChatGump::SendAction(char16_t letter, std::u16string_view text) {
  PacketBuffer p;
  BuildChatAction(p, UserLanguage(), letter, text);
  SendWindowPacket(p);
}

int ChatGump::SendText(const char16_t* text, CGump* sender) {
  const std::u16string_view line = text ? text : u"";
  // Only the input area is matched against the chat commands; text from another sender goes out
  // unchanged as action a.
  const ChatAction action = sender == boxes_[kInputArea] ? MatchChatCommand(line, &ChatEntry)
                                                          : ChatAction{u'a', std::u16string(line)};
  SendAction(action.letter, action.text);
  return 1;
}

void ChatGump::FocusInput() {
  CGumpManager::ReleaseFocus();
  CGumpManager::SetFocus(this);
  boxes_[kInputArea]->CaretToEnd();
}

void ChatGump::OnInputSubmit(const char16_t* text, CGump* sender) {
  const std::u16string chosen = text ? text : u"";
  // A closed menu is a null pointer, so sender is tested first: a null sender must not match it.
  if (sender && sender == conferenceMenu_) {
    ChosenFromConferenceMenu(chosen);
  } else if (sender && sender == commandMenu_) {
    ChosenFromCommandMenu(chosen);
  } else if (sender == boxes_[kUserList]) {
    ChatTextBox* input = boxes_[kInputArea];
    const char16_t* typed = input->GetEditText();
    // On an empty line the chosen user starts a private message: entry 68, the name and a space.
    // Otherwise the name is added to what is typed, so "hi " becomes "hi abc".
    if (!typed || !*typed)
      input->AppendEditText((ChatEntry(kPrivateMessageEntry) + chosen + u" ").c_str());
    else
      input->AppendEditText(chosen.c_str());
    FocusInput();
  }
}

void ChatGump::ChosenFromConferenceMenu(std::u16string_view text) {
  // One past the end stands for not found; then the menu closes and the input line is left alone.
  std::size_t index = conferences_.size();
  for (std::size_t i = 0; i < conferences_.size(); ++i)
    if (conferences_[i].display == text) {
      index = i;
      break;
    }
  const std::u16string command = index < conferences_.size() ? conferences_[index].command : u"";
  delete conferenceMenu_;
  if (index == 0) {
    new ChatDialog(this, -1, ChatEntry(18), ChatEntry(19), ChatEntry(20), true);
    return;
  }
  if (index < conferences_.size()) boxes_[kInputArea]->SetEditText(command.c_str());
  if (TheChatGump() == this) FocusInput();
}

void ChatGump::ChosenFromCommandMenu(std::u16string_view text) {
  // Counts the commands with an argument passed so far, because their dialog titles lie in that
  // order from entry 96: the third one uses entry 98.
  int argumentItems = 0;
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    const MenuItem item = commands_[i];
    const bool takesArgument = !EndsInDollar(item.command);
    if (item.display == text) {
      delete commandMenu_;
      if (!takesArgument) {
        boxes_[kInputArea]->SetEditText(item.command.c_str());
        if (TheChatGump() == this) FocusInput();
      } else {
        // The item number travels as 2i + 1, which is positive and so distinct from the -1 of the
        // conference dialog: item 3 becomes 7, and DialogAccepted gets back (7 - 1) / 2 = 3.
        new ChatDialog(this, static_cast<int>(2 * i + 1), ChatEntry(96 + argumentItems), u"", u"", false);
      }
      return;
    }
    if (takesArgument) ++argumentItems;
  }
  delete commandMenu_;
}

void ChatGump::DialogAccepted(ChatDialog* dialog, const std::u16string& first, const std::u16string& second) {
  const int value = dialog ? dialog->value : -1;
  if (value == -1) {
    // The second text is optional: "hall" alone stays "hall", and with "key" it becomes
    // "hall{key}".
    SendAction(u'c', second.empty() ? first : first + u"{" + second + u"}");
  } else {
    const std::size_t item = static_cast<std::size_t>(value - 1) / 2;
    // Value 1 is item 0, the private message: it ends in a space so that the message can follow.
    // The other commands are closed with $.
    if (item < commands_.size())
      boxes_[kInputArea]->SetEditText((commands_[item].command + first + (value == 1 ? u" " : u"$")).c_str());
  }
  if (TheChatGump() == this) FocusInput();
}

void ChatGump::ToggleMenu(bool commandsMenu) {
  // A reference, so that the code below works on the member itself: a new pane is stored there,
  // and an open one is deleted, with DetachChild clearing the pointer.
  ChatPane*& menu = commandsMenu ? commandMenu_ : conferenceMenu_;
  if (menu) {
    delete menu;
    return;
  }
  std::vector<std::u16string> items;
  for (const MenuItem& m : commandsMenu ? commands_ : conferences_) items.push_back(m.display);
  const ConfigSettings& c = Config();
  menu = new ChatPane(this, items, commandsMenu ? c.chatColorCommandMenuBackground : c.chatColorConferenceMenuBackground);
  menu->x = commandsMenu ? LeftColumnWidth() : 0;
  menu->y = Size(kAcrossArt).h + Size(kHeaderArt).h;
}

void ChatGump::HandleButtonPress(int id) {
  if (id == 0 || id == 1) ToggleMenu(id == 1);
}

// The pointer to a pane that goes must be cleared, or the next ToggleMenu would delete it again.
void ChatGump::DetachChild(CGump* pane) {
  if (pane == conferenceMenu_) conferenceMenu_ = nullptr;
  if (pane == commandMenu_) commandMenu_ = nullptr;
}

// Boxes and bars drive each other: a box reports its scroll position here under the id it was
// built with, and a bar answers through OnScrollFraction and OnScrollLine, where it is known by
// its pointer.
void ChatGump::OnTextScrolled(int position, int range, int boxId) {
  if (boxId == kTextArea) textBar_->SetThumbPos(position, range);
  if (boxId == kUserList) userBar_->SetThumbPos(position, range);
}

void ChatGump::OnScrollFraction(int a, int b, CGump* sender) {
  if (sender == textBar_) boxes_[kTextArea]->ScrollToFraction(a, b);
  if (sender == userBar_) boxes_[kUserList]->ScrollToFraction(a, b);
}

void ChatGump::OnScrollLine(int direction, CGump* sender) {
  if (sender == textBar_) boxes_[kTextArea]->ScrollLine(direction != 0);
  if (sender == userBar_) boxes_[kUserList]->ScrollLine(direction != 0);
}

void ChatGump::ForwardSlot102() { boxes_[kInputArea]->ForwardSlot102(); }

void ChatGump::HandleKey(int key) { boxes_[kInputArea]->HandleKey(key); }

void ChatGump::Restored() {
  newMessage_ = false;
  SetMinimisedPicture(kPictureArt);
}

void ChatGump::HandleLButtonUp(int px, int py) {
  if (!CommonRelease()) {
    MouseManager::SetCapture(nullptr);
    return;
  }
  const ArtSize header = Size(kHeaderArt);
  // The hit area is the left part of the header box, the art width less 10 pixels, cut to the box
  // when that is narrower.
  auto onHeader = [&](ChatTextBox* box) {
    return px >= box->x && px < box->x + header.w - 10 && py >= box->y && py < box->y + header.h &&
           px < box->x + box->width;
  };
  if (onHeader(boxes_[kConferenceHeader])) {
    ToggleMenu(false);
  } else if (onHeader(boxes_[kCommandHeader])) {
    ToggleMenu(true);
  } else {
    CGumpManager::ReleaseFocus();
    CGumpManager::SetFocus(boxes_[kInputArea]);
    boxes_[kInputArea]->CaretToEnd();
  }
  if (TheChatGump() == this) TranslateLineUnderMouse(boxes_[kTextArea]);
  MouseManager::SetCapture(nullptr);
}
