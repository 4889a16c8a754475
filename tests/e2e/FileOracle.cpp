/*
 * Builds the exact bytes and text the game is expected to leave in its save files and
 * configuration, so tests can compare them with what a run wrote. The input is either what the
 * autopilot logged during a run or a plain set of profile fields. Price and Tip recompute each
 * logged payment, and Profile, Earned and TipsEarned sum them. Volumes chooses between the logged
 * volumes and the run's own. Each file is written field by field through a SavedFileWriter in the
 * order it is saved, then closed by File with a tag and a number.
 */
#include "tests/e2e/FileOracle.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace Mirabon::EndToEnd {

// Costs are summed as signed 32-bit values, scaled in float, then truncated. For example, costs 40
// and 25 with a multiplier of 1.5 give 97.5, which becomes 97.
std::uint32_t FileOracle::Price(const Payment& payment) {
    std::int32_t sum = 0;
    for (std::int32_t cost : payment.costs) {
        sum += cost;
    }
    return static_cast<std::uint32_t>(static_cast<float>(sum) * payment.costMultiplier);
}

std::uint32_t FileOracle::Tip(const Payment& payment) {
    const float c = std::clamp((payment.mood - 0.34f) / (0.82f - 0.34f), 0.0f, 1.0f);
    const auto tip =
        static_cast<std::uint32_t>(c * 0.32f * static_cast<float>(Price(payment)) + 0.5f);
    return c > 0.0001f && tip == 0 ? 1 : tip;
}

// The logged volumes count only when the run had a sound device; otherwise the run's own volumes
// are used.
VolumesSet FileOracle::Volumes(const PilotLog& log, const RunFacts& facts) {
    if (log.volumes.has_value() && facts.soundDevice) {
        return *log.volumes;
    }
    return VolumesSet{facts.musicVolume, facts.soundVolume};
}

// The profile a fresh run should save. Its layout matches GameProfile, but the values come from
// the log. House upgrades and the day of the last upgrade stay 0.
Bytes FileOracle::Profile(const PilotLog& log, const RunFacts& facts) {
    SavedFileWriter file;
    file.Wide(facts.name);
    file.I32(0);  // result key
    file.I32(3);  // carried value of a new profile
    file.I32(0);  // total score
    for (int i = 0; i < 4; ++i) {
        file.I32(0);  // current and reached stage and level: the one level
    }
    // The completed flag and the count are 1 once any day was won, and only then does the level
    // record with its time follow.
    file.U8(log.daysWon > 0 ? 1 : 0);
    file.U32(log.daysWon > 0 ? 1 : 0);
    if (log.daysWon > 0) {
        file.I32(0);
        file.I32(0);
        file.I32(0);
        file.F32(facts.levelTime);
    }
    std::uint32_t tutorialBits = 0;
    // Each shown tip number sets its own bit, so tip 3 adds 8.
    for (int tip : log.tips) {
        tutorialBits |= 1u << tip;
    }
    file.U32(tutorialBits);
    file.U8(0);  // no day in progress
    const VolumesSet volumes = Volumes(log, facts);
    file.F32(volumes.music);
    file.F32(volumes.sound);
    file.U32(facts.storyFlags);
    file.U32(static_cast<std::uint32_t>(log.daysWon));
    std::uint32_t money = 0;
    std::uint32_t tips = 0;
    // Money is every payment's price plus its tip, less each machine purchase. The tips total
    // counts the tip part alone.
    for (const Payment& payment : log.payments) {
        money += Price(payment) + Tip(payment);
        tips += Tip(payment);
    }
    for (const Purchase& purchase : log.purchases) {
        money -= static_cast<std::uint32_t>(purchase.cost);
    }
    file.U32(money);
    file.F32(0.5f);  // the mood: no house yet, so no day changes it
    file.U32(tips);
    file.U32(static_cast<std::uint32_t>(log.purchases.size()));
    for (const Purchase& purchase : log.purchases) {
        file.Narrow(purchase.name);
    }
    file.U32(0);  // house upgrades
    file.U32(0);  // day of the last house upgrade
    return file.File("MBPRF", 108);
}

// The level record is written unconditionally with a count of 1. ProfileListOf instead writes a
// count of 0 and nothing more when no level was completed.
Bytes FileOracle::ProfileList(const RunFacts& facts) {
    SavedFileWriter file;
    file.Wide(facts.name);
    file.U32(1);
    file.I32(0);
    file.I32(0);
    file.Wide(facts.name);
    file.I32(0);
    file.F32(facts.levelTime);
    return file.File("RKPMF", 100);
}

Bytes FileOracle::EmptyHighScores() {
    SavedFileWriter file;
    file.U32(0);  // next serial
    file.U32(0);  // entries
    return file.File("GFHSF", 101);
}

// Every value is taken from the fields, so a test can both preload a profile and describe the
// expected one as an edit of it.
Bytes FileOracle::GameProfile(const ProfileFields& fields) {
    SavedFileWriter file;
    file.Wide(fields.name);
    file.I32(0);  // result key
    file.I32(3);  // carried value
    file.I32(0);  // total score
    for (int i = 0; i < 4; ++i) {
        file.I32(0);  // current and reached stage and level: the one level
    }
    file.U8(fields.levelCompleted ? 1 : 0);
    file.U32(fields.levelCompleted ? 1 : 0);
    if (fields.levelCompleted) {
        file.I32(0);
        file.I32(0);
        file.I32(0);
        file.F32(fields.levelTime);
    }
    file.U32(fields.tutorialBits);
    file.U8(0);  // no day in progress
    file.F32(fields.musicVolume);
    file.F32(fields.soundVolume);
    file.U32(fields.storyFlags);
    file.U32(fields.days);
    file.U32(fields.money);
    file.F32(fields.mood);
    file.U32(fields.tips);
    file.U32(static_cast<std::uint32_t>(fields.machines.size()));
    for (const std::string& machine : fields.machines) {
        file.Narrow(machine);
    }
    file.U32(static_cast<std::uint32_t>(fields.houseUpgrades.size()));
    for (const std::string& upgrade : fields.houseUpgrades) {
        file.Narrow(upgrade);
    }
    file.U32(fields.lastUpgradeDay);
    return file.File("MBPRF", 108);
}

Bytes FileOracle::ProfileListOf(const ProfileFields& fields) {
    SavedFileWriter file;
    file.Wide(fields.name);
    file.U32(fields.levelCompleted ? 1 : 0);
    if (fields.levelCompleted) {
        file.I32(0);
        file.I32(0);
        file.Wide(fields.name);
        file.I32(0);
        file.F32(fields.levelTime);
    }
    return file.File("RKPMF", 100);
}

// Rows are written in the order given, each as name, key, score and serial.
Bytes FileOracle::HighScores(std::uint32_t nextSerial, const std::vector<HighScoreRow>& rows) {
    SavedFileWriter file;
    file.U32(nextSerial);
    file.U32(static_cast<std::uint32_t>(rows.size()));
    for (const HighScoreRow& row : rows) {
        file.Wide(row.name);
        file.I32(row.key);
        file.U32(row.score);
        file.U32(row.serial);
    }
    return file.File("GFHSF", 101);
}

// The same sum that Profile adds to money, before any purchases are taken off.
std::uint32_t FileOracle::Earned(const PilotLog& log) {
    std::uint32_t money = 0;
    for (const Payment& payment : log.payments) {
        money += Price(payment) + Tip(payment);
    }
    return money;
}

std::uint32_t FileOracle::TipsEarned(const PilotLog& log) {
    std::uint32_t tips = 0;
    for (const Payment& payment : log.payments) {
        tips += Tip(payment);
    }
    return tips;
}

// Replaces the facts' volumes with the ones Volumes chooses, then writes the text from those
// facts.
std::string FileOracle::Configuration(const PilotLog& log, const RunFacts& facts) {
    RunFacts set = facts;
    const VolumesSet volumes = Volumes(log, facts);
    set.musicVolume = volumes.music;
    set.soundVolume = volumes.sound;
    return Configuration(set);
}

std::string FileOracle::Configuration(const RunFacts& facts) {
    // Six decimals, so 0.5 becomes "0.500000".
    const auto fixed = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", static_cast<double>(value));
        return std::string(text);
    };
    const std::vector<std::pair<std::string, std::string>> variables = {
        {"c_invert_mouse", "0"},
        {"d_show_statistics", "0"},
        {"g_music_volume", fixed(facts.musicVolume)},
        {"g_sound_volume", fixed(facts.soundVolume)},
        {"r_show_faces_edges", "0"},
        {"r_show_faces_normals", "0"},
        {"r_show_mip_maps", "0"},
        {"r_show_octree_nodes", "0"},
        {"r_texture_anisotropy", "1"},
        {"r_use_mip_mapping", "1"},
        {"sc_take_screenshot_format", "0"},
        {"ui_console_alpha", "0.950000"},
        {"ui_console_key", "~"},
        {"ui_console_size", "308.000000"},
        {"ui_console_speed", "1000.000000"},
        {"ui_custom_cursor", "0"},
        {"v_brightness", "1.000000"},
        {"v_contrast", "1.000000"},
        {"v_fullscreen", "1"},
        {"v_gamma", "1.000000"},
        {"v_mode", "1024x768x32"},
        {"v_vsync", "1"},
    };
    std::string text;
    // One "name value" line per variable, each ending in CRLF, in the list's order.
    for (const auto& [name, value] : variables) {
        text += name + " " + value + "\r\n";
    }
    return text;
}

}  // namespace Mirabon::EndToEnd
