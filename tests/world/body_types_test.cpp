// The body-type table and the fixed body sets.
#include <gtest/gtest.h>

#include "world/body_types.h"

namespace {

// Fills the body-type table before each test, then compares the lookups and fixed-set checks with
// literal answers. GetBodyType folds an unset entry into type 4, while GetBodyTypeEntry keeps it
// apart as -1.
class BodyTypesTest : public ::testing::Test {
 protected:
  void SetUp() override { InitBodyTypes(); }
};

TEST_F(BodyTypesTest, TypesComeFromTheTableAndUnsetOrOutsideAnswers4) {
  struct Case {
    int body, type, entry;
  };
  // Bodies 430 and 1000 both have type 4, but the entries differ: 430 has a stored 4, 1000 has
  // none and answers -1. Bodies -1, 2000 and 2500 must get the unset answer too.
  const Case cases[] = {{1, 0, 0},     {4, 0, 0},     {5, 2, 2},      {144, 1, 1},   {151, 1, 1},
                        {183, 3, 3},   {400, 3, 3},   {994, 3, 3},    {430, 4, 4},   {1973, 4, 4},
                        {1000, 4, -1}, {0, 4, -1},    {1999, 4, -1},  {2000, 4, -1}, {2500, 4, -1},
                        {-1, 4, -1},   {763, 0, 0},   {290, 2, 2},    {1672, 4, 4},  {1541, 4, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetBodyType(c.body), c.type) << c.body;
    EXPECT_EQ(GetBodyTypeEntry(c.body), c.entry) << c.body;
  }
}

TEST_F(BodyTypesTest, SetJTellsAnExplicit4FromAnUnsetEntry) {
  EXPECT_TRUE(IsBodySetJ(430));
  EXPECT_FALSE(IsBodySetJ(1000));
  EXPECT_TRUE(IsBodySetJ(400));  // explicit 3
  EXPECT_TRUE(IsBodySetJ(72));   // listed
  EXPECT_FALSE(IsBodySetJ(1));
}

TEST_F(BodyTypesTest, TheFixedSets) {
  EXPECT_TRUE(IsHumanBody(400));
  EXPECT_FALSE(IsHumanBody(430));
  EXPECT_TRUE(IsBodySetA(61));
  EXPECT_FALSE(IsBodySetA(63));
  EXPECT_TRUE(IsBodySetB(5));
  EXPECT_TRUE(IsBodySetC(159));
  EXPECT_FALSE(IsBodySetC(161));
  EXPECT_TRUE(IsBodySetD(754));
  EXPECT_TRUE(IsBodySetE(99));
  EXPECT_FALSE(IsBodySetE(114));
  EXPECT_TRUE(IsBodySetF(215));
  EXPECT_TRUE(IsBodySetG(129));
  EXPECT_TRUE(IsBodySetH(69));
  EXPECT_TRUE(IsBodySetI(574));
  // A negative body must not match through its absolute value, since 574 itself is in the set.
  EXPECT_FALSE(IsBodySetI(-574));
}

}  // namespace
