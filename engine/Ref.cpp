#include "engine/Ref.h"

#include <cassert>
#include <cstdlib>

#include "engine/ReleasePool.h"

namespace eng {
namespace {
std::int64_t g_live = 0;
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() { ++refs_; }

void Ref::release() {
    if (refs_ == 0) std::abort();  // over-release is a bug that must not pass silently
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

std::int64_t Ref::liveCount() { return g_live; }

}  // namespace eng
