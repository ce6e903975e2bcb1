/*
 * Writes one event for each lookup, accepted call and first release into a single list, which the
 * query methods filter by kind. A successful lookup puts non-null handles into the caller's
 * HostMethod; calls need both handles, and a release clears one of them, which is what turns later
 * calls into no-ops.
 */
#include "engine/RecordingHostSeam.h"

namespace eng {
namespace {

RecordingHostSeam::Event makeEvent(RecordingHostSeam::EventKind kind, const std::string& classPath,
                                   const std::string& name, const std::string& signature) {
    RecordingHostSeam::Event e;
    e.kind = kind;
    e.classPath = classPath;
    e.name = name;
    e.signature = signature;
    return e;
}

}  // namespace

RecordingHostSeam& RecordingHostSeam::shared() {
    static RecordingHostSeam seam;
    return seam;
}

bool RecordingHostSeam::findStaticMethod(HostMethod& method, const char* classPath, const char* name,
                                         const char* signature) {
    // Reset first, so a failed lookup leaves no handles from earlier use for the calls to accept.
    method = HostMethod{};
    Event e = makeEvent(EventKind::Lookup, classPath ? classPath : "", name ? name : "", signature ? signature : "");
    // A null argument fails the lookup, though the event records it as an empty string.
    e.found = classPath && name && signature && !missing_.count({e.classPath, e.name});
    if (e.found) {
        method.classPath = e.classPath;
        method.name = e.name;
        method.signature = e.signature;
        // Non-null handles mark the method as found; nothing points anywhere.
        method.classRef = this;
        method.methodId = this;
        ++openRefs_;
    }
    events_.push_back(std::move(e));
    // e has been moved from, so the result is read from the stored event.
    return events_.back().found;
}

void RecordingHostSeam::callStaticVoid(const HostMethod& method, const std::string& text) {
    if (!method.methodId || !method.classRef) return;
    Event e = makeEvent(EventKind::CallWithString, method.classPath, method.name, method.signature);
    e.text = text;
    events_.push_back(std::move(e));
}

void RecordingHostSeam::callStaticVoid(const HostMethod& method, int value) {
    if (!method.methodId || !method.classRef) return;
    Event e = makeEvent(EventKind::CallWithInt, method.classPath, method.name, method.signature);
    e.number = value;
    events_.push_back(std::move(e));
}

void RecordingHostSeam::releaseLocalRefs(HostMethod& method) {
    // A null classRef means not found or already released; returning here keeps a second release
    // of the same HostMethod from lowering openRefs_ again.
    if (!method.classRef) return;
    // methodId stays set; clearing classRef alone is enough to block later calls.
    method.classRef = nullptr;
    method.env = nullptr;
    --openRefs_;
    events_.push_back(makeEvent(EventKind::Release, method.classPath, method.name, method.signature));
}

void RecordingHostSeam::setMissing(const std::string& classPath, const std::string& name, bool missing) {
    if (missing)
        missing_.insert({classPath, name});
    else
        missing_.erase({classPath, name});
}

std::vector<std::string> RecordingHostSeam::sentTexts() const {
    std::vector<std::string> out;
    for (const Event& e : events_)
        if (e.kind == EventKind::CallWithString) out.push_back(e.text);
    return out;
}

std::vector<int> RecordingHostSeam::sentNumbers() const {
    std::vector<int> out;
    for (const Event& e : events_)
        if (e.kind == EventKind::CallWithInt) out.push_back(e.number);
    return out;
}

void RecordingHostSeam::clearEvents() { events_.clear(); }

}  // namespace eng
