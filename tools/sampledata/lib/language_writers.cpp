/*
 * Builds the language files as nested IFF forms and registers the two writers that put them into a
 * folder. A section starts as a SectionContent in SampleSections, is serialised by
 * BuildLanguageSection, and ends up in a file whose name joins the section's file name and its
 * language code. Strings are numbered by their position or, when keys are present, by key records.
 * The order in which the list is filled matters, because the item window texts are merged into
 * sections already in it.
 */
#include "tools/sampledata/lib/language_writers.h"

#include "tools/sampledata/lib/chat_section.h"
#include "tools/sampledata/lib/iff_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/item_window_strings.h"
#include "tools/sampledata/lib/server_window_strings.h"

namespace sampledata {

// Writes INFO and TEXT even when there are no strings, then the optional chunks, all within a LANG
// form inside a DATA form. The content goes out as it stands, with no check of key indexes against
// the strings, so callers have to keep the two in step.
std::vector<uint8_t> BuildLanguageSection(const SectionContent& content) {
  IffWriter w;
  w.BeginForm("DATA");
  w.BeginForm("LANG");
  w.BeginChunk("INFO");
  w.PutString(content.code);
  w.PutInt32(content.charSize);
  w.PutInt32(1);
  w.PutString(content.name);
  w.PutInt32(0);
  // The count stands in INFO, ahead of the text, so it has to come from the same list that the
  // TEXT loop walks.
  w.PutInt32(static_cast<int32_t>(content.strings.size()));
  w.EndChunk();
  w.BeginChunk("TEXT");
  for (const std::u16string& s : content.strings) {
    if (content.charSize == 1) {
      std::string narrow;
      // Only the low byte survives: U+00E9 becomes E9, but U+20AC would become AC, another
      // character. An 8-bit section therefore has to keep to characters up to U+00FF.
      for (char16_t u : s) narrow.push_back(static_cast<char>(u & 0xFF));
      w.PutString(narrow);
    } else {
      w.PutWideString(s);
    }
  }
  w.EndChunk();
  if (!content.frames.empty()) {
    w.BeginChunk("TIME");
    for (auto [first, last] : content.frames) {
      w.PutInt32(first);
      w.PutInt32(last);
    }
    w.EndChunk();
  }
  // Each record is a string index, the count of its entry numbers and then the numbers, so one
  // string can answer to several. String 1 with the single number 6 is written as 1, 1, 6.
  if (!content.keys.empty()) {
    w.BeginChunk("TKEY");
    for (const auto& [index, numbers] : content.keys) {
      w.PutInt32(index);
      w.PutInt32(static_cast<int32_t>(numbers.size()));
      for (int32_t n : numbers) w.PutInt32(n);
    }
    w.EndChunk();
  }
  w.EndForm();
  w.EndForm();
  return w.bytes();
}

// Writes one CODE chunk per language, in list order, three forms deep. Each form opened here needs
// its own EndForm, and an empty list still yields the three forms.
std::vector<uint8_t> BuildLanguageCodes(const std::vector<LanguageEntry>& languages) {
  IffWriter w;
  w.BeginForm("DATA");
  w.BeginForm("LANG");
  w.BeginForm("WIN3");
  for (const LanguageEntry& l : languages) {
    w.BeginChunk("CODE");
    w.PutString(l.code);
    w.PutInt32(l.number);
    w.PutString(l.name);
    w.PutString(l.secondName);
    w.EndChunk();
  }
  w.EndForm();
  w.EndForm();
  w.EndForm();
  return w.bytes();
}

// The number does not identify an entry by itself: ENU and ENG share 9, and CHT and CHS share 4.
// The three-letter code is what differs in every row.
std::vector<LanguageEntry> SampleLanguages() {
  return {
      {"ENU", 9, "English", "United States"},  {"ENG", 9, "English", "United Kingdom"},
      {"DEU", 7, "German", "Germany"},         {"FRA", 12, "French", "France"},
      {"ESP", 10, "Spanish", "Spain"},         {"ITA", 16, "Italian", "Italy"},
      {"PTB", 22, "Portuguese", "Brazil"},     {"JPN", 17, "Japanese", "Japan"},
      {"KOR", 18, "Korean", "Korea"},          {"CHT", 4, "Chinese", "Taiwan"},
      {"CHS", 4, "Chinese", "China"},
  };
}

namespace {

// Leaves the keys empty, so a string's position is its entry number; inserting one in the middle
// renumbers those behind it.
SectionContent Plain(const std::string& name, std::vector<std::u16string> strings, const std::string& code = "enu") {
  SectionContent s;
  s.code = code;
  s.name = name;
  s.strings = std::move(strings);
  return s;
}

// A section whose strings sit at scattered entry numbers (key records map the numbers).
SectionContent Sparse(const std::string& name, std::vector<std::pair<int32_t, std::u16string>> entries,
                   const std::string& code = "enu") {
  SectionContent s;
  s.code = code;
  s.name = name;
  // The lantern and the torch of cliloc02 become strings 0 and 1, with keys giving them the entry
  // numbers 5 and 6, so the unused numbers before them need no filler strings.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    s.strings.push_back(entries[i].second);
    s.keys.push_back({static_cast<int32_t>(i), {entries[i].first}});
  }
  return s;
}

// The tooltips of the login screens: entry n is tooltip id 100000 + n.
std::vector<std::u16string> LoginScreenTooltips() {
  // Sized up front for entries 0 to 60. Those not assigned stay empty strings and are still
  // written, which keeps the later tooltips at their numbers; an entry past 60 needs a larger size
  // first.
  std::vector<std::u16string> t(61);
  t[0] = u"Visit the Kestra Online web site";
  t[1] = u"Register a new account";
  t[2] = u"Ask the support team for help";
  t[3] = u"Manage your account";
  t[5] = u"Back to the main menu";
  t[6] = u"Who made Kestra Online";
  t[8] = u"Log in";
  t[9] = u"Your account name";
  t[10] = u"Your password";
  t[11] = u"Quit Kestra Online";
  t[15] = u"Play on the shard you played on last";
  t[18] = u"Back to the main menu";
  t[19] = u"Play on the chosen shard";
  t[22] = u"Click to choose this character, double-click to play it";
  t[23] = u"An empty character slot";
  t[24] = u"Delete the chosen character";
  t[25] = u"Create a new character";
  t[26] = u"Back to the shard list";
  t[27] = u"Play the chosen character";
  t[58] = u"Sort by ping";
  t[59] = u"Sort by load";
  t[60] = u"Sort by time zone";
  return t;
}

}  // namespace

std::vector<std::pair<std::string, SectionContent>> SampleSections() {
  std::vector<std::pair<std::string, SectionContent>> out;
  // Takes the content by value: a named section passed in is copied and stays usable, while a
  // temporary is moved. Changes made to a named section after its add do not reach the list.
  auto add = [&](const std::string& file, SectionContent content) { out.emplace_back(file, std::move(content)); };
  add("chat", SampleChatSection());

  SectionContent intro = Plain("intro", {u"Long ago the isles of Kestra were one land.",
                                      u"Then the sky broke, and the land broke with it.",
                                      u"Now the shards drift apart, and travellers cross between them.",
                                      u"Your journey begins."});
  // One first and last pair per string, in the same order: the second line has 100 to 190.
  intro.frames = {{0, 90}, {100, 190}, {200, 290}, {300, 400}};
  add("intro", intro);
  SectionContent introDe = Plain("intro",
                              {u"Einst waren die Inseln von Kestra ein einziges Land.",
                               u"Dann brach der Himmel, und das Land brach mit ihm.",
                               u"Nun treiben die Scherben auseinander, und Reisende ziehen zwischen ihnen.",
                               u"Deine Reise beginnt."},
                              "deu");
  introDe.frames = intro.frames;
  add("intro", introDe);

  SectionContent gt0 = Plain("gt_0000", {u"Close this window", u"Minimize this window", u"Help", u"Options",
                                      u"Log out", u"Journal", u"Skills", u"Chat", u"Peace mode", u"War mode",
                                      u"Status", u"Paperdoll", u"Backpack", u"Character profile"});
  gt0.charSize = 1;  // the 8-bit form of a section
  add("gt_0000", gt0);
  add("gt_1010", Plain("gt_1010", {u"Scroll up", u"Scroll down", u"Drag to scroll", u"Resize"}));
  add("gt_2000", Plain("gt_2000", {u"Strength", u"Dexterity", u"Intelligence", u"Hit points", u"Stamina", u"Mana",
                                   u"Gold", u"Weight", u"Armour rating"}));
  add("gt_2310", Plain("gt_2310", {u"Open the spellbook", u"Cast this spell", u"Previous page", u"Next page"}));
  add("gt_2400", Plain("gt_2400", {u"Accept", u"Cancel", u"Okay", u"Apply", u"Default"}));
  add("gt_4000", Plain("gt_4000", {u"Buy", u"Sell", u"Accept the trade", u"Clear the list"}));
  add("gt_5000", Plain("gt_5000", {u"Post a message", u"Read the message", u"Reply", u"Remove"}));
  add("gt_5400", Plain("gt_5400", {u"Show the map", u"Zoom in", u"Zoom out"}));
  add("tooltips", Plain("tooltips", LoginScreenTooltips()));

  // The position is the entry number, from Alchemy at 0 to Remove Trap at 48, so each name has to
  // keep its place.
  add("skilname",
      Plain("skilname", {u"Alchemy",      u"Anatomy",       u"Animal Lore",       u"Item Identification",
                         u"Arms Lore",    u"Parrying",      u"Begging",           u"Blacksmithy",
                         u"Bowcraft",     u"Peacemaking",   u"Camping",           u"Carpentry",
                         u"Cartography",  u"Cooking",       u"Detecting Hidden",  u"Enticement",
                         u"Evaluating Intelligence", u"Healing", u"Fishing",      u"Forensic Evaluation",
                         u"Herding",      u"Hiding",        u"Provocation",       u"Inscription",
                         u"Lockpicking",  u"Magery",        u"Resisting Spells",  u"Tactics",
                         u"Snooping",     u"Musicianship",  u"Poisoning",         u"Archery",
                         u"Spirit Speak", u"Stealing",      u"Tailoring",         u"Animal Taming",
                         u"Taste Identification", u"Tinkering", u"Tracking",      u"Veterinary",
                         u"Swordsmanship", u"Mace Fighting", u"Fencing",          u"Wrestling",
                         u"Lumberjacking", u"Mining",       u"Meditation",        u"Stealth",
                         u"Remove Trap"}));
  // The options, "professn" and "citytext" sections are written beside the screens that read them
  // (options_section.cpp, creation_files.cpp).

  SectionContent cliloc = Plain("cliloc-1", {u"You cannot do that.",
                                          u"Target is out of range.",
                                          u"You must wait to perform another action.",
                                          u"~1_NAME~ gives you ~2_AMOUNT~ gold coins.",
                                          u"You see: ~1_ITEM~",
                                          u"That is too heavy.",
                                          u"You are now hidden.",
                                          u"You cannot see that.",
                                          u"Welcome to Kestra Online!",
                                          u"You feel ~#500005~",
                                          u"Use \\~ to mark a tilde.",
                                          u"~1~ says: ~2~"});
  add("cliloc-1", cliloc);
  add("cliloc-1", Plain("cliloc-1", {u"Das kannst du nicht tun.", u"Das Ziel ist zu weit entfernt."}, "deu"));
  add("cliloc02", Sparse("cliloc02", {{5, u"A lantern"}, {6, u"A torch"}}));
  // The labels of the sample's statics: message 1,020,000 + graphic (the wall 100, the tree 3240,
  // the water wheel 6000).
  add("cliloc20", Sparse("cliloc20", {{100, u"stone wall"}}));
  // Graphic 3240 makes message 1,023,240: 23 names the section and 240 is the entry.
  add("cliloc23", Sparse("cliloc23", {{240, u"tree"}}));
  add("cliloc26", Sparse("cliloc26", {{0, u"water wheel"}}));
  add("cliloc43", Sparse("cliloc43", {{323, u"Use server-stored files"}}));
  add("cliloc44", Sparse("cliloc44", {{579, u"Shard List"}, {580, u"Sort by:"}}));
  add("intloc01", Plain("intloc01", {u"Kestra Online"}));
  // The start-up question about context menus (an HTML text).
  add("intloc06", Sparse("intloc06", {{160, u"<BODY TEXT=#F8F0D0><CENTER><B>Context menus</B></CENTER><BR>A single click on people and "
                                            u"things opens their menu.<BR><BR><B>Yes</B> keeps it so; <B>No</B> opens "
                                            u"menus only while <U>Shift</U> is held.</BODY>"}}));
  // Has to follow the sections above: bread, message 1,020,200, joins the cliloc20 section that
  // holds the stone wall. Run earlier, it would create a cliloc20 of its own, and the later add
  // would put a second one with the same name and code in the list.
  AddItemWindowStrings(out);
  AddServerWindowStrings(out);
  return out;
}

void RegisterLanguageWriters() {
  RegisterWriter("language\\langcode.iff", [](const std::string& folder) {
    return WriteFile(folder, "language/langcode.iff", BuildLanguageCodes(SampleLanguages()));
  });
  RegisterWriter("language\\sections", [](const std::string& folder) {
    // WriteFile stands before the && so that one failed file does not keep the remaining ones from
    // being written; the result is true only if all of them succeeded.
    bool ok = true;
    for (const auto& [file, content] : SampleSections())
      ok = WriteFile(folder, "language/" + file + "." + content.code, BuildLanguageSection(content)) && ok;
    return ok;
  });
}

}  // namespace sampledata
