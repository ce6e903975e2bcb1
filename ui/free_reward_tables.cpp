/*
 * Fixed reward amounts, two tables of FREE_REWARD_ENTRIES values each.
 */
#include "ui/FreeRewardTables.h"

const int videoRewardAmounts[FREE_REWARD_ENTRIES] = {50, 100, 150, 200, 1};
const int coinRewardAmounts[FREE_REWARD_ENTRIES] = {50, 100, 100, 150, 200};
