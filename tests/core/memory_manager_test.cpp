// The memory manager's allocation front and the live-object check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ks_report.h"
#include "core/memory_manager.h"

namespace {

// Checks allocation through MemoryManager and the registry that tells live objects from destroyed
// ones. Widget gets its tracking from CheckedObject, and the fixture redirects report text into
// lines_, so a test can require an exact message or silence.
struct Widget : CheckedObject {
  int value = 7;
};

class MemoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KSReport::start();
    KSReport::SetSinkForTests([this](ReportLevel, const std::string& text) { lines_.push_back(text); });
  }
  // The sink captures this fixture, so it must be removed before lines_ is destroyed.
  void TearDown() override { KSReport::SetSinkForTests(nullptr); }
  std::vector<std::string> lines_;
};

TEST_F(MemoryManagerTest, FreeMemIgnoresNullAndTheFreedPattern) {
  MemoryManager::FreeMem(nullptr);
  MemoryManager::FreeMem(reinterpret_cast<void*>(MemoryManager::FREED_MEMORY_PATTERN));
  EXPECT_TRUE(lines_.empty());
}

TEST_F(MemoryManagerTest, GetMemOfZeroOrLessReportsAndStillGivesAValidBlock) {
  for (int32_t size : {0, -5}) {
    lines_.clear();
    void* p = MemoryManager::GetMem(size);
    ASSERT_NE(p, nullptr);
    MemoryManager::FreeMem(p);
    // Counting after FreeMem shows that only the request reported and that freeing the block added
    // nothing.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "MemoryManager::GetMem: size <= 0\n");
  }
}

TEST_F(MemoryManagerTest, ValidateRefusesNullAndObjectsWhoseDestructorHasRun) {
  EXPECT_FALSE(VALIDATE_PTR(static_cast<const CheckedObject*>(nullptr)));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("p == 0, from file"), std::string::npos);

  auto* w = new Widget;
  EXPECT_TRUE(VALIDATE_PTR(w));
  EXPECT_EQ(w->ValidityWord(), MemoryManager::VALID_OBJECT_BIT_PATTERN);
  const CheckedObject* stale = w;
  delete w;
  // The null check above left one line here; clearing it makes the next count belong to the stale
  // pointer alone.
  lines_.clear();
  // The check asks the live-object registry and never reads the freed object.
  EXPECT_FALSE(VALIDATE_PTR(stale));
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("validation_code != MemoryManager::VALID_OBJECT_BIT_PATTERN"), std::string::npos);
  EXPECT_NE(lines_[0].find("memory_manager_test.cpp"), std::string::npos);
}

TEST_F(MemoryManagerTest, CopiedObjectsAreTrackedApart) {
  Widget a;
  {
    // The copy lives at its own address, so copy construction has to register it separately, and
    // the end of this scope must leave a registered.
    Widget b = a;
    EXPECT_TRUE(PointerRegistry::Instance().Contains(&b));
  }
  EXPECT_TRUE(PointerRegistry::Instance().Contains(&a));
  EXPECT_TRUE(IsLivePointer(&a));
  EXPECT_FALSE(IsLivePointer(nullptr));
}

}  // namespace
