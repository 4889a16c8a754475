/*
 * Holds a player's game progress on top of ProfileBase. It is built either from a file or fresh
 * from a name. WriteBody and ReadBody handle the same fields in the same order after the base
 * body, so a change to one must be matched in the other. lastMachineDay, promptDays and dayResults
 * are not in the file, so Load sets them back to zero.
 */
#include "game/gameplay/Profile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileBinary.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Mirabon {

using QuenzaEngine::FileBinary;

Profile::Profile(const std::string& fileName, const std::string& folder)
    : ProfileBase(fileName, folder, kMagic, kVersion) {
    Load(fileName);
}

Profile::Profile(const std::wstring& name, const std::string& folder)
    : ProfileBase(name, folder, kMagic, kVersion) {
    Create(name);
}

void Profile::Load(const std::string& fileName) {
    ProfileBase::Load(fileName);
    lastMachineDay = 0;
    promptDays = 0;
    // These fields are not stored, so every load starts them afresh.
    dayResults = DayResults();
}

void Profile::Create(const std::wstring& name) {
    ClearGameProgress();
    ProfileBase::Create(name);
}

void Profile::ClearGameProgress() {
    progressFlags = 0;
    daysCompleted = 0;
    money = 0;
    mood = kNewMood;
    tipsTotal = 0;
    boughtMachines.clear();
    lastMachineDay = 0;
    boughtUpgrades.clear();
    lastUpgradeDay = 0;
    dayResults = DayResults();
    promptDays = 0;
}

void Profile::WriteBody(FileBinary& out) {
    ProfileBase::WriteBody(out);
    out.WriteUInt32(progressFlags);
    out.WriteUInt32(daysCompleted);
    // Money is written as an unsigned 32-bit value.
    out.WriteUInt32(money);
    out.WriteFloat(mood);
    out.WriteUInt32(tipsTotal);
    out.WriteStringVector(boughtMachines);
    out.WriteStringVector(boughtUpgrades);
    out.WriteUInt32(lastUpgradeDay);
}

void Profile::ReadBody(FileBinary& in) {
    ProfileBase::ReadBody(in);
    progressFlags = in.ReadUInt32();
    daysCompleted = in.ReadUInt32();
    money = in.ReadUInt32();
    mood = in.ReadFloat();
    // A NaN or infinite mood is replaced by kNewMood. No other field read here is checked.
    if (!std::isfinite(mood)) {
        QuenzaEngine::Log::Warning("The mood stored in the profile " +
                                   QuenzaEngine::QuotePath(in.GetName()) +
                                   " is not a number; 0.5 is taken");
        mood = kNewMood;
    }
    tipsTotal = in.ReadUInt32();
    in.ReadStringVector(boughtMachines);
    in.ReadStringVector(boughtUpgrades);
    lastUpgradeDay = in.ReadUInt32();
}

void Profile::ResetGameProgress() {
    ClearGameProgress();
    // The cleared progress is saved at once.
    Save();
}

bool Profile::MatchesHouseUpgrade(const std::string& name) const {
    return std::any_of(
        boughtUpgrades.begin(), boughtUpgrades.end(),
        [&name](const std::string& upgrade) { return name.find(upgrade) != std::string::npos; });
}

}  // namespace Mirabon
