/*
 * Builds a popup with two buttons over a dimmed screen and opens the rating page when the second
 * is tapped. init claims the touches and loads the atlas before initSkin asks for frames by name.
 * initSkin lays the picture table and the buttons out in one container, so that layerAction can
 * scale them together. Both buttons end in menuCallback, which removes the popup.
 */
#include "bridge/EstimateLayer.h"

#include <string>

#include "bridge/AdHelper.h"
#include "engine/ColorLayer.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "foundation/ImageControl.h"
#include "foundation/SharedConstants.h"
#include "foundation/SoundData.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"

namespace {

// Both offsets scale with the visible height, so the layout keeps its proportions on any width.
// With a top of 1136, the no-thanks caption lies 109 left of the centre at a height of 584.
struct Picture {
    const char* frame;
    bool localised;
    float dxOverTop;  // from the centre, in visible heights
    float yOverTop;
};

// Picture i lies at z i; 2 and 3 are the captions of the two buttons.
constexpr Picture kPictures[] = {
    {"estimateBox.png", false, 0.f, 0.5519f},
    {"evaluation_%02d.png", true, 0.f, 0.6083f},
    {"estimate_no_thanks_%02d.png", true, -0.096f, 0.5141f},
    {"estimate_to_evaluate_%02d.png", true, 0.096f, 0.5141f},
};
constexpr const char* kNoButton = "estimateNoBtn.png";
constexpr const char* kOkButton = "estimateOkBtn.png";

std::string frameName(const Picture& picture) {
    return picture.localised ? ImageControl::withLanguage(picture.frame) : picture.frame;
}

}  // namespace

EstimateLayer* EstimateLayer::create() { return eng::makeNode<EstimateLayer>(); }

bool EstimateLayer::init() {
    eng::Layer::init();
    if (!Utils::takeEveryTouch(this)) return false;
    ImageControl::initImageResourse(kAtlas);
    if (eng::ColorLayer* dim = eng::ColorLayer::create(dimColor)) addChild(dim, 0);
    initSkin();
    return true;
}

void EstimateLayer::initSkin() {
    Utils* u = Utils::getInstance();
    const float cx = VisibleRect::center().x;
    const float top = VisibleRect::top().y;

    eng::Layer* content = eng::Layer::create();
    if (!content) return;
    // Centred, so that the panel grows from its middle. It starts at half size and depends on
    // layerAction to reach full size.
    content->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    content->setScale(0.5f);
    addChild(content, 1);

    // The index serves as table row, z order and button tag at once, so rows 2 and 3 must stay in
    // step with TAG_NO_THANKS and TAG_EVALUATE.
    for (int i = 0; i < 4; ++i) {
        const Picture& picture = kPictures[i];
        const eng::Vec2 at(cx + picture.dxOverTop * top, picture.yOverTop * top);
        u->addSpriteFrame(frameName(picture), at, content, i);
        if (i < TAG_NO_THANKS) continue;
        // Below its caption, which lies at z 2 or 3.
        u->addMenuFrame(i == TAG_NO_THANKS ? kNoButton : kOkButton, "", "", this, &EstimateLayer::menuCallback, i, at,
                        content, 1);
    }
    layerAction(content);
}

void EstimateLayer::layerAction(eng::Node* layer) {
    if (!layer) return;
    // Overshoots to 1.1 in 0.2 s and settles at 1.0 in another 0.07 s.
    layer->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f), eng::ScaleTo::create(0.07f, 1.0f)));
}

void EstimateLayer::menuCallback(eng::Ref* sender) {
    SoundData::getInstance()->playSound(kSoundClick, false);
    const auto* item = dynamic_cast<eng::Node*>(sender);
    if (item && item->getTag() == TAG_EVALUATE) AdHelper::getInstance()->openUrl(PAGE_RATING);
    // Kept last, since it may give up the last reference to this layer.
    removeFromParent();
}
