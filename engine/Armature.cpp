/*
 * Creates armatures through makeNode, which the class befriends for its protected constructor.
 */
#include "engine/Armature.h"

namespace eng {

Armature* Armature::create(const std::string& name) { return makeNode<Armature>(name); }

}  // namespace eng
