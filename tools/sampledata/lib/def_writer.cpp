/*
 * Turns small fixed tables of alias rules into the text of the ".def" files and writes one file
 * for each kind. The writer walks the kinds by number, looks up the rules of each and formats them
 * under a comment line with the file's name. A kind without rules still gets its file, holding
 * that comment line alone.
 */
#include "tools/sampledata/lib/def_writer.h"

#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/server_window_ids.h"

namespace sampledata {

std::string DefFileText(const std::string& title, const std::vector<DefRule>& rules) {
  std::string text = "# " + title + ": id {alternatives} hue\r\n";
  for (const DefRule& r : rules) {
    text += std::to_string(r.id) + "\t{";
    // The separator goes before each alternative but the first, so {310, {311, 312}, 0} becomes
    // "310", a tab, "{311, 312}", a tab and "0". An empty list gives "{}".
    for (std::size_t i = 0; i < r.alternatives.size(); ++i) text += (i ? ", " : "") + std::to_string(r.alternatives[i]);
    text += "}\t" + std::to_string(r.hue) + "\r\n";
  }
  return text;
}

// The tables are function statics, so the returned reference stays valid after the call.
const std::vector<DefRule>& SampleDefRules(DefKind kind) {
  static const std::vector<DefRule> sound = {{300, {301}, 0}, {310, {311, 312}, 0}};
  static const std::vector<DefRule> music = {{20, {8}, 0}};
  static const std::vector<DefRule> anim = {{500, {400}, 0}};
  static const std::vector<DefRule> none = {};
  // Item ids are shifted by 0x4000 in this table, on both sides of a rule.
  static const std::vector<DefRule> art = {{0x4000 + 110, {0x4000 + kStaticWall}, 0},
                                           {0x4000 + 111, {0x4000 + kStaticTree, 0x4000 + kStaticWall}, 0},
                                           {0x4000 + server_window::kAliasedItem, {0x4000 + server_window::kAliasTarget},
                                            server_window::kAliasHue}};
  static const std::vector<DefRule> body = {{500, {400}, 33}, {501, {}, 40}};
  static const std::vector<DefRule> corpse = {{500, {400}, 0}};
  switch (kind) {
    case DefKind::Sound: return sound;
    case DefKind::Music: return music;
    case DefKind::Anim1: return anim;
    case DefKind::Art: return art;
    case DefKind::Body: return body;
    case DefKind::Corpse: return corpse;
    default: return none;
  }
}

bool WriteSampleDefFiles(const std::string& folder, bool withSoundAndMusic) {
  bool ok = true;
  // The cast relies on the DefKind values running from 0 without gaps.
  for (int k = 0; k < kDefTableCount; ++k) {
    DefKind kind = static_cast<DefKind>(k);
    if (!withSoundAndMusic && (kind == DefKind::Sound || kind == DefKind::Music)) continue;
    // The write stands before "&& ok", so one failure is remembered but the remaining files are
    // still written.
    ok = WriteText(folder, DefTableSet::FileName(kind), DefFileText(DefTableSet::FileName(kind), SampleDefRules(kind))) && ok;
  }
  return ok;
}

}  // namespace sampledata
