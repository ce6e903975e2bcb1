/*
 * Keeps the process-wide seam in one atomic pointer it does not own; release and acquire ordering
 * shows other threads a fully built seam.
 */
#include "engine/HostSeam.h"

#include <atomic>

#include "engine/RecordingHostSeam.h"

namespace eng {
namespace {
std::atomic<HostSeam*> currentSeam{nullptr};
}  // namespace

HostSeam& HostSeam::current() {
    HostSeam* seam = currentSeam.load(std::memory_order_acquire);
    return seam ? *seam : RecordingHostSeam::shared();
}

void HostSeam::setCurrent(HostSeam* seam) { currentSeam.store(seam, std::memory_order_release); }

}  // namespace eng
