// Natives of the Java host test's probe class (com.nuvelta.test.GameProbe), linked into a
// copy of the shared library beside the game: they run the game far enough for the
// host's messages to act, report what they did, and make the game send its commands,
// from the calling thread or from a thread the VM has never seen (as the engine's is).
#include <jni.h>

#include <string>
#include <thread>

#include "bridge/AdHelper.h"
#include "engine/FileService.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "engine/Ticks.h"
#include "foundation/GameData.h"
#include "foundation/GameTags.h"

namespace {

void sendEveryCommand() {
    AdHelper* bridge = AdHelper::getInstance();
    bridge->showBannerAd(true);
    bridge->showBannerAd(false);
    bridge->showChaping();
    bridge->showViedo();
    bridge->openUrl(PAGE_RATING);
    bridge->openUrl(PAGE_PROMOTED_GAME);
    bridge->openUrl(PAGE_MORE_GAMES);
}

eng::Scene* runningScene() { return eng::Stage::instance().getRunningScene(); }

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_nuvelta_test_GameProbe_start(JNIEnv* env, jclass, jstring folder) {
    const char* chars = env->GetStringUTFChars(folder, nullptr);
    if (!chars) return;
    eng::FileService::instance().setWritablePath(chars);
    env->ReleaseStringUTFChars(folder, chars);
    eng::Stage::instance().runWithScene(eng::Scene::create());
    eng::Stage::instance().step(eng::kTicksPerFrame60);
}

JNIEXPORT void JNICALL Java_com_nuvelta_test_GameProbe_useBridge(JNIEnv*, jclass) { AdHelper::getInstance(); }

JNIEXPORT jboolean JNICALL Java_com_nuvelta_test_GameProbe_takeVideoReward(JNIEnv*, jclass) {
    GameData* data = GameData::getInstance();
    const bool pending = data->videoRewardPending;
    data->videoRewardPending = false;
    return pending ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_nuvelta_test_GameProbe_closeFreeReward(JNIEnv*, jclass) {
    eng::Scene* scene = runningScene();
    eng::Node* popup = scene ? scene->getChildByTag(TAG_FREE_REWARD) : nullptr;
    if (!popup) return JNI_FALSE;
    popup->removeFromParent();
    eng::Stage::instance().step(eng::kTicksPerFrame60);
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_com_nuvelta_test_GameProbe_queueUniform(JNIEnv*, jclass, jdouble value) {
    eng::Random::instance().queueUniform(value);
}

JNIEXPORT void JNICALL Java_com_nuvelta_test_GameProbe_clearRandom(JNIEnv*, jclass) {
    eng::Random::instance().clearQueues();
}

JNIEXPORT void JNICALL Java_com_nuvelta_test_GameProbe_sendCommands(JNIEnv*, jclass, jboolean fromNewThread) {
    if (!fromNewThread) {
        sendEveryCommand();
        return;
    }
    std::thread engineThread(sendEveryCommand);
    engineThread.join();
}

}  // extern "C"
