/*
 * Builds the two texts XML files from per-language tables of keys and UTF-8 texts, after checking
 * the tables against each other. The Russian table passes through KeepShortWordsTogether. It
 * decodes to UTF-32, walks the text word by word, swaps certain blanks for no-break spaces and
 * encodes back. MakeTextsXml inserts each selected key, split at '/', into a tree of KeyNode maps,
 * so keys sharing a prefix share elements. It then writes the tree depth first with every level in
 * name order. The writer puts texts into attributes without escaping, and the check that AddTexts
 * runs first rejects '"', '<' and '&'.
 */
#include "tools/mkdata/Texts.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

#include "tools/mkdata/DataSet.h"

namespace Tools {

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Accepts segments of lower-case letters, '_' and digits joined by '/'; no segment may be empty or
// start with a digit. "menu/title_2" passes, while "menu//x", "2x", "/x", "x/" and an empty key
// fail.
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
    // The <= also takes the segment after the last slash. For "a/b" the loop takes "a", then "b",
    // where npos is clamped to the size, and start becomes 4, which stops it.
    while (start <= key.size()) {
        const std::size_t slash = std::min(key.find('/', start), key.size());
        node = &node->children[key.substr(start, slash - start)];
        start = slash + 1;
    }
    // A repeated key and code overwrites the earlier text; CheckTexts rejects duplicates before
    // AddTexts gets here.
    node->texts[code] = text;
}

void Write(const std::string& name, const KeyNode& node, const std::string& indent,
           std::string& xml) {
    xml += indent + "<" + name + ">\n";
    // std::map keeps both loops in name order, so the output is the same whatever order the tables
    // list their keys in.
    for (const auto& [code, text] : node.texts) {
        xml += indent + "  <" + code + " text=\"" + text + "\"/>\n";
    }
    for (const auto& [childName, child] : node.children) {
        Write(childName, child, indent + "  ", xml);
    }
    xml += indent + "</" + name + ">\n";
}

bool IsDefaultKey(const std::string& key) {
    // Only game_title and keys below common/ go to the default file.
    return key == "game_title" || key.starts_with("common/");
}

bool IsOwnKey(const std::string& key) {
    return !IsDefaultKey(key);
}

std::u32string FromUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone decides the length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four. The mask keeps the lead's payload bits, so "я" as D1 8F gives
        // 0x11, then (0x11 << 6) | 0x0F = U+044F.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        // Continuation bytes give their low six bits. A sequence cut short by the text's end uses
        // only the bytes that are there.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out += c;
        i += length;
    }
    return out;
}

// The reverse encoding by code-point range; U+00A0 becomes C2 A0.
std::string ToUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsLetter(char32_t c) {
    // Latin letters and the Cyrillic range U+0400 to U+045F, which covers the basic Russian
    // alphabet and ё.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0x400 && c <= 0x45F);
}

// Where a word ends: blanks, line breaks and the braces of the rule markup.
bool EndsWord(char32_t c) {
    return c == U' ' || c == kNoBreakSpace || c == U'|' || c == U'\n' || c == U'{' || c == U'}';
}

// Whether wide[first, end) is a word of one or two letters and nothing else.
bool IsShortWord(const std::u32string& wide, std::size_t first, std::size_t end) {
    return end - first >= 1 && end - first <= 2 &&
           std::all_of(wide.begin() + static_cast<std::ptrdiff_t>(first),
                       wide.begin() + static_cast<std::ptrdiff_t>(end), IsLetter);
}

// Whether wide[first, end) is one of the particles that lean on the word
// before them, with any marks that close a sentence or a clause after it.
bool IsParticle(const std::u32string& wide, std::size_t first, std::size_t end) {
    // Trailing punctuation is stripped before comparing, so "ли?" and "же," still match.
    while (end > first &&
           std::u32string_view(U".,!?:;…»”)").find(wide[end - 1]) != std::u32string_view::npos) {
        --end;
    }
    const std::u32string_view word(wide.data() + first, end - first);
    return word == U"бы" || word == U"ли" || word == U"же";
}

// Takes the entries by value and rewrites the copy's texts.
std::vector<TextEntry> WithShortWordsKept(std::vector<TextEntry> entries) {
    for (TextEntry& entry : entries) {
        entry.text = KeepShortWordsTogether(entry.text);
    }
    return entries;
}

std::vector<TextEntry> Join(const std::vector<TextEntry>& a, const std::vector<TextEntry>& b) {
    std::vector<TextEntry> joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

}  // namespace

const std::vector<TextEntry>& EnglishTexts() {
    // Built once on the first call, story texts before window texts; later calls return the same
    // vector.
    static const std::vector<TextEntry> texts = Join(EnglishStoryTexts(), EnglishWindowTexts());
    return texts;
}

const std::vector<TextEntry>& RussianTexts() {
    static const std::vector<TextEntry> texts =
        WithShortWordsKept(Join(RussianStoryTexts(), RussianWindowTexts()));
    return texts;
}

std::string KeepShortWordsTogether(const std::string& text) {
    std::u32string wide = FromUtf8(text);
    std::size_t wordStart = 0;
    // i runs one past the end, so the last word is handled at the text's end as if a break
    // followed it.
    for (std::size_t i = 0; i <= wide.size(); ++i) {
        if (i < wide.size() && !EndsWord(wide[i])) {
            continue;
        }
        std::size_t first = wordStart;
        // Opening quotes and brackets before a word are skipped, so «в counts as the one-letter
        // word в.
        while (first < i &&
               std::u32string_view(U"«“„(").find(wide[first]) != std::u32string::npos) {
            ++first;
        }
        // A particle counts only when nothing was skipped before it and it follows a single blank
        // after a non-break character. In "знал ли" that blank becomes no-break; a particle after
        // two blanks or at the text's start is left alone.
        const bool afterAWord = first == wordStart && first >= 2 &&
                                (wide[first - 1] == U' ' || wide[first - 1] == kNoBreakSpace) &&
                                !EndsWord(wide[first - 2]);
        if (afterAWord && IsParticle(wide, first, i)) {
            wide[first - 1] = kNoBreakSpace;
        } else if (IsShortWord(wide, first, i) && i + 1 < wide.size() && wide[i] == U' ' &&
                   !EndsWord(wide[i + 1])) {
            wide[i] = kNoBreakSpace;
        }
        // The next word starts after the break character.
        wordStart = i + 1;
    }
    return ToUtf8(wide);
}

void CheckTexts(const std::vector<TextLanguage>& languages) {
    // One key set per language, at the same index as the language.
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
            // insert reports false when the key is already in this language's set.
            if (!keys[i].insert(entry.key).second) {
                throw std::runtime_error(where + " is given twice");
            }
        }
    }
    // Every language's keys are checked against every language, so all the sets must be equal; the
    // first missing key found throws.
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
    // The byte-order mark comes first, then the tree under a root element named texts.
    std::string xml = kByteOrderMark;
    Write("texts", root, "", xml);
    return xml;
}

void AddTexts(DataSet& dataSet, const std::vector<TextLanguage>& languages) {
    CheckTexts(languages);
    // IsOwnKey is the negation of IsDefaultKey, so each key goes to exactly one of the two files.
    dataSet.AddPacked("ui\\texts\\texts.xml", "texts xml", "GUITextTool",
                      MakeTextsXml(languages, IsOwnKey));
    dataSet.AddPacked("ui\\texts\\default_texts.xml", "texts xml", "GUITextTool",
                      MakeTextsXml(languages, IsDefaultKey));
}

const std::string& TextOf(const std::vector<TextEntry>& entries, const std::string& key) {
    // Linear search that returns the first entry with the key.
    for (const TextEntry& entry : entries) {
        if (entry.key == key) {
            return entry.text;
        }
    }
    throw std::runtime_error("no text \"" + key + "\"");
}

}  // namespace Tools
