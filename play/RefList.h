#pragma once
// Lists of engine nodes that hold a reference to each entry, as the level's lists do.
#include <algorithm>
#include <vector>

namespace ref_list {

template <class T>
void push(std::vector<T*>& list, T* node) {
    if (!node) return;
    node->retain();
    list.push_back(node);
}

// Drops every occurrence of node and the references the list held on it.
template <class T>
void erase(std::vector<T*>& list, T* node) {
    auto it = std::remove(list.begin(), list.end(), node);
    const auto count = static_cast<int>(list.end() - it);
    list.erase(it, list.end());
    for (int i = 0; i < count; ++i) node->release();
}

template <class T>
void clear(std::vector<T*>& list) {
    std::vector<T*> old;
    old.swap(list);
    for (T* node : old) node->release();
}

}  // namespace ref_list
