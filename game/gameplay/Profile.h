#pragma once
// The café's player profile: the framework's profile (name, levels, tutorial
// tips, volumes) with the café's own progress after it: the story bits, the
// days worked, the money, the girl's mood, the tips that make the owner's
// qualification, the machines and house upgrades bought, and the results of
// the last day. Every change is saved at once through ProfileBase::Save.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ProfileBase.h"

namespace Mirabon {

// The last finished day; never saved.
struct DayResults {
    std::uint8_t resultsEmpty = 1;  // 1 until a day has ended since loading or creating
    std::uint32_t sales = 0;        // the day's earnings without tips
    std::uint32_t tips = 0;
    std::uint32_t averageGrade = 0;
    std::uint32_t servedCustomers = 0;
    std::uint32_t customerCount = 0;
    float endMood = 0.0f;  // the mood at the day's end, 0 to 1
};

class Profile : public GameFramework::ProfileBase {
public:
    // The magic and version of the profile files.
    static constexpr char kMagic[] = "MBPRF";
    static constexpr int kVersion = 108;
    // The mood of a new profile.
    static constexpr float kNewMood = 0.5f;

    // Loads the profile file of the name from the save folder's profiles;
    // throws Error (logged) when it cannot be read.
    Profile(const std::string& fileName, const std::string& folder);
    // Makes a new profile of the name and writes its file.
    Profile(const std::wstring& name, const std::string& folder);

    // The framework's loading, then the unsaved fields start afresh.
    void Load(const std::string& fileName) override;
    // The café's fields of a new profile, then the framework's creation (which saves).
    void Create(const std::wstring& name) override;
    // The framework's record, then the café's fields.
    void WriteBody(QuenzaEngine::FileBinary& file) override;
    // Reads what WriteBody writes; a list count beyond the bytes left throws
    // the file's FileError, a mood that is not a number is taken as 0.5.
    void ReadBody(QuenzaEngine::FileBinary& file) override;

    // The café's progress back to a new profile's, and saves; the framework's
    // fields (name, level results, tutorial tips, volumes) stay.
    void ResetGameProgress();
    // Whether the name contains the name of a bought house upgrade.
    bool MatchesHouseUpgrade(const std::string& name) const;

    std::uint32_t progressFlags = 0;  // story bits
    std::uint32_t daysCompleted = 0;
    std::uint32_t money = 0;
    float mood = kNewMood;  // the girl's mood, 0 to 1
    std::uint32_t tipsTotal = 0;
    std::vector<std::string> boughtMachines;  // in buying order; the count is the café class
    std::uint32_t lastMachineDay = 0;         // not saved
    std::vector<std::string> boughtUpgrades;  // house upgrades, in buying order
    std::uint32_t lastUpgradeDay = 0;
    DayResults dayResults;         // not saved
    std::uint32_t promptDays = 0;  // not saved

private:
    void ClearGameProgress();
};

}  // namespace Mirabon
