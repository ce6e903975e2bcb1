/*
 * Queues values as text in call order, then hands the whole list to ConfigXml in a single call.
 */
#include "foundation/SaveGroup.h"

#include <cstdio>
#include <utility>

SaveGroup& SaveGroup::set(const SignedKey& key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    changes_.push_back({key.section, key.key, text});
    return *this;
}

SaveGroup& SaveGroup::set(const UnsignedKey& key, std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    changes_.push_back({key.section, key.key, text});
    return *this;
}

bool SaveGroup::write() {
    // The list leaves the group before the write, so after a failure the caller must set the
    // values again.
    std::vector<ConfigXml::Change> changes = std::move(changes_);
    changes_.clear();
    return ConfigXml::setProps(changes);
}
