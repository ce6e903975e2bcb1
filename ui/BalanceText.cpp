/*
 * Formats balances in fixed buffers that fit the longest values: 10 digits, or 23 characters for
 * energy.
 */
#include "ui/BalanceText.h"

#include <cstdio>

std::string BalanceText::amount(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

std::string BalanceText::energy(int energy, int energyMax) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", energy, energyMax);
    return text;
}
