#pragma once
// The window host inside the test process, under SDL's dummy video and audio drivers (no
// display, no sound device needed), with a fresh save folder.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/EngineReset.h"
#include "support/TempFolder.h"
#include "DesktopWindow.h"

namespace window_test {

class WindowFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO), 0) << SDL_GetError();
        TTF_Init();
    }
    void TearDown() override {
        window.reset();
        TTF_Quit();
        SDL_Quit();
        EngineTest::TearDown();
    }

    // Opens the window with these options and launches the game in it.
    void openWindow(const DesktopOptions& options) {
        window = std::make_unique<DesktopWindow>(options);
        ASSERT_TRUE(window->open()) << SDL_GetError();
        window->launch();
    }
    static void push(const SDL_Event& e) { SDL_PushEvent(const_cast<SDL_Event*>(&e)); }

    testing_support::TempFolder folder;
    std::unique_ptr<DesktopWindow> window;
};

}  // namespace window_test
