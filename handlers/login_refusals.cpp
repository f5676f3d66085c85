// The refusals of the login flow: the account login denied (0x82), a character deletion refused
// (0x85) and the game server's error codes (0x53).
#include <string>

#include "core/app.h"
#include "gump/gump_manager.h"
#include "gump/login_box.h"
#include "handlers/login_flow_handlers.h"
#include "net/connection_loss.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/packet_reader.h"
#include "platform/exit_registry.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "screens/creation_pages.h"
#include "screens/login_screens.h"

namespace {

constexpr const char* kCouldNotAttach =
    "The client could not attach to the game server. It must have been taken down, please wait a few minutes and "
    "try again.";

// The blocked-account message names the account page; the settings store may name another.
const std::string& BlockedAccountMessage() {
  // Static because LoginDeniedMessage hands out a pointer into this text. The pointer holds only
  // until the next call, which builds the text again and so picks up a changed setting.
  static std::string text;
  const std::string address = platform::GetSetting("AccountPage").value_or(kAccountPageAddress);
  text = "Your account has been blocked. Please visit " + address + " for information on reactivating your account.";
  return text;
}

// Ends the login connection after a refusal: the screens stay usable, nothing is told of the loss.
void EndRefusedConnection() {
  // The flag is cleared before NetClose(), so that the close already finds the notice switched
  // off.
  ConnectionLossNoticeFlag() = false;
  LoginState().gameServer = 0;
  NetClose();
}

// Chooses the window that owns an error message: the character selection while it exists,
// otherwise the account login, which is returned without a null check.
CGump* CharacterSelectionOrAccountLogin() {
  if (CLoginGump* s = LoginScreens().characterSelection) return s;
  return LoginScreens().accountLogin;
}

// The windows of the login road an error code closes first.
void CloseLoginFlowWindows() {
  CloseLoginBox();
  LoginScreenPointers& screens = LoginScreens();
  // Deleting a null pointer does nothing, so this also works when no server list is open. The
  // character selection is left alone because HandleErrorCode still needs it.
  delete screens.serverList;
  CloseCreationPages();
}

}  // namespace

// The result is null only for reason 254, so callers must test it before showing it. closesSession
// may be null; it is set to true for reason 0 and for reasons not listed, such as 4, and to false
// for the others.
const char* LoginDeniedMessage(uint8_t reason, bool* closesSession) {
  bool closes = false;
  const char* text = nullptr;
  switch (reason) {
    case 0:
      text =
          "Either the Account Name or Password you provided were incorrect.  If this is a new account your account may "
          "not be active yet.  Please try again shortly.";
      closes = true;
      break;
    case 1: text = "Someone is already using this account."; break;
    case 2: text = BlockedAccountMessage().c_str(); break;
    case 3: text = "Your account credentials are invalid. Check your user ID and password and try again."; break;
    case 5: text = "The IGR concurrency limit has been met."; break;
    case 6: text = "The IGR time limit has been met."; break;
    case 7: text = "A general IGR authentication failure has occured."; break;
    case 254: text = nullptr; break;
    default:
      text = "There is some problem communicating with Pellan. Please restart Kestra Online and try again.";
      closes = true;
      break;
  }
  if (closesSession) *closesSession = closes;
  return text;
}

// Unlisted reasons get the general text, so the result is never null and the caller shows it
// unchecked.
const char* DeleteCharacterErrorMessage(uint8_t reason) {
  switch (reason) {
    case 0: return "That character password is invalid.";
    case 1: return "That character does not exist.";
    case 2: return "That character is being played right now.";
    case 3: return "That character is not old enough to delete. The character must be 7 days old before it can be deleted.";
    case 4: return "That character is currently queued for backup and cannot be deleted.";
    default: return "Couldn't carry out your request.";
  }
}

void HandleLoginDenied(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t reason = r.U8();
  bool closes = false;
  const char* text = LoginDeniedMessage(reason, &closes);
  CloseLoginBox();
  if (text) {
    ShowLoginMessageBox(text, LoginScreens().accountLogin, closes);
  } else if (CServerListGump* list = LoginScreens().serverList) {
    // Reason 254 has no message to show; the server list, if there is one, is hidden and disabled
    // rather than deleted.
    list->visible = 0;
    list->enabled = 0;
  }
  // Runs for every reason, with or without a message, so the player can log in again once the
  // connection is closed below.
  SetAccountLoginActive(true);
  EndRefusedConnection();
}

void HandleDeleteCharacterError(PacketBytes packet) {
  CLoginGump* screen = LoginScreens().characterSelection;
  // Without the character selection there is no screen to own the message, so the packet is
  // ignored. The connection stays open, unlike after a denied login.
  if (!screen) return;
  PacketReader r(packet);
  const uint8_t reason = r.U8();
  CloseLoginBox();
  ShowLoginMessageBox(DeleteCharacterErrorMessage(reason), screen, false);
}

bool ErrorCodeEndsTheProcess(PacketBytes packet) {
  PacketReader r(packet);
  // ok() is tested after the read it reports on, so an empty packet gives false. The condition
  // mirrors code 1 without a character selection in HandleErrorCode; the two must change together.
  return r.U8() == 1 && r.ok() && !LoginScreens().characterSelection;
}

void HandleErrorCode(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t code = r.U8();
  // Comes before the message is shown, as it also closes the login box.
  CloseLoginFlowWindows();
  CLoginGump* selection = LoginScreens().characterSelection;
  CGump* owner = CharacterSelectionOrAccountLogin();
  switch (code) {
    // With the character selection open the player can try again; without it the message is shown
    // with the closing flag set.
    case 0:
      if (selection)
        ShowLoginMessageBox("Incorrect password.", owner, false);
      else
        ShowLoginMessageBox("You entered an incorrect password.  Closing...", owner, true);
      break;
    case 1:
      if (selection) {
        ShowLoginMessageBox("This character does not exist anymore.  You will have to recreate it.", owner, false);
        // "DefaultChar" is the played character's position on the screen, not its list key.
        int32_t& slot = CApp::Instance().defaultChar;
        selection->RemoveCharacter(selection->KeyAt(slot));
        if (slot > 0) --slot;
      } else {
        platform::ShowMessageBox("Character does not exist.\n Closing...", "Access Denied!", platform::MB_OK);
        KSIGR::WaitForAllSessions();
        platform::ExitProgram(0);
      }
      break;
    case 2: ShowLoginMessageBox("This character already exists.\nPlaying...", owner, false); break;
    case 5:
      // Owned by the account login even while the character selection is open, because the
      // connection is ended right after and the player has to start from the account again.
      ShowLoginMessageBox(
          "Another character from this account is currently online in this world.  You must either log in as that "
          "character or wait for it to time out.",
          LoginScreens().accountLogin, false);
      EndRefusedConnection();
      break;
    case 6:
      ShowLoginMessageBox(
          "An error has occurred in the synchronization between the login servers and this world.  Please close your "
          "client and try again.",
          owner, false);
      break;
    case 7:
      ShowLoginMessageBox(
          "You have been idle for too long.  If you do not do anything in the next minute, you will be logged out.",
          owner, false);
      break;
    // Codes without a case of their own, such as 3 and 4, end here; the message closes nothing and
    // the connection is left as it is.
    default: ShowLoginMessageBox(kCouldNotAttach, owner, false); break;
  }
}
