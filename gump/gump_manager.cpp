#include "gump/gump_manager.h"

#include "core/ks_report.h"
#include "gump/gump.h"

namespace {
struct ManagerState {
  CGump* head = nullptr;
  CGump* tail = nullptr;
  CGump* focus = nullptr;
  CGump* modal = nullptr;
  CGump* mouseOn = nullptr;
  CGump* updateNext = nullptr;
  CGump* listNext = nullptr;
  bool deletingChildren = false;
};
ManagerState& M() {
  static ManagerState m;
  return m;
}
}  // namespace

CGump*& CGumpManager::Head() { return M().head; }
CGump*& CGumpManager::Tail() { return M().tail; }
CGump*& CGumpManager::Focus() { return M().focus; }
CGump*& CGumpManager::Modal() { return M().modal; }
CGump*& CGumpManager::MouseOnGump() { return M().mouseOn; }
CGump*& CGumpManager::UpdateWalkNext() { return M().updateNext; }
CGump*& CGumpManager::ListWalkNext() { return M().listNext; }
bool& CGumpManager::DeletingChildren() { return M().deletingChildren; }

void CGumpManager::startup() {
  KSReport::trace("CGumpManager::startup: begin.\n");
  M() = ManagerState{};
}

void CGumpManager::shutdown() {
  KSReport::trace("CGumpManager::shutdown: begin.\n");
  CloseAllGumps();
}

void CGumpManager::CloseAllGumps() {
  while (M().tail) delete M().tail;
}

void CGumpManager::Update() {
  // Each gump may delete itself (or its neighbour) inside Update: the walk goes through the
  // guarded next pointer that a dying gump advances.
  CGump* g = M().head;
  while (g) {
    M().updateNext = g->next;
    g->Update();
    g = M().updateNext;
  }
  M().updateNext = nullptr;
}

void CGumpManager::DrawAllGumps(const ScreenRect&, int) {}

CGump* CGumpManager::GetGumpAt(int x, int y, int modalOnly, int) {
  if (M().modal) {
    CGump* m = M().modal;
    if (!VALIDATE_PTR(m)) return nullptr;
    return m->visible ? m->GetGumpAt(x - m->x, y - m->y, nullptr) : nullptr;
  }
  if (modalOnly) return nullptr;
  for (CGump* g = M().head; g; g = g->next) {
    if (!VALIDATE_PTR(g)) {
      KSReport::error(
          "CGumpManager::GetGumpAt: either pointer 'pGump' is not valid, or the data it points to is not valid. "
          "returning NULL.\n");
      return nullptr;
    }
    if (!g->visible) continue;
    if (CGump* hit = g->GetGumpAt(x - g->x, y - g->y, nullptr)) return hit;
  }
  return nullptr;
}

void CGumpManager::ReleaseFocus() { M().focus = nullptr; }
void CGumpManager::SetFocus(CGump* gump) { M().focus = gump; }

void CGumpManager::ReopenNextContainer() {}
bool CGumpManager::IsReopenListActive() { return false; }

void CGumpManager::ResetForTests() {
  CloseAllGumps();
  M() = ManagerState{};
}

void CGumpManager::OpenGump(int) {}
void CGumpManager::SaveDesktop() {}
void CGumpManager::RecreateDC() {}
void CGumpManager::CloseAllButGameScreen() {}
bool CGumpManager::OpenDesktop() { return false; }
