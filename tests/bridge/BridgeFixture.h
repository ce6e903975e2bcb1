#pragma once
// A booted game whose bridge has not been used yet, with effects on and the
// free-reward pictures at known sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/AdHelper.h"
#include "engine/HostInbox.h"
#include "engine/Node.h"
#include "engine/RecordingHostSeam.h"
#include "foundation/GameTags.h"
#include "foundation/SoundData.h"
#include "support/Harness.h"

namespace bridge_test {

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdHelper::resetForTests();
        h.bootPlain();
        for (const char* frame :
             {"free_box.png", "free_claim_btn.png", "free_coin.png", "free_cash.png", "free_power.png",
              "no_video_00.png", "free_ok_00.png", "you_get_a_reward_00.png", "free_claim_00.png"})
            h.registerFrame(frame, eng::Size(80, 60));
        SoundData::getInstance()->effectOn = true;
        h.host().clearEvents();
    }
    void TearDown() override { AdHelper::resetForTests(); }

    // As the host glue hands a message over: through the engine's inbox.
    bool fromHost(const std::string& json) { return eng::HostInbox::instance().deliver(json); }

    std::vector<eng::Node*> freeRewards() const {
        std::vector<eng::Node*> out;
        for (eng::Node* child : h.scene()->getChildren())
            if (child->getTag() == TAG_FREE_REWARD) out.push_back(child);
        return out;
    }

    testing_support::Harness h;
};

}  // namespace bridge_test
