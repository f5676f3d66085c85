/*
 * Answers the calls made by the extended command's parser, through one shared object that holds no
 * data of its own. Walk keys and the facet go to a secondary session's record when one is given,
 * otherwise to the player object or the application. The remaining calls are passed on to the gump
 * manager, the window calls, the party handler or the difference list loaders.
 */
#include "handlers/extended_program_calls.h"

#include "core/app.h"
#include "core/ks_report.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "handlers/extended_command.h"
#include "net/messenger_services.h"
#include "net/session_records.h"
#include "social/messenger_answers.h"
#include "windows/status_gump.h"
#include "world/diff_lists.h"
#include "world/dynamic_obj.h"
#include "world/map_manager.h"
#include "world/player_object.h"
#include "world/mobile.h"

namespace {

// Goes through unsigned char so that a byte above 0x7F is not sign-extended: 0xE9 becomes 0x00E9,
// not 0xFFE9.
std::u16string Widened(const std::string& text) {
  std::u16string out;
  for (unsigned char c : text) out.push_back(static_cast<char16_t>(c));
  return out;
}

// The serial of the object a window shows (a status bar keeps its mobile's serial while the mobile
// is away); 0 for a window without one.
uint32_t ShownSerial(CGump* window) {
  if (window->IsStatusGump()) return static_cast<CStatusGump*>(window)->Serial();
  CObj* o = window->object;
  return o && o->IsDynamic() ? static_cast<CDynamicObj*>(o)->serial : 0;
}

// Kinds outside 1 to 12 give 0, so a close request with an unknown kind matches no window.
int KindQuery(CGump* w, uint32_t kind) {
  switch (kind) {
    case 1: return w->IsPaperdollGump();
    case 2: return w->IsStatusGump();
    case 3: return w->IsTextGump();
    case 4: return w->IsSkillGump();
    case 5: return w->IsSpellbookGump();
    case 6: return w->IsOptionsGump();
    case 7: return w->IsRadarGump();
    case 8: return w->IsProfileGump();
    case 9: return w->IsPartyGump();
    case 10: return w->IsChatGump();
    case 11: return w->IsShopGump();
    case 12: return w->IsContainerGump();
    default: return 0;
  }
}

class ProgramCalls : public ExtendedCommandCalls {
 public:
  void SetWalkKeys(SessionRecord* secondary, const std::array<uint32_t, 5>& keys) override {
    for (int i = 0; i < 5; ++i) {
      if (secondary) {
        secondary->walkKeys[i] = keys[i];
      } else if (CPlayerMobile* p = ThePlayer()) {
        p->SetWalkKey(keys[i], i);
      }
    }
  }
  // A zero slot counts as free and the first one takes the key. With all five slots filled, a
  // secondary session's key is dropped.
  void PushWalkKey(SessionRecord* secondary, uint32_t key) override {
    if (!secondary) {
      if (CPlayerMobile* p = ThePlayer()) p->PushWalkKey(key);
      return;
    }
    for (uint32_t& k : secondary->walkKeys)
      if (k == 0) {
        k = key;
        return;
      }
  }
  void OpenHelpMail(const HelpMailTemplate& mail) override {
    HelpMailFields f;
    f.toAddress = Widened(mail.to);
    f.toName = Widened(mail.to);
    f.fromId = Widened(mail.from);
    f.subject = Widened(mail.subject);
    f.body = Widened(mail.body);
    f.title = u"Help Email";
    OpenSendMessageWindow(f);
  }
  void CloseGenericGump(uint32_t typeId, uint32_t buttonId) override { CGumpManager::CloseGenericGump(typeId, buttonId); }
  void Party(const PartyCommandRecord& command) override { HandlePartyCommand(command); }
  // A secondary session's facet is only recorded. The map is then set from currentFacet, which
  // that branch leaves as it was.
  void SetFacet(SessionRecord* secondary, int facet) override {
    if (secondary)
      secondary->facet = static_cast<int16_t>(facet);
    else
      CApp::Instance().currentFacet = facet;
    MapManager::SetFacet(CApp::Instance().currentFacet);
  }
  void ItemProperties(const ItemPropertyList& list) override { WindowCalls().ItemProperties(list); }
  void ReloadDifferenceLists() override {
    LoadStaticsDiffIndex();
    LoadMapDiffIndex();
  }
  void PopupMenu(uint32_t serial, std::vector<PopupMenuEntry> entries) override {
    WindowCalls().PopupMenuArrived(serial, std::move(entries));
  }
  void CloseWindows(uint32_t kind, uint32_t serial) override {
    CGumpManager::CloseGumpsWhere([=](CGump* g) { return WindowMatchesKind(g, kind, serial); });
  }
};

}  // namespace

// Serial 0 stands for every window of the kind: kind 12 with serial 0 matches each container
// window, while kind 12 with another serial matches only windows showing that object.
bool WindowMatchesKind(CGump* window, uint32_t kind, uint32_t serial) {
  if (!window || !KindQuery(window, kind)) return false;
  return serial == 0 || ShownSerial(window) == serial;
}

ExtendedCommandCalls& ProgramExtendedCalls() {
  static ProgramCalls calls;
  return calls;
}
