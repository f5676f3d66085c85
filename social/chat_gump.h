#pragma once
// ChatGump: the player chat window, one at a time, opened by the server (0xB2 1005) and closed by it
// (1004), its close button or the close-all commands. Left: the current conference's name (a
// drop-down menu of the conferences), the conference's lines and the multi-line input; right: the
// command menu's header and the user list. Every text is an entry of the "chat" language section.
// Typed lines go to the server as a command letter and text (0xB3); a minimised window shows a new
// private message in its picture.
#include <cstdint>
#include <string>
#include <vector>

#include "social/chat_window_base.h"

class CButtonGump;
class ChatBorder;
class ChatDialog;
class ChatPane;
class ChatScrollBar;
class ChatTextBox;

class ChatGump : public ChatWindowBase {
 public:
  static constexpr int kPictureArt = 2642, kNewMessageArt = 2643;
  static constexpr int kGripArt = 2703;
  enum BoxId : int { kConferenceHeader = 0, kCommandHeader = 1, kTextArea = 2, kInputArea = 3, kUserList = 4 };

  struct MenuItem {
    std::u16string display;
    std::u16string command;
  };

  ChatGump(int x, int y, int width, int height, std::u16string_view ownName);
  ~ChatGump() override;

  // Lays out every child for the size and the split.
  void Layout();
  int LeftColumnWidth() const;
  int TextAreaBottom() const;

  // The server's commands.
  void AddSystemLine(std::u16string_view text);
  void AddErrorLine();
  void AddUserMessage(uint16_t command, std::u16string_view first, std::u16string_view second, const char* language);
  void AddConference(std::u16string_view name, bool password);
  void RemoveConference(std::u16string_view name);
  void UpdateUser(std::u16string_view classAndName);
  void RemoveUser(std::u16string_view name);
  void LeftConference();
  void JoinedConference(std::u16string_view name);
  // A 0xB3 line of a colour class.
  void AddClassLine(int colourClass, std::u16string_view text);

  // What a chat dialog owned by this window reports when it closes.
  void DialogCancelled(ChatDialog* dialog) {}
  void DialogAccepted(ChatDialog* dialog, const std::u16string& first, const std::u16string& second);

  void OnInputSubmit(const char16_t* text, CGump* sender) override;
  void OnTextScrolled(int position, int range, int boxId) override;
  int SendText(const char16_t* text, CGump* sender) override;
  void OnScrollFraction(int position, int range, CGump* sender) override;
  void OnScrollLine(int direction, CGump* sender) override;
  void DetachChild(CGump* pane) override;
  void ForwardSlot102() override;
  void HandleLButtonUp(int x, int y) override;
  void Resize(int width, int height, int split) override;
  void HandleKey(int key) override;
  void HandleButtonPress(int buttonId) override;
  int IsChatGump() const override { return 1; }
  int IsChatControl() const override { return 1; }

  const std::u16string& OwnName() const { return ownName_; }
  const std::vector<MenuItem>& Conferences() const { return conferences_; }
  const std::vector<MenuItem>& Commands() const { return commands_; }
  ChatTextBox* Box(int id) const { return boxes_[id]; }
  ChatPane* ConferenceMenu() const { return conferenceMenu_; }
  ChatPane* CommandMenu() const { return commandMenu_; }
  bool NewMessageShown() const { return newMessage_; }
  int32_t rightColumnWidth = 200;
  int32_t inputAreaHeight = 120;

 private:
  void Restored() override;
  void ToggleMenu(bool commands);
  void FocusInput();
  void ChosenFromConferenceMenu(std::u16string_view text);
  void ChosenFromCommandMenu(std::u16string_view text);
  void SendAction(char16_t letter, std::u16string_view text);

  std::u16string ownName_;
  ChatBorder* borders_[9] = {};
  CButtonGump* minimiseButton_ = nullptr;
  CButtonGump* closeButton_ = nullptr;
  CButtonGump* headerButtons_[2] = {};
  ChatScrollBar* textBar_ = nullptr;
  ChatScrollBar* userBar_ = nullptr;
  ChatTextBox* boxes_[5] = {};
  CButtonGump* windowGrip_ = nullptr;
  CButtonGump* splitGrip_ = nullptr;
  std::vector<MenuItem> conferences_;
  std::vector<MenuItem> commands_;
  ChatPane* conferenceMenu_ = nullptr;
  ChatPane* commandMenu_ = nullptr;
  bool newMessage_ = false;
};

// The open chat window, or null.
ChatGump*& TheChatGump();
