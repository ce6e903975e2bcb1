#include "engine/ClippingNode.h"

#include "engine/DrawList.h"

namespace eng {

ClippingNode* ClippingNode::create() { return makeNode<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* clip = create();
    if (clip) clip->setStencil(stencil);
    return clip;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

bool ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return true;
    if (stencil && (stencil == this || stencil->getParent() || stencil->isRunning())) return false;
    if (stencil) stencil->retain();
    Node* old = stencil_;
    stencil_ = stencil;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterSettled();
    }
    return true;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterSettled() {
    Node::onEnterSettled();
    if (stencil_) stencil_->onEnterSettled();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity,
                         bool parentCascades) {
    if (!isVisible()) return;
    const bool hasShape = stencil_ && stencil_->isVisible();
    if (!hasShape) {
        if (isInverted()) Node::visit(list, parentWorld, parentOpacity, parentCascades);
        return;
    }
    const Affine world = parentWorld * nodeToParentTransform();
    const std::uint8_t shown =
        parentCascades ? static_cast<std::uint8_t>(unsigned(getOpacity()) * parentOpacity / 255u)
                       : getOpacity();
    DrawCommand& begin = list.add();
    begin.kind = DrawCommand::Kind::ClipBegin;
    begin.node = this;
    begin.world = world * stencil_->nodeToParentTransform();
    begin.size = stencil_->getContentSize();
    begin.opacity = shown;
    Node::visit(list, parentWorld, parentOpacity, parentCascades);
    DrawCommand& end = list.add();
    end.kind = DrawCommand::Kind::ClipEnd;
    end.node = this;
    end.world = world;
    end.opacity = shown;
}

}  // namespace eng
