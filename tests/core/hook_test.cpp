// Hook tables: an empty entry answers its neutral value and logs once, naming the table and the
// entry; an installed entry forwards its arguments; every table made is listed for the wiring check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hook.h"
#include "core/ks_report.h"

namespace {

// Each entry registers itself with the table under its name as it is constructed. Members are
// constructed in the order they are declared, so that order is also the order of entries(): "add"
// is at index 1. Moving a member changes the index the tests use.
struct SampleHooks : HookTable {
  SampleHooks() : HookTable("SampleHooks") {}
  Hook<void(int)> notify{this, "notify"};
  Hook<int(int, int)> add{this, "add"};
  Hook<const char*()> name{this, "name"};
};

class HookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      // Keeps just the warnings about calls to empty entries, so that other reports do not upset
      // the counts.
      if (level == ReportLevel::Warning && text.find("called before") != std::string::npos) warnings.push_back(text);
    });
  }
  // The sink holds a pointer to this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { KSReport::SetSinkForTests(nullptr); }
  std::vector<std::string> warnings;
};

TEST_F(HookTest, AnEmptyEntryAnswersItsNeutralValueAndLogsOnceUntilInstalled) {
  SampleHooks h;
  h.notify(3);
  h.notify(4);
  EXPECT_EQ(h.add(2, 3), 0);
  EXPECT_EQ(h.name(), nullptr);
  // Four calls were made, two of them to notify, so three entries have warned.
  ASSERT_EQ(warnings.size(), 3u) << "one line per entry, not per call";
  EXPECT_NE(warnings[0].find("SampleHooks.notify"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("SampleHooks.add"), std::string::npos);

  h.add = [](int a, int b) { return a + b; };
  EXPECT_TRUE(h.add.installed());
  EXPECT_EQ(h.add(2, 3), 5);
  // Assigning nullptr empties the entry and also makes it ready to warn again, which brings the
  // count to four on the next call.
  h.add = nullptr;
  EXPECT_EQ(h.add(2, 3), 0);
  EXPECT_EQ(warnings.size(), 4u) << "emptied again, the entry warns again";
}

TEST_F(HookTest, TablesListTheirEntriesAndResetToEmpty) {
  SampleHooks h;
  ASSERT_EQ(h.entries().size(), 3u);
  EXPECT_STREQ(h.entries()[1]->name(), "add");
  EXPECT_EQ(&h.entries()[1]->table(), &h);
  int seen = 0;
  h.notify = [&](int v) { seen = v; };
  h.notify(7);
  EXPECT_EQ(seen, 7);
  // Drops the lambda, which refers to the local variable seen, along with whatever the other
  // entries hold.
  h.ResetForTests();
  for (const HookEntry* e : h.entries()) EXPECT_FALSE(e->installed()) << e->name();
  bool listed = false;
  for (const HookTable* t : HookTable::All()) listed = listed || t == &h;
  EXPECT_TRUE(listed);
}

}  // namespace
