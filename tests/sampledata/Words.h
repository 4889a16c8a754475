#pragma once
// The words of a text as the sample data tests compare them: runs of Latin
// or Cyrillic letters, in lower case.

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

}  // namespace SampleData::TestSupport
