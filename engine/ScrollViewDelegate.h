#pragma once
// What a scroll view tells its owner. Both calls do nothing unless overridden.
//
// scrollViewDidScroll runs synchronously on every change of the content offset (drags,
// deceleration, bounce-back, program sets), also for a set made inside it; a set to the
// offset the view already has calls nothing. scrollViewDidZoom is never called: the
// views do not zoom.
namespace eng {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

}  // namespace eng
