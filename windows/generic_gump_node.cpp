/*
 * Searches the control tree recursively: a hit test keeps the last child that answers, which is
 * painted over earlier ones, while a group search returns at its first match.
 */
#include "windows/generic_gump_node.h"

#include "gump/html_box.h"

GumpNode* GumpNode::HitTest(int px, int py) {
  if (kind == GumpNodeKind::Html) {
    // The box is asked in coordinates relative to this control.
    if (!Contains(px, py) || !box || !box->visible || !box->HitTest(px - x, py - y)) return nullptr;
  }
  GumpNode* hit = nullptr;
  for (const std::unique_ptr<GumpNode>& c : children)
    if (c->Shows(subPage))
      if (GumpNode* h = c->HitTest(px, py)) hit = h;
  if (hit) return hit;
  if (kind == GumpNodeKind::Html) return this;
  return kind != GumpNodeKind::Group && Contains(px, py) ? this : nullptr;
}

GumpNode* GumpNode::FindGroup(int32_t number) {
  if (group == number) return this;
  for (const std::unique_ptr<GumpNode>& c : children)
    if (GumpNode* found = c->FindGroup(number)) return found;
  return nullptr;
}
