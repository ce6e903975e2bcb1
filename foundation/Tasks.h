#pragma once
// Tasks: one album entry, a noodle dish, a drink or a customer.
// A value type with two text members; the GameData album operations fill it.
#include <string>

struct Tasks {
    int id = 0;           // dish number 1-236, drink id 2011-2037, or customer 1-8
    std::string name;     // "tasks_ramen_name_%d" / "tasks_drinks_name_%d" / "tasks_customers_name_%d"
    int cashReward = 0;   // cash paid when the entry is claimed
    int coinReward = 0;   // coins paid when the entry is claimed
    std::string picture;  // sprite-frame name of the entry's picture
    int state = 0;        // 0 locked, 1 unlocked and not claimed, 2 claimed
};
