// GameData: the capsule prize series and the two weighted, shuffled draw pools.
#include <algorithm>
#include <cstdint>

#include "engine/Random.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/KitchenTables.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveKeys.h"

namespace {

// Copies per prize by grade: grades 1-2 fill pool 1, 3-4 pool 2, 5-7 no pool.
struct PoolShare {
    int pool;  // 1 or 2, 0 for none
    int copies;
};
PoolShare shareOf(int grade) {
    switch (grade) {
        case 1: return {1, 20};
        case 2: return {1, 4};
        case 3: return {2, 20};
        case 4: return {2, 4};
        default: return {0, 0};
    }
}

// An index in [0, bound) from the engine's 31-bit draws, redrawing the few values past
// the last whole multiple of bound so that every index is equally likely.
std::size_t drawIndex(std::size_t bound) {
    constexpr std::uint64_t span = std::uint64_t{1} << 31;
    const std::uint64_t limit = span - span % bound;
    for (;;) {
        const auto v = static_cast<std::uint64_t>(eng::Random::instance().nextIndexDraw());
        if (v < limit) return static_cast<std::size_t>(v % bound);
    }
}

// Fisher-Yates from the back: position i swaps with a uniform index in [0, i].
void shuffle(std::vector<NdModel>& pool) {
    for (std::size_t i = pool.size(); i > 1; --i) {
        const std::size_t j = drawIndex(i);
        if (j != i - 1) std::swap(pool[i - 1], pool[j]);
    }
}

}  // namespace

void GameData::initNdVec() {
    ndVec.clear();
    ndVec.reserve(ND_SERIES_COUNT);
    ResourceLoader* texts = ResourceLoader::getInstance();
    int row = 0;
    for (int s = 0; s < ND_SERIES_COUNT; ++s) {
        std::vector<NdModel> series;
        series.reserve(static_cast<std::size_t>(ndSeriesSize[s]));
        for (int i = 0; i < ndSeriesSize[s]; ++i, ++row) {
            NdModel prize;
            prize.id = ndSeriesTable[row][ND_COL_ID];
            prize.grade = ndSeriesTable[row][ND_COL_GRADE];
            prize.stars = ndSeriesTable[row][ND_COL_STARS];
            prize.owned = ConfigXml::getProp(SaveKeys::kPrizeDrawn.of(prize.id)) != 0 ? 1 : 0;
            prize.name = texts->getStringByKey(NumberedName::of("nd_name_%d", prize.id).c_str());
            prize.picture = NumberedName::of("nd_ui_%d.png", prize.id);
            series.push_back(std::move(prize));
        }
        ndVec.push_back(std::move(series));
    }
}

void GameData::initNdData() {
    ndPool1.clear();
    ndPool2.clear();
    for (const auto& series : ndVec) {
        for (const NdModel& prize : series) {
            const PoolShare share = shareOf(prize.grade);
            if (share.pool == 0) continue;
            std::vector<NdModel>& pool = share.pool == 1 ? ndPool1 : ndPool2;
            pool.insert(pool.end(), static_cast<std::size_t>(share.copies), prize);
        }
    }
    shuffle(ndPool1);
    shuffle(ndPool2);
}

NdModel* GameData::findNd(int id) {
    for (auto& series : ndVec)
        for (NdModel& prize : series)
            if (prize.id == id) return &prize;
    return nullptr;
}

bool GameData::isNdOwned(int id) const {
    for (const auto& series : ndVec)
        for (const NdModel& prize : series)
            if (prize.id == id) return prize.owned != 0;
    return false;
}
