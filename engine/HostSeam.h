#pragma once
// The outward half of talking to the application that hosts the game: look up a static
// method of a host class by class path, name and JNI signature, call it with a text or a
// number, then release what the lookup held. A failed lookup is an answer, not an error:
// callers skip the call, and a call on a method that was not found (or whose references
// were released) does nothing. Lookups, calls and releases of one method happen on one
// thread: the handles are that thread's. The process-wide current seam is a RecordingHostSeam until a
// host installs another (the phone glue installs a JniHostSeam).
//
// Use:  HostMethod m;
//       if (seam.findStaticMethod(m, "com/example/Activity", "send", "(Ljava/lang/String;)V")) {
//           seam.callStaticVoid(m, text);
//           seam.releaseLocalRefs(m);
//       }
#include <string>

namespace eng {

// One looked-up method. The handles belong to the seam that filled them.
struct HostMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    void* env = nullptr;       // the calling thread's environment, when the back end has one
    void* classRef = nullptr;  // local reference to the class, released by releaseLocalRefs
    void* methodId = nullptr;
};

class HostSeam {
public:
    virtual ~HostSeam() = default;

    // Fills method and returns true when the static method exists; false otherwise,
    // leaving nothing to release.
    virtual bool findStaticMethod(HostMethod& method, const char* classPath, const char* name,
                                  const char* signature) = 0;
    // Calls a found static void method with one string argument; the string made for the
    // call is released before returning.
    virtual void callStaticVoid(const HostMethod& method, const std::string& text) = 0;
    // Calls a found static void method with one int argument.
    virtual void callStaticVoid(const HostMethod& method, int value) = 0;
    // Drops the local references of a found method; safe to call twice.
    virtual void releaseLocalRefs(HostMethod& method) = 0;

    // The seam game code talks to. Passing null puts the default recording seam back.
    static HostSeam& current();
    static void setCurrent(HostSeam* seam);
};

}  // namespace eng
