#pragma once
// The saved files a run must leave, composed from what the pilot did: the
// profile ("MBPRF" 108), the profile list ("RKPMF" 100) and the high-score
// table ("GFHSF" 101), each with the run's own writer. Money follows the
// payment rule (each customer pays the truncated sum of the foods' costs
// times the café class's multiplier, plus a tip that grows with the mood
// from 0.34 to 0.82 up to 32 % of the price, at least 1 once the mood is
// above 0.34) less the prices of the machines bought. The fastest level
// time is the one value taken from the game's file, once checked.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/Autopilot.h"
#include "tests/e2e/SavedFileWriter.h"

namespace Mirabon::EndToEnd {

// What the pilot's log leaves open: the story flags the screens set, the
// fastest day's time and the volumes of a run whose pilot set none (the
// game's defaults).
struct RunFacts {
    std::string name;
    std::uint32_t storyFlags = 0;
    float levelTime = 0.0f;
    float musicVolume = 0.32f;
    float soundVolume = 0.26f;
    // Whether the run had a sound device: without one the game keeps no
    // volume (the defaults stay), whatever the scrolls showed.
    bool soundDevice = false;
};

// Every field of a saved game profile, for a profile written as a fixture
// or expected after a run that began from one.
struct ProfileFields {
    std::string name;
    // Whether the one level has been completed, and its fastest time when so.
    bool levelCompleted = false;
    float levelTime = 0.0f;
    std::uint32_t tutorialBits = 0;
    float musicVolume = 0.32f;
    float soundVolume = 0.26f;
    std::uint32_t storyFlags = 0;
    std::uint32_t days = 0;
    std::uint32_t money = 0;
    float mood = 0.5f;
    std::uint32_t tips = 0;
    std::vector<std::string> machines;
    std::vector<std::string> houseUpgrades;
    std::uint32_t lastUpgradeDay = 0;
};

// One row of the high-score table.
struct HighScoreRow {
    std::string name;
    std::int32_t key = 0;
    std::uint32_t score = 0;
    std::uint32_t serial = 0;
};

class FileOracle {
public:
    // A customer's price and tip by the payment rule.
    static std::uint32_t Price(const Payment& payment);
    static std::uint32_t Tip(const Payment& payment);

    // The volumes the run leaves: those the pilot accepted on the options
    // screen when the run had a sound device, else the facts'.
    static VolumesSet Volumes(const PilotLog& log, const RunFacts& facts);

    static Bytes Profile(const PilotLog& log, const RunFacts& facts);
    static Bytes ProfileList(const RunFacts& facts);
    static Bytes EmptyHighScores();
    // A profile of the given fields; the list naming it the current one.
    static Bytes GameProfile(const ProfileFields& fields);
    static Bytes ProfileListOf(const ProfileFields& fields);
    // The table with its rows in table order (score descending, then serial).
    static Bytes HighScores(std::uint32_t nextSerial, const std::vector<HighScoreRow>& rows);
    // The money and the tips the logged payments bring.
    static std::uint32_t Earned(const PilotLog& log);
    static std::uint32_t TipsEarned(const PilotLog& log);
    // The configuration file of a run that changed no setting but the
    // volumes: every saved variable, sorted, one "name value" line each
    // ending in CR LF; the video mode is the test desktop's.
    static std::string Configuration(const PilotLog& log, const RunFacts& facts);
    static std::string Configuration(const RunFacts& facts);
};

}  // namespace Mirabon::EndToEnd
