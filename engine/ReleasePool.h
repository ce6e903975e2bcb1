#pragma once
// Objects handed over with autorelease() lose that reference at the end of the frame
// (Stage drains the pool as the frame's last step). Also the safe point at which nodes
// removed during callbacks are finally destroyed.
#include <vector>

namespace eng {

class Ref;

class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* object);
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    ReleasePool() = default;
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace eng
