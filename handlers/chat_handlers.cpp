/*
 * Turns the server's chat packets into calls on the single chat window. A command is read, its
 * number mapped to a kind, and the kind dispatched in one switch; text lines go straight to the
 * window with their type. TheChatGump() is asked afresh for every packet, so no pointer to the
 * window is kept between packets.
 */
#include "handlers/chat_handlers.h"

#include "gump/desktop_state.h"
#include "net/chat_packets.h"
#include "social/chat_dialog.h"
#include "social/chat_gump.h"
#include "social/chat_text.h"

namespace {

// 1005: the window, at the chat layout the desktop saved (minimised when it says so), else at
// (0, 0), 640 by 480.
void OpenChatWindow(const std::u16string& name) {
  // A repeated open command leaves the present window and its name as they are.
  if (TheChatGump()) return;
  const ChatLayout& saved = DesktopState::Instance().chat;
  // A saved x of -1 alone marks the layout as absent; the other saved fields are not consulted
  // then.
  ChatGump* chat = saved.x != -1 ? new ChatGump(saved.x, saved.y, saved.width, saved.height, name)
                                 : new ChatGump(0, 0, 640, 480, name);
  if (saved.x != -1) {
    // Sizes of zero or less are skipped, so the window's own defaults stay. Layout() runs after
    // both are set, to place the parts by the new sizes.
    if (saved.rightColumnWidth > 0) chat->rightColumnWidth = saved.rightColumnWidth;
    if (saved.inputAreaHeight > 0) chat->inputAreaHeight = saved.inputAreaHeight;
    chat->Layout();
  }
  chat->AddGump(nullptr);
  if (saved.x != -1 && saved.minimised) chat->Minimize();
}

}  // namespace

void HandleChatCommand(PacketBytes packet) {
  ChatCommand c;
  if (!ReadChatCommand(packet, c)) return;
  const ChatCommandKind kind = ChatCommandKindOf(c.command);
  ChatGump* chat = TheChatGump();
  // The cases below use `chat` without testing it and rely on this line. A new kind that touches
  // the window must also be reported by ChatCommandNeedsWindow.
  if (ChatCommandNeedsWindow(kind) && !chat) return;
  switch (kind) {
    case ChatCommandKind::Error: chat->AddErrorLine(); break;
    case ChatCommandKind::SystemLine:
      // The text entry is the command number plus 20, so command 5 would show entry 25.
      chat->AddSystemLine(FormatChatEntry(ChatEntry(c.command + 20), c.first, c.second));
      break;
    case ChatCommandKind::UserLeft:
      chat->AddSystemLine(FormatChatEntry(ChatEntry(23), c.first, c.second));
      chat->RemoveUser(c.first);
      break;
    case ChatCommandKind::UserMessage: chat->AddUserMessage(c.command, c.first, c.second, c.language); break;
    case ChatCommandKind::AddConference:
      // A conference without a name is ignored. The flag is true only when the second text begins
      // with '1', and the emptiness test must come before the index.
      if (!c.first.empty()) chat->AddConference(c.first, !c.second.empty() && c.second[0] == u'1');
      break;
    case ChatCommandKind::RemoveConference: chat->RemoveConference(c.first); break;
    case ChatCommandKind::AskChatName: new ChatDialog(nullptr, -1, ChatEntry(16), ChatEntry(17), u"", false); break;
    case ChatCommandKind::CloseWindow: delete chat; break;
    case ChatCommandKind::OpenWindow: OpenChatWindow(c.first); break;
    case ChatCommandKind::UpdateUser: chat->UpdateUser(c.first); break;
    case ChatCommandKind::RemoveUser: chat->RemoveUser(c.first); break;
    case ChatCommandKind::LeftConference: chat->LeftConference(); break;
    case ChatCommandKind::JoinedConference: chat->JoinedConference(c.first); break;
  }
}

void HandleChatText(PacketBytes packet) {
  ChatText t;
  ChatGump* chat = TheChatGump();
  if (!chat || !ReadChatText(packet, t)) return;
  chat->AddClassLine(t.type, t.text);
}
