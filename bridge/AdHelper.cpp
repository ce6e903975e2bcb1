#include "bridge/AdHelper.h"

#include <rapidjson/document.h>

#include <cstring>
#include <string>

#include "engine/HostInbox.h"
#include "engine/HostSeam.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"
#include "menus/FreeLayer.h"

namespace {

constexpr const char* kCommandPrefix = "{\"cmd\":\"";
constexpr const char* kCommandSuffix = "\"}";
constexpr int kFreeRewardZ = 100;

bool sameName(const rapidjson::Value& cmd, const char* name) {
    // Length first: a name with an embedded NUL must not pass as a known one.
    const std::size_t length = std::strlen(name);
    return cmd.GetStringLength() == length && std::memcmp(cmd.GetString(), name, length) == 0;
}

}  // namespace

AdHelper* AdHelper::instance = nullptr;

AdHelper* AdHelper::getInstance() {
    if (!instance) {
        instance = new AdHelper();
        listenToHost();
    }
    return instance;
}

void AdHelper::resetForTests() {
    delete instance;
    instance = nullptr;
    eng::HostInbox::instance().clearHandler();
}

void AdHelper::listenToHost() {
    eng::HostInbox::instance().setHandler([](const std::string& message) { hostMessage(message.c_str()); });
}

void AdHelper::hostMessage(const char* json) {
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
    rapidjson::Document document;
    document.Parse(json);
    if (document.HasParseError() || !document.IsObject()) return;
    const auto cmd = document.FindMember("cmd");
    if (cmd == document.MemberEnd() || !cmd->value.IsString()) return;

    if (sameName(cmd->value, "videoCallback")) {
        // The map collects the reward at its next check.
        GameData::getInstance()->videoRewardPending = true;
    } else if (sameName(cmd->value, "noVideo")) {
        showFreeReward(FreeLayer::KIND_NO_VIDEO);
    } else if (sameName(cmd->value, "clickedChaping")) {
        if (static_cast<int>(2.0 * eng::Random::instance().uniform()) != 1) return;
        eng::Scene* scene = eng::Stage::instance().getRunningScene();
        // The kind is drawn only when a popup will really be made.
        if (!scene || scene->getChildByTag(TAG_FREE_REWARD)) return;
        const int rewardKind = static_cast<int>(2.0 * eng::Random::instance().uniform() + 1.0);
        showFreeReward(rewardKind);
    }
}

void AdHelper::showFreeReward(int rewardKind) {
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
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
