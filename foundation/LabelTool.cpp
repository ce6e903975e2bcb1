/*
 * Builds text labels in two layers: mLabel creates and places one label, and Label3D calls it
 * twice and attaches the results to a parent. A failed creation is passed on as null, so either
 * half of a pair can be missing and callers must test both.
 */
#include "foundation/LabelTool.h"

#include "engine/Label.h"

namespace {

constexpr float kEmbossShift = 2.f;

}  // namespace

eng::Label* LabelTool::mLabel(const std::string& text, const std::string& font, float size, const eng::Vec2& pos,
                              const eng::Color3B& colour) {
    eng::Label* label =
        font.empty() ? eng::Label::createWithSystemFont(text, font, size) : eng::Label::createWithTTF(text, font, size);
    if (!label) return nullptr;
    label->setPosition(pos);
    label->setColor(colour);
    return label;
}

LabelTool::Label3DPair LabelTool::Label3D(const std::string& text, const std::string& font, float size,
                                          const eng::Vec2& pos, eng::Node* parent, int z, const eng::Vec2& anchor,
                                          const eng::Color3B& colour1, const eng::Color3B& colour2) {
    Label3DPair pair;
    pair.base = mLabel(text, font, size, pos, colour1);
    // For pos (100, 50) this label lands at (98, 52).
    pair.top = mLabel(text, font, size, eng::Vec2(pos.x - kEmbossShift, pos.y + kEmbossShift), colour2);
    for (eng::Label* label : {pair.base, pair.top})
        if (label) label->setAnchorPoint(anchor);
    // With a null parent both labels come back unattached, as mLabel leaves them.
    if (parent) {
        if (pair.base) parent->addChild(pair.base, z);
        if (pair.top) parent->addChild(pair.top, z + 1);
    }
    return pair;
}
