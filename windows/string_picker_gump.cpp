/*
 * Shows a server menu as a question over a column of answers and sends back the ticked one.
 * OpenItemMenu chooses between this list and the picture picker; the constructor sizes the window,
 * paints the text once and adds a tick box per answer. Ticks and answers run in parallel, so a
 * tick's position is its answer's index. SendChoice ends the dialog by deleting it, so its callers
 * must not touch the gump afterwards.
 */
#include "windows/string_picker_gump.h"

#include <algorithm>

#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/thumb_gump.h"
#include "net/window_packets.h"
#include "windows/item_actions.h"
#include "windows/obj_picker_gump.h"
#include "windows/pickers.h"
#include "windows/string_query_gump.h"

namespace {

constexpr int kTextFont = 1, kTextHue = 902;
// Both texts end at 380, 20 short of the window's width: the question starts at 20, the answers at
// 50.
constexpr int kQuestionWrap = 360, kAnswerWrap = 330;

int WrappedHeight(const std::string& text, int wrap) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().calcInfoWrap(kTextFont, text.c_str(), wrap, &w, &h);
  return h;
}

void OnStringPickerOk(CGump* owner) { static_cast<CStringPickerGump*>(owner)->Ok(); }
void OnStringPickerCancel(CGump* owner) { static_cast<CStringPickerGump*>(owner)->Cancel(); }

CButtonGump* AddButton(CGump* owner, int x, int y, int up, int down, ButtonCallback callback) {
  auto* b = new CButtonGump(x, y, owner, CButtonGump::kPush, 0, callback, up, down);
  b->AddGump(owner);
  return b;
}

}  // namespace

CStringPickerGump::CStringPickerGump(const std::string& question, uint32_t serial, uint16_t id,
                                     std::vector<struct Answer> items)
    : CGump(0, 0, nullptr, nullptr, 1, 1, 1), menuSerial(serial), menuId(id), answers(std::move(items)) {
  debugName = "stringpicker gump";
  artId = -1;
  const int questionHeight = WrappedHeight(question, kQuestionWrap);
  // Beyond the question's height, 106 leaves 36 above the first answer and 70 below the last row.
  // With a question 20 high and two answers of 18, the height is 126 + 24 + 24 = 174, the rows
  // start at 56 and 80, and the buttons at 130.
  int64_t total = questionHeight + 106;
  for (const struct Answer& a : answers) total += WrappedHeight(a.text, kAnswerWrap) + 6;
  width = stride = kWidth;
  height = static_cast<int32_t>(std::min<int64_t>(total, 0xFFFF));
  const ClientSize screen = GumpScreenSize();
  x = (screen.width - width) / 2;
  y = (screen.height - height) / 2;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  DrawFrameBitmap(kFrameArt, b, false);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  gumpsvc::Get().drawStringWrap(20, 16, kTextFont, kTextHue, question.c_str(), kQuestionWrap, t, all);
  int row = questionHeight + 36;
  for (const struct Answer& a : answers) {
    auto* tick = new CToggleControlGump(20, row, this, kTickOff, kTickOn, kTextFont, kTextHue, "", 0, 0, 0);
    tick->AddGump(this);
    ticks.push_back(tick);
    gumpsvc::Get().drawStringWrap(50, row + 2, kTextFont, kTextHue, a.text.c_str(), kAnswerWrap, t, all);
    row += WrappedHeight(a.text, kAnswerWrap) + 6;
  }
  AddButton(this, 40, height - 44, 5200, 5201, &OnStringPickerCancel);
  AddButton(this, 160, height - 44, 5042, 5043, &OnStringPickerOk);
}

CStringPickerGump::~CStringPickerGump() {
  // Another gump may have become modal since, and its claim must stand.
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;
}

void CStringPickerGump::HandleChildNotify(CGump* child) {
  auto* changed = static_cast<CToggleControlGump*>(child);
  // The push buttons are children too, so the sender's state is read only once its pointer is
  // found among the ticks.
  if (std::find(ticks.begin(), ticks.end(), changed) == ticks.end()) return;
  if (!changed->state) {
    // An answer cannot be unticked.
    changed->state = 1;
    changed->Redraw();
    return;
  }
  for (CToggleControlGump* other : ticks)
    if (other != changed && other->state) {
      other->state = 0;
      other->Redraw();
    }
}

// The index counts from 1, and 0 means no answer: the second answer sends 2 with the graphic of
// answers[1]. Without a connection nothing is sent, but the gump still closes.
void CStringPickerGump::SendChoice(int index) {
  if (GameConnectionExists()) {
    PacketBuffer p;
    const uint16_t graphic = index > 0 ? answers[static_cast<std::size_t>(index - 1)].graphic : 0;
    BuildMenuChoice(p, menuSerial, menuId, static_cast<uint16_t>(index), graphic, 0);
    SendWindowPacket(p);
  }
  delete this;
}

void CStringPickerGump::Ok() {
  // The loop must stop at the first tick, since SendChoice has deleted the gump that holds the
  // list.
  for (std::size_t i = 0; i < ticks.size(); ++i)
    if (ticks[i]->state) return SendChoice(static_cast<int>(i) + 1);
  CGumpManager::ShowMessageBox("Must choose one to continue.", this, false, false);
}

void CStringPickerGump::Cancel() { SendChoice(0); }

void OpenItemMenu(const ItemMenuRequest& menu) {
  // The first entry alone decides the form for the whole menu. An empty menu gets the text list,
  // where OK finds no tick and only Cancel or a right click closes it.
  if (!menu.entries.empty() && menu.entries.front().graphic != 0) {
    std::vector<CObjPickerGump::Entry> entries;
    for (const ItemMenuEntry& e : menu.entries) entries.push_back({e.graphic, e.hue, e.text});
    auto* picker = new CObjPickerGump(0, 0, menu.question, menu.serial, menu.menuId, std::move(entries));
    picker->AddGump(nullptr);
    return;
  }
  std::vector<CStringPickerGump::Answer> answers;
  for (const ItemMenuEntry& e : menu.entries) answers.push_back({e.graphic, e.text});
  auto* picker = new CStringPickerGump(menu.question, menu.serial, menu.menuId, std::move(answers));
  CGumpManager::Modal() = picker;
  picker->AddGump(nullptr);
}

void OpenStringQuery(const StringQueryRequest& q) {
  auto* query = new CStringQueryGump(q.serial, q.queryId, q.caption, q.buttons, q.style, q.maxLength, q.description);
  query->AddGump(nullptr);
}
