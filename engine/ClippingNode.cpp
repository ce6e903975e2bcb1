/*
 * Gives a node a second, privately held subtree, the stencil, which is taken through the clip's
 * life-cycle calls next to the children. setStencil() takes ownership and brings a late stencil up
 * to the clip's running state, while visit() chooses between drawing nothing, drawing plainly and
 * passing the stencil's transform and size to visitInsideClip().
 */
#include "engine/ClippingNode.h"

#include "engine/DrawList.h"
#include "engine/Misuse.h"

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
    // Setting the current stencil again must stop here: the code below would exit and clean up the
    // node being kept.
    if (stencil == stencil_) return true;
    if (stencil && (stencil == this || stencil->getParent() || stencil->isRunning())) {
        Misuse::record(stencil == this ? MisuseKind::BadChild : MisuseKind::ChildHasParent, "ClippingNode stencil");
        return false;
    }
    // The new stencil is retained and stored before the old one exits, so code run by that exit
    // already sees it through getStencil().
    if (stencil) stencil->retain();
    Node* old = stencil_;
    stencil_ = stencil;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    // A running clip has had its own onEnter(), so the new stencil is caught up here; otherwise
    // the overrides below do it later.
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
    // Mirrors onEnter(): the stencil leaves first, before the clip itself goes through
    // Node::onExit().
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(DrawList& list, const Affine& parentWorld, std::uint8_t parentOpacity, bool parentCascades) {
    if (!isVisible()) return;
    const bool hasShape = stencil_ && stencil_->isVisible();
    if (!hasShape) {
        if (isInverted()) Node::visit(list, parentWorld, parentOpacity, parentCascades);
        return;
    }
    visitInsideClip(list, parentWorld, parentOpacity, parentCascades, stencil_->nodeToParentTransform(),
                    stencil_->getContentSize());
}

}  // namespace eng
