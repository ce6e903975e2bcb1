#pragma once
// The stars of a level, shared by the level and the pre-level panel that shows its goal.
// Star k is lit when the money reaches kStarFractions[k] of the level's goal, and stands at
// that fraction along the level's coin bar.

inline constexpr float kStarFractions[3] = {0.3263f, 0.531f, 1.0f};

// The money shown as the goal: what earns the first star, in single precision as the game
// has always computed it.
inline int firstStarMoney(int targetMoney) {
    return static_cast<int>(static_cast<float>(targetMoney) * kStarFractions[0] + 1.f);
}
