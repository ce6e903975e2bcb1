#pragma once
// Reference counting. A new object starts with one reference owned by whoever made
// it; factories hand that reference to the ReleasePool, which drops it at the end of
// the frame unless somebody retained the object meanwhile (a parent, a list).
#include <cstdint>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Destroys the object when the count reaches zero.
    void release();
    // Hands one reference to the current release pool.
    Ref* autorelease();
    std::uint32_t referenceCount() const { return refs_; }

    // Live Ref objects in the process; tests use it to see that nothing leaks.
    static std::int64_t liveCount();

protected:
    Ref();

private:
    std::uint32_t refs_ = 1;
};

}  // namespace eng
