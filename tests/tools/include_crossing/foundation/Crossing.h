#pragma once
// A foundation file reaching up into a screen folder: the include check must refuse it.
#include "menus/LevelScene.h"
