// The café's profile file: the byte layout read and written back exactly,
// new and reset profiles, the unsaved fields after loading, the house
// upgrade match, and damaged files through the profile manager.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "framework/FrameworkTestSupport.h"
#include "game/gameplay/Profile.h"
#include "game/gameplay/ProfileManager.h"

namespace Mirabon {
namespace {

using namespace GameFramework::Testing;

// The framework's record of a profile that has played: a level result, tutorial
// tips, a day in progress and volumes of its own.
BodyBytes PlayedBase() {
    // The values line up with the round-trip test's checks: the wide string is read back as the
    // name, 0xC3 as tutorialBits, and 0.75 and 0.25 as the music and sound volumes, and the
    // profile holds one level result.
    BodyBytes body;
    body.WString(L"Mira").U32(2).U32(3).U32(120).U32(0).U32(4).U32(1).U32(2).U8(1);
    body.U32(1).U32(2).U32(0).U32(3).F32(61.5f);
    body.U32(0xC3).U8(1).F32(0.75f).F32(0.25f);
    return body;
}

// The café's fields after the framework's record: two machines and one house upgrade.
BodyBytes& CafeFields(BodyBytes& body, float mood = 0.625f) {
    // These are read back in this order as progressFlags, daysCompleted, money, mood and
    // tipsTotal; the mood parameter lets the damaged-file test put NaN or infinity at this one
    // spot.
    body.U32(0x4F).U32(12).U32(3456).F32(mood).U32(789);
    // Each list is a count followed by that many strings: here two bought machines, then one
    // bought upgrade.
    body.U32(2).String("coffee_black").String("soda");
    body.U32(1).String("roof");
    // The last field is lastUpgradeDay; the same body is returned so File can be called straight
    // on the result.
    return body.U32(11);
}

// Each test builds its own FrameworkFiles member, and every helper reads or writes under its
// profiles folder.
class GameProfileTest : public ::testing::Test {
protected:
    void Put(const std::string& fileName, const Bytes& bytes) {
        WriteNative(files.Saved("profiles/" + fileName), bytes);
    }
    Bytes Stored(const Profile& profile) const {
        return ReadNative(files.Saved("profiles/" + profile.fileName));
    }
    // Load and Create both build a Profile on the save folder: the narrow file name reads an
    // existing file, and the wide display name starts a new profile.
    std::unique_ptr<Profile> Load(const std::string& fileName) {
        return std::make_unique<Profile>(fileName, files.SaveFolder());
    }
    std::unique_ptr<Profile> Create(const std::wstring& name) {
        return std::make_unique<Profile>(name, files.SaveFolder());
    }

    FrameworkFiles files;
};

TEST_F(GameProfileTest, AHandWrittenFileLoadsAndIsWrittenBackByteForByte) {
    BodyBytes body = PlayedBase();
    const Bytes file = CafeFields(body).File("MBPRF", 108);
    Put("mira_1.prf", file);
    auto mira = Load("mira_1.prf");
    EXPECT_EQ(mira->name, L"Mira");
    EXPECT_EQ(mira->currentLevel, 4);
    ASSERT_EQ(mira->results.size(), 1u);
    EXPECT_EQ(mira->tutorialBits, 0xC3u);
    EXPECT_FLOAT_EQ(mira->volumes->musicVolume, 0.75f);
    EXPECT_FLOAT_EQ(mira->volumes->soundVolume, 0.25f);
    EXPECT_EQ(mira->progressFlags, 0x4Fu);
    EXPECT_EQ(mira->daysCompleted, 12u);
    EXPECT_EQ(mira->money, 3456u);
    EXPECT_FLOAT_EQ(mira->mood, 0.625f);
    EXPECT_EQ(mira->tipsTotal, 789u);
    EXPECT_EQ(mira->boughtMachines, (std::vector<std::string>{"coffee_black", "soda"}));
    EXPECT_EQ(mira->boughtUpgrades, std::vector<std::string>{"roof"});
    EXPECT_EQ(mira->lastUpgradeDay, 11u);
    // resultsEmpty is not in the file at all, yet it reads as 1 after loading.
    EXPECT_EQ(mira->dayResults.resultsEmpty, 1);

    ASSERT_TRUE(mira->Save());
    // Byte equality shows that Save writes each field in the same order and width as it was read,
    // with nothing added or dropped.
    EXPECT_EQ(Stored(*mira), file);
}

TEST_F(GameProfileTest, ANewProfileStartsAtDayZeroWithHalfMood) {
    auto anna = Create(L"Anna");
    EXPECT_FLOAT_EQ(anna->mood, 0.5f);
    EXPECT_EQ(anna->daysCompleted, 0u);
    EXPECT_EQ(anna->money, 0u);
    EXPECT_TRUE(anna->boughtMachines.empty());
    EXPECT_TRUE(anna->boughtUpgrades.empty());
    EXPECT_EQ(anna->dayResults.resultsEmpty, 1);
    BodyBytes body = NewProfileBody(L"Anna");
    // The café part of a new profile is three zero counters, mood 0.5, zero tips, two empty lists
    // (count 0 each) and a zero lastUpgradeDay, the same eight fields CafeFields writes.
    body.U32(0).U32(0).U32(0).F32(0.5f).U32(0).U32(0).U32(0).U32(0);
    // No Save is called here: creating the profile has already written its file.
    EXPECT_EQ(Stored(*anna), body.File("MBPRF", 108));
}

// The last day's results, the machine day and the prompt counter are never
// saved: a profile read again has none of them.
TEST_F(GameProfileTest, LoadingForgetsTheLastDay) {
    auto anna = Create(L"Anna");
    anna->dayResults.resultsEmpty = 0;
    anna->dayResults.sales = 40;
    anna->lastMachineDay = 5;
    anna->promptDays = 3;
    anna->daysCompleted = 6;
    anna->Save();
    // fileName was chosen when the profile was created, so loading by it reads the file Save just
    // wrote.
    auto again = Load(anna->fileName);
    EXPECT_EQ(again->daysCompleted, 6u);
    EXPECT_EQ(again->dayResults.resultsEmpty, 1);
    EXPECT_EQ(again->dayResults.sales, 0u);
    EXPECT_EQ(again->lastMachineDay, 0u);
    EXPECT_EQ(again->promptDays, 0u);
}

TEST_F(GameProfileTest, ResettingTheGameKeepsTheFrameworksFields) {
    BodyBytes body = PlayedBase();
    Put("mira_1.prf", CafeFields(body).File("MBPRF", 108));
    auto mira = Load("mira_1.prf");
    mira->dayResults.resultsEmpty = 0;
    mira->promptDays = 2;
    mira->lastMachineDay = 9;
    // ResetGameProgress also writes the file, since the reload below sees the same reset values.
    mira->ResetGameProgress();
    auto again = Load("mira_1.prf");
    // The reset object and a fresh load of its file must agree: framework fields such as
    // currentLevel 4 survive, and the café fields return to a new profile's values.
    for (const Profile* profile : {mira.get(), again.get()}) {
        EXPECT_EQ(profile->name, L"Mira");
        EXPECT_EQ(profile->results.size(), 1u);
        EXPECT_EQ(profile->tutorialBits, 0xC3u);
        EXPECT_FLOAT_EQ(profile->volumes->musicVolume, 0.75f);
        EXPECT_EQ(profile->currentLevel, 4);
        EXPECT_EQ(profile->progressFlags, 0u);
        EXPECT_EQ(profile->daysCompleted, 0u);
        EXPECT_EQ(profile->money, 0u);
        EXPECT_FLOAT_EQ(profile->mood, 0.5f);
        EXPECT_EQ(profile->tipsTotal, 0u);
        EXPECT_TRUE(profile->boughtMachines.empty());
        EXPECT_TRUE(profile->boughtUpgrades.empty());
        EXPECT_EQ(profile->lastUpgradeDay, 0u);
        EXPECT_EQ(profile->dayResults.resultsEmpty, 1);
        EXPECT_EQ(profile->promptDays, 0u);
        EXPECT_EQ(profile->lastMachineDay, 0u);
    }
}

TEST_F(GameProfileTest, HouseUpgradesMatchBySubstring) {
    auto anna = Create(L"Anna");
    // With nothing bought, no layer matches, not even an empty name.
    EXPECT_FALSE(anna->MatchesHouseUpgrade("roof"));
    EXPECT_FALSE(anna->MatchesHouseUpgrade(""));
    anna->boughtUpgrades = {"roof", "garden_fence"};
    const struct {
        const char* layer;
        bool shown;
    } cases[] = {{"roof", true},    {"house_roof_02", true}, {"garden_fence_left", true},
                 {"garden", false}, {"Roof", false},         {"walls", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(anna->MatchesHouseUpgrade(c.layer), c.shown) << c.layer;
    }
}

// Damaged files as the profile manager meets them: a list count beyond the
// bytes left or a body cut short skips that profile with a logged error; a
// mood that is not a number loads as 0.5 with a warning.
TEST_F(GameProfileTest, DamagedProfilesLoadAsDecided) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    BodyBytes good = PlayedBase();
    Put("good.prf", CafeFields(good).File("MBPRF", 108));
    BodyBytes noMood = PlayedBase();
    Put("nan.prf", CafeFields(noMood, nan).File("MBPRF", 108));
    BodyBytes endless = PlayedBase();
    Put("inf.prf", CafeFields(endless, -infinity).File("MBPRF", 108));

    BodyBytes huge = PlayedBase();
    // The machine count is 0xFFFFFFFF with a single string behind it, far more than the bytes
    // left.
    huge.U32(0).U32(0).U32(0).F32(0.5f).U32(0).U32(0xFFFFFFFFu).String("x");
    Put("huge.prf", huge.File("MBPRF", 108));
    BodyBytes hugeUpgrades = PlayedBase();
    // There are no machines, then an upgrade count of 0x40000000 followed by only one more word.
    hugeUpgrades.U32(0).U32(0).U32(0).F32(0.5f).U32(0).U32(0).U32(0x40000000u).U32(0);
    Put("huge_upgrades.prf", hugeUpgrades.File("MBPRF", 108));
    BodyBytes cut = PlayedBase();
    CafeFields(cut);
    // Dropping the last three bytes cuts the final lastUpgradeDay word short, and the cut is made
    // before File wraps the body.
    cut.bytes.resize(cut.bytes.size() - 3);
    Put("cut.prf", cut.File("MBPRF", 108));
    BodyBytes cutInList = PlayedBase();
    // Two machines are promised but only one is given, and the body ends there.
    cutInList.U32(0).U32(0).U32(0).F32(0.5f).U32(0).U32(2).String("coffee_black");
    Put("cut_list.prf", cutInList.File("MBPRF", 108));

    FreshLog();
    // The manager loads the profiles it finds in the save folder; the damaged ones are left out of
    // profiles rather than failing the whole load.
    ProfileManager manager(nullptr, files.SaveFolder());
    std::vector<std::string> loaded;
    for (const auto& profile : manager.profiles) {
        loaded.push_back(profile->fileName);
    }
    // The list is sorted so the check does not depend on the order in which the manager meets the
    // files.
    std::sort(loaded.begin(), loaded.end());
    EXPECT_EQ(loaded, (std::vector<std::string>{"good.prf", "inf.prf", "nan.prf"}));
    for (const auto& profile : manager.profiles) {
        const auto* cafe = dynamic_cast<const Profile*>(profile.get());
        ASSERT_NE(cafe, nullptr);
        // NaN and negative infinity are both replaced by 0.5, while the rest of those files still
        // load, as the machine count of 2 shows.
        EXPECT_FLOAT_EQ(cafe->mood, cafe->fileName == "good.prf" ? 0.625f : 0.5f);
        EXPECT_EQ(cafe->boughtMachines.size(), 2u);
    }
    const std::string log = LogText();
    for (const char* name : {"huge.prf", "huge_upgrades.prf", "cut.prf", "cut_list.prf"}) {
        EXPECT_NE(log.find(name), std::string::npos) << name << " is named in the log";
    }
    // The warning calls infinity "not a number" too, so one message covers both files.
    EXPECT_NE(log.find("nan.prf\" is not a number; 0.5 is taken"), std::string::npos) << log;
    EXPECT_NE(log.find("inf.prf\" is not a number; 0.5 is taken"), std::string::npos) << log;
}

}  // namespace
}  // namespace Mirabon
