#pragma once
// The texts of the balance boxes. Cash and coins are unsigned everywhere, so a balance
// above 2,147,483,647 never shows as a negative number.
#include <cstdint>
#include <string>

class BalanceText {
public:
    static std::string amount(std::uint32_t value);
    // "energy/cap".
    static std::string energy(int energy, int energyMax);
};
