#pragma once
// One line of a runner script, checked and with its numbers read, ready to run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/WallClock.h"

// clang-format off
enum class ScriptOp {
    Frames, Wait, Until,
    Tap, TapFrame, TapText, TapTag, TapKind, Press, Move, Release,
    Back, Backspace, Background, Foreground, Clock, Date,
    Random, RandomIndex, Seed, Host,
    ExpectScene, ExpectFrame, ExpectText, ExpectSave, ExpectBalance,
    Dump, PrintSave, Shot,
};
// clang-format on

// What `until` waits for.
enum class UntilKind { Frame, Text, Tag, Scene, Kind };

enum class BalanceKind { Cash, Coins, Energy };

struct ScriptCommand {
    ScriptOp op = ScriptOp::Frames;
    int line = 0;        // 1-based line of the script
    std::string source;  // the line as written, for messages

    long frames = 0;                       // frames, wait (rounded), until's bound
    double x = 0, y = 0;                   // tap, press, move; tap-frame's offset from the centre
    int number = 0;                        // tap-frame, tap-text and tap-kind index, tap-tag and until tag
    std::int64_t seconds = 0;              // clock (signed)
    eng::LocalDate date;                   // date
    std::vector<double> draws;             // random
    std::vector<std::int32_t> indexDraws;  // random-index
    std::uint32_t seed = 0;
    std::string text;   // frame name, text, scene or node kind, host message, save section, shot file
    std::string key;    // expect-save
    std::string value;  // expect-save, expect-balance (decimal)
    UntilKind until = UntilKind::Frame;
    BalanceKind balance = BalanceKind::Cash;
};
