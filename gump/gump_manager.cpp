#include "gump/gump_manager.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/draw_stamp.h"
#include "gump/gump_screen.h"
#include "gump/mouse_manager.h"
#include "gump/ring_pieces.h"
#include "gump/waiting_gump.h"
#include "world/skill_groups.h"

namespace {

struct SaveRecord {
  std::ptrdiff_t offset = 0;  // buffer index of the rectangle's top-left pixel
  ScreenRect rect;
  std::ptrdiff_t base = 0;  // the ring piece's base: buffer index of screen pixel (0, 0) before wrapping
};

// A top-level gump as the last presented frame showed it.
struct ShownGump {
  CGump* gump = nullptr;  // only compared, never followed: the gump may be gone
  ScreenRect area;        // where it and its children draw, inside the back buffer
  uint64_t stamp = 0;
  bool known = false;  // it could tell what its drawing reads
  bool kept = false;   // left as the screen showed it (not drawn) in that frame
};

struct ManagerState {
  CGump* head = nullptr;
  CGump* tail = nullptr;
  CGump* focus = nullptr;
  CGump* modal = nullptr;
  CGump* mouseOn = nullptr;
  CGump* helpText = nullptr;
  CGump* partyChat = nullptr;
  CGump* loginBox = nullptr;
  CGump* errorBox = nullptr;
  CGump* updateNext = nullptr;
  CGump* listNext = nullptr;
  bool deletingChildren = false;
  int32_t cascadeX = 16;
  int32_t cascadeY = 16;
  bool backBufferNotReady = true;
  std::vector<SaveRecord> saveUnder;
  std::vector<uint16_t> saveBuffer;
  // What the last frame put back from the save buffer: there the save buffer holds the world's
  // pixels as long as the journal started then saw nothing written over them.
  std::vector<SaveRecord> putBack;
  uint32_t putBackJournal = 0;
  // The top-level gumps of the last frame presented, front to back, and where its software cursor
  // may have been drawn.
  std::vector<ShownGump> shownGumps;
  ScreenRect cursorShown;
  DrawTarget target;
  gumpsvc::BackBufferView view;
  std::map<int, CGumpManager::WindowFactory> factories;
  CGumpManager::TooltipFactory tooltipFactory;
  CGump* tooltip = nullptr;
  CGump* tooltipHover = nullptr;
  uint32_t tooltipHoverStart = 0;
  CGumpManager::WindowFactory containerFactory;
};
ManagerState& M() {
  static ManagerState m;
  return m;
}

// The save buffer matches the back buffer's size (800 x 600 as well as 640 x 480).
void SizeSaveBuffer(const gumpsvc::BackBufferView& v) {
  const std::size_t need = v.Exists() ? static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height) : 0;
  if (M().saveBuffer.size() != need) {
    M().saveBuffer.assign(need, 0);
    M().putBack.clear();
  }
}

// True when the save buffer still holds the world's pixels of rectangle r of ring piece `base`: a
// rectangle the last frame put back holds it, and nothing was written over it since.
bool SavedStill(const ScreenRect& r, std::ptrdiff_t base) {
  const ManagerState& m = M();
  for (const SaveRecord& p : m.putBack)
    if (p.base == base && p.rect.left <= r.left && p.rect.top <= r.top && p.rect.right >= r.right &&
        p.rect.bottom >= r.bottom)
      return !gumpsvc::Get().writtenSince(m.putBackJournal, r);
  return false;
}

// Tells the presentation where the windows drew.
void ReportSavedRects() {
  for (const SaveRecord& s : M().saveUnder) gumpsvc::Get().wroteBackBuffer(s.rect);
}

void RestoreSaveUnder() {
  const gumpsvc::BackBufferView& v = M().view;
  const std::size_t size = M().saveBuffer.size();
  M().putBack.clear();
  if (v.Exists() && size == static_cast<std::size_t>(v.width) * static_cast<std::size_t>(v.height)) {
    // The next presentation compares where the world was put back, unless the window drawn there
    // is then left as the screen shows it.
    for (const SaveRecord& s : M().saveUnder) gumpsvc::Get().putBackUnder(s.rect);
    for (auto it = M().saveUnder.rbegin(); it != M().saveUnder.rend(); ++it) {
      const int32_t w = it->rect.Width();
      for (int32_t row = 0; row < it->rect.Height(); ++row) {
        const std::ptrdiff_t at = it->offset + static_cast<std::ptrdiff_t>(row) * v.width;
        if (at < 0 || static_cast<std::size_t>(at) + static_cast<std::size_t>(w) > size) continue;
        std::copy_n(M().saveBuffer.data() + at, w, v.pixels + at);
      }
    }
    if (M().saveUnder.size() < static_cast<std::size_t>(CGumpManager::kSaveUnderRecords)) {
      M().putBack.swap(M().saveUnder);
      M().putBackJournal = gumpsvc::Get().startWriteJournal();
    }
  }
  M().saveUnder.clear();
}

const char kDrawInvalidPre[] =
    "CGumpManager::DrawAllGumps: either pointer 'pGump' is not valid, or the data it points to is not valid. "
    "deleting gump and breaking out of pre-draw loop.\n";
const char kDrawInvalidDraw[] =
    "CGumpManager::DrawAllGumps: either pointer 'pGump' is not valid, or the data it points to is not valid. "
    "deleting gump and breaking out of draw loop.\n";

// Walks the list from the back; false when it met an invalid gump (reported and dropped).
template <typename Fn>
bool WalkBackToFront(const char* invalidMessage, Fn fn) {
  for (CGump* g = M().tail; g; g = g->prev) {
    if (!VALIDATE_PTR(g)) {
      // The pointer names no live gump, so it is not deleted (that would free it twice); the pass
      // ends here.
      KSReport::error("%s", invalidMessage);
      return false;
    }
    fn(g);
  }
  return true;
}

void DrawPiece(const ScreenRect& rect, std::ptrdiff_t base, bool saveUnder = true) {
  const gumpsvc::BackBufferView& v = M().view;
  M().target.buffer = v.pixels;
  M().target.base = base;
  M().target.pitch = v.width;
  M().target.bounds = rect;
  if (!saveUnder || WalkBackToFront(kDrawInvalidPre, [&](CGump* g) { g->PreDraw(rect); }))
    WalkBackToFront(kDrawInvalidDraw, [&](CGump* g) { g->Draw(rect); });
  M().target = DrawTarget{};
}

// Draws every gump clipped to screen rectangle r, piece by piece of the ring.
void DrawPieces(const ScreenRect& r, bool saveUnder = true) {
  const gumpsvc::BackBufferView& v = M().view;
  const RingPieces pieces = SplitAtRingSeam(r, v.width, v.height, v.ringOffset);
  for (int i = 0; i < pieces.count; ++i) DrawPiece(pieces.piece[i].rect, pieces.piece[i].base, saveUnder);
}

// Where the software cursor may be drawn while this frame is presented: around the pointer, wider
// than any cursor by a margin for the pointer's move before it is drawn.
ScreenRect CursorArea() {
  constexpr int kMargin = 16;
  int x = 0, y = 0, w = 0, h = 0;
  MouseManager::GetMousePos(x, y);
  MouseManager::GetCursorSize(w, h);
  const int reach = std::max(std::max(w, h), 0) + kMargin;
  return {x - reach, y - reach, x + reach, y + reach};
}

// Where a gump and its visible children draw.
ScreenRect DrawnArea(CGump* g) {
  ScreenRect area = g->ScreenRectOf();
  for (CGump* c = g->firstChild; c; c = c->next) {
    if (!VALIDATE_PTR(c)) break;
    if (c->visible) GumpRectUnion(area, DrawnArea(c));
  }
  return area;
}

// The top-level gumps, front to back, each with its stamp.
std::vector<ShownGump> StampTopLevelGumps(const gumpsvc::BackBufferView& v) {
  std::vector<ShownGump> out;
  for (CGump* g = M().head; g; g = g->next) {
    if (!VALIDATE_PTR(g)) return {};
    ShownGump s;
    s.gump = g;
    s.area = IntersectRects(DrawnArea(g), ScreenRect{0, 0, v.width, v.height});
    DrawStamp stamp;
    s.known = g->AddDrawStamp(stamp);
    s.stamp = stamp.Value();
    out.push_back(s);
  }
  return out;
}

// The same screen, in rectangles that do not overlap (so nothing is drawn twice).
std::vector<ScreenRect> Disjoint(const std::vector<ScreenRect>& rects) {
  std::vector<ScreenRect> out;
  for (const ScreenRect& r : rects) {
    if (r.Empty()) continue;
    std::vector<ScreenRect> pieces = RectsMinus({r}, out);
    out.insert(out.end(), pieces.begin(), pieces.end());
  }
  return out;
}

// What this frame draws: the whole screen, or, when some top-level gumps stay as the last frame
// showed them (the same gumps in the same order, each such one at the same place with the same
// stamp, and a presentation that keeps what it does not compare), only where something changed:
// every other gump where it is and where it was, and, over the gumps that stay, the world written
// since the last frame and the cursor's place then and now. Each gump is drawn whole inside that
// region, so what lies over or under a changed gump is drawn with it.
std::vector<ScreenRect> ChooseDrawnRegion(std::vector<ShownGump>& now, const ScreenRect& screen) {
  ManagerState& m = M();
  const std::vector<ShownGump>& was = m.shownGumps;
  const std::vector<ScreenRect> all{screen};
  if (now.empty() || now.size() != was.size() || !gumpsvc::Get().presentCanKeepShown()) return all;
  for (std::size_t i = 0; i < now.size(); ++i)
    if (now[i].gump != was[i].gump) return all;
  std::vector<ScreenRect> written;
  if (!gumpsvc::Get().writtenRectsSince(m.putBackJournal, written)) return all;
  std::vector<ScreenRect> region;
  bool anyKept = false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    ShownGump& n = now[i];
    n.kept = n.known && was[i].known && n.stamp == was[i].stamp && n.area == was[i].area && !n.area.Empty();
    anyKept = anyKept || n.kept;
    if (!n.kept) {
      region.push_back(n.area);
      region.push_back(was[i].area);
    }
  }
  if (!anyKept) return all;
  written.push_back(CursorArea());
  written.push_back(m.cursorShown);
  for (const ScreenRect& w : written)
    for (const ShownGump& n : now)
      if (n.kept && RectsIntersect(w, n.area)) region.push_back(IntersectRects(w, n.area));
  for (ScreenRect& r : region) r = IntersectRects(r, screen);
  return Disjoint(region);
}

// Where the kept gumps stay as shown: their places outside the drawn region (a gump the region
// covers whole is drawn whole, and no longer counts as kept).
std::vector<ScreenRect> KeptRects(std::vector<ShownGump>& now, const std::vector<ScreenRect>& drawn) {
  std::vector<ScreenRect> kept;
  for (ShownGump& n : now)
    if (n.kept) {
      std::vector<ScreenRect> rest = RectsMinus({n.area}, drawn);
      n.kept = !rest.empty();
      kept.insert(kept.end(), rest.begin(), rest.end());
    }
  return Disjoint(kept);
}

// A gump the last frame left as shown, in whole or in part, and this one does not: its place is
// compared again (the buffer holds the world there, or what is drawn there now).
void ReportKeptGumpsLeft(const std::vector<ShownGump>& now) {
  const std::vector<ShownGump>& was = M().shownGumps;
  for (std::size_t i = 0; i < was.size(); ++i)
    if (was[i].kept && (i >= now.size() || now[i].gump != was[i].gump || !now[i].kept))
      gumpsvc::Get().wroteBackBuffer(was[i].area);
}

#ifndef NDEBUG
// Draws every gump whole as a frame without kept gumps would and checks that the window shows just
// that where gumps are kept, then puts the buffer back: a stamp that missed something its gump's
// drawing reads fails here.
void CheckKeptRects(const std::vector<ScreenRect>& kept, const ScreenRect& screen) {
  if (kept.empty()) return;
  const gumpsvc::BackBufferView& v = M().view;
  const std::vector<uint16_t> before(v.pixels, v.pixels + static_cast<std::size_t>(v.width) * v.height);
  DrawPieces(screen, false);
  for (const ScreenRect& k : kept)
    if (!gumpsvc::Get().shownMatchesBuffer(k)) {
      KSReport::error("CGumpManager::DrawAllGumps: a window left as shown at %d,%d draws other pixels now.\n", k.left,
                      k.top);
      assert(!"a kept window's stamp missed a change");
    }
  std::copy(before.begin(), before.end(), v.pixels);
}
#endif

// The tooltip of this frame: after the pointer rested on the same gump longer than the delay.
void MakeTooltip() {
  ManagerState& m = M();
  if (!Config().useToolTips || !m.tooltipFactory) return;
  int mx, my, cw, ch;
  MouseManager::GetMousePos(mx, my);
  MouseManager::GetCursorSize(cw, ch);
  CGump* g = CGumpManager::GetGumpAt(mx, my, nullptr, 0);
  if (!g || std::string(g->debugName ? g->debugName : "") == "tutorial gump") return;
  const uint32_t now = gumpsvc::Get().tickCount();
  if (g != m.tooltipHover) {
    m.tooltipHover = g;
    m.tooltipHoverStart = now;
    return;
  }
  int gx = mx, gy = my;
  g->ScreenToGumpCoords(gx, gy);
  const int id = g->GetTooltipId(gx, gy);
  if (id == -1 || now - m.tooltipHoverStart <= static_cast<uint32_t>(Config().toolTipPreDelay)) return;
  const char16_t* text = CGumpManager::GetTooltipText(id);
  if (!text || !*text) return;
  CGump* tip = m.tooltipFactory(text);
  if (!tip) return;
  m.tooltip = tip;
  const ClientSize screen = GumpScreenSize();
  const int W = screen.width, H = screen.height;
  if (mx <= 320) {
    tip->x = cw < 251 ? mx + cw : mx;
  } else {
    tip->x = mx - tip->width;
  }
  tip->y = my > 240 ? my - tip->height : my;
  if (tip->x < 0 || tip->x >= W || tip->y < 0 || tip->y >= H) {
    delete tip;
    m.tooltip = nullptr;
  }
}

template <typename Pred>
void CloseWhere(Pred shouldClose) {
  CGump* saved = M().listNext;
  CGump* g = M().head;
  while (g) {
    if (!VALIDATE_PTR(g)) break;
    M().listNext = g->next;
    if (shouldClose(g)) delete g;
    g = M().listNext;
  }
  M().listNext = saved;
}

}  // namespace

CGump*& CGumpManager::Head() { return M().head; }
CGump*& CGumpManager::Tail() { return M().tail; }
CGump*& CGumpManager::Focus() { return M().focus; }
CGump*& CGumpManager::Modal() { return M().modal; }
CGump*& CGumpManager::MouseOnGump() { return M().mouseOn; }
CGump*& CGumpManager::HelpTextGump() { return M().helpText; }
CGump*& CGumpManager::PartyChatGump() { return M().partyChat; }
CGump*& CGumpManager::LoginBox() { return M().loginBox; }
CGump*& CGumpManager::ErrorBox() { return M().errorBox; }
CGump*& CGumpManager::UpdateWalkNext() { return M().updateNext; }
CGump*& CGumpManager::ListWalkNext() { return M().listNext; }
bool& CGumpManager::DeletingChildren() { return M().deletingChildren; }
int32_t& CGumpManager::CascadeX() { return M().cascadeX; }
int32_t& CGumpManager::CascadeY() { return M().cascadeY; }

void CGumpManager::ForgetDyingGump(CGump* gump) {
  ManagerState& m = M();
  for (CGump** p : {&m.helpText, &m.partyChat, &m.loginBox, &m.errorBox})
    if (*p == gump) *p = nullptr;
}

void CGumpManager::startup() {
  KSReport::trace("CGumpManager::startup(): begin.\n");
  auto factories = std::move(M().factories);
  auto container = std::move(M().containerFactory);
  auto tooltips = std::move(M().tooltipFactory);
  M() = ManagerState{};
  M().factories = std::move(factories);
  M().containerFactory = std::move(container);
  M().tooltipFactory = std::move(tooltips);
  M().saveUnder.reserve(kSaveUnderRecords);
  SizeSaveBuffer(gumpsvc::Get().backBuffer());
  LoadSkillGroups();
}

void CGumpManager::shutdown() {
  KSReport::trace("CGumpManager::shutdown(): begin.\n");
  while (M().head) {
    if (!VALIDATE_PTR(M().head)) break;
    delete M().head;
  }
  M().head = M().tail = nullptr;
  M().helpText = nullptr;
  M().saveBuffer.clear();
  M().saveBuffer.shrink_to_fit();
  M().saveUnder.clear();
}

void CGumpManager::ResetForTests() {
  CloseAllGumps();
  auto factories = std::move(M().factories);
  M() = ManagerState{};
  M().factories = std::move(factories);
}

void CGumpManager::CloseAllGumps() {
  while (M().tail) {
    if (!VALIDATE_PTR(M().tail)) {
      M().head = M().tail = nullptr;
      break;
    }
    delete M().tail;
  }
}

void CGumpManager::Update() {
  UpdateBarks();
  // Each gump may delete itself (or its neighbour) inside Update: the walk goes through the
  // guarded next pointer that a dying gump advances.
  CGump* g = M().head;
  while (g) {
    if (!VALIDATE_PTR(g)) {
      KSReport::error(
          "CGumpManager::Update: either pointer 'pGump' is not valid, or the data it points to is not valid. "
          "breaking out of loop.\n");
      break;
    }
    M().updateNext = g->next;
    g->Update();
    g = M().updateNext;
  }
  M().updateNext = nullptr;
}

void CGumpManager::UpdateBarks() { gumpsvc::Get().expireBarks(gumpsvc::Get().tickCount()); }

void CGumpManager::RepositionBarks() { gumpsvc::Get().repositionBarks(); }

const DrawTarget& CGumpManager::CurrentTarget() { return M().target; }
int CGumpManager::SaveUnderCount() { return static_cast<int>(M().saveUnder.size()); }
int CGumpManager::KeptGumpCount() {
  int n = 0;
  for (const ShownGump& g : M().shownGumps) n += g.kept ? 1 : 0;
  return n;
}

void CGumpManager::SaveUnder(const ScreenRect& rect) {
  const gumpsvc::BackBufferView& v = M().view;
  const DrawTarget& t = M().target;
  if (!v.Exists() || !t.Valid() || rect.Empty()) return;
  ScreenRect r{std::max(rect.left, t.bounds.left), std::max(rect.top, t.bounds.top),
               std::min(rect.right, t.bounds.right), std::min(rect.bottom, t.bounds.bottom)};
  if (r.Empty()) return;
  const std::size_t size = M().saveBuffer.size();
  const std::ptrdiff_t offset = t.base + static_cast<std::ptrdiff_t>(r.top) * v.width + r.left;
  if (static_cast<int>(M().saveUnder.size()) < kSaveUnderRecords) M().saveUnder.push_back({offset, r, t.base});
  // The world under a window that stays where it was, unchanged since the last frame, is saved already.
  if (SavedStill(r, t.base)) return;
  for (int32_t row = 0; row < r.Height(); ++row) {
    const std::ptrdiff_t at = offset + static_cast<std::ptrdiff_t>(row) * v.width;
    if (at < 0 || static_cast<std::size_t>(at) + static_cast<std::size_t>(r.Width()) > size) continue;
    std::copy_n(v.pixels + at, r.Width(), M().saveBuffer.data() + at);
  }
}

void CGumpManager::DrawAllGumps(const ScreenRect& rect, int final) {
  M().view = gumpsvc::Get().backBuffer();
  const gumpsvc::BackBufferView& v = M().view;
  SizeSaveBuffer(v);
  ScreenRect r = rect;
  if (v.Exists()) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, v.width);
    r.bottom = std::min(r.bottom, v.height);
  }
  // Only a presented frame of the whole screen may leave windows as they are shown.
  const bool whole = final && v.Exists() && r == ScreenRect{0, 0, v.width, v.height};
  std::vector<ShownGump> now;
  std::vector<ScreenRect> kept;
  if (!r.Empty() && v.Exists()) {
    MakeTooltip();
    std::vector<ScreenRect> drawn{r};
    if (whole) {
      now = StampTopLevelGumps(v);
      drawn = ChooseDrawnRegion(now, r);
      kept = KeptRects(now, drawn);
    }
#ifndef NDEBUG
    CheckKeptRects(kept, r);
#endif
    for (const ScreenRect& d : drawn) DrawPieces(d);
    ReportSavedRects();
    // A tooltip lives only for the frame that made it.
    if (M().tooltip && PointerRegistry::Instance().Contains(M().tooltip)) delete M().tooltip;
    M().tooltip = nullptr;
  }
  ReportKeptGumpsLeft(now);
  if (final) {
    gumpsvc::Get().keepShownRects(kept);
    FlushDirtyRect(r, final != kCursorPresent);
    RestoreSaveUnder();
    M().cursorShown = CursorArea();
  }
  M().shownGumps = whole ? std::move(now) : std::vector<ShownGump>{};
}

void CGumpManager::FlushDirtyRect(const ScreenRect& rect, bool stepAnimations) {
  const gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  if (!v.Exists()) return;
  ScreenRect r{std::clamp(rect.left, 0, v.width), std::clamp(rect.top, 0, v.height),
               std::clamp(rect.right, 0, v.width), std::clamp(rect.bottom, 0, v.height)};
  if (stepAnimations) gumpsvc::Get().updateAnimations();
  MouseManager::DrawCursorIntoBackBuffer();
  gumpsvc::Get().present(r);
  MouseManager::EraseCursorFromBackBuffer();
}

CGump* CGumpManager::GetGumpAt(int x, int y, CGump* excluded, int clickableBarksOnly) {
  if (CGump* m = M().modal) {
    if (!VALIDATE_PTR(m)) return nullptr;
    int mx = x, my = y;
    m->ScreenToGumpCoords(mx, my);
    if (!m->HitTest(mx, my)) return nullptr;
    return m->GetGumpAt(mx, my, excluded);
  }
  for (CGump* g = M().head; g; g = g->next) {
    if (!VALIDATE_PTR(g)) {
      KSReport::error(
          "CGumpManager::GetGumpAt: either pointer 'pGump' is not valid, or the data it points to is not valid. "
          "returning NULL.\n");
      return nullptr;
    }
    if (g == excluded || !g->visible) continue;
    int gx = x, gy = y;
    g->ScreenToGumpCoords(gx, gy);
    if (!g->HitTest(gx, gy)) continue;
    if (!g->IsBarkGump() || !clickableBarksOnly || IsBarkClickable(g)) return g->GetGumpAt(gx, gy, excluded);
  }
  return nullptr;
}

bool IsBarkClickable(CGump* bark) {
  if (!bark) return false;
  if (bark->IsItemPropGump()) return true;
  return bark->object != nullptr && gumpsvc::Get().objectIsMobileOrCorpse(bark->object);
}

void CGumpManager::SetFocus(CGump* gump) {
  if (M().focus == gump) return;
  ReleaseFocus();
  M().focus = gump;
  gumpsvc::Get().redrawSpeechLine();
}

void CGumpManager::ReleaseFocus() {
  CGump* old = M().focus;
  if (!old) return;
  M().focus = nullptr;
  if (M().deletingChildren) return;
  if (VALIDATE_PTR(old)) old->OnFocusLost();
  if (InGame()) gumpsvc::Get().redrawSpeechLine();
}

CWaitingGump* CGumpManager::ShowMessageBox(const char* text, CGump* owner, bool large, bool logOutOnClose,
                                          bool unicode) {
  CWaitingGump* box;
  if (unicode) {
    // 8-bit text asked for in the Unicode box: widened byte by byte.
    std::u16string wide;
    for (const char* p = text ? text : ""; *p && wide.size() < 255; ++p) wide.push_back(static_cast<unsigned char>(*p));
    box = new CWaitingGump(-1, -1, wide.c_str(), owner, false, large, logOutOnClose);
  } else {
    box = new CWaitingGump(-1, -1, text, owner, false, large, logOutOnClose);
  }
  M().modal = box;
  box->AddGump(nullptr);
  return box;
}

CWaitingGump* CGumpManager::ShowMessageBox(const char16_t* text, CGump* owner, bool large, bool logOutOnClose) {
  auto* box = new CWaitingGump(-1, -1, text, owner, false, large, logOutOnClose);
  M().modal = box;
  box->AddGump(nullptr);
  return box;
}

void CGumpManager::SetTooltipFactory(TooltipFactory factory) { M().tooltipFactory = std::move(factory); }
CGump* CGumpManager::TooltipGump() { return M().tooltip; }

const char16_t* CGumpManager::GetTooltipText(int id) {
  if (id < 0) return nullptr;
  static const struct {
    const char* name;
    int base;
  } kSections[] = {{"gt_5400", 5400}, {"gt_5000", 5000}, {"gt_4000", 4000}, {"gt_2400", 2400}, {"gt_2310", 2310},
                   {"gt_2000", 2000}, {"gt_1010", 1010}, {"gt_0000", 0},    {"tooltips", 100000}};
  const gumpsvc::Services& s = gumpsvc::Get();
  for (const auto& sec : kSections) {
    const int count = s.sectionCount(sec.name);
    if (id >= sec.base && id < sec.base + count) return s.sectionString(sec.name, id - sec.base);
  }
  return nullptr;
}

void CGumpManager::RegisterWindowFactory(int gumpId, WindowFactory factory) {
  if (!factory) {
    M().factories.erase(gumpId);
    return;
  }
  M().factories[gumpId] = std::move(factory);
}
void CGumpManager::RegisterContainerFactory(WindowFactory factory) { M().containerFactory = std::move(factory); }

CGump* CGumpManager::FindObjectGump(CObj* object, bool wantPaperdoll, bool wantShop, CGump* list,
                                    bool wantStatusBar) {
  if (!object) return nullptr;
  const gumpsvc::Services& s = gumpsvc::Get();
  const bool isContainer = s.objectIsContainer(object);
  const bool isMobile = s.objectIsMobile(object);
  for (CGump* g = list; g; g = g->next) {
    if (!VALIDATE_PTR(g)) return nullptr;
    if (g->object == object && (g->IsCourseGump() || g->IsStackGump())) return g;
    if (isContainer && g->object == object && !wantPaperdoll && !wantShop && !wantStatusBar && g->IsContainerGump())
      return g;
    if (isMobile && g->object == object) {
      if (wantPaperdoll && g->IsPaperdollGump()) return g;
      if (wantShop && g->IsShopGump()) return g;
      if (wantStatusBar && g->IsStatusGump()) return g;
      if (!wantPaperdoll && !wantShop && !wantStatusBar && !g->IsPaperdollGump() && !g->IsShopGump() &&
          !g->IsStatusGump())
        return g;
    }
    if (CGump* hit = FindObjectGump(object, wantPaperdoll, wantShop, g->firstChild, false)) return hit;
  }
  return nullptr;
}

namespace {
CGump* RaiseRestoreClamp(CGump* g) {
  g->BringToFront(false);
  if (g->minimised) g->Restore();
  g->ClampToScreen();
  return g;
}
CGump* FindTopLevel(int (CGump::*kind)() const) {
  for (CGump* g = M().head; g; g = g->next)
    if (VALIDATE_PTR(g) && (g->*kind)()) return g;
  return nullptr;
}
}  // namespace

CGump* CGumpManager::OpenGump(int gumpId) { return OpenGump(nullptr, gumpId, nullptr, false, false); }

CGump* CGumpManager::OpenGump(CObj* object, int gumpId, CGump* parent, bool container, bool wantStatusBar) {
  if (object) {
    if (CGump* open = FindObjectGump(object, gumpId == 10, gumpId == 48, M().head, wantStatusBar))
      return RaiseRestoreClamp(open);
  }
  if (gumpId == 5000) {
    if (CGump* options = FindTopLevel(&CGump::IsOptionsGump)) return RaiseRestoreClamp(options);
  }
  if (gumpId == 5010 || gumpId == 5011) {
    if (CGump* radar = FindTopLevel(&CGump::IsRadarGump)) {
      const int32_t rx = radar->x, ry = radar->y;
      // The small radar (half width at most 100) gives way to the large one, the large to the small.
      const int nextId = radar->width / 2 > 100 ? 5010 : 5011;
      delete radar;
      CGump* fresh = OpenGump(nullptr, nextId, parent, false, false);
      if (fresh) {
        fresh->x = rx;
        fresh->y = ry;
        fresh->ClampToScreen();
      }
      return fresh;
    }
  }
  if (gumpId == 7) {
    if (CGump* journal = FindTopLevel(&CGump::IsTextGump)) return RaiseRestoreClamp(journal);
  }
  if (gumpId == 48) {
    if (!object) {
      KSReport::warning(
          "CGumpManager::OpenGump, case '48': Prevented client crash by not calling 'NEW CShopGump(150, 5, pObj);' "
          "when pObj==NULL. Return value will also be NULL.\n");
      return nullptr;
    }
    CloseWhere([](CGump* g) { return g->IsShopGump() != 0; });
  }
  int32_t artW = 0, artH = 0;
  gumpsvc::Get().gumpSize(gumpId, artW, artH);
  const ClientSize screen = GumpScreenSize();
  const int32_t W = screen.width, H = screen.height;
  CGump* made = nullptr;
  auto factory = M().factories.find(gumpId);
  if (factory != M().factories.end()) {
    made = factory->second(object, gumpId, parent, W - artW, 0);
  } else if (container) {
    int32_t cx, cy;
    if (Config().offsetGumps) {
      M().cascadeX += 16;
      M().cascadeY += 16;
      if (M().cascadeX + artW >= W - 16) M().cascadeX = 16;
      if (M().cascadeY + artH >= H - 16) M().cascadeY = 16;
      cx = M().cascadeX;
      cy = M().cascadeY;
    } else {
      cx = W - artW - 10;
      cy = 10;
    }
    if (M().containerFactory) {
      made = M().containerFactory(object, gumpId, parent, cx, cy);
    } else {
      made = new CGump(cx, cy, parent, object, 1, artW, artH);
      made->artId = gumpId;
    }
  } else {
    // A plain window of the id shows that gump art (it has no bitmap of its own).
    made = new CGump(W - artW, 0, parent, object, 1, artW, artH);
    made->artId = gumpId;
  }
  if (made) made->AddGump(parent);
  return made;
}

void CGumpManager::CloseDisposableGumps() {
  CloseWhere([](CGump* g) { return g->IsDisposable() != 0; });
}

void CGumpManager::CloseDisposableGumpsExcept() {
  CloseWhere([](CGump* g) { return g->IsDisposable() != 0 && g != M().partyChat; });
}

void CGumpManager::CloseAllButGameScreen() {
  CloseWhere([](CGump* g) {
    return !g->IsMapGump() && !g->IsInputGump() && !g->IsGameAreaEdgeGump() && !g->IsPointerGump();
  });
  gumpsvc::Get().invalidateScreen();
}

void CGumpManager::CloseMissileGumps() {
  CloseWhere([](CGump* g) { return g->IsMissileGump() != 0; });
}

void CGumpManager::ShiftMissileGumps(int dx, int dy) {
  for (CGump* g = M().head; g; g = g->next) {
    if (!VALIDATE_PTR(g)) break;
    if (g->IsMissileGump()) gumpsvc::Get().shiftMissile(g, dx, dy);
  }
}

void CGumpManager::CloseGenericGump(uint32_t typeId, uint32_t buttonId) {
  CGump* saved = M().listNext;
  for (CGump* g = M().head; g; g = M().listNext) {
    if (!VALIDATE_PTR(g)) break;
    M().listNext = g->next;
    if (g->IsGenericGump()) g->CloseWithButton(typeId, buttonId);
  }
  M().listNext = saved;
}

void CGumpManager::CloseGumpsWhere(const std::function<bool(CGump*)>& shouldClose) { CloseWhere(shouldClose); }

void CGumpManager::RecreateDC() {
  SizeSaveBuffer(gumpsvc::Get().backBuffer());
  M().backBufferNotReady = false;
  // The game view (the logical screen) stays inside the screen.
  platform::WindowPoint& view = GameViewOffset();
  const ClientSize screen = GumpScreenSize(), logical = LogicalScreenSize();
  const platform::WindowPoint old = view;
  view.x = std::max(0, std::min(view.x, screen.width - logical.width));
  view.y = std::max(0, std::min(view.y, screen.height - logical.height));
  if (view.x != old.x || view.y != old.y) gumpsvc::Get().invalidateScreen();
}

int GetContainerGumpId(int g) {
  auto in = [g](int a, int b) { return g >= a && g <= b; };
  switch (g) {
    case 0x9B0: case 0x9B2: case 0xE75: case 0xE79: return 60;
    case 0xE76: return 61;
    case 0xE77: case 0xE78: case 0xE7B: case 0xE7F: case 0xE83: case 0xFAB: case 0xFAE: case 0x1008:
    case 0x154D: case 0x1940: case 0x1AD6: case 0x1AD7: return 62;
    case 0xE7A: return 63;
    case 0x990: case 0x9AC: case 0x9B1: return 65;
    case 0xE40: case 0xE41: return 66;
    case 0x9AA: case 0xE7D: return 67;
    case 0x9A9: case 0xE7E: return 68;
    case 0x2AF8: return 71;
    case 0xE42: case 0xE43: return 73;
    case 0x9AB: case 0xE7C: return 74;
    case 0x9A8: case 0xE80: return 75;
    case 0x3E65: case 0x3E93: case 0x3EAE: case 0x3EB9: return 76;
    case 0xA4C: case 0xA4D: case 0xA50: case 0xA51: return 78;
    case 0xA4E: case 0xA4F: case 0xA52: case 0xA53: return 79;
    case 0x1E5E: return 82;
    case 0xFA6: return 2330;
    case 0xE1C: case 0xFAD: return 2350;
    default: break;
  }
  if (in(0xE3C, 0xE3F)) return 68;
  if (in(0xA30, 0xA33) || in(0xA38, 0xA3B)) return 72;
  if (in(0xA97, 0xA9E)) return 77;
  if (in(0xA2C, 0xA2F) || in(0xA34, 0xA37) || in(0xA3C, 0xA4B)) return 81;
  return 9;
}

void GetContainerItemArea(int id, ScreenRect& out) {
  switch (id) {
    case 7: out = {30, 30, 270, 170}; return;
    case 9: out = {20, 85, 124, 196}; return;
    case 60: out = {44, 65, 186, 159}; return;
    case 61: out = {29, 34, 137, 128}; return;
    case 62: out = {33, 36, 142, 148}; return;
    case 63: out = {19, 47, 182, 123}; return;
    case 64: out = {16, 38, 152, 125}; return;
    case 65: out = {35, 38, 145, 116}; return;
    case 66: case 73: case 74: out = {18, 105, 162, 178}; return;
    case 67: case 75: out = {16, 51, 184, 124}; return;
    case 68: out = {20, 10, 170, 100}; return;
    case 71: out = {16, 10, 148, 138}; return;
    case 72: case 81: out = {16, 10, 154, 94}; return;
    case 76: out = {46, 74, 196, 184}; return;
    case 77: out = {76, 12, 140, 68}; return;
    case 78: case 79: out = {24, 96, 196, 152}; return;
    case 82: out = {0, 0, 110, 62}; return;
    case 2330: out = {0, 0, 282, 230}; return;
    case 2350: out = {0, 0, 282, 210}; return;
    default: out = {0, 0, 200, 200}; return;
  }
}

