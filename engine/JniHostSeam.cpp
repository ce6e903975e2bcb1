/*
 * Carries calls from game code to static Java methods and hands messages from Java to HostInbox. A
 * call runs findStaticMethod, callStaticVoid, releaseLocalRefs on one thread, because HostMethod
 * stores that thread's JNIEnv and a local class reference. Classes are sought in heldClasses_,
 * then with FindClass, then through the class loader. Exceptions from lookups and calls are
 * cleared at once, since JNI permits few calls while one is pending.
 */
#ifdef NUVELTA_HAVE_JNI
#include "engine/JniHostSeam.h"

#include <vector>

#include "engine/HostInbox.h"
#include "engine/Utf8.h"

namespace eng {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// A thread that we attached must detach before it ends, or the VM keeps it alive.
struct AttachedThread {
    // Stays null on threads that were already attached, so the destructor detaches only threads
    // that environment() attached itself.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

// A missing class or method is an expected answer, so only call failures are described.
bool clearException(JNIEnv* env, bool describe = false) {
    // Returns whether an exception was pending, so callers can use it as the failure test.
    // Describing must come before clearing, which discards the exception.
    if (!env->ExceptionCheck()) return false;
    if (describe) env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

}  // namespace

JniHostSeam::JniHostSeam(JavaVM* vm, jobject classLoader) : vm_(vm) {
    JNIEnv* env = environment();
    if (!env || !classLoader) return;
    jclass loaderClass = env->GetObjectClass(classLoader);
    loadClassMethod_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    // classLoader_ is set only after loadClassMethod_ is known, so loadClass() needs to test just
    // the loader. On failure both stay null and lookups rely on held classes and FindClass.
    if (clearException(env) || !loadClassMethod_) {
        loadClassMethod_ = nullptr;
        return;
    }
    classLoader_ = env->NewGlobalRef(classLoader);
}

JniHostSeam::~JniHostSeam() {
    // Global references may be deleted from any thread, but that still takes an environment, so
    // this can attach the destroying thread.
    JNIEnv* env = environment();
    if (!env) return;
    for (auto& held : heldClasses_) env->DeleteGlobalRef(held.second);
    if (classLoader_) env->DeleteGlobalRef(classLoader_);
}

bool JniHostSeam::holdClass(const char* classPath) {
    if (!classPath) return false;
    JNIEnv* env = environment();
    if (!env) return false;
    // Holding a class twice succeeds without a second global reference. The list has no lock, so
    // hold classes before other threads start lookups.
    for (const auto& held : heldClasses_)
        if (held.first == classPath) return true;
    jclass local = loadClass(env, classPath);
    if (!local) return false;
    // The local reference is valid only on this thread and until its native call returns; the
    // global one outlives both.
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        clearException(env);
        return false;
    }
    heldClasses_.emplace_back(classPath, global);
    return true;
}

JNIEnv* JniHostSeam::environment() const {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; another state, such as an unsupported
    // version, gives null.
    if (state != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop one as void**, hence the
    // two forms.
    if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    // Arms the detach at thread exit. Later calls on this thread get JNI_OK above and do not
    // attach again.
    attachedThread.vm = vm_;
    return env;
}

jclass JniHostSeam::loadClass(JNIEnv* env, const char* classPath) const {
    // A held class is handed out as a local reference, which the caller releases as any other.
    for (const auto& held : heldClasses_)
        if (held.first == classPath) return static_cast<jclass>(env->NewLocalRef(held.second));
    jclass cls = env->FindClass(classPath);
    if (cls) return cls;
    // FindClass reports a missing class by throwing, and the exception must go before the loader
    // is called.
    clearException(env);
    if (!classLoader_) return nullptr;
    // FindClass takes "com/example/Activity", while ClassLoader.loadClass expects
    // "com.example.Activity".
    std::string dotted(classPath);
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (!name) {
        clearException(env);
        return nullptr;
    }
    jobject loaded = env->CallObjectMethod(classLoader_, loadClassMethod_, name);
    // DeleteLocalRef is among the calls JNI permits with an exception pending, so the name can be
    // released before the check.
    env->DeleteLocalRef(name);
    if (clearException(env)) {
        if (loaded) env->DeleteLocalRef(loaded);
        return nullptr;
    }
    return static_cast<jclass>(loaded);
}

bool JniHostSeam::findStaticMethod(HostMethod& method, const char* classPath, const char* name, const char* signature) {
    // Emptied first, so each failure below leaves no handle to release. A method that still holds
    // a class must be released before it is reused here, as the reset forgets the reference.
    method = HostMethod{};
    if (!classPath || !name || !signature) return false;
    JNIEnv* env = environment();
    if (!env) return false;
    jclass cls = loadClass(env, classPath);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    // A missing method raises NoSuchMethodError; the class reference is dropped here because the
    // caller gets nothing to release.
    if (clearException(env) || !id) {
        env->DeleteLocalRef(cls);
        return false;
    }
    method.classPath = classPath;
    method.name = name;
    method.signature = signature;
    method.env = env;
    method.classRef = cls;
    method.methodId = reinterpret_cast<void*>(id);
    return true;
}

void JniHostSeam::callStaticVoid(const HostMethod& method, const std::string& text) {
    // releaseLocalRefs() nulls env and classRef but leaves methodId, so a released method stops at
    // this test.
    if (!method.env || !method.classRef || !method.methodId) return;
    JNIEnv* env = static_cast<JNIEnv*>(method.env);
    const std::u16string utf16 = utf16FromUtf8(text);
    // jchar and char16_t are distinct types, so the units are copied. NewString takes a length,
    // which lets embedded NULs through.
    std::vector<jchar> chars(utf16.begin(), utf16.end());
    jstring arg = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    if (!arg) {
        clearException(env);
        return;
    }
    env->CallStaticVoidMethod(static_cast<jclass>(method.classRef), reinterpret_cast<jmethodID>(method.methodId), arg);
    clearException(env, true);
    // Released per call: on a native thread that stays attached, local references would otherwise
    // pile up until it detaches.
    env->DeleteLocalRef(arg);
}

void JniHostSeam::callStaticVoid(const HostMethod& method, int value) {
    if (!method.env || !method.classRef || !method.methodId) return;
    JNIEnv* env = static_cast<JNIEnv*>(method.env);
    env->CallStaticVoidMethod(static_cast<jclass>(method.classRef), reinterpret_cast<jmethodID>(method.methodId),
                              static_cast<jint>(value));
    clearException(env, true);
}

void JniHostSeam::releaseLocalRefs(HostMethod& method) {
    if (method.env && method.classRef)
        static_cast<JNIEnv*>(method.env)->DeleteLocalRef(static_cast<jclass>(method.classRef));
    // Cleared so that a second release finds nothing to delete.
    method.classRef = nullptr;
    method.env = nullptr;
}

void JniHostSeam::deliverToInbox(JNIEnv* env, jstring message) {
    if (!env || !message) return;
    const jsize length = env->GetStringLength(message);
    const jchar* chars = env->GetStringChars(message, nullptr);
    if (!chars) {
        clearException(env);
        return;
    }
    // The text is copied and the Java characters released before delivery, so the handler runs
    // without holding them. With no handler registered, the message is dropped.
    std::u16string utf16(chars, chars + length);
    env->ReleaseStringChars(message, chars);
    HostInbox::instance().deliver(utf8FromUtf16(utf16));
}

std::u16string JniHostSeam::utf16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::Step step = Utf8::decode(text, i);
        i += step.length;
        char32_t cp = step.codePoint;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Splits the 20 bits left after subtracting 0x10000 into two halves. U+1F600 leaves
            // 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200, give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string JniHostSeam::utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // Only a high half directly followed by a low half is joined: 0xD83D 0xDE00 gives 0x10000
        // + 0xF400 + 0x200 = U+1F600. The extra increment skips the low half just used.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        Utf8::append(out, cp);  // a lone half of a pair becomes U+FFFD
    }
    return out;
}

}  // namespace eng
#endif  // NUVELTA_HAVE_JNI
