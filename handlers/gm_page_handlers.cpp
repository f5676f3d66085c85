/*
 * Shows a staff member the state of the GM page queue. The count packet ends as one system line,
 * while the status packet is read into a page record that becomes the current page and is shown as
 * HTML. The page's shard then decides the rest: a local page leaves its customer serial for later
 * use, and a page of another shard is looked up among the open sessions.
 */
#include "handlers/gm_page_handlers.h"

#include <string>

#include "core/app.h"
#include "core/ks_report.h"
#include "core/random.h"
#include "core/system_message.h"
#include "net/gm_page_packets.h"
#include "net/session_records.h"
#include "net/shard_connections.h"
#include "net/speech_queue.h"
#include "social/gm_page_box.h"

namespace {

constexpr int kPageHue = 33;
constexpr int kPageFont = 3;

// Folds only A to Z, independent of locale; bytes outside ASCII must match exactly.
bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// A call from another shard: the staff member goes there when this client is connected to it.
void PageOfAnotherShard(const std::string& shard) {
  SaveSessionState();
  for (SessionRecord* r : SessionList()) {
    if (!r || !SameNameNoCase(r->shardName, shard)) continue;
    const int y = 2000 + RandomInt(15);
    const int x = 6000 + RandomInt(15);
    const std::string line = "=tp (" + std::to_string(x) + " " + std::to_string(y) + ") f";
    SendAsciiAsUnicodeSpeech(line.c_str(), static_cast<int32_t>(line.size()), 0);
    return;
  }
  const std::string text = "You are not connected to " + shard + "!";
  ShowSystemMessage(kPageHue, kPageFont, text.c_str());
}

}  // namespace

void HandleGMQueueCount(PacketBytes packet) {
  uint32_t count = 0;
  if (!ReadGMQueueCount(packet, count)) return;
  ShowSystemMessage(kPageHue, kPageFont, QueueCountText(count).c_str());
}

void HandleGMQueueStatus(PacketBytes packet) {
  GMPageRecord page;
  switch (ReadGMPage(packet, page)) {
    case PageRead::Dropped:
      KSReport::warning("HandleGMQueueStatus: a page with a bad length or cut short is dropped.\n");
      return;
    // Both early returns leave the current page and the customer serial as they were.
    case PageRead::NothingQueued:
      ShowSystemMessage(kPageHue, kPageFont, "There is nothing in the queue available to you at this time.");
      return;
    case PageRead::Page:
      break;
  }
  CurrentGMPage() = page;
  ShowGMPage(GMPageHtml(page));
  // The shard of the connection the page came on (the main connection's record may not carry the
  // name: then it is the shard the player chose).
  const SessionRecord* current = CurrentSession();
  const std::string currentShard =
      current && !current->shardName.empty() ? current->shardName : CApp::Instance().shardName;
  // A nonzero shardFlag makes the page count as local whatever shard name it carries; the names
  // are compared only when the flag is 0.
  if (page.shardFlag != 0 || SameNameNoCase(page.shardName, currentShard)) {
    PageCustomerSerial() = page.customerSerial;
    return;
  }
  PageOfAnotherShard(page.shardName);
}
