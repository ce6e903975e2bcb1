/*
 * Sends commands to static methods of the host's Java class and acts on the messages that come
 * back. Outgoing calls look up the method, call it and release the local references; when the
 * lookup fails, nothing is sent. Incoming texts pass from the inbox handler through hostMessage to
 * javaCallCpp, which either marks a video reward as pending or puts a popup on the running scene.
 * The handler is registered when the instance is first made, so getInstance has to run before
 * messages can be received.
 */
#include "bridge/AdHelper.h"

#include <optional>
#include <string>

#include "bridge/HostMessage.h"
#include "engine/HostInbox.h"
#include "engine/HostSeam.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "ui/FreeLayer.h"

namespace {

// The name is placed between these two as it is, without escaping, so it must hold no quote or
// backslash. "showVideo" becomes {"cmd":"showVideo"}.
constexpr const char* kCommandPrefix = "{\"cmd\":\"";
constexpr const char* kCommandSuffix = "\"}";
constexpr int kFreeRewardZ = 100;

}  // namespace

AdHelper* AdHelper::instance = nullptr;

AdHelper* AdHelper::getInstance() {
    if (!instance) {
        // Stored before listening starts, because hostMessage drops whatever comes while the
        // pointer is null.
        instance = new AdHelper();
        listenToHost();
    }
    return instance;
}

// Clears the handler as well; the next getInstance registers it again.
void AdHelper::resetForTests() {
    delete instance;
    instance = nullptr;
    eng::HostInbox::instance().clearHandler();
}

void AdHelper::listenToHost() {
    // The whole text, embedded NULs included: a message cut short at one could pass for another.
    eng::HostInbox::instance().setHandler([](const std::string& message) { hostMessage(message); });
}

void AdHelper::hostMessage(std::string_view json) {
    if (!instance) return;
    instance->javaCallCpp(json);
}

void AdHelper::callJavaForStr(std::string name) {
    const std::string command = kCommandPrefix + name + kCommandSuffix;
    cppCallJava(command.c_str());
}

void AdHelper::showBannerAd(bool show) { callJavaForStr(show ? "showBanner" : "hideBanner"); }

void AdHelper::showChaping() { callJavaForStr("showChaping"); }

void AdHelper::showViedo() { callJavaForStr("showVideo"); }

void AdHelper::cppCallJava(const char* json) {
    if (!json) return;
    eng::HostSeam& seam = eng::HostSeam::current();
    eng::HostMethod method;
    if (!seam.findStaticMethod(method, kHostClass, kCommandMethod, kCommandSignature)) return;
    seam.callStaticVoid(method, std::string(json));
    // The class reference too: the engine's thread never returns to Java to free it.
    seam.releaseLocalRefs(method);
}

void AdHelper::openUrl(int id) {
    eng::HostSeam& seam = eng::HostSeam::current();
    eng::HostMethod method;
    if (!seam.findStaticMethod(method, kHostClass, kPageMethod, kPageSignature)) return;
    seam.callStaticVoid(method, id);
    seam.releaseLocalRefs(method);
}

void AdHelper::javaCallCpp(const char* json) {
    if (!json) return;
    javaCallCpp(std::string_view(json));
}

void AdHelper::javaCallCpp(std::string_view json) {
    const std::optional<std::string> cmd = HostMessage::command(json);
    if (!cmd) return;

    if (*cmd == "videoCallback") {
        // The map collects the reward at its next check.
        GameData::getInstance()->videoRewardPending = true;
    } else if (*cmd == "noVideo") {
        showFreeReward(FreeLayer::KIND_NO_VIDEO);
    } else if (*cmd == "clickedChaping") {
        // Lets about half the clicks through: a draw of 0.7 gives 1 and goes on, 0.3 gives 0 and
        // stops.
        if (static_cast<int>(2.0 * eng::Random::instance().uniform()) != 1) return;
        eng::Scene* scene = eng::Stage::instance().getRunningScene();
        // The kind is drawn only when a popup will really be made.
        if (!scene || scene->getChildByTag(TAG_FREE_REWARD)) return;
        // Gives kind 1 or 2: a draw of 0.3 makes 1.6 and is cut to 1, 0.7 makes 2.4 and is cut to
        // 2.
        const int rewardKind = static_cast<int>(2.0 * eng::Random::instance().uniform() + 1.0);
        showFreeReward(rewardKind);
    }
}

void AdHelper::showFreeReward(int rewardKind) {
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    // Checked here too, since the "noVideo" path comes without a check. The tag set on the popup
    // below is what keeps a scene to one of them at a time.
    if (!scene || scene->getChildByTag(TAG_FREE_REWARD)) return;
    FreeLayer* popup = FreeLayer::create();
    if (!popup) return;
    popup->initSkin(rewardKind);
    scene->addChild(popup, kFreeRewardZ, TAG_FREE_REWARD);
}

void AdHelper::shareToWeixin(int) {}
void AdHelper::shareToFacebook() {}
void AdHelper::chackAd() {}
void AdHelper::chackCompareVersion() {}
