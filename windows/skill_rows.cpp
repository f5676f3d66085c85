/*
 * Computes the rows of the skills list on demand instead of storing them. First, Next and Prev
 * find a neighbouring row by scanning the by-name order for positions whose GroupOf matches, and
 * IndexOf walks that same chain. Every membership question goes through GroupOf, so a drag or a
 * changed grouping shows up in the next call. Next and Prev have to stay mirror images, or
 * stepping down and up again would end on another row.
 */
#include "windows/skill_rows.h"

SkillRowModel::SkillRowModel(const SkillGroups& groups, std::span<const uint8_t> byName)
    : groups_(groups), byName_(byName) {}

int SkillRowModel::SkillAt(int position) const {
  if (position < 0 || position >= SkillCount()) return -1;
  return byName_[static_cast<std::size_t>(position)];
}

int SkillRowModel::GroupOf(int position) const {
  // A drop group of -2 means there is no target yet, so the dragged skill stays in its stored
  // group, while -1 is a real target: no group.
  if (position == draggedSkill && dropGroup >= -1) return dropGroup;
  const int skill = SkillAt(position);
  if (skill < 0 || skill >= kSkillGroupSkills) return 0;
  const int g = groups_.groupOf[skill];
  if (g == -1) return -1;
  // With 3 groups, a stored number of 5 is walked in group 0, which keeps the skill reachable.
  return g >= 0 && g < groups_.count ? g : 0;
}

int SkillRowModel::SkillsIn(int group) const {
  int n = 0;
  for (int p = 0; p < SkillCount(); ++p)
    if (GroupOf(p) == group) ++n;
  return n;
}

// The next skill of the group after by-name position `after` (-1: the first), or -1.
int SkillRowModel::NextSkillOf(int group, int after) const {
  for (int p = after + 1; p < SkillCount(); ++p)
    if (GroupOf(p) == group) return p;
  return -1;
}

// The previous skill of the group before by-name position `before` (SkillCount(): the last), or -1.
int SkillRowModel::PrevSkillOf(int group, int before) const {
  for (int p = before - 1; p >= 0; --p)
    if (GroupOf(p) == group) return p;
  return -1;
}

std::optional<SkillRow> SkillRowModel::First() const {
  // The first -1 asks for skills without a group, the second starts the scan at position 0.
  const int p = NextSkillOf(-1, -1);
  if (p >= 0) return SkillRow{false, p};
  if (GroupCount() > 0) return SkillRow{true, 0};
  return std::nullopt;
}

std::optional<SkillRow> SkillRowModel::Next(SkillRow row) const {
  int group;
  if (row.group) {
    group = row.index;
    if (group >= 0 && group < kMaxSkillGroups && expanded[group]) {
      const int p = NextSkillOf(group, -1);
      if (p >= 0) return SkillRow{false, p};
    }
  } else {
    group = GroupOf(row.index);
    const int p = NextSkillOf(group, row.index);
    if (p >= 0) return SkillRow{false, p};
  }
  // Ungrouped skills have group -1, so the last of them leads to group row 0. A collapsed or empty
  // group also arrives here.
  if (group + 1 < GroupCount()) return SkillRow{true, group + 1};
  return std::nullopt;
}

std::optional<SkillRow> SkillRowModel::Prev(SkillRow row) const {
  if (row.group) {
    const int g = row.index;
    // Above group row 0 come only the ungrouped skills, which have no expanded flag and always
    // show.
    if (g <= 0) {
      const int p = PrevSkillOf(-1, SkillCount());
      if (p >= 0) return SkillRow{false, p};
      return std::nullopt;
    }
    if (g - 1 < kMaxSkillGroups && expanded[g - 1]) {
      const int p = PrevSkillOf(g - 1, SkillCount());
      if (p >= 0) return SkillRow{false, p};
    }
    return SkillRow{true, g - 1};
  }
  const int group = GroupOf(row.index);
  const int p = PrevSkillOf(group, row.index);
  if (p >= 0) return SkillRow{false, p};
  if (group >= 0) return SkillRow{true, group};
  return std::nullopt;
}

int SkillRowModel::RowCount() const {
  int rows = GroupCount();
  for (int g = 0; g < GroupCount() && g < kMaxSkillGroups; ++g)
    if (expanded[g]) rows += SkillsIn(g);
  return rows;
}

int SkillRowModel::IndexOf(SkillRow row) const {
  // A skill inside a collapsed group is never reached by the walk and gives -1.
  int i = 0;
  for (std::optional<SkillRow> r = First(); r; r = Next(*r), ++i)
    if (*r == row) return i;
  return -1;
}

bool SkillRowModel::Before(SkillRow a, SkillRow b) const {
  // Places are compared without walking, so skills in collapsed groups can be ordered too. A skill
  // in group 1 comes before group row 2, since 1 < 2, and equal rows give false.
  const int ga = a.group ? a.index : GroupOf(a.index), gb = b.group ? b.index : GroupOf(b.index);
  if (ga != gb) return ga < gb;
  if (a.group != b.group) return a.group;
  return !a.group && a.index < b.index;
}
