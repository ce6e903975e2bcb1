#pragma once
// Amounts of the free-reward popup, picked by index (int)(5 x r) with r in [0, 1).
// Data only; values in free_reward_tables.cpp.

constexpr int FREE_REWARD_ENTRIES = 5;

// A watched video: 1 means one cash, any other value that many coins.
extern const int videoRewardAmounts[FREE_REWARD_ENTRIES];
// A tapped full-screen ad: coins.
extern const int coinRewardAmounts[FREE_REWARD_ENTRIES];
