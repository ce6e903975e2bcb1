// The runner's checks and its looks at the screen and the save.
#include <functional>

#include "engine/Node.h"
#include "engine/NodeQuery.h"
#include "engine/Scene.h"
#include "engine/Stage.h"
#include "foundation/ConfigXml.h"
#include "foundation/GameData.h"
#include "SaveValueNames.h"
#include "ScriptRunner.h"

namespace {

// The text is compared as a string with the script's value in executeCheck(), so it has to be
// spelled just as std::to_string writes it: an expected "007" does not match a balance of 7.
std::string balance(BalanceKind kind) {
    const GameData* data = GameData::getInstance();
    switch (kind) {
        case BalanceKind::Cash: return std::to_string(data->cash);
        case BalanceKind::Coins: return std::to_string(data->coins);
        case BalanceKind::Energy: return std::to_string(data->energy);
    }
    return "";
}

const char* balanceName(BalanceKind kind) {
    switch (kind) {
        case BalanceKind::Cash: return "cash";
        case BalanceKind::Coins: return "coins";
        case BalanceKind::Energy: return "energy";
    }
    return "";
}

// What stands on the screen now that a check may name: visible, running and of some size.
std::size_t countOnScreen(const std::function<bool(eng::Node*)>& pred) {
    return ScriptRunner::visibleInTouchOrder(pred).size();
}

// Counts matches in the running scene with no visibility test of its own. The checks call it after
// countOnScreen() gave 0, so what it finds then is there but not visible.
std::size_t countHidden(const std::function<bool(eng::Node*)>& pred) {
    return eng::NodeQuery::find(eng::Stage::instance().getRunningScene(), pred).size();
}

// Tells a hidden node from a missing one in a failure: 2 gives "2 not visible", 0 gives "none".
std::string hiddenText(std::size_t all) { return all ? std::to_string(all) + " not visible" : "none"; }

}  // namespace

// Reads the file anew on each call, so it sees what has been written to disk and not a balance
// that so far changed only in GameData. The first entry with this section and key wins.
std::string ScriptRunner::saveValue(const std::string& section, const std::string& key) {
    std::vector<SaveWatch::Value> values;
    if (!SaveWatch::read(ConfigXml::savePath(), values)) return "(no readable save file)";
    for (const SaveWatch::Value& v : values)
        if (v.section == section && v.key == key) return v.decoded;
    return "(not in the save)";
}

// Tests the state as it stands, without stepping frames or logging; waiting is up to the caller.
// Tags compare c.number, the other kinds c.text.
bool ScriptRunner::untilHolds(const ScriptCommand& c) const {
    switch (c.until) {
        case UntilKind::Frame: return countOnScreen(eng::NodeQuery::withFrame(c.text)) > 0;
        case UntilKind::Text: return countOnScreen(eng::NodeQuery::withText(c.text)) > 0;
        case UntilKind::Tag: return countOnScreen(eng::NodeQuery::withTag(c.number)) > 0;
        case UntilKind::Scene: return sceneKind() == c.text;
        case UntilKind::Kind: return countOnScreen(eng::NodeQuery::ofKind(c.text)) > 0;
    }
    return false;
}

// Words the condition that untilHolds() tests. A new UntilKind needs a case in both: without one
// it never holds here and has an empty description.
std::string ScriptRunner::untilTarget(const ScriptCommand& c) {
    switch (c.until) {
        case UntilKind::Frame: return "a visible " + c.text;
        case UntilKind::Text: return "a visible text \"" + c.text + "\"";
        case UntilKind::Tag: return "a visible node with tag " + std::to_string(c.number);
        case UntilKind::Scene: return "the scene " + c.text;
        case UntilKind::Kind: return "a visible " + c.text;
    }
    return "";
}

void ScriptRunner::dump() {
    const eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) {
        report("dump: no running scene");
        return;
    }
    report("dump of the running scene:");
    // A std::function, since the lambda has to call itself by name. It visits children without a
    // visibility test, so hidden nodes are listed too. A node at depth 2 is indented by 2 + 2 * 2
    // = 6 spaces.
    std::function<void(const eng::Node*, int)> rec = [&](const eng::Node* n, int depth) {
        report("  " + std::string(static_cast<std::size_t>(depth) * 2, ' ') + eng::NodeQuery::summary(n));
        for (const eng::Node* child : n->getChildren()) rec(child, depth + 1);
    };
    rec(scene, 0);
}

void ScriptRunner::printSave() {
    std::vector<SaveWatch::Value> values;
    if (!SaveWatch::read(ConfigXml::savePath(), values)) {
        report("print-save: no readable save file at " + ConfigXml::savePath());
        return;
    }
    // The values are the decoded text that saveValue() returns, so they can be copied into a save
    // check. The names come from SaveValueNames, while the check matches the raw section and key.
    report("save file " + ConfigXml::savePath() + ":");
    for (const SaveWatch::Value& v : values)
        report("  " + SaveValueNames::labelled(v.section, v.key) + " = " + v.decoded);
}

// A check that does not hold returns through fail(); one that holds breaks out to the shared "ok"
// event at the end. Dump and PrintSave return early, as they have nothing to pass.
bool ScriptRunner::executeCheck(const ScriptCommand& c) {
    std::string found;
    switch (c.op) {
        case ScriptOp::ExpectScene:
            found = sceneKind();
            if (found != c.text) return fail(c, "the scene " + c.text, found.empty() ? "no scene" : found);
            break;
        case ScriptOp::ExpectFrame:
            if (!countOnScreen(eng::NodeQuery::withFrame(c.text)))
                return fail(c, "a visible " + c.text, hiddenText(countHidden(eng::NodeQuery::withFrame(c.text))));
            break;
        case ScriptOp::ExpectText:
            if (!countOnScreen(eng::NodeQuery::withText(c.text)))
                return fail(c, "a visible text \"" + c.text + "\"",
                            hiddenText(countHidden(eng::NodeQuery::withText(c.text))));
            break;
        case ScriptOp::ExpectSave:
            found = saveValue(c.text, c.key);
            // A missing file or key arrives as saveValue()'s bracketed text, which then shows up
            // as what was found.
            if (found != c.value) return fail(c, c.text + " " + c.key + " = " + c.value, found);
            break;
        case ScriptOp::ExpectBalance:
            found = balance(c.balance);
            if (found != c.value) return fail(c, std::string(balanceName(c.balance)) + " " + c.value, found);
            break;
        case ScriptOp::Dump: dump(); return true;
        case ScriptOp::PrintSave: printSave(); return true;
        // An op without a case here counts as passed and logs nothing, so a new check must be
        // added above.
        default: return true;
    }
    event("ok: " + c.source);
    return true;
}
