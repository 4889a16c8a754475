#pragma once
// A café profile in a given state for a test: the story bits, the days, the
// money, tips and mood, the machines and house upgrades bought and the last
// day's results. Apply writes it through the game's Profile and reads the
// file back through the profile's own loading, so a test starts from what
// the saved file holds; the unsaved fields are set after the reload.
//
//     ProfileFixture().Flags(0x3).Money(5000).Machines(15).Apply(CurrentProfile());

#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/Profile.h"

namespace Mirabon::Testing {

class ProfileFixture {
public:
    ProfileFixture& Flags(std::uint32_t value);
    ProfileFixture& Days(std::uint32_t value);
    ProfileFixture& Money(std::uint32_t value);
    ProfileFixture& Tips(std::uint32_t value);
    ProfileFixture& Mood(float value);
    // The first count names of the story data's machine upgrades ("upgrade_0", ...).
    ProfileFixture& Machines(int count);
    ProfileFixture& HouseUpgrades(std::vector<std::string> names);
    ProfileFixture& PromptDays(std::uint32_t value);
    ProfileFixture& LastMachineDay(std::uint32_t value);
    // The last day's sales, tips and mood at its end.
    ProfileFixture& LastDay(std::uint32_t sales, std::uint32_t tips, float endMood);
    ProfileFixture& GameInProgress(bool value);

    // Writes the state into the profile, saves it and loads the file back.
    void Apply(Profile& profile) const;

private:
    std::uint32_t flags = 0x1;
    std::uint32_t days = 0;
    std::uint32_t money = 0;
    std::uint32_t tips = 0;
    float mood = Profile::kNewMood;
    std::vector<std::string> machines;
    std::vector<std::string> houseUpgrades;
    std::uint32_t promptDays = 0;
    std::uint32_t lastMachineDay = 0;
    DayResults dayResults;
    bool gameInProgress = false;
};

}  // namespace Mirabon::Testing
