/*
 * Draws a customer and plays its moods from numbered frames. createGuest has to come first,
 * because guestAction builds its frame names from the type stored there.
 */
#include "play/Guest.h"

#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/FadeOut.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "foundation/NumberedName.h"

namespace {

constexpr float kFrameSeconds = 0.1f;
constexpr unsigned kEatingRuns = 3;
constexpr float kLeaveFadeSeconds = 0.4f;

struct Mood {
    int first;
    int last;
};
// Indexed by GUEST_STATE, so the rows must keep the enum's order. Both eating states share frames
// 13 to 18 and differ only in how they end.
constexpr Mood kMoods[] = {{1, 4}, {5, 8}, {9, 12}, {13, 18}, {13, 18}};

// Both patterns give two digits: type 3 yields guest_03_05.png for frame 5 and guest_03_13.png for
// frame 13.
std::string frameName(int type, int frame) {
    return NumberedName::of(frame <= 8 ? "guest_%02d_0%d.png" : "guest_%02d_%02d.png", type, frame);
}

}  // namespace

Guest* Guest::create() { return eng::makeNode<Guest>(); }

void Guest::createGuest(int type) {
    guestType = type;
    setSpriteFrame(frameName(type, 1));
}

void Guest::guestAction(GUEST_STATE state) {
    const int index = static_cast<int>(state);
    if (index < 0 || index > GUEST_EAT_AND_WAIT) return;
    std::vector<std::string> frames;
    for (int f = kMoods[index].first; f <= kMoods[index].last; ++f) frames.push_back(frameName(guestType, f));
    eng::Animate* animate = eng::Animate::create(frames, kFrameSeconds);
    // Six frames of 0.1 seconds, three times over, take 1.8 seconds; the leaving customer then
    // fades for 0.4.
    if (state == GUEST_EAT_AND_LEAVE)
        runAction(
            eng::Sequence::create(eng::Repeat::create(animate, kEatingRuns), eng::FadeOut::create(kLeaveFadeSeconds)));
    else if (state == GUEST_EAT_AND_WAIT)
        runAction(eng::Repeat::create(animate, kEatingRuns));
    else
        runAction(animate);
}
