/*
 * Picks one language at construction from a fixed table and keeps it for the manager's life. The
 * registry value is tried first, then the table's codes in order, each only if its font folder
 * exists in the data, with "en" as the last resort. The chosen entry then drives the locale setup,
 * and the keyboard switch only for entries that ask for it.
 */
#include "framework/LanguageManager.h"

#include <clocale>

#include "engine/core/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Strings.h"
#include "platform/CodePage.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

const LanguageEntry kTable[] = {
    {"en", 0x409, "english", false},  {"ru", 0x419, "russian", false},
    {"ge", 0x407, "german", false},   {"fr", 0x40C, "french", false},
    {"it", 0x410, "italian", false},  {"sp", 0x40A, "spanish", false},
    {"jp", 0x411, "japanese", false}, {"cz", 0x405, "czech", false},
};

bool LanguageFolderExists(const std::string& code) {
    const FileManager* files = FileManager::GetInstance();
    // Without a FileManager every check fails, so the choice falls through to "en".
    return files != nullptr && !code.empty() && files->FolderExists("data\\ui\\fonts\\" + code);
}

}  // namespace

LanguageManager::LanguageManager(const std::string& registryKey) {
    for (const LanguageEntry& entry : kTable) {
        entries.push_back(std::make_unique<LanguageEntry>(entry));
    }
    current = FindLanguage(ChooseLanguage(registryKey));
    if (current == nullptr) {
        // A registry code that has a font folder but no table row gives null above; "en" is in the
        // table, so current is never null after this.
        current = FindLanguage("en");
    }
    if (current->switchKeyboardLayout) {
        SwitchKeyboardLayout();
    }
    SetUpLocale();
}

LanguageManager::~LanguageManager() = default;

std::string LanguageManager::ChooseLanguage(const std::string& registryKey) const {
    std::string value;
    if (ReadRegistryString(registryKey, "Language", value) && LanguageFolderExists(value)) {
        return value;
    }
    for (const auto& entry : entries) {
        if (LanguageFolderExists(entry->code)) {
            return entry->code;
        }
    }
    return "en";
}

LanguageEntry* LanguageManager::FindLanguage(const std::string& code) const {
    // Case is ignored on both sides, so "RU" finds "ru".
    const std::string wanted = ToLower(code);
    for (const auto& entry : entries) {
        if (ToLower(entry->code) == wanted) {
            return entry.get();
        }
    }
    return nullptr;
}

int LanguageManager::GetLayoutId(KeyboardLayoutHandle layout) {
    // The handle is shifted right by 16: 0x00120034 gives 0x12.
    return static_cast<int>(layout >> 16);
}

KeyboardLayoutHandle LanguageManager::MakeLayoutHandle(int value) {
    // The value is cast unchanged, not moved into the high bits, so GetLayoutId of the result is
    // value >> 16.
    return static_cast<KeyboardLayoutHandle>(value);
}

// No language of the table asks for its keyboard layout, and the desktop's
// layout is the player's own business on this system: nothing is switched.
void LanguageManager::SwitchKeyboardLayout() const {
    Log::Warning("LanguageManager: the keyboard layout " +
                 UnsignedToHexString(static_cast<unsigned>(current->languageId), 8) +
                 " is not switched on this system");
}

// Numbers keep the "C" locale, so the decimal point is always "."; character
// handling and the narrow-to-wide conversions follow the language's code page.
void LanguageManager::SetUpLocale() const {
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_MONETARY, "C");
    std::setlocale(LC_TIME, "C");
    Platform::SetLocale(current->localeName);
}

}  // namespace GameFramework
