/*
 * Builds a node, runs its init() and returns it handed to the release pool, or null on failure.
 */
#pragma once
#include <new>
#include <utility>

namespace eng {

template <class T, class... Args>
T* makeNode(Args&&... args) {
    T* node = new (std::nothrow) T(std::forward<Args>(args)...);
    if (!node) return nullptr;
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace eng
