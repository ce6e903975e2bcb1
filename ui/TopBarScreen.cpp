/*
 * Opens a screen in stages, each depending on the one before. The overload with a bar first runs
 * the plain one and stops if opened is false, so callers test opened before using the rest. A
 * missing backdrop or bar does not clear opened, so those pointers need their own null checks.
 */
#include "ui/TopBarScreen.h"

#include "engine/ColorLayer.h"
#include "engine/Layer.h"
#include "foundation/SharedConstants.h"
#include "foundation/Utils.h"
#include "foundation/VisibleRect.h"
#include "ui/TopInformation.h"

namespace {

constexpr int kDimZ = 0;
constexpr int kBarZ = 1;

}  // namespace

TopBarScreen::Parts TopBarScreen::open(eng::Node* screen) {
    Parts parts;
    if (!Utils::takeEveryTouch(screen)) return parts;
    parts.opened = true;
    parts.dim = eng::ColorLayer::create(dimColor);
    if (parts.dim) screen->addChild(parts.dim, kDimZ);
    return parts;
}

TopBarScreen::Parts TopBarScreen::open(eng::Node* screen, const Bar& bar) {
    Parts parts = open(screen);
    if (!parts.opened) return parts;
    parts.bar = TopInformation::create();
    if (parts.bar) {
        // Both fields are set before the bar joins the screen, well before a box press can read
        // them.
        parts.bar->originId = bar.originId;
        parts.bar->passesOrigin = bar.passesOrigin;
        screen->addChild(parts.bar, kBarZ);
    }
    return parts;
}

eng::Layer* TopBarScreen::addPanel(eng::Node* screen, float startScale, int z, const eng::Vec2& at) {
    eng::Layer* panel = eng::Layer::create();
    if (!panel) return nullptr;
    panel->setContentSize(VisibleRect::getVisibleRect().size);
    panel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    panel->setScale(startScale);
    panel->setPosition(at);
    screen->addChild(panel, z);
    return panel;
}
