/*
 * Parses the whole text into a tinyxml2 tree, checks its top level, and only then walks the tree
 * to replay it as delegate calls. parse() just adds the file reading in front of parseText(). The
 * names and text handed out point into the tree, which is gone once parseText() returns.
 */
#include "engine/SaxReader.h"

#include <tinyxml2.h>

#include "engine/FileService.h"

namespace eng {

bool SaxReader::parse(const std::string& fullPath) {
    lastError_.clear();
    if (!delegate_) {
        lastError_ = "no delegate";
        return false;
    }
    const std::string xml = FileService::instance().readAll(fullPath);
    if (xml.empty()) {
        lastError_ = "missing or empty file: " + fullPath;
        return false;
    }
    return parseText(xml);
}

bool SaxReader::parseText(std::string_view xml) {
    lastError_.clear();
    if (!delegate_) {
        lastError_ = "no delegate";
        return false;
    }
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    // The size is passed along, so the view needs no terminating null.
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        lastError_ = doc.ErrorStr();
        return false;
    }

    // tinyxml2 tolerates several roots and stray top-level text; XML does not.
    const tinyxml2::XMLElement* root = nullptr;
    for (const tinyxml2::XMLNode* n = doc.FirstChild(); n; n = n->NextSibling()) {
        if (const tinyxml2::XMLElement* e = n->ToElement()) {
            if (root) {
                lastError_ = "more than one root element";
                return false;
            }
            root = e;
        } else if (n->ToText()) {
            lastError_ = "character data outside the root element";
            return false;
        }
    }
    if (!root) {
        lastError_ = "no root element";
        return false;
    }

    SaxDelegate& d = *delegate_;
    auto start = [&](const tinyxml2::XMLElement* e) {
        // The vector is refilled for each element, so a delegate must not keep a reference to it.
        attributes_.clear();
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
            attributes_.push_back({a->Name(), a->Value()});
        d.startElement(e->Name(), attributes_);
    };

    // Iterative so that document depth never becomes stack depth here.
    const tinyxml2::XMLNode* node = root;
    // For a root a holding an empty b and then text x, the calls are start a, start b, end b, text
    // x, end a.
    while (node) {
        if (const tinyxml2::XMLElement* e = node->ToElement()) {
            start(e);
            if (e->FirstChild()) {
                node = e->FirstChild();
                continue;
            }
            d.endElement(e->Name());
        } else if (const tinyxml2::XMLText* t = node->ToText()) {
            std::string_view text = t->Value();
            if (!text.empty()) d.textHandler(text);
        }
        // Each step up from a last child closes the parent it reaches; the test on root ends the
        // climb there, before the root's own siblings.
        while (node != root && !node->NextSibling()) {
            node = node->Parent();
            d.endElement(node->ToElement()->Name());
        }
        node = node == root ? nullptr : node->NextSibling();
    }
    return true;
}

}  // namespace eng
