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
