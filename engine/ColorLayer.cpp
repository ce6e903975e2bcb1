/*
 * Keeps an RGBA colour without a field of its own: setColor4B() splits it into node colour and
 * opacity, getColor4B() joins them again, and the create() overloads all set it that way.
 */
#include "engine/ColorLayer.h"

#include "engine/DrawList.h"

namespace eng {

ColorLayer* ColorLayer::create() { return create(Color4B(0, 0, 0, 255)); }

ColorLayer* ColorLayer::create(const Color4B& color) {
    ColorLayer* l = makeNode<ColorLayer>();
    if (l) l->setColor4B(color);
    return l;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* l = create(color);
    if (l) l->setContentSize(Size(width, height));
    return l;
}

Color4B ColorLayer::getColor4B() const {
    const Color3B& c = getColor();
    return Color4B(c.r, c.g, c.b, getOpacity());
}

void ColorLayer::setColor4B(const Color4B& color) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
}

void ColorLayer::draw(DrawList& list, const Affine& world, std::uint8_t opacity) {
    // Takes the opacity handed in by the visit, not getOpacity(), which holds just the layer's own
    // alpha.
    addDrawCommand(list, DrawKind::Rectangle, world, opacity);
}

}  // namespace eng
