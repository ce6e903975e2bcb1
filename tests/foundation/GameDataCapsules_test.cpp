// The capsule prize series and the two draw pools.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/SaveKeys.h"
#include "support/SaveFileBuilder.h"
#include "TextTableFixture.h"

using testing_support::SaveFileBuilder;
using testing_support::TextTableTest;

namespace {

// Tests build the series with initNdVec first and then the pools with initNdData, which copies
// from the series. The two helpers work out the expected pool contents independently of the code
// under test.
class GameDataCapsules : public TextTableTest {
protected:
    GameData* data = GameData::getInstance();

    // The pool as it is before its shuffle: series and table order, copies together.
    static std::vector<int> buildOrder(const std::vector<std::vector<NdModel>>& series, int pool) {
        std::vector<int> ids;
        for (const auto& s : series)
            for (const NdModel& p : s) {
                // The odd grades 1 and 3 are the common ones of their pools. With 20 copies
                // against 4, a common prize is drawn five times as often as a rare one.
                const int copies = (p.grade == 1 || p.grade == 3) ? 20 : 4;
                // Grades 1 and 2 go to pool 1, grades 3 and 4 to pool 2. Higher grades get 0,
                // which matches neither pool, so they are in no draw.
                const int target = p.grade <= 2 ? 1 : (p.grade <= 4 ? 2 : 0);
                if (target == pool) ids.insert(ids.end(), static_cast<std::size_t>(copies), p.id);
            }
        return ids;
    }
    static std::vector<int> idsOf(const std::vector<NdModel>& pool) {
        std::vector<int> ids;
        for (const NdModel& p : pool) ids.push_back(p.id);
        return ids;
    }
};

TEST_F(GameDataCapsules, SeriesHoldTheTablesPrizesInOrder) {
    ASSERT_EQ(loadTable(R"(<string name="nd_name_1001">Dumpling Kid</string>)"), 1);
    SaveFileBuilder()
        .set(SaveKeys::kPrizeDrawn.of(1005), 1)
        .set(SaveKeys::kPrizeDrawn.of(3008), 1)
        .set("Game1", "game1_1006", 1)  // the right key in the wrong section
        .write();
    data->initNdVec();
    // A second build that appended would double the series sizes checked below.
    data->initNdVec();  // rebuilt, not appended
    ASSERT_EQ(data->ndVec.size(), 3u);
    EXPECT_EQ(data->ndVec[0].size(), 26u);
    EXPECT_EQ(data->ndVec[1].size(), 11u);
    EXPECT_EQ(data->ndVec[2].size(), 8u);

    const NdModel& first = data->ndVec[0].front();
    EXPECT_EQ(first.id, 1001);
    EXPECT_EQ(first.grade, 1);
    EXPECT_EQ(first.stars, 2);
    EXPECT_EQ(first.name, "Dumpling Kid");
    EXPECT_EQ(first.picture, "nd_ui_1001.png");
    EXPECT_EQ(data->ndVec[0][12].id, 1021);  // after the gap 1017-1020
    EXPECT_EQ(data->ndVec[0][12].grade, 4);
    EXPECT_EQ(data->ndVec[0].back().id, 1036);
    EXPECT_EQ(data->ndVec[1][6].id, 2011);
    EXPECT_EQ(data->ndVec[1][6].grade, 6);
    EXPECT_EQ(data->ndVec[2].back().id, 3008);
    EXPECT_EQ(data->ndVec[2].back().stars, 1);
    EXPECT_EQ(data->ndVec[1].back().name, "");

    // Owned from Game2 only: the same key in Game1 is another value.
    EXPECT_TRUE(data->isNdOwned(1005));
    EXPECT_TRUE(data->isNdOwned(3008));
    EXPECT_FALSE(data->isNdOwned(1006));
    EXPECT_FALSE(data->isNdOwned(1001));
}

// findNd must return the record inside ndVec and not a copy. Otherwise a draw written through the
// pointer would be invisible to isNdOwned.
TEST_F(GameDataCapsules, LookupPointsIntoTheSeries) {
    data->initNdVec();
    NdModel* prize = data->findNd(2015);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize, &data->ndVec[1].back());
    // An unknown id gives a null pointer, and isNdOwned has to cope with that and answer false.
    EXPECT_EQ(data->findNd(1017), nullptr);  // a gap in the ids
    EXPECT_EQ(data->findNd(0), nullptr);
    EXPECT_FALSE(data->isNdOwned(1017));

    // Building the pools leaves the series in place, so the pointer taken before is still good.
    data->initNdData();
    prize->owned = 1;  // a draw, as the capsule machine records it
    EXPECT_TRUE(data->isNdOwned(2015));
    data->findNd(1001)->owned = 1;
    EXPECT_TRUE(data->isNdOwned(1001));
}

TEST_F(GameDataCapsules, DamagedOwnedFlagReadsAsOwned) {
    // Any value other than 0 becomes 1, negative ones included, so a damaged flag does not take a
    // prize away.
    SaveFileBuilder().set(SaveKeys::kPrizeDrawn.of(1002), 7).set(SaveKeys::kPrizeDrawn.of(1003), -1).write();
    data->initNdVec();
    EXPECT_EQ(data->findNd(1002)->owned, 1);
    EXPECT_EQ(data->findNd(1003)->owned, 1);
}

TEST_F(GameDataCapsules, PoolsTakeGradesOneTwoAndThreeFourByWeight) {
    data->initNdVec();
    data->initNdData();
    data->initNdData();  // rebuilt, not appended
    ASSERT_EQ(data->ndPool1.size(), 144u);
    ASSERT_EQ(data->ndPool2.size(), 192u);
    struct Pool {
        const std::vector<NdModel>& prizes;
        int lowGrade;
    };
    // Each pool is described by its lower grade; the other grade it accepts is one higher.
    for (const Pool& pool : {Pool{data->ndPool1, 1}, Pool{data->ndPool2, 3}}) {
        std::map<int, int> copies;
        for (const NdModel& p : pool.prizes) {
            EXPECT_TRUE(p.grade == pool.lowGrade || p.grade == pool.lowGrade + 1) << p.id << " grade " << p.grade;
            ++copies[p.id];
        }
        for (const auto& series : data->ndVec)
            for (const NdModel& p : series) {
                // A prize missing from the pool reads as 0 copies and fails. The last branch uses
                // count() so that looking up a foreign prize does not add it to the map.
                if (p.grade == pool.lowGrade)
                    EXPECT_EQ(copies[p.id], 20) << p.id;
                else if (p.grade == pool.lowGrade + 1)
                    EXPECT_EQ(copies[p.id], 4) << p.id;
                else
                    EXPECT_EQ(copies.count(p.id), 0u) << p.id;
            }
    }
}

// The shuffle runs from the end: with i entries left it draws an index below i and swaps that
// entry with entry i - 1. The last step is left out because one entry has no choice, so 144
// entries take 143 draws and 192 take 191.
TEST_F(GameDataCapsules, ShuffleTakesItsDrawsFromTheEngine) {
    data->initNdVec();
    auto& random = eng::Random::instance();
    // Drawing the last index at every step leaves each pool in its build order.
    for (int i = 144; i > 1; --i) random.queueIndexDraw(i - 1);
    for (int i = 192; i > 1; --i) random.queueIndexDraw(i - 1);
    // Clears only the record of past draws. The queued values stay and are used by the next call.
    random.clearDraws();
    data->initNdData();
    EXPECT_EQ(random.draws().size(), 143u + 191u);
    EXPECT_EQ(idsOf(data->ndPool1), buildOrder(data->ndVec, 1));
    EXPECT_EQ(idsOf(data->ndPool2), buildOrder(data->ndVec, 2));

    // Drawing 0 at every step moves the first entry to the end.
    for (int i = 0; i < 143 + 191; ++i) random.queueIndexDraw(0);
    data->initNdData();
    std::vector<int> rotated = buildOrder(data->ndVec, 1);
    std::rotate(rotated.begin(), rotated.begin() + 1, rotated.end());
    EXPECT_EQ(idsOf(data->ndPool1), rotated);
    EXPECT_EQ(data->ndPool1.back().id, 1001);
}

// The largest multiple of 144 within 2^31 is 2147483520. The 128 values from there up would hit
// only indices 0 to 127 once more, so they are refused to keep all indices equally likely.
TEST_F(GameDataCapsules, ShuffleRedrawsValuesThatWouldFavourLowIndices) {
    data->initNdVec();
    auto& random = eng::Random::instance();
    // 2^31 - 1 lies past the last whole multiple of 144, so it is drawn again.
    random.queueIndexDraw(2147483647);
    // Replaces the refused value in the first step and swaps entry 0 with entry 143.
    random.queueIndexDraw(0);
    // Starts at 143 because the first step has used the 0 above. The remaining steps swap each
    // entry with itself, so only the two ends differ from the build order.
    for (int i = 143; i > 1; --i) random.queueIndexDraw(i - 1);
    for (int i = 192; i > 1; --i) random.queueIndexDraw(i - 1);
    random.clearDraws();
    data->initNdData();
    EXPECT_EQ(random.draws().size(), 1u + 143u + 191u);
    std::vector<int> expected = buildOrder(data->ndVec, 1);
    std::swap(expected.front(), expected.back());
    EXPECT_EQ(idsOf(data->ndPool1), expected);
}

TEST_F(GameDataCapsules, SeededShufflesSpreadEveryPrizeOverThePool) {
    data->initNdVec();
    // A fixed seed makes the counts the same in every run, so the test cannot fail by chance.
    eng::Random::instance().seed(20240601);
    constexpr int kRuns = 2000;
    std::map<int, int> atFront;
    std::map<int, int> atBack;
    bool differs = false;
    std::vector<int> previous;
    for (int run = 0; run < kRuns; ++run) {
        data->initNdData();
        // One pool is sampled at the front and the other at the back, so a shuffle that neglects
        // either end shows up.
        ++atFront[data->ndPool1.front().id];
        ++atBack[data->ndPool2.back().id];
        const std::vector<int> ids = idsOf(data->ndPool1);
        if (!previous.empty() && ids != previous) differs = true;
        previous = ids;
    }
    EXPECT_TRUE(differs);
    // Expected share: copies / pool size, within a quarter.
    for (const auto& series : data->ndVec)
        for (const NdModel& p : series) {
            if (p.grade == 1 || p.grade == 2) {
                // A grade 1 prize is expected 2000 * 20 / 144, about 278 times, and a grade 2
                // prize about 56 times.
                const double expected = kRuns * (p.grade == 1 ? 20.0 : 4.0) / 144.0;
                EXPECT_NEAR(atFront[p.id], expected, expected * 0.25) << p.id;
            }
            if (p.grade == 3 || p.grade == 4) {
                const double expected = kRuns * (p.grade == 3 ? 20.0 : 4.0) / 192.0;
                // A grade 4 prize is expected only about 42 times. A quarter of that is near 10,
                // so 5 more are allowed for the larger relative scatter of small counts.
                EXPECT_NEAR(atBack[p.id], expected, expected * 0.25 + 5) << p.id;
            }
        }
}

// The flag travels from the save into the series and from there into the pools, so write,
// initNdVec and initNdData must run in this order. All 20 copies of prize 1001 then carry the 1.
TEST_F(GameDataCapsules, PoolCopiesKeepTheFlagOfTheirBuild) {
    SaveFileBuilder().set(SaveKeys::kPrizeDrawn.of(1001), 1).write();
    data->initNdVec();
    data->initNdData();
    for (const NdModel& p : data->ndPool1) EXPECT_EQ(p.owned, p.id == 1001 ? 1 : 0);
    // After a draw only the series record is current; the pools are copies.
    data->findNd(1002)->owned = 1;
    EXPECT_TRUE(data->isNdOwned(1002));
}

}  // namespace
