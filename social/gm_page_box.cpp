#include "social/gm_page_box.h"

#include "core/ks_report.h"

void ShowGMPage(const std::u16string&) {
  KSReport::message("ShowGMPage: the page box is not part of the program yet.\n");
}

CGump* GMPageBox() { return nullptr; }

uint32_t GMPageBoxNumber() { return 0; }
void CloseGMPageBox() {}
