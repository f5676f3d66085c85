// The filter tab's two word lists: the ignore list (picked players, then "(new)") and the
// obscene-word list (typed words, then an empty line). Each holds one line more than the core's
// list, so a full list still has its last line to type or pick into; what is stored is every line
// but those two by their content, so a full list loses nothing at Apply.
#include <string>

#include "core/speech_filters.h"
#include "gump/edit_list_gump.h"
#include "screens/options_filter_page.h"
#include "screens/options_gump.h"

namespace {

constexpr int kIgnoreListArt = 2433, kProfanityListArt = 2431;
constexpr int kFilterPage = 9, kHiddenPage = 99;
constexpr char kNewLine[] = "(new)";

CEditListGump* IgnoreLines(OptionsGump& w) { return static_cast<CEditListGump*>(w.filters->ignoreList); }
CUnicodeEditListGump* WordLines(OptionsGump& w) { return static_cast<CUnicodeEditListGump*>(w.filters->profanityList); }

}  // namespace

void BuildFilterLists(OptionsGump& w) {
  FilterPage& f = *w.filters;
  auto* ignore = new CEditListGump(291, 141, &w, kIgnoreListArt, kIgnoreListCapacity + 1);
  ignore->lineX = 4;
  ignore->upButton->x -= 6;
  ignore->downButton->x -= 6;
  ignore->page = kFilterPage;
  for (const IgnoreEntry& e : IgnoreList()) ignore->AddLine(e.name.data(), static_cast<int32_t>(e.serial));
  ignore->AddLine(kNewLine, 0);
  ignore->AddGump(&w);
  f.ignoreList = ignore;

  auto* words = new CUnicodeEditListGump(122, 141, &w, kProfanityListArt, kObsceneListCapacity + 1,
                                         kObsceneWordUnits - 1);
  words->page = kHiddenPage;
  for (const std::u16string& word : ObsceneWordList()) words->AddLine(word.c_str(), 0);
  words->AddLine(u"", 0);
  words->AddGump(&w);
  f.profanityList = words;
}

void StoreFilterLists(OptionsGump& w) {
  if (!w.filters || !w.filters->ignoreList || !w.filters->profanityList) return;
  while (!IgnoreList().empty()) RemoveIgnoreEntry(IgnoreList().size() - 1);
  const CEditListGump* ignore = IgnoreLines(w);
  for (int i = 0; i < ignore->LineCount(); ++i) {
    const std::string name = ignore->LineText(i);
    if (name.empty() || name == kNewLine) continue;
    AddIgnoreEntry(MakeIgnoreEntry(name.c_str(), static_cast<uint32_t>(ignore->LineNumber(i))));
  }
  while (!ObsceneWordList().empty()) RemoveObsceneWord(ObsceneWordList().size() - 1);
  const CUnicodeEditListGump* words = WordLines(w);
  for (int i = 0; i < words->LineCount(); ++i) {
    const std::u16string word = words->LineText(i);
    if (!word.empty()) AddObsceneWord(word);
  }
}

void EmptyProfanityList(OptionsGump& w) {
  if (!w.filters || !w.filters->profanityList) return;
  CUnicodeEditListGump* words = WordLines(w);
  while (words->LineCount() > 0) words->RemoveLine(words->LineCount() - 1);
  words->AddLineAnsi("", 0);
}
