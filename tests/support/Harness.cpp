#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/FileService.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/MenuItemToggle.h"
#include "engine/NineSliceSprite.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Stage.h"
#include "foundation/GameApp.h"
#include "support/EngineReset.h"
#include "support/GameFixture.h"
#include "support/MisuseCheck.h"

namespace testing_support {
namespace {

constexpr int kTouchId = 0;

void walk(eng::Node* node, const std::function<bool(eng::Node*)>& pred, std::vector<Harness::Found>& out) {
    if (pred(node)) out.push_back({node, Harness::pathOf(node)});
    for (eng::Node* child : node->getChildren()) walk(child, pred, out);
}

}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(const Options& options) : options_(options) {
    if (options_.assetRoot.empty()) options_.assetRoot = NUVELTA_ASSET_DIR;
    resetAll();
}

Harness::~Harness() {
    // An application that ended itself is gone already; the reset below forgets that.
    if (app_ && !eng::Stage::instance().hasEnded()) delete app_;
    app_ = nullptr;
    collectMisuse();
    resetServices();
    verifyMisuse();
}

void Harness::resetAll() {
    resetServices();
    eng::FileService& files = eng::FileService::instance();
    files.setWritablePath(folder_.path());
    files.setAssetRoot(options_.assetRoot);
    eng::WallClock::instance().setManual(options_.wallClock, options_.date);
    eng::Stage::instance().setScreenSize(options_.screen);
    touchDown_ = false;
}

std::string Harness::savePath() const { return folder_.path() + "Nuvelta_config.xml"; }

// ------------------------------------------------------------------ boot

GameApp* Harness::boot() {
    app_ = new GameApp();
    eng::Stage::instance().setApplication(app_);
    app_->initContextAttributes();
    EXPECT_TRUE(app_->applicationDidFinishLaunching());
    step(1);
    return app_;
}

GameApp* Harness::bootPlain() {
    GameApp::setFirstScene(&eng::Scene::create);
    return boot();
}

void Harness::toBackground() {
    if (app_) app_->applicationDidEnterBackground();
}

void Harness::toForeground() {
    if (app_) app_->applicationWillEnterForeground();
}

// ------------------------------------------------------------------ time

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) eng::Stage::instance().step(eng::kTicksPerFrame60);
}

void Harness::stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds * 60.0))); }

bool Harness::runUntil(const std::function<bool()>& pred, int maxFrames, const std::string& what) {
    for (int i = 0; i <= maxFrames; ++i) {
        if (pred()) return true;
        if (i < maxFrames) step(1);
    }
    ADD_FAILURE() << "gave up after " << maxFrames << " frames waiting for: " << what;
    return false;
}

bool Harness::paused() const { return eng::Stage::instance().isPaused(); }
bool Harness::loopStopped() const { return eng::Stage::instance().isAnimationStopped(); }
bool Harness::ended() const { return eng::Stage::instance().hasEnded(); }
std::uint64_t Harness::frameCount() const { return eng::Stage::instance().frameCount(); }
double Harness::virtualSeconds() const {
    return static_cast<double>(eng::Stage::instance().virtualTime()) / static_cast<double>(eng::kTicksPerSecond);
}
eng::Scene* Harness::scene() const { return eng::Stage::instance().getRunningScene(); }

// ------------------------------------------------------------------ wall clock, random

void Harness::setWallClock(std::int64_t seconds, eng::LocalDate date) {
    eng::WallClock::instance().setManual(seconds, date);
}
void Harness::advanceWallClock(std::int64_t seconds) { eng::WallClock::instance().advance(seconds); }
void Harness::setDate(eng::LocalDate date) { eng::WallClock::instance().setDate(date); }
void Harness::queueUniform(double value) { eng::Random::instance().queueUniform(value); }
void Harness::queueIndexDraw(std::int32_t value) { eng::Random::instance().queueIndexDraw(value); }
void Harness::seedRandom(std::uint32_t seed) { eng::Random::instance().seed(seed); }
const std::vector<eng::Random::Draw>& Harness::randomDraws() const { return eng::Random::instance().draws(); }

// ------------------------------------------------------------------ touches and keys

Harness::TouchReport Harness::reportBegan(bool accepted) const {
    TouchReport r;
    r.accepted = accepted;
    r.node = eng::EventDispatcher::instance().lastAcceptedNode();
    // The taker may be a scroll view that lets the touch on to a menu in its content.
    const auto pressed = find([](eng::Node* n) {
        auto* menu = dynamic_cast<eng::Menu*>(n);
        return menu && menu->getSelectedItem();
    });
    if (!pressed.empty()) r.menuItem = static_cast<eng::Menu*>(pressed.front().node)->getSelectedItem();
    return r;
}

std::string Harness::TouchReport::describe() const {
    if (!accepted) return "nobody took the touch";
    std::string s = "taken by " + (node ? Harness::pathOf(node) : std::string("a fixed listener"));
    if (menuItem) s += " selecting " + Harness::pathOf(menuItem);
    return s;
}

Harness::TouchReport Harness::press(eng::Vec2 point) {
    if (touchDown_) release(lastTouch_);
    touchDown_ = true;
    lastTouch_ = point;
    return reportBegan(eng::EventDispatcher::instance().touchBegan(kTouchId, point));
}

void Harness::moveTo(eng::Vec2 point) {
    if (!touchDown_) {
        ADD_FAILURE() << "moveTo without a press";
        return;
    }
    lastTouch_ = point;
    eng::EventDispatcher::instance().touchMoved(kTouchId, point);
}

void Harness::release(eng::Vec2 point) {
    if (!touchDown_) {
        ADD_FAILURE() << "release without a press";
        return;
    }
    touchDown_ = false;
    eng::EventDispatcher::instance().touchEnded(kTouchId, point);
}

void Harness::release() { release(lastTouch_); }

Harness::TouchReport Harness::tapAt(eng::Vec2 point) {
    TouchReport r = press(point);
    release(point);
    return r;
}

Harness::TouchReport Harness::tap(eng::Node* node) {
    if (!node) {
        ADD_FAILURE() << "tap on a null node";
        return {};
    }
    if (!node->isRunning()) {
        ADD_FAILURE() << "tap on a node that is not running: " << describe(node);
        return {};
    }
    if (!node->isVisibleInTree()) {
        ADD_FAILURE() << "tap on a hidden node: " << describe(node);
        return {};
    }
    const eng::Rect box = node->getWorldBoundingBox();
    if (box.size.width <= 0.f || box.size.height <= 0.f) {
        ADD_FAILURE() << "tap on a node without size: " << describe(node);
        return {};
    }
    return tapAt(eng::Vec2(box.midX(), box.midY()));
}

void Harness::keyRelease(int code) { eng::EventDispatcher::instance().keyReleased(code); }

// ------------------------------------------------------------------ finding

std::vector<Harness::Found> Harness::find(const std::function<bool(eng::Node*)>& pred, eng::Node* root) const {
    std::vector<Found> out;
    if (!root) root = scene();
    if (root) walk(root, pred, out);
    return out;
}

std::vector<Harness::Found> Harness::findByTag(int tag, eng::Node* root) const {
    return find([tag](eng::Node* n) { return n->getTag() == tag; }, root);
}

std::vector<Harness::Found> Harness::findByFrame(const std::string& frame, eng::Node* root) const {
    return find(
        [&frame](eng::Node* n) {
            if (auto* s = dynamic_cast<eng::Sprite*>(n)) return s->getSpriteFrameName() == frame;
            if (auto* s = dynamic_cast<eng::NineSliceSprite*>(n)) return s->getSpriteFrameName() == frame;
            return false;
        },
        root);
}

std::vector<Harness::Found> Harness::findByText(const std::string& text, eng::Node* root) const {
    return find(
        [&text](eng::Node* n) {
            auto* l = dynamic_cast<eng::Label*>(n);
            return l && l->getString() == text;
        },
        root);
}

std::vector<Harness::Found> Harness::findByKind(const std::string& kind, eng::Node* root) const {
    return find([&kind](eng::Node* n) { return kind == n->kind(); }, root);
}

eng::Node* Harness::only(const std::vector<Found>& found, const std::string& what) const {
    if (found.size() == 1) return found.front().node;
    std::string paths;
    for (const Found& f : found) paths += "\n  " + f.path;
    ADD_FAILURE() << "expected exactly one " << what << ", found " << found.size() << paths;
    return nullptr;
}

// ------------------------------------------------------------------ reading

std::string Harness::pathOf(const eng::Node* node) {
    std::vector<const eng::Node*> chain;
    for (const eng::Node* n = node; n; n = n->getParent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += (*it)->kind();
        if ((*it)->getTag() != eng::Node::kNoTag) path += "#" + std::to_string((*it)->getTag());
        if (!(*it)->getName().empty()) path += "(" + (*it)->getName() + ")";
    }
    return path;
}

std::string Harness::describe(const eng::Node* n) {
    if (!n) return "(null)";
    std::ostringstream out;
    const eng::Vec2 world = n->convertToWorldSpace(n->getAnchorPointInPoints());
    const eng::Rect box = n->getWorldBoundingBox();
    out << pathOf(n) << " pos=(" << n->getPositionX() << "," << n->getPositionY() << ")"
        << " world=(" << world.x << "," << world.y << ")"
        << " anchor=(" << n->getAnchorPoint().x << "," << n->getAnchorPoint().y << ")"
        << " size=(" << n->getContentSize().width << "x" << n->getContentSize().height << ")"
        << " box=(" << box.minX() << "," << box.minY() << " " << box.size.width << "x" << box.size.height << ")"
        << " scale=(" << n->getScaleX() << "," << n->getScaleY() << ") rot=" << n->getRotation()
        << " z=" << n->getLocalZOrder() << " opacity=" << int(n->getOpacity()) << "/"
        << int(n->getDisplayedOpacity()) << " color=(" << int(n->getColor().r) << "," << int(n->getColor().g)
        << "," << int(n->getColor().b) << ")" << (n->isVisible() ? "" : " hidden")
        << (n->isRunning() ? "" : " not-running");
    if (auto* s = dynamic_cast<const eng::Sprite*>(n)) {
        out << " frame=" << s->getSpriteFrameName() << (s->isFlippedX() ? " flipped" : "");
    }
    if (auto* l = dynamic_cast<const eng::Label*>(n)) out << " text=\"" << l->getString() << "\"";
    if (auto* m = dynamic_cast<const eng::Menu*>(n)) out << (m->isEnabled() ? "" : " disabled");
    if (auto* i = dynamic_cast<const eng::MenuItem*>(n)) {
        out << (i->isEnabled() ? "" : " disabled") << (i->isSelected() ? " selected" : "");
    }
    if (auto* t = dynamic_cast<const eng::MenuItemToggle*>(n)) out << " index=" << t->getSelectedIndex();
    for (eng::Action* a : eng::ActionManager::instance().actionsOf(n)) out << " [" << a->describe() << "]";
    for (const std::string& t : eng::Scheduler::instance().describe(n)) out << " {" << t << "}";
    return out.str();
}

std::string Harness::dumpTree(const eng::Node* root) const {
    if (!root) root = scene();
    if (!root) return "(no scene)\n";
    std::string out;
    std::function<void(const eng::Node*, int)> rec = [&](const eng::Node* n, int depth) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + describe(n) + "\n";
        for (const eng::Node* c : n->getChildren()) rec(c, depth + 1);
    };
    rec(root, 0);
    return out;
}

// ------------------------------------------------------------------ sound, frames, host

const std::vector<eng::HeadlessAudioBackend::Call>& Harness::soundCalls() const {
    return eng::AudioEngine::instance().headless().calls();
}

std::vector<std::string> Harness::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& c : soundCalls())
        if (c.op == eng::HeadlessAudioBackend::Op::PlayEffect) out.push_back(c.file);
    return out;
}

void Harness::clearSounds() { eng::AudioEngine::instance().headless().clearCalls(); }

eng::AudioEngine::MusicState Harness::music() const { return eng::AudioEngine::instance().musicState(); }

void Harness::expectMisuse(eng::MisuseKind kind) { testing_support::expectMisuse(kind); }

std::vector<eng::Misuse::Record> Harness::misuse() const { return misuseSoFar(); }

void Harness::registerFrame(const std::string& name, eng::Size size) {
    eng::SpriteFrameCache::instance().addSpriteFrame(name, size);
}

std::vector<std::string> Harness::missingFrames() const {
    const auto& names = eng::SpriteFrameCache::instance().missingNames();
    return std::vector<std::string>(names.begin(), names.end());
}

eng::RecordingHostSeam& Harness::host() const { return eng::RecordingHostSeam::shared(); }

}  // namespace testing_support
