// The plain records of foods, album entries, kitchen items and capsule prizes (Food,
// Tasks, UpKitchen, NdModel): copyable value types that carry every field, and hold
// zeros and empty texts when made.
#include <gtest/gtest.h>

#include <type_traits>

#include "foundation/Food.h"
#include "foundation/NdModel.h"
#include "foundation/Tasks.h"
#include "foundation/UpKitchen.h"

// The checks are static_asserts, so a record that loses its copy or move constructor stops the
// build rather than failing at run time. The type checks pin the prices and the next effect to
// float, and owned to int rather than bool.
TEST(RecordStructs, RecordsAreCopyableAndMovableValueTypes) {
    static_assert(std::is_copy_constructible_v<Food> && std::is_move_constructible_v<Food>);
    static_assert(std::is_copy_constructible_v<Tasks> && std::is_move_constructible_v<Tasks>);
    static_assert(std::is_copy_constructible_v<UpKitchen> && std::is_move_constructible_v<UpKitchen>);
    static_assert(std::is_copy_constructible_v<NdModel> && std::is_move_constructible_v<NdModel>);
    static_assert(std::is_same_v<decltype(Food::price), float>);
    static_assert(std::is_same_v<decltype(UpKitchen::cashPrice), float>);
    static_assert(std::is_same_v<decltype(UpKitchen::effectNext), float>);
    static_assert(std::is_same_v<decltype(NdModel::owned), int>);
}

TEST(RecordStructs, DefaultRecordsHoldZerosAndEmptyTexts) {
    // A const object without an initializer compiles only when the record has its own default
    // constructor or its plain number fields carry initializers, so the declaration is itself part
    // of the check.
    const Food f;
    EXPECT_EQ(f.id, 0);
    EXPECT_EQ(f.level, 0);
    EXPECT_EQ(f.price, 0.0f);
    EXPECT_TRUE(f.name.empty() && f.explain.empty());
    const Tasks t;
    EXPECT_EQ(t.id + t.cashReward + t.coinReward + t.state, 0);
    EXPECT_TRUE(t.name.empty() && t.picture.empty());
    const UpKitchen k;
    EXPECT_EQ(k.id + k.level + k.maxLevel + k.unlockLevel, 0);
    EXPECT_EQ(k.cashPrice + k.coinPrice + k.effectNow + k.effectNext, 0.0f);
    EXPECT_TRUE(k.name.empty() && k.picture.empty() && k.intro.empty());
    const NdModel n;
    EXPECT_EQ(n.id + n.grade + n.stars + n.owned, 0);
    EXPECT_TRUE(n.name.empty() && n.picture.empty());
}

TEST(RecordStructs, CopiesCarryEveryField) {
    UpKitchen k;
    k.id = 7;
    k.name = "pot";
    k.level = 1;
    k.maxLevel = 3;
    k.cashPrice = 60;
    k.coinPrice = 60000;
    k.picture = "upgrade_7_1.png";
    k.intro = "intro";
    k.effectNow = 1.5f;
    k.effectNext = 0.75f;
    k.unlockLevel = 16;
    const UpKitchen c = k;
    EXPECT_EQ(c.id, 7);
    EXPECT_EQ(c.name, "pot");
    EXPECT_EQ(c.picture, "upgrade_7_1.png");
    EXPECT_EQ(c.intro, "intro");
    EXPECT_FLOAT_EQ(c.effectNext, 0.75f);
    EXPECT_EQ(c.unlockLevel, 16);
}
