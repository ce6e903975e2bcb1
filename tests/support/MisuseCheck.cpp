/*
 * Holds the current test's misuse records and expected kinds in one static that all the functions
 * share. Records move there from the engine, misuseProblems() compares them with the expectations,
 * and verifyMisuse() reports the result and clears both sides for the next test.
 */
#include "support/MisuseCheck.h"

#include <gtest/gtest.h>

#include <set>

namespace testing_support {
namespace {

struct State {
    std::vector<eng::Misuse::Record> records;
    std::set<eng::MisuseKind> expected;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void expectMisuse(eng::MisuseKind kind) { state().expected.insert(kind); }

void collectMisuse() {
    for (const eng::Misuse::Record& r : eng::Misuse::records()) state().records.push_back(r);
    // Without this the same record would be copied again by the next call and listed twice by
    // misuseSoFar().
    eng::Misuse::clear();
}

std::vector<eng::Misuse::Record> misuseSoFar() {
    std::vector<eng::Misuse::Record> all = state().records;
    for (const eng::Misuse::Record& r : eng::Misuse::records()) all.push_back(r);
    return all;
}

std::vector<std::string> misuseProblems() {
    collectMisuse();
    const State& s = state();
    std::vector<std::string> problems;
    std::set<eng::MisuseKind> seen;
    // One expectation covers any number of records of its kind.
    for (const eng::Misuse::Record& r : s.records) {
        seen.insert(r.kind);
        if (!s.expected.count(r.kind))
            problems.push_back(std::string("unexpected misuse ") + eng::Misuse::name(r.kind) + ": " + r.detail);
    }
    for (eng::MisuseKind kind : s.expected)
        if (!seen.count(kind))
            problems.push_back(std::string("expected misuse ") + eng::Misuse::name(kind) + " never happened");
    return problems;
}

void verifyMisuse() {
    // ADD_FAILURE does not return, so every problem is reported and the clearing below still runs.
    for (const std::string& problem : misuseProblems()) ADD_FAILURE() << problem;
    forgetMisuse();
}

void forgetMisuse() {
    state().records.clear();
    state().expected.clear();
    eng::Misuse::clear();
}

}  // namespace testing_support
