#pragma once
// Building blocks of every screen: design points converted to the visible rectangle,
// and sprites, one-item button menus and labels made, placed and added in one call.
// Buttons take a plain callback or a member callback of a target that outlives them.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/Geometry.h"
#include "engine/MenuItem.h"
#include "engine/TextAlignment.h"

namespace eng {
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace eng

class Utils {
public:
    static Utils* getInstance();

    // The popup convention: a swallowing one-by-one listener on the popup whose began
    // accepts every touch, so nothing below it is touched while it is open. False when
    // the listener could not be made.
    static bool takeEveryTouch(eng::Node* popup);

    // --- design points (640 x 1136) to the visible rectangle ---
    // Both axes scaled to the visible size.
    eng::Vec2 setRelativePos(float x, float y);
    // Aspect kept, centred horizontally.
    eng::Vec2 setAbsolutePos(float x, float y);
    // Same distance from the right edge.
    eng::Vec2 setAbsoluteRightPos(float x, float y);
    // Same distance from the left edge.
    eng::Vec2 setAbsoluteLeftPos(float x, float y);

    // --- node factories; each adds what it made to parent when there is one ---
    eng::Sprite* addSpriteFrame(const std::string& frame, const eng::Vec2& pos, eng::Node* parent, int z,
                                float scale = 1.f);

    // A one-item menu of a button: the normal picture from frame normal, the pressed one
    // from frame pressed or, when pressed is empty, from normal in the pressed grey; an
    // overlay (unless empty) centred on both. The item gets tag, scale, opacity and
    // anchor; the menu gets pos, z and the same tag. Fading the menu fades it all.
    eng::Menu* addMenuFrame(const std::string& normal, const std::string& pressed, const std::string& overlay,
                            eng::MenuItem::Callback callback, int tag, const eng::Vec2& pos, eng::Node* parent, int z,
                            float scale = 1.f, std::uint8_t opacity = 255,
                            const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f));
    template <class T>
    eng::Menu* addMenuFrame(const std::string& normal, const std::string& pressed, const std::string& overlay,
                            T* target, void (T::*fn)(eng::Ref*), int tag, const eng::Vec2& pos, eng::Node* parent,
                            int z, float scale = 1.f, std::uint8_t opacity = 255,
                            const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f)) {
        return addMenuFrame(normal, pressed, overlay, bind(target, fn), tag, pos, parent, z, scale, opacity, anchor);
    }

    // The same button from two ready-made pictures (pressedNode may be null). Null
    // when there is no normal picture.
    eng::Menu* addSpriteMenu(eng::Node* normalNode, eng::Node* pressedNode, eng::MenuItem::Callback callback, int tag,
                             const eng::Vec2& pos, eng::Node* parent, int z, float scale = 1.f,
                             std::uint8_t opacity = 255, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f));
    template <class T>
    eng::Menu* addSpriteMenu(eng::Node* normalNode, eng::Node* pressedNode, T* target, void (T::*fn)(eng::Ref*),
                             int tag, const eng::Vec2& pos, eng::Node* parent, int z, float scale = 1.f,
                             std::uint8_t opacity = 255, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f)) {
        return addSpriteMenu(normalNode, pressedNode, bind(target, fn), tag, pos, parent, z, scale, opacity, anchor);
    }

    // A TrueType label, or a system-font one when font is empty.
    eng::Label* addLabel(const std::string& text, const std::string& font, float size, eng::Node* parent,
                         const eng::Vec2& pos, int z, const eng::Color3B& colour = eng::Color3B::white());
    // A bitmap-font label anchored at its middle.
    eng::Label* addBMFont(const std::string& fontFile, const std::string& text, const eng::Vec2& pos, eng::Node* parent,
                          int z, eng::TextAlignment alignment = eng::TextAlignment::Center);

private:
    Utils() = default;
    template <class T>
    static eng::MenuItem::Callback bind(T* target, void (T::*fn)(eng::Ref*)) {
        static_assert(std::is_base_of<eng::Ref, T>::value, "callback targets are engine objects");
        if (!target || !fn) return nullptr;
        return [target, fn](eng::Ref* sender) { (target->*fn)(sender); };
    }

    static Utils* instance;
};
