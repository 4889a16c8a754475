#pragma once
// The texts the player reads, one table of key and UTF-8 text per language,
// written as the two texts XML files (UTF-8 with a byte-order mark): the
// common keys in default_texts.xml, every other key in texts.xml.

#include <string>
#include <vector>

namespace Tools {

class DataSet;

struct TextEntry {
    std::string key;
    std::string text;
};

// A language's code and its table.
struct TextLanguage {
    std::string code;
    const std::vector<TextEntry>* entries = nullptr;
};

// The no-break space, which joins two words that a line must not part.
inline constexpr char32_t kNoBreakSpace = 0xA0;

// The text (UTF-8) with the blank after each word of one or two letters made
// a no-break space, so that a short preposition, conjunction or pronoun stays
// on the line of the word after it, as Russian typesetting keeps them. A
// blank before another blank, a line break or the text's end stays. The
// particles "бы", "ли" and "же" after a word are kept the other way: the
// blank before each is made a no-break space, so that it stays on the line of
// the word before it, and the blank after it stays.
std::string KeepShortWordsTogether(const std::string& text);

// The English and the Russian tables: the story's texts and the windows' ones
// (the Russian with its short words kept together).
const std::vector<TextEntry>& EnglishTexts();
const std::vector<TextEntry>& RussianTexts();
const std::vector<TextEntry>& EnglishStoryTexts();
const std::vector<TextEntry>& RussianStoryTexts();
const std::vector<TextEntry>& EnglishWindowTexts();
const std::vector<TextEntry>& RussianWindowTexts();

// Throws std::runtime_error naming the key and the language when a text holds
// '"', '<' or '&', a key is not made of lower-case element names joined by
// '/', a key appears twice in a language, or a key of one language is missing
// in another.
void CheckTexts(const std::vector<TextLanguage>& languages);

// The texts XML of the keys that `select` accepts, every language's text as an
// element named by its code below the key's element.
std::string MakeTextsXml(const std::vector<TextLanguage>& languages,
                         bool (*select)(const std::string& key));

// Checks the tables and adds ui\texts\texts.xml and default_texts.xml.
void AddTexts(DataSet& dataSet, const std::vector<TextLanguage>& languages);

// The text of the key in the table; throws std::runtime_error when it has none.
const std::string& TextOf(const std::vector<TextEntry>& entries, const std::string& key);

}  // namespace Tools
