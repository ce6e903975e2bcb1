#pragma once
// HostSeam over JNI for the phone build. Built only when jni.h was found
// (NUVELTA_HAVE_JNI). Threads not yet known to the VM are attached on first use and
// detached when they end. FindClass on such a thread sees only the system classes, so
// the host's classes are held from a thread that sees them (holdClass, called from
// JNI_OnLoad) or loaded through the class loader given at construction. A Java exception raised by a lookup or a call
// is cleared so it never reaches later JNI calls; one thrown by the called method is also described on the VM's error
// log. Texts cross as UTF-16, so characters outside the BMP survive both ways.
#include <jni.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/HostSeam.h"

namespace eng {

class JniHostSeam : public HostSeam {
public:
    // vm: the process's VM, as JNI_OnLoad receives it; null makes every lookup fail.
    // classLoader: optional loader of the host's classes (e.g. the activity's). FindClass
    // on a thread started in native code sees only system classes, so classes it cannot
    // find are loaded through this loader; a global reference to it is kept.
    explicit JniHostSeam(JavaVM* vm, jobject classLoader = nullptr);
    ~JniHostSeam() override;
    JniHostSeam(const JniHostSeam&) = delete;
    JniHostSeam& operator=(const JniHostSeam&) = delete;

    bool findStaticMethod(HostMethod& method, const char* classPath, const char* name, const char* signature) override;
    void callStaticVoid(const HostMethod& method, const std::string& text) override;
    void callStaticVoid(const HostMethod& method, int value) override;
    void releaseLocalRefs(HostMethod& method) override;

    // Finds classPath now, on the calling thread, and keeps a global reference for every
    // later lookup from any thread. False when the class cannot be found (lookups of it
    // then fail as before).
    bool holdClass(const char* classPath);

    // The calling thread's environment, attaching the thread if needed; null without a VM.
    JNIEnv* environment() const;

    // For the exported native method: hands the host's message to HostInbox on the
    // calling thread. The text is read as UTF-16 and converted whole, so characters
    // outside the BMP and embedded NULs arrive as they were sent (a lone surrogate
    // becomes U+FFFD). A null message is dropped.
    static void deliverToInbox(JNIEnv* env, jstring message);

    // Conversions used at the boundary; malformed input becomes U+FFFD.
    static std::u16string utf16FromUtf8(std::string_view text);
    static std::string utf8FromUtf16(std::u16string_view text);

private:
    jclass loadClass(JNIEnv* env, const char* classPath) const;

    JavaVM* vm_;
    jobject classLoader_ = nullptr;                            // global reference
    std::vector<std::pair<std::string, jclass>> heldClasses_;  // global references
    jmethodID loadClassMethod_ = nullptr;
};

}  // namespace eng
