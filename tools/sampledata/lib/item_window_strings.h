#pragma once
// The localized texts of the item windows, added to the sample's language sections: the names of
// the things they show (message 1,020,000 + graphic), the vendor's context menu entries (3,000,000 +
// the number the menu packet carries) and the item properties' texts.
#include <string>
#include <utility>
#include <vector>

#include "tools/sampledata/lib/language_writers.h"

namespace sampledata {

// The menu numbers as the menu packet carries them.
constexpr int kMenuBuy = 6103, kMenuSell = 6104, kMenuAppraise = 6105, kMenuTrain = 6106, kMenuBarter = 6107;
// Property texts.
constexpr int kPropertyWeight = 1060400, kPropertyAmount = 1060401, kPropertyQuality = 1060402;

void AddItemWindowStrings(std::vector<std::pair<std::string, SectionContent>>& sections);

}  // namespace sampledata
