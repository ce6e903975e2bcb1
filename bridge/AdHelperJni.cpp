// The native method the host calls with its messages. Its symbol follows from
// AdHelper::kHostClass and the method name javaCallCpp.
#ifdef NUVELTA_HAVE_JNI
#include <jni.h>

#include "bridge/AdHelper.h"

extern "C" JNIEXPORT void JNICALL Java_com_nuvelta_game_AppActivity_javaCallCpp(JNIEnv* env, jobject,
                                                                                 jstring message) {
    if (!env || !message) return;
    const char* chars = env->GetStringUTFChars(message, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory in the VM: the message is lost
        return;
    }
    if (AdHelper::exists()) AdHelper::getInstance()->javaCallCpp(chars);
    env->ReleaseStringUTFChars(message, chars);
}
#endif  // NUVELTA_HAVE_JNI
