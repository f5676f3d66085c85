#pragma once
// The row sequence of the skills window: first the skills that belong to no group, then for each
// group in order its group row followed, when the group is expanded, by its skills in by-name
// order. A row is a group row (its group number) or a skill (its by-name position). While a skill
// is dragged it is walked inside the group it would be dropped in, at its by-name place there, and
// skipped in its own group.
//
// The model reads the grouping (the player's skill groups) and the by-name order live; it keeps the
// window's own expanded flags and the drag.
#include <cstdint>
#include <optional>
#include <span>

#include "world/skill_groups.h"

struct SkillRow {
  bool group = true;
  int index = 0;  // the group number, or the skill's by-name position
  bool operator==(const SkillRow&) const = default;
};

class SkillRowModel {
 public:
  // byName: skill numbers sorted by name; only the first skillCount are walked.
  SkillRowModel(const SkillGroups& groups, std::span<const uint8_t> byName);
  void SetOrder(std::span<const uint8_t> byName) { byName_ = byName; }

  int SkillCount() const { return static_cast<int>(byName_.size()); }
  int GroupCount() const { return groups_.count; }
  // The skill number at a by-name position (-1 outside).
  int SkillAt(int position) const;
  // The group a skill row is walked in: the drop group for the dragged skill, -1 for no group; a
  // number outside the groups counts as group 0.
  int GroupOf(int position) const;
  int SkillsIn(int group) const;
  bool HasSkills(int group) const { return SkillsIn(group) > 0; }

  std::optional<SkillRow> First() const;
  std::optional<SkillRow> Next(SkillRow row) const;
  std::optional<SkillRow> Prev(SkillRow row) const;
  // Group rows plus the skills of expanded groups (what the thumb measures against).
  int RowCount() const;
  // The place of a row in the sequence (-1 when it is not in it).
  int IndexOf(SkillRow row) const;
  // Whether a comes before b in the order of places: by group; within a group its row first, then
  // by by-name position.
  bool Before(SkillRow a, SkillRow b) const;

  bool expanded[kMaxSkillGroups] = {};
  int draggedSkill = -1;  // by-name position, -1 none
  int dropGroup = -2;     // -2 none

 private:
  int NextSkillOf(int group, int after) const;
  int PrevSkillOf(int group, int before) const;
  const SkillGroups& groups_;
  std::span<const uint8_t> byName_;
};
