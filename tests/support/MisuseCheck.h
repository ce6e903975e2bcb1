#pragma once
// Misuse the engine recorded (engine/Misuse.h) fails the test that left it, unless the
// test said it expects it:
//
//   testing_support::expectMisuse(eng::MisuseKind::ChildHasParent);
//
// An expected kind that is never recorded fails the test too, so the expectation
// cannot go stale. EngineTest, GameTest and Harness check when they end; any other test
// that leaves a record fails through the test main.
#include <string>
#include <vector>

#include "engine/Misuse.h"

namespace testing_support {

// The current test triggers this kind on purpose, at least once.
void expectMisuse(eng::MisuseKind kind);
// Moves the engine's records into the current test's list.
void collectMisuse();
// Everything recorded in this test so far, collected or not.
std::vector<eng::Misuse::Record> misuseSoFar();
// Collects; one line for each unexpected record and each expected kind never recorded.
std::vector<std::string> misuseProblems();
// Fails the current test with each of misuseProblems(), then forgets records and
// expectations.
void verifyMisuse();
// Forgets records and expectations without judging them (a test's start).
void forgetMisuse();

}  // namespace testing_support
