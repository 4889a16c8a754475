#pragma once
// Helpers for the XML tests: text files held in memory, parsing them, and a
// compact form of a parsed tree to compare against.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileTextual.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"

namespace GameTools::TestSupport {

using Bytes = std::vector<std::uint8_t>;

// An open text file over the bytes (the byte-order mark, if any, decides the encoding).
inline std::unique_ptr<QuenzaEngine::FileTextual> MemoryTextFile(const Bytes& bytes) {
    auto* memory = new std::uint8_t[bytes.size() + 1];
    if (!bytes.empty()) {
        std::memcpy(memory, bytes.data(), bytes.size());
    }
    auto* file = new QuenzaEngine::FileBinary("memory.xml", 0, 0,
                                              static_cast<std::uint32_t>(bytes.size()), memory);
    return std::make_unique<QuenzaEngine::FileTextual>(file, 0, QuenzaEngine::TextEncodingAnsi);
}

inline std::unique_ptr<QuenzaEngine::FileTextual> MemoryTextFile(const std::string& text) {
    return MemoryTextFile(Bytes(text.begin(), text.end()));
}

// The node as name="value"{children...}, values with CR and LF escaped;
// empty parts are left out.
inline std::string Dump(const XMLNode& node) {
    std::string out = node.name;
    const std::string& value = node.value.GetString();
    if (!value.empty()) {
        out += "=\"";
        for (const char ch : value) {
            out += ch == '\r'   ? std::string("\\r")
                   : ch == '\n' ? std::string("\\n")
                                : std::string(1, ch);
        }
        out += "\"";
    }
    if (!node.children.empty()) {
        out += "{";
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            out += (i > 0 ? " " : "") + Dump(*node.children[i]);
        }
        out += "}";
    }
    return out;
}

// The dump of the tree parsed from the text, or the error's text.
struct ParseOutcome {
    std::string tree;
    std::string error;
};

// Parses with a null root: the single top-level element becomes the root.
inline ParseOutcome ParseAlone(const Bytes& bytes) {
    XMLNode* root = nullptr;
    ParseOutcome outcome;
    try {
        XMLParser().Parse(&root, *MemoryTextFile(bytes));
    } catch (const QuenzaEngine::FileError& error) {
        outcome.error = error.GetText();
        if (root != nullptr) {
            outcome.error += " (root left behind)";
        }
        return outcome;
    }
    outcome.tree = Dump(*root);
    delete root;
    return outcome;
}

// Parses into a fresh nameless document.
inline ParseOutcome ParseIntoDocument(const Bytes& bytes) {
    XMLNode document;
    ParseOutcome outcome;
    try {
        XMLParser().Parse(&document, *MemoryTextFile(bytes));
    } catch (const QuenzaEngine::FileError& error) {
        outcome.error = error.GetText();
    }
    outcome.tree = Dump(document);
    return outcome;
}

inline Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace GameTools::TestSupport
