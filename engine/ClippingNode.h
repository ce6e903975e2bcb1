#pragma once
// A node whose content (its children, positioned in its own space) is cut to the
// shape of a stencil node.
//
// Rules:
// - The stencil is retained by the clip and is not one of its children: it is never
//   drawn as content, its position is in the clip's space, and it enters, settles,
//   exits and is cleaned up together with the clip. A stencil that already has a
//   parent, or runs in another clip, is refused and recorded as misuse.
// - Alpha threshold (default 1): stencil pixels whose alpha is above it form the
//   shape; 0 makes every non-transparent pixel count. Inverted draws the content
//   outside the shape instead.
// - Drawing: a ClipBegin command (node = this clip, world and size = the stencil's
//   world transform and content size), then the clip's own content in the usual
//   order, then a ClipEnd. A back end reads stencil, threshold and mode from the clip.
// - A clip without a visible stencil has an empty shape: plain mode draws no content,
//   inverted mode draws all of it unclipped.
#include <cstdint>

#include "engine/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    const char* kind() const override { return "ClippingNode"; }

    Node* getStencil() const { return stencil_; }
    // Replaces the stencil; the old one exits (when running) and is released.
    // Returns false when the stencil was refused.
    bool setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    void onEnter() override;
    void onEnterSettled() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades) override;

protected:
    ClippingNode() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);

private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace eng
