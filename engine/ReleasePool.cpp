#include "engine/ReleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace eng {

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) { objects_.push_back(object); }

void ReleasePool::drain() {
    // A destructor may autorelease more objects; keep going until nothing is left.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* r : draining_) r->release();
        draining_.clear();
    }
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
