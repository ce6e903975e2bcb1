#pragma once
// Runs finite parts at the same time. All parts start (and take their start values)
// when the spawn starts; it lasts as long as its longest part, and each shorter part
// ends exactly at its own end. Driven through update(t) it steps every part to
// t * duration in whole ticks. Stopped from inside its own update, it still runs the
// instant parts due then, then stops. Parts are retained; create() returns null when a
// part is null.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/DeferredStop.h"

namespace eng {

class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> parts);
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Parts>
    static Spawn* create(Parts*... parts) {
        return create({static_cast<FiniteTimeAction*>(parts)...});
    }
    ~Spawn() override;

    void start(Node* target) override;
    void stop() override;
    void update(double t) override;
    std::string describe() const override;

    const std::vector<FiniteTimeAction*>& parts() const { return parts_; }

protected:
    Spawn(std::vector<FiniteTimeAction*> parts, Ticks duration);

private:
    static Spawn* make(FiniteTimeAction* const* parts, std::size_t count);
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<FiniteTimeAction*> parts_;
    std::vector<char> running_;  // per part: started and not yet ended
    std::size_t stepping_ = kNone;
    Ticks position_ = 0;
    DeferredStop guard_;
};

}  // namespace eng
