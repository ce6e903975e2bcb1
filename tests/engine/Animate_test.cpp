// Frame animations on sprites: which frame shows when, the last frame staying, runs
// again under repeats, and the time they take inside longer sequences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/FadeOut.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "ActionFixture.h"

using namespace eng;
using action_tests::ActionFixture;
using action_tests::Calls;
using Frames = std::vector<std::uint64_t>;

namespace {

// Numbers from 1, not 0: names("pour_", 3) gives pour_1.png, pour_2.png and pour_3.png. A count of
// 0 gives an empty list.
std::vector<std::string> names(const char* stem, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i) + ".png");
    return out;
}

class AnimateActions : public ActionFixture {
protected:
    // The base SetUp has to run first, because scene comes from it.
    void SetUp() override {
        ActionFixture::SetUp();
        sprite = Sprite::create();
        scene->addChild(sprite);
    }
    // Put at the end of a sequence, this notes the frame in which the sequence got there, which
    // calls.frames() then returns.
    CallFunc* record() { return CallFunc::create(&calls, &Calls::hit); }
    Sprite* sprite = nullptr;
};

TEST_F(AnimateActions, EachFrameShowsForItsShareOfTheTime) {
    // 0.08 s a frame is 4.8 frames at 60 fps: frame k shows from 48,000 k ticks on.
    sprite->runAction(Animate::create(names("pour_", 8), 0.08f));
    struct Step {
        int frame;
        const char* shown;
    };
    // The table holds absolute frame numbers while frames() takes a distance, so the rows must be
    // in rising order. Frame 9 is at 90,000 ticks, short of the 96,000 where the third picture
    // begins; frame 10 is past it.
    int at = 0;
    for (const Step& s :
         {Step{1, "pour_1.png"}, Step{4, "pour_1.png"}, Step{5, "pour_2.png"}, Step{9, "pour_2.png"},
          Step{10, "pour_3.png"}, Step{33, "pour_7.png"}, Step{34, "pour_8.png"}, Step{38, "pour_8.png"}}) {
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(sprite->getSpriteFrameName(), s.shown) << "frame " << s.frame;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    frames(1);  // 0.64 s ends in frame 39
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    frames(10);
    EXPECT_EQ(sprite->getSpriteFrameName(), "pour_8.png");  // the last frame stays
}

TEST_F(AnimateActions, PlayOnceThenRemoveTheSprite) {
    sprite->retain();  // looked at after its removal
    sprite->runAction(Sequence::create(Animate::create(names("soup_", 8), 0.08f), RemoveSelf::create()));
    // 38 frames are 380,000 of the animation's 384,000 ticks, so the sprite must still be in the
    // scene.
    frames(38);
    EXPECT_EQ(sprite->getParent(), scene);
    // This step passes the end of the animation, and RemoveSelf, taking no time, runs in the same
    // step.
    frames(1);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrameName(), "soup_8.png");
    // Balances the retain above and has to follow the last look at the sprite.
    sprite->release();
}

// A picture lasts 6 frames and a round 18. Frame 18 both ends a round and begins the next, and
// must already show steam_1.png; the same holds for frame 36.
TEST_F(AnimateActions, RepeatedAnimationStartsOverFromTheFirstFrame) {
    sprite->runAction(RepeatForever::create(Animate::create(names("steam_", 3), 0.1f)));
    struct Step {
        int frame;
        const char* shown;
    };
    int at = 0;
    for (const Step& s :
         {Step{1, "steam_1.png"}, Step{6, "steam_2.png"}, Step{12, "steam_3.png"}, Step{17, "steam_3.png"},
          Step{18, "steam_1.png"}, Step{24, "steam_2.png"}, Step{36, "steam_1.png"}}) {
        frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(sprite->getSpriteFrameName(), s.shown) << "frame " << s.frame;
    }
}

TEST_F(AnimateActions, LongAnimatedSequenceKeepsItsExactTime) {
    // 12 frames at 0.1 s, then 8 frames at 0.1 s eight times, a 1 s fade, then the call:
    // 8.6 s, frame 516 at 60 fps.
    sprite->runAction(Sequence::create(Animate::create(names("smog_", 12), 0.1f),
                                       Repeat::create(Animate::create(names("yan_", 8), 0.1f), 8), FadeOut::create(1.f),
                                       record()));
    // 12 pictures of 6 frames end in frame 72, which already shows the first picture of the
    // repeated part.
    frames(72);
    EXPECT_EQ(sprite->getSpriteFrameName(), "yan_1.png");
    // Up to frame 515. The repeats take 8 * 8 * 6 = 384 frames and end in frame 456, so the fade
    // has done 59 of its 60 frames; from 255 that still leaves about 4.
    frames(443);
    EXPECT_EQ(sprite->getSpriteFrameName(), "yan_8.png");
    EXPECT_EQ(calls.size(), 0u);
    EXPECT_GT(sprite->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(calls.frames(), Frames{516});
    EXPECT_EQ(sprite->getOpacity(), 0);
}

TEST_F(AnimateActions, OnANodeThatIsNoSpriteOnlyTimePasses) {
    node->runAction(Sequence::create(Animate::create(names("x_", 3), 0.1f), record()));
    // Two frames more than the 18 of the animation, so a second call would show up in the list.
    frames(20);
    EXPECT_EQ(calls.frames(), Frames{18});
}

// No pictures means a duration of 0, so the call after it comes in the very first frame and the
// picture set before stays.
TEST_F(AnimateActions, EmptyFrameListChangesNothing) {
    sprite->setSpriteFrame("still.png");
    sprite->runAction(Sequence::create(Animate::create({}, 0.1f), record()));
    frames(2);
    EXPECT_EQ(calls.frames(), Frames{1});
    EXPECT_EQ(sprite->getSpriteFrameName(), "still.png");
}

}  // namespace
