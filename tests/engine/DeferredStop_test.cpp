#include <gtest/gtest.h>

#include "engine/DeferredStop.h"

using eng::DeferredStop;
using Request = DeferredStop::Request;

// The rule the composite actions share: a stop from inside the update is noted once and
// carried out when the update ends; any other stop of a running action is immediate.
TEST(DeferredStop, StopInsideTheUpdateWaitsForItsEndAndOutsideIsImmediate) {
    DeferredStop guard;
    EXPECT_EQ(guard.request(), Request::Ignored) << "never started";
    EXPECT_FALSE(guard.beginUpdate());

    guard.start();
    EXPECT_EQ(guard.request(), Request::Now);
    EXPECT_FALSE(guard.active());
    EXPECT_EQ(guard.request(), Request::Ignored) << "already stopped";
    EXPECT_FALSE(guard.beginUpdate());

    guard.start();
    ASSERT_TRUE(guard.beginUpdate());
    EXPECT_FALSE(guard.endUpdate()) << "an update without a stop ends plainly";
    EXPECT_TRUE(guard.active());

    ASSERT_TRUE(guard.beginUpdate());
    EXPECT_EQ(guard.request(), Request::Deferred);
    EXPECT_TRUE(guard.pending());
    EXPECT_TRUE(guard.active()) << "the update still finishes what is due now";
    EXPECT_EQ(guard.request(), Request::Ignored) << "a second stop in the same update";
    EXPECT_TRUE(guard.endUpdate());
    EXPECT_FALSE(guard.pending());
    EXPECT_EQ(guard.request(), Request::Now) << "the stop the owner runs after its update";

    // A restart forgets a stop noted in an update that never ended.
    guard.start();
    ASSERT_TRUE(guard.beginUpdate());
    EXPECT_EQ(guard.request(), Request::Deferred);
    guard.start();
    EXPECT_FALSE(guard.pending());
    EXPECT_EQ(guard.request(), Request::Now);
}

// A repeat's inner action stops at once, even when the repeat's own stop waits for the end
// of its update; the repeat stops only then, and its inner action is not stopped again.
TEST(DeferredStop, TheInnerActionOfARepeatStopsAtOnceAndOnce) {
    struct Inner {
        int stops = 0;
        void stop() { ++stops; }
    } inner;
    DeferredStop guard;
    bool innerActive = true;
    guard.start();
    ASSERT_TRUE(guard.beginUpdate());
    EXPECT_FALSE(guard.stopWithInner(&inner, innerActive)) << "inside the update the repeat waits";
    EXPECT_EQ(inner.stops, 1);
    EXPECT_FALSE(guard.stopWithInner(&inner, innerActive)) << "a second stop in the same update";
    EXPECT_EQ(inner.stops, 1);
    ASSERT_TRUE(guard.endUpdate());
    EXPECT_TRUE(guard.stopWithInner(&inner, innerActive));
    EXPECT_FALSE(innerActive);
    EXPECT_EQ(inner.stops, 2) << "the stop at the update's end reaches the part it still marks running";
    EXPECT_FALSE(guard.stopWithInner(&inner, innerActive)) << "already stopped";
    EXPECT_EQ(inner.stops, 2);

    guard.start();
    innerActive = false;
    EXPECT_TRUE(guard.stopWithInner(&inner, innerActive)) << "outside an update the stop is immediate";
    EXPECT_EQ(inner.stops, 2) << "an inner action that is not running is left alone";
}
