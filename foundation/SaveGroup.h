#pragma once
// Values that belong together, written as one atomic durable rewrite of the save file:
// after a crash or a failed write the file holds the whole group or none of it (never,
// say, the new cash beside the old coins).
//
//     SaveGroup balances;
//     balances.set(SaveKeys::kCash, data->cash).set(SaveKeys::kCoins, data->coins);
//     balances.write();
#include <cstdint>
#include <vector>

#include "foundation/ConfigXml.h"
#include "foundation/SaveKey.h"

class SaveGroup {
public:
    // Formats the value as the key's form says ("%d" or "%u").
    SaveGroup& set(const SignedKey& key, int value);
    SaveGroup& set(const UnsignedKey& key, std::uint32_t value);

    // One rewrite with every value set so far; the group is emptied either way.
    // False when the file was not written (nothing of the group landed).
    bool write();

    bool empty() const { return changes_.empty(); }

private:
    std::vector<ConfigXml::Change> changes_;
};
