#pragma once
// The rate-the-game popup: evaluate opens the rating page, no thanks only closes it.
// Its opener adds it at z 10. Nothing is remembered, so it may come again.
#include "engine/Layer.h"
#include "engine/NodeFactory.h"

class EstimateLayer : public eng::Layer {
public:
    static constexpr int TAG_NO_THANKS = 2;
    static constexpr int TAG_EVALUATE = 3;
    static constexpr int kAtlas = 58;  // "estimate"

    static EstimateLayer* create();
    ~EstimateLayer() override = default;
    bool init() override;
    const char* kind() const override { return "EstimateLayer"; }

    void initSkin();
    // Pops the panel in from half size.
    void layerAction(eng::Node* layer);
    void menuCallback(eng::Ref* sender);

protected:
    EstimateLayer() = default;
    template <class T, class... Args>
    friend T* eng::makeNode(Args&&...);
};
