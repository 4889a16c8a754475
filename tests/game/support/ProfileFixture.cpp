/*
 * Builder setters for a test profile, each storing one value and returning the fixture for
 * chaining. Apply copies the stored values into a Profile, saves and reloads it, then assigns the
 * remaining fields.
 */
#include "tests/game/support/ProfileFixture.h"

namespace Mirabon::Testing {

ProfileFixture& ProfileFixture::Flags(std::uint32_t value) {
    flags = value;
    return *this;
}

ProfileFixture& ProfileFixture::Days(std::uint32_t value) {
    days = value;
    return *this;
}

ProfileFixture& ProfileFixture::Money(std::uint32_t value) {
    money = value;
    return *this;
}

ProfileFixture& ProfileFixture::Tips(std::uint32_t value) {
    tips = value;
    return *this;
}

ProfileFixture& ProfileFixture::Mood(float value) {
    mood = value;
    return *this;
}

ProfileFixture& ProfileFixture::Machines(int count) {
    machines.clear();
    // A count of 3 gives upgrade_0, upgrade_1 and upgrade_2, the names StoryTables gives its
    // machine upgrades; a count of zero or less leaves the list empty.
    for (int i = 0; i < count; ++i) {
        machines.push_back("upgrade_" + std::to_string(i));
    }
    return *this;
}

ProfileFixture& ProfileFixture::HouseUpgrades(std::vector<std::string> names) {
    houseUpgrades = std::move(names);
    return *this;
}

ProfileFixture& ProfileFixture::PromptDays(std::uint32_t value) {
    promptDays = value;
    return *this;
}

ProfileFixture& ProfileFixture::LastMachineDay(std::uint32_t value) {
    lastMachineDay = value;
    return *this;
}

ProfileFixture& ProfileFixture::LastDay(std::uint32_t sales, std::uint32_t dayTips, float endMood) {
    // Only this setter writes resultsEmpty; without it, Apply hands the profile a
    // default-constructed DayResults.
    dayResults.resultsEmpty = 0;
    dayResults.sales = sales;
    dayResults.tips = dayTips;
    dayResults.endMood = endMood;
    return *this;
}

ProfileFixture& ProfileFixture::GameInProgress(bool value) {
    gameInProgress = value;
    return *this;
}

void ProfileFixture::Apply(Profile& profile) const {
    profile.progressFlags = flags;
    profile.daysCompleted = days;
    profile.money = money;
    profile.tipsTotal = tips;
    profile.mood = mood;
    profile.boughtMachines = machines;
    profile.boughtUpgrades = houseUpgrades;
    profile.gameInProgress = gameInProgress;
    profile.Save();
    // The name is copied first, so Load reads from a string of its own rather than from a member
    // of the profile it fills.
    const std::string file = profile.fileName;
    profile.Load(file);
    // Assigned after Load, so here the profile holds the fixture's values whatever the reload left
    // in these fields.
    profile.promptDays = promptDays;
    profile.lastMachineDay = lastMachineDay;
    profile.dayResults = dayResults;
}

}  // namespace Mirabon::Testing
