#pragma once
// The window host inside the test process, under SDL's dummy video and audio drivers (no
// display, no sound device needed), with a fresh save folder.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/NodeQuery.h"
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
    // A left click at the window point of the node's tap point: button down and up.
    void clickAt(const eng::Node* node) {
        const SDL_Point p = window->toWindow(eng::NodeQuery::tapPoint(node));
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
        push(e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        push(e);
        window->pumpEvents();
    }
    // A key pressed and released.
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        push(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        push(e);
        window->pumpEvents();
    }

    testing_support::TempFolder folder;
    std::unique_ptr<DesktopWindow> window;
};

}  // namespace window_test
