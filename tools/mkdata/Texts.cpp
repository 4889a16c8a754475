#include "tools/mkdata/Texts.h"

#include <map>
#include <set>
#include <stdexcept>

#include "tools/mkdata/DataSet.h"

namespace Tools {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

bool ValidKey(const std::string& key) {
    bool segmentStart = true;
    for (const char c : key) {
        if (c == '/') {
            if (segmentStart) {
                return false;
            }
            segmentStart = true;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || c == '_';
        if (!letter && !(c >= '0' && c <= '9' && !segmentStart)) {
            return false;
        }
        segmentStart = false;
    }
    return !segmentStart;
}

// The texts below one element of the key tree: language code to text, and
// the child elements by name.
struct KeyNode {
    std::map<std::string, std::string> texts;
    std::map<std::string, KeyNode> children;
};

void Insert(KeyNode& root, const std::string& key, const std::string& code,
            const std::string& text) {
    KeyNode* node = &root;
    std::size_t start = 0;
    while (start <= key.size()) {
        const std::size_t slash = std::min(key.find('/', start), key.size());
        node = &node->children[key.substr(start, slash - start)];
        start = slash + 1;
    }
    node->texts[code] = text;
}

void Write(const std::string& name, const KeyNode& node, const std::string& indent,
           std::string& xml) {
    xml += indent + "<" + name + ">\n";
    for (const auto& [code, text] : node.texts) {
        xml += indent + "  <" + code + " text=\"" + text + "\"/>\n";
    }
    for (const auto& [childName, child] : node.children) {
        Write(childName, child, indent + "  ", xml);
    }
    xml += indent + "</" + name + ">\n";
}

bool IsDefaultKey(const std::string& key) {
    return key == "game_title" || key.starts_with("common/");
}

bool IsOwnKey(const std::string& key) {
    return !IsDefaultKey(key);
}

std::vector<TextEntry> Join(const std::vector<TextEntry>& a, const std::vector<TextEntry>& b) {
    std::vector<TextEntry> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

}  // namespace

const std::vector<TextEntry>& EnglishTexts() {
    static const std::vector<TextEntry> texts = Join(EnglishStoryTexts(), EnglishWindowTexts());
    return texts;
}

const std::vector<TextEntry>& RussianTexts() {
    static const std::vector<TextEntry> texts = Join(RussianStoryTexts(), RussianWindowTexts());
    return texts;
}

void CheckTexts(const std::vector<TextLanguage>& languages) {
    std::vector<std::set<std::string>> keys(languages.size());
    for (std::size_t i = 0; i < languages.size(); ++i) {
        for (const TextEntry& entry : *languages[i].entries) {
            const std::string where = "the text \"" + entry.key + "\" in " + languages[i].code;
            if (!ValidKey(entry.key)) {
                throw std::runtime_error(where + ": the key is not element names joined by /");
            }
            if (entry.text.find_first_of("\"<&") != std::string::npos) {
                throw std::runtime_error(where + " holds '\"', '<' or '&'");
            }
            if (!keys[i].insert(entry.key).second) {
                throw std::runtime_error(where + " is given twice");
            }
        }
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
        for (std::size_t j = 0; j < languages.size(); ++j) {
            for (const std::string& key : keys[i]) {
                if (keys[j].count(key) == 0) {
                    throw std::runtime_error("the text \"" + key + "\" is missing in " +
                                             languages[j].code);
                }
            }
        }
    }
}

std::string MakeTextsXml(const std::vector<TextLanguage>& languages,
                         bool (*select)(const std::string& key)) {
    KeyNode root;
    for (const TextLanguage& language : languages) {
        for (const TextEntry& entry : *language.entries) {
            if (select(entry.key)) {
                Insert(root, entry.key, language.code, entry.text);
            }
        }
    }
    std::string xml = kByteOrderMark;
    Write("texts", root, "", xml);
    return xml;
}

void AddTexts(DataSet& dataSet, const std::vector<TextLanguage>& languages) {
    CheckTexts(languages);
    dataSet.AddPacked("ui\\texts\\texts.xml", "texts xml", "GUITextTool",
                      MakeTextsXml(languages, IsOwnKey));
    dataSet.AddPacked("ui\\texts\\default_texts.xml", "texts xml", "GUITextTool",
                      MakeTextsXml(languages, IsDefaultKey));
}

const std::string& TextOf(const std::vector<TextEntry>& entries, const std::string& key) {
    for (const TextEntry& entry : entries) {
        if (entry.key == key) {
            return entry.text;
        }
    }
    throw std::runtime_error("no text \"" + key + "\"");
}

}  // namespace Tools
