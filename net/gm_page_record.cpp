/*
 * Keeps the last GM page and its highlighted customer in one static state, handed out by reference
 * for direct change.
 */
#include "net/gm_page_record.h"

namespace {

struct PageState {
  GMPageRecord page;
  uint32_t customer = kNoPageCustomer;
};
PageState& P() {
  static PageState s;
  return s;
}

}  // namespace

GMPageRecord& CurrentGMPage() { return P().page; }
uint32_t& PageCustomerSerial() { return P().customer; }

void gm_page_record::ResetForTests() { P() = PageState{}; }
