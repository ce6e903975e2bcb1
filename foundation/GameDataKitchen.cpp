// GameData: the kitchen items with the price, effect and unlock level of their next level.
#include <algorithm>

#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "foundation/KitchenTables.h"
#include "foundation/NumberedName.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SaveKeys.h"

void GameData::initUpKitchenVec() {
    upKitchenVec.clear();
    upKitchenVec.reserve(KITCHEN_ITEM_COUNT);
    ResourceLoader* texts = ResourceLoader::getInstance();
    for (int id = 1; id <= KITCHEN_ITEM_COUNT; ++id) {
        const int k = id - 1;
        const int top = kitchenTables.maxLevel[k];
        // A damaged save's level is brought into 0..max before any table is indexed.
        const int level = std::clamp(ConfigXml::getProp(SaveKeys::kKitchenLevel.of(id)), 0, top);

        UpKitchen item;
        item.id = id;
        item.level = level;
        item.maxLevel = top;
        item.name = texts->getStringByKey(NumberedName::of("uk_name_%d", id).c_str());
        item.intro = texts->getStringByKey(NumberedName::of("uk_intro_%d", id).c_str());
        item.picture = NumberedName::of("upgrade_%d_%d.png", id, level == 0 ? 1 : level);
        if (level < top) {
            item.cashPrice = static_cast<float>(kitchenTables.cash[k][level]);
            item.coinPrice = static_cast<float>(kitchenTables.coin[k][level]);
            item.effectNext = kitchenTables.effect[k][level];
            item.unlockLevel = kitchenTables.unlock[k][level];
        }
        // At the top level nothing more can be bought: no next price, effect or unlock
        // level (item 4's top level 8 has no column to read one from).
        item.effectNow = level > 0 ? kitchenTables.effect[k][level - 1] : 0.0f;
        upKitchenVec.push_back(std::move(item));
    }
}
