#pragma once
// The language the game runs in: chosen once at start-up from the installer's
// registry value and the language folders of the data, and the locale set up
// for it (numbers always with a decimal point, character handling and the
// narrow-to-wide conversions in the language's code page).

#include <memory>
#include <string>
#include <vector>

namespace GameFramework {

// One row of the fixed language table.
struct LanguageEntry {
    std::string code;           // folder name below data\ui\fonts and the data files' code
    int languageId = 0;         // the language identifier, also the keyboard layout identifier
    std::string localeName;     // the locale name for character handling
    bool switchKeyboardLayout;  // whether choosing the language activates its keyboard layout
};

// A keyboard layout handle: the layout identifier in its high 16 bits.
using KeyboardLayoutHandle = long;

class LanguageManager {
public:
    // Builds the table, chooses the language from the value "Language" of the
    // registry key and the folders below data\ui\fonts, and sets the locale.
    explicit LanguageManager(const std::string& registryKey);
    // Deletes the table.
    virtual ~LanguageManager();

    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // The current language's code.
    const std::string& GetLanguage() const { return current->code; }
    // The current language's entry.
    const LanguageEntry* GetCurrentEntry() const { return current; }
    // The entry of the code, case ignored; null when the table has none.
    LanguageEntry* FindLanguage(const std::string& code) const;
    // The layout identifier of a keyboard layout handle (its high 16 bits).
    static int GetLayoutId(KeyboardLayoutHandle layout);
    // The keyboard layout handle of a number.
    static KeyboardLayoutHandle MakeLayoutHandle(int value);

private:
    std::string ChooseLanguage(const std::string& registryKey) const;
    void SwitchKeyboardLayout() const;
    void SetUpLocale() const;

    std::vector<std::unique_ptr<LanguageEntry>> entries;
    LanguageEntry* current = nullptr;
};

}  // namespace GameFramework
