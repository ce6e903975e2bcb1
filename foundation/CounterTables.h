#pragma once
// Counter tables, shared by the level's counter, the phone popup
// and the table tests. Data only; values in counter_tables.cpp.
//
// Row b = (curLevel - 1) / 15 (34 blocks for levels 1-510). counterButtonTable row:
// the count n, then n ingredient ids in the order the buttons are made, then zeros.
// counterSlotTable row: the counter slot (1-16) of each of those ids, then zeros.

constexpr int COUNTER_BLOCK_COUNT = 34;
constexpr int COUNTER_BUTTON_CELLS = 14;  // n + 13 id cells
constexpr int COUNTER_SLOT_CELLS = 13;

extern const int counterButtonTable[COUNTER_BLOCK_COUNT][COUNTER_BUTTON_CELLS];
extern const int counterSlotTable[COUNTER_BLOCK_COUNT][COUNTER_SLOT_CELLS];
