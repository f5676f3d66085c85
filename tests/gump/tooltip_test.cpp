// The frame's tooltip: after the pointer rested on one gump longer than the delay, never for a
// tutorial gump or a tooltip id of -1; and the order in which the tooltip sections are asked.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::NewWindow;

class TooltipTest : public GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    Config().useToolTips = true;
    Config().toolTipPreDelay = 1000;
    counts = {{"gt_5400", 3}, {"gt_5000", 500}, {"gt_0000", 10}};
    gumpsvc::Get().sectionCount = [this](const char* s) {
      auto it = counts.find(s);
      return it == counts.end() ? 0 : it->second;
    };
    gumpsvc::Get().sectionString = [this](const char* s, int n) {
      last = std::string(s) + ":" + std::to_string(n);
      return u"tip";
    };
    CGumpManager::SetTooltipFactory([this](const char16_t*) {
      ++made;
      auto* tip = new CGump(0, 0, nullptr, nullptr, 1, 40, 20);
      tip->AddGump(nullptr);
      return tip;
    });
  }
  void TearDown() override {
    CGumpManager::SetTooltipFactory(nullptr);
    GumpTest::TearDown();
  }
  std::map<std::string, int> counts;
  std::string last;
  int made = 0;
};

TEST_F(TooltipTest, SectionsAreAskedInOrderByTheirRanges) {
  EXPECT_NE(CGumpManager::GetTooltipText(5401), nullptr);
  EXPECT_EQ(last, "gt_5400:1");
  CGumpManager::GetTooltipText(5403);  // beyond gt_5400's three strings: string 403 of gt_5000
  EXPECT_EQ(last, "gt_5000:403");
  CGumpManager::GetTooltipText(7);
  EXPECT_EQ(last, "gt_0000:7");
  EXPECT_EQ(CGumpManager::GetTooltipText(2500), nullptr);
  EXPECT_EQ(CGumpManager::GetTooltipText(-1), nullptr);
}

TEST_F(TooltipTest, ShownOnlyAfterTheDelayOverTheSameGumpAndForOneFrame) {
  CGump* g = NewWindow(100, 100, 50, 50);
  g->tooltipId = 5401;
  h.Move(120, 120);
  gumptest::Harness::Frame();  // the hover starts
  h.now += 1000;
  gumptest::Harness::Frame();
  EXPECT_EQ(made, 0);  // not more than the delay yet
  h.now += 1;
  gumptest::Harness::Frame();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(CGumpManager::TooltipGump(), nullptr);  // deleted after its frame
  EXPECT_EQ(CGumpManager::Head(), g);
  g->tooltipId = -1;
  h.now += 5000;
  gumptest::Harness::Frame();
  EXPECT_EQ(made, 1);
  g->tooltipId = 5401;
  g->debugName = "tutorial gump";
  gumptest::Harness::Frame();
  EXPECT_EQ(made, 1);
}

}  // namespace
