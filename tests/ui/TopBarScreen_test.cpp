// The opening the screens over the map share: the backdrop and the bar in their places,
// and the bar's drop-in before the screen's own build in the frame both are due.
#include <gtest/gtest.h>

#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "engine/NodeFactory.h"
#include "foundation/GameTags.h"
#include "support/MapFixture.h"
#include "ui/TopBarScreen.h"
#include "ui/TopInformation.h"

using map_test::MapTest;

namespace {

constexpr int kProbeOrigin = 7;

// Records at its build whether its bar had built its boxes by then.
class ProbeScreen : public eng::Layer {
public:
    static ProbeScreen* create() { return eng::makeNode<ProbeScreen>(); }
    bool init() override {
        if (!eng::Layer::init()) return false;
        parts = TopBarScreen::open(this, {kProbeOrigin}, &ProbeScreen::build, 0.1f);
        return parts.opened;
    }
    void build(float) {
        built = true;
        barBuiltFirst = parts.bar && parts.bar->getChildByTag(TAG_BOX_LABEL) != nullptr;
    }

    TopBarScreen::Parts parts;
    bool built = false;
    bool barBuiltFirst = false;

protected:
    ProbeScreen() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};

TEST_F(MapTest, AnOpenedScreenHasItsBackdropAndBarAndTheBarBuildsFirstInTheSameFrame) {
    enterMap();
    ProbeScreen* screen = ProbeScreen::create();
    ASSERT_NE(screen, nullptr);
    map()->addChild(screen, 10);
    const TopBarScreen::Parts& parts = screen->parts;
    ASSERT_NE(parts.dim, nullptr);
    EXPECT_EQ(parts.dim->getParent(), screen);
    EXPECT_EQ(parts.dim->getLocalZOrder(), 0);
    ASSERT_NE(parts.bar, nullptr);
    EXPECT_EQ(parts.bar->getParent(), screen);
    EXPECT_EQ(parts.bar->getLocalZOrder(), 1);
    EXPECT_EQ(parts.bar->originId, kProbeOrigin);
    EXPECT_FALSE(parts.bar->passesOrigin);

    h.step(5);
    EXPECT_FALSE(screen->built);
    h.step(1);  // 0.1 s
    EXPECT_TRUE(screen->built);
    EXPECT_TRUE(screen->barBuiltFirst);
}

}  // namespace
