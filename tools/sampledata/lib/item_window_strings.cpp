/*
 * Splits message numbers into a section file name and an entry number, and adds each text to the
 * matching English section of the caller's list. A section the list lacks is created on the spot.
 * The caller's own sections have to be in the list beforehand, since both the search and the way a
 * text is stored depend on them.
 */
#include "tools/sampledata/lib/item_window_strings.h"

#include <cstdio>

namespace sampledata {
namespace {

struct Text {
  int number;
  const char16_t* text;
};

constexpr Text kTexts[] = {
    {1020000 + 3701, u"backpack"},         {1020000 + 3702, u"bag"},
    {1020000 + 3821, u"gold coins"},       {1020000 + 5399, u"shirt"},
    {1020000 + 5422, u"long pants"},       {1020000 + 200, u"bread"},
    {1020000 + 2512, u"apple"},            {1037009, u"Note:"},
    {1038000, u"nothing remarkable"},      {kPropertyWeight, u"weight"},
    {kPropertyAmount, u"amount"},          {kPropertyQuality, u"well made"},
    {3000000 + kMenuBuy, u"Buy"},          {3000000 + kMenuSell, u"Sell"},
    {3000000 + kMenuAppraise, u"Appraise"}, {3000000 + kMenuTrain, u"Train"},
    {3000000 + kMenuBarter, u"Barter"},
};

// The section file of a message number, as the client looks it up.
std::string SectionOf(int n, int& entry) {
  char file[32];
  // The thousands pick the file and the rest is the entry: 3,006,103 gives intloc06 entry 103, and
  // 1,023,702 gives cliloc23 entry 702.
  if (n >= 3000000) {
    std::snprintf(file, sizeof file, "intloc%.2d", (n - 3000000) / 1000);
    entry = (n - 3000000) % 1000;
  } else {
    std::snprintf(file, sizeof file, "cliloc%2.2d", (n - 1000000) / 1000);
    entry = (n - 1000000) % 1000;
  }
  return file;
}

}  // namespace

void AddItemWindowStrings(std::vector<std::pair<std::string, SectionContent>>& sections) {
  for (const Text& t : kTexts) {
    int entry = 0;
    const std::string file = SectionOf(t.number, entry);
    // Searched anew for each text, because emplace_back may move the sections and leave an older
    // pointer dangling.
    SectionContent* section = nullptr;
    for (auto& [name, content] : sections)
      if (name == file && content.code == "enu") section = &content;
    if (!section) {
      SectionContent fresh;
      fresh.name = file;
      sections.emplace_back(file, fresh);
      section = &sections.back().second;
    }
    if (section->keys.empty() && !section->strings.empty()) {
      // A section of plain entries: the text goes to its own index.
      if (section->strings.size() <= static_cast<std::size_t>(entry)) section->strings.resize(entry + 1);
      section->strings[static_cast<std::size_t>(entry)] = t.text;
      continue;
    }
    // The key goes in before the string, while the string count is still the new text's index. A
    // fresh section has no strings yet, so it takes this path too.
    section->keys.push_back({static_cast<int32_t>(section->strings.size()), {entry}});
    section->strings.push_back(t.text);
  }
}

}  // namespace sampledata
