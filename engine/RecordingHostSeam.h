#pragma once
// A host seam with no host behind it, for headless runs and tests: every static method
// exists unless it has been marked missing, and every lookup, call and release is
// recorded in order. Calls on a method whose lookup failed, or whose references were
// released, are ignored. Meant for the main thread.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/HostSeam.h"

namespace eng {

class RecordingHostSeam : public HostSeam {
public:
    enum class EventKind { Lookup, CallWithString, CallWithInt, Release };
    struct Event {
        EventKind kind = EventKind::Lookup;
        std::string classPath;
        std::string name;
        std::string signature;
        bool found = false;  // Lookup: whether the method was there
        std::string text;    // CallWithString
        int number = 0;      // CallWithInt
    };

    // The default current seam.
    static RecordingHostSeam& shared();

    bool findStaticMethod(HostMethod& method, const char* classPath, const char* name, const char* signature) override;
    void callStaticVoid(const HostMethod& method, const std::string& text) override;
    void callStaticVoid(const HostMethod& method, int value) override;
    void releaseLocalRefs(HostMethod& method) override;

    // Lookups of name in classPath fail (whatever the signature) until cleared.
    void setMissing(const std::string& classPath, const std::string& name, bool missing = true);
    void clearMissing() { missing_.clear(); }

    const std::vector<Event>& events() const { return events_; }
    std::vector<std::string> sentTexts() const;  // string arguments, in call order
    std::vector<int> sentNumbers() const;        // int arguments, in call order
    // Found lookups whose references have not been released yet.
    int openReferences() const { return openRefs_; }
    // Forgets the record; missing methods and open references stay as they are.
    void clearEvents();

private:
    std::set<std::pair<std::string, std::string>> missing_;
    std::vector<Event> events_;
    int openRefs_ = 0;
};

}  // namespace eng
