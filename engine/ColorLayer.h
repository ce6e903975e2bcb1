#pragma once
// A layer filled with one RGBA colour: the full visible size unless a size is given.
// The colour's red, green and blue are the node colour and its alpha is the node's
// opacity, so setOpacity (and fades) change the alpha and setColor4B the opacity.
// draw() adds one Rectangle command over the content size with the displayed opacity.
#include "engine/Layer.h"

namespace eng {

class ColorLayer : public Layer {
public:
    static ColorLayer* create();  // opaque black
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    const char* kind() const override { return "ColorLayer"; }

    Color4B getColor4B() const;
    void setColor4B(const Color4B& color);

    void draw(DrawList& list, const Affine& world, std::uint8_t opacity) override;

protected:
    ColorLayer() = default;
    template <class T, class... Args>
    friend T* makeNode(Args&&...);
};

}  // namespace eng
