// What the phone host's JVM sees of the game: JNI_OnLoad and the native method the host
// calls with its messages. The method's symbol follows from AdHelper::kHostClass and the
// method name javaCallCpp. Built into the shared library (libnuvelta.so), whose version
// script exports these and nothing else.
#ifdef NUVELTA_HAVE_JNI
#include <jni.h>

#include "bridge/AdHelper.h"
#include "engine/HostSeam.h"
#include "engine/JniHostSeam.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Kept for the life of the process: the VM outlives every call the game makes, and a
    // seam freed at exit would talk to a VM that is shutting down.
    auto* seam = new eng::JniHostSeam(vm);
    // Found here, on a thread that sees the host's classes, for the engine's own thread later.
    seam->holdClass(AdHelper::kHostClass);
    eng::HostSeam::setCurrent(seam);
    return JNI_VERSION_1_6;
}

// Through the engine's inbox, which the bridge listens to from its first use: before
// that the message is dropped.
extern "C" JNIEXPORT void JNICALL Java_com_nuvelta_game_AppActivity_javaCallCpp(JNIEnv* env, jobject, jstring message) {
    eng::JniHostSeam::deliverToInbox(env, message);
}
#endif  // NUVELTA_HAVE_JNI
