#pragma once
// The words of a text as the sample data tests compare them: runs of Latin
// or Cyrillic letters, in lower case.

#include <cstdint>
#include <cwctype>
#include <string>
#include <vector>

namespace SampleData::TestSupport {

inline std::vector<std::wstring> WordsOf(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : text + L" ") {
        if (std::iswalpha(static_cast<wint_t>(c)) != 0 || (c >= L'А' && c <= L'я') || c == L'ё' ||
            c == L'Ё') {
            // Cyrillic capitals lie 32 below their small letters (Ё apart).
            word += c == L'Ё'                  ? L'ё'
                    : (c >= L'А' && c <= L'Я') ? static_cast<wchar_t>(c + 32)
                                               : std::towlower(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Whether the word is one of the particles that Russian typesetting keeps on
// the line of the word before them.
inline bool IsParticle(const std::wstring& word) {
    return word == L"бы" || word == L"ли" || word == L"же";
}

// Whether the laid-out line ends with a word of one or two letters, which
// Russian typesetting keeps on the line of the word after it ("и" ends so;
// "да," with its comma does not, nor a particle, which belongs there).
inline bool EndsWithAShortWord(const std::wstring& line) {
    const std::size_t blank = line.find_last_of(L" \u00A0");
    const std::wstring last = blank == std::wstring::npos ? line : line.substr(blank + 1);
    const std::vector<std::wstring> words = WordsOf(last);
    return !last.empty() && last.size() <= 2 && words.size() == 1 &&
           words[0].size() == last.size() && !IsParticle(last);
}

// Whether the laid-out line begins with a particle ("бы", "ли", "же"), which
// belongs on the line before, with the word it follows.
inline bool StartsWithAParticle(const std::wstring& line) {
    const std::vector<std::wstring> words = WordsOf(line);
    return !words.empty() && line.starts_with(words[0]) && IsParticle(words[0]);
}

// The text in UTF-8, for failure messages.
inline std::string Utf8(const std::wstring& text) {
    std::string out;
    for (const wchar_t wide : text) {
        const auto c = static_cast<std::uint32_t>(wide);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace SampleData::TestSupport
