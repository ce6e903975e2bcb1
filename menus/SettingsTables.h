#pragma once
// Fixed layout of the settings popup. Data only; values in settings_tables.cpp.
#include "foundation/SaveKey.h"

constexpr int SETTINGS_LANGUAGES = 3;
constexpr int SETTINGS_SWITCHES = 2;

struct SettingsLanguage {
    int code;
    float x, y;  // design point
};
// In toggle order; the fourth place of the 2 x 2 grid, (463, 408), stays empty.
extern const SettingsLanguage settingsLanguages[SETTINGS_LANGUAGES];

struct SettingsSwitch {
    int tag;
    const char* onPicture;
    const char* offPicture;
    float xWithRate, xWithoutRate, y;  // design points; x depends on the rate button
    SignedKey saveKey;                 // the switch's value, "1" on
};
extern const SettingsSwitch settingsSwitches[SETTINGS_SWITCHES];
