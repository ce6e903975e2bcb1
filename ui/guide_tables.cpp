/*
 * Holds the guide's steps as constant data, one row per step, with positions written as fractions
 * rather than pixels. Three small helpers keep the rows short: c and r build a point with its flag
 * false or true, and none fills the slot of a picture that a row does not have.
 */
#include "ui/GuideTables.h"

namespace {
// Equal in value to c(0.f, 0.f), so a point alone cannot show that a picture is absent; the null
// file name beside it does.
constexpr GuidePoint none{false, 0.f, 0.f};
constexpr GuidePoint c(float x, float y) { return GuidePoint{false, x, y}; }
constexpr GuidePoint r(float x, float y) { return GuidePoint{true, x, y}; }
}  // namespace

// A step is found by its place here, so inserting or moving a row renumbers those after it. Too
// many rows fail to compile, but too few leave zeroed steps at the end. In each row a null picture
// name goes with none, and a row without an arrow has 0 as the number after it; up and down arrows
// have 2 there, left and right ones 3. A mask picture appears only in rows that also have an
// arrow. The rows at index 8 and 14 are identical but separate, so a change to one must be
// repeated in the other if they are to stay alike.
const GuideStep guideSteps[GUIDE_STEPS] = {
    {c(-0.0871f, 0.7623f), false, 1.3f, 1.58f, c(0.f, 0.6276f), 1, nullptr, none, false, 0, nullptr, none, 1.f},
    {r(0.2656f, 0.6752f), false, 1.05f, 1.2f, r(0.3859f, 0.5484f), 1, "arrows_down.png", r(0.3516f, 0.3732f), true, 2,
     "mask_checked.png", r(0.3469f, 0.2861f), 1.f},
    {c(-0.0616f, 0.8257f), false, 0.75f, 0.7f, c(-0.0273f, 0.7148f), 1, "arrows_down.png", c(0.f, 0.5519f), true, 2,
     "mask_play.png", c(0.f, 0.4674f), 1.f},
    {c(-0.1787f, 0.8644f), false, 1.f, 1.f, c(-0.1171f, 0.7474f), 1, nullptr, none, false, 0, nullptr, none, 1.f},
    {c(-0.1875f, 0.8486f), false, 0.79f, 0.8f, c(-0.1452f, 0.7412f), 0, "arrows_right.png", c(-0.007f, 0.7377f), false,
     3, nullptr, none, 1.f},
    {c(-0.1901f, 0.7095f), false, 0.79f, 0.8f, c(-0.1611f, 0.6021f), 0, "arrows_down.png", c(-0.1787f, 0.5352f), false,
     2, nullptr, none, 1.f},
    {c(-0.1831f, 0.6646f), false, 0.79f, 0.8f, c(-0.1523f, 0.5581f), 4, "arrows_down.png", c(-0.1408f, 0.4613f), true,
     2, nullptr, none, 1.f},
    {c(0.1356f, 0.6408f), false, 0.79f, 0.8f, c(0.1655f, 0.5352f), 4, "arrows_down.png", c(0.206f, 0.4419f), true, 2,
     nullptr, none, 1.f},
    {c(-0.162f, 0.7711f), false, 0.79f, 0.8f, c(-0.1329f, 0.6629f), 4, "arrows_right.png", c(0.0079f, 0.6347f), true, 3,
     nullptr, none, 1.f},
    {c(-0.1417f, 0.728f), false, 0.79f, 0.8f, c(-0.1144f, 0.6188f), 4, "arrows_right.png", c(0.0282f, 0.5889f), true, 3,
     nullptr, none, 1.f},
    {c(0.059f, 0.5044f), false, 1.17f, 1.17f, c(0.0968f, 0.3803f), 5, "arrows_left.png", c(-0.1109f, 0.3178f), true, 3,
     "mask_achievement.png", c(-0.1778f, 0.3178f), 1.f},
    {c(-0.1056f, 0.6699f), false, 1.24f, 1.17f, c(-0.037f, 0.5449f), 5, "arrows_top.png", c(0.066f, 0.5783f), true, 2,
     "mask_award.png", c(0.1585f, 0.64f), 1.f},
    {c(-0.1444f, 0.8442f), false, 0.79f, 0.8f, c(-0.1153f, 0.7368f), 0, nullptr, none, false, 0, nullptr, none, 1.f},
    {c(-0.1576f, 0.7535f), false, 0.93f, 0.95f, c(-0.1083f, 0.64f), 0, "arrows_down.png", c(-0.0616f, 0.5678f), false,
     2, nullptr, none, 1.f},
    {c(-0.162f, 0.7711f), false, 0.79f, 0.8f, c(-0.1329f, 0.6629f), 4, "arrows_right.png", c(0.0079f, 0.6347f), true, 3,
     nullptr, none, 1.f},
    {c(-0.0766f, 0.3002f), false, 0.9f, 1.f, c(-0.0114f, 0.1849f), 0, "arrows_right.png", c(0.1452f, 0.1813f), false, 3,
     nullptr, none, 1.f},
    {c(-0.1875f, 0.4305f), false, 0.75f, 0.75f, c(-0.1637f, 0.3257f), 0, "arrows_down.png", c(-0.1593f, 0.2606f), false,
     2, nullptr, none, 1.f},
    {c(-0.0801f, 0.5845f), false, 0.8f, 0.9f, c(-0.0414f, 0.4736f), 0, "arrows_right.png", c(0.1118f, 0.4718f), false,
     3, nullptr, none, 1.f},
    {c(-0.1452f, 0.3548f), false, 0.8f, 0.8f, c(-0.11f, 0.2456f), 1, "arrows_top.png", c(-0.0238f, 0.2333f), true, 2,
     "mask_achievement.png", c(-0.0185f, 0.3231f), 0.85f},
    {r(0.3422f, 0.7711f), true, 0.85f, 0.92f, r(0.3125f, 0.6452f), 0, "arrows_top.png", r(0.1125f, 0.7333f), false, 2,
     nullptr, none, 1.f},
};
