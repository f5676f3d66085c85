// Stand-in until the edit lists are part of the program: the page shows no lists and Apply leaves
// the core's ignore and obscene-word lists as they are.
#include "core/ks_report.h"
#include "screens/options_filter_page.h"

void BuildFilterLists(OptionsGump&) {
  static bool reported = false;
  if (!reported) {
    reported = true;
    KSReport::warning("OptionsGump::BuildFilterPage: the edit lists are not part of the program yet; the ignore and "
                      "profanity lists are kept as they are.\n");
  }
}
void StoreFilterLists(OptionsGump&) {}
void EmptyProfanityList(OptionsGump&) {}
