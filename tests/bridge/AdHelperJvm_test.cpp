// The native entry and the outward calls against a real Java VM, where a JDK is
// installed. The VM runs in a child process: it cannot be torn down and made again
// in one process, and what it leaves allocated at exit is not ours to report.
#ifdef NUVELTA_HAVE_JNI
#include <dlfcn.h>
#include <jni.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bridge/AdHelper.h"
#include "engine/HostSeam.h"
#include "engine/JniHostSeam.h"
#include "foundation/GameData.h"
#include "BridgeFixture.h"

extern "C" JNIEXPORT void JNICALL Java_com_nuvelta_game_AppActivity_javaCallCpp(JNIEnv* env, jobject, jstring message);

using bridge_test::BridgeTest;

namespace {

std::string findJvmLibrary() {
    std::error_code ec;
    if (const char* home = std::getenv("JAVA_HOME")) {
        const std::filesystem::path lib = std::filesystem::path(home) / "lib/server/libjvm.so";
        if (std::filesystem::exists(lib, ec)) return lib.string();
    }
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/jvm", ec)) {
        const std::filesystem::path lib = entry.path() / "lib/server/libjvm.so";
        if (std::filesystem::exists(lib, ec)) return lib.string();
    }
    return "";
}

using CreateVm = jint (*)(JavaVM**, void**, void*);

// Exit codes of the child: 0 when every step held, else the number of the first that failed.
int runAgainstVm(const std::string& library, eng::Node* scene) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) return 90;
    auto create = reinterpret_cast<CreateVm>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!create) return 91;
    JavaVMOption options[1];
    options[0].optionString = const_cast<char*>("-Xrs");  // leave the signals to the test process
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 1;
    args.options = options;
    args.ignoreUnrecognized = JNI_TRUE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK || !env) return 92;

    GameData* data = GameData::getInstance();
    jstring watched = env->NewStringUTF(R"({"cmd":"videoCallback"})");
    jstring noVideo = env->NewStringUTF(R"({"cmd":"noVideo"})");
    Java_com_nuvelta_game_AppActivity_javaCallCpp(env, nullptr, watched);
    if (data->videoRewardPending || AdHelper::exists()) return 1;
    AdHelper::getInstance();
    Java_com_nuvelta_game_AppActivity_javaCallCpp(env, nullptr, nullptr);
    Java_com_nuvelta_game_AppActivity_javaCallCpp(env, nullptr, watched);
    if (!data->videoRewardPending) return 2;
    Java_com_nuvelta_game_AppActivity_javaCallCpp(env, nullptr, noVideo);
    if (!scene->getChildByTag(TAG_FREE_REWARD)) return 3;
    if (env->ExceptionCheck()) return 4;

    // No host class in this VM: every command is skipped without a Java exception left over.
    eng::JniHostSeam seam(vm);
    eng::HostSeam::setCurrent(&seam);
    AdHelper::getInstance()->showBannerAd(false);
    AdHelper::getInstance()->openUrl(PAGE_RATING);
    if (env->ExceptionCheck()) return 5;
    return 0;
}

}  // namespace

TEST_F(BridgeTest, TheNativeEntryWorksInARealVirtualMachine) {
    const std::string library = findJvmLibrary();
    if (library.empty()) GTEST_SKIP() << "no Java VM library installed";
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(std::_Exit(runAgainstVm(library, h.scene())), ::testing::ExitedWithCode(0), "");
}
#endif  // NUVELTA_HAVE_JNI
