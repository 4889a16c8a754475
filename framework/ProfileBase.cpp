/*
 * Keeps one player profile in a versioned binary file of the profiles folder. Create fills a fresh
 * profile, picks a free file name from the letters of the player's name and saves it, while Load
 * reads an existing file through ReadBody. Rename, AddLevelResult, SetReachedLevel and ClampLevels
 * save at once, and Save rewrites the whole file through WriteBody. WriteBody and ReadBody fix the
 * file layout and must keep the same order, with WriteExtra and ReadExtra last so a subclass's
 * fields follow the base fields. SetFileName keeps the file name and the data folder path
 * together.
 */
#include "framework/ProfileBase.h"

#include <algorithm>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "framework/SavedFiles.h"
#include "gametools/VersionedFile.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

// 16 bytes per stored result, the size given to CheckRecordCount together with the stored count.
constexpr std::uint32_t kResultSize = 16;
constexpr int kTries = 1024;
constexpr std::size_t kNameLength = 16;  // a file name's letters, "_" and digits
// The longest file name ChooseFileName accepts, ".prf" included.
constexpr std::size_t kMaxFileNameLength = 64;
// The number of letters kept for the second round of ChooseFileName.
constexpr std::size_t kFallbackLetters = 10;

// The letters, "_" and random digits up to 16 characters; letters of 15 or
// more are used as they are.
std::string Candidate(const std::string& letters) {
    std::string name = letters;
    // For example, "anna" becomes "anna_" and 11 random digits, 16 characters before ".prf".
    // Fourteen letters get "_" and one digit, and empty letters give "_" and 15 digits.
    if (name.size() < kNameLength - 1) {
        name += '_';
        while (name.size() < kNameLength) {
            name += static_cast<char>(RandomIntRange('0', '9'));
        }
    }
    return name + ".prf";
}

}  // namespace

// Neither constructor touches a file; they only make the volumes and the versioned file with the
// magic and version, and keep the save folder.
ProfileBase::ProfileBase(const std::string&, const std::string& folder, const std::string& magic,
                         int version)
    : volumes(std::make_unique<ProfileVolumes>()),
      file(std::make_unique<GameTools::VersionedFile>(magic, version)),
      folder(folder) {}

ProfileBase::ProfileBase(const std::wstring&, const std::string& folder, const std::string& magic,
                         int version)
    : volumes(std::make_unique<ProfileVolumes>()),
      file(std::make_unique<GameTools::VersionedFile>(magic, version)),
      folder(folder) {}

ProfileBase::~ProfileBase() = default;

void ProfileBase::ResetProgress() {
    carriedValue = 3;
    totalScore = 0;
}

std::string ProfileBase::GetProfilesFolder() const {
    return folder + "\\profiles";
}

std::string ProfileBase::GetFilePath(const std::string& name) const {
    return GetProfilesFolder() + "\\" + name;
}

// The data folder is named after the file's stem; a file without one (".prf")
// has no data folder, so that deleting the profile cannot reach the folder of
// every profile.
void ProfileBase::SetFileName(const std::string& name) {
    fileName = name;
    // For example, "anna_123.prf" gives the stem "anna_123" and the data folder
    // "profiles\anna_123" under the save folder.
    std::string stem = name;
    SetFileExtension(stem, "");
    dataPath = stem.empty() ? std::string() : GetFilePath(stem);
}

void ProfileBase::Load(const std::string& name) {
    SetFileName(name);
    // Only FileError is caught. Fields read before a failure keep what was read; only the results
    // are cleared.
    try {
        file->Open(GetFilePath(fileName), false);
        ReadBody(*file->GetFile());
        file->Close();
    } catch (const FileError& error) {
        file->Discard();
        Log::Error(error.GetText());
        results.clear();
        throw Error("");
    }
}

void ProfileBase::Create(const std::wstring& newName) {
    name = LimitName(TrimmedW(newName));
    // The volumes, levels, total time and progress start at their first values before the first
    // Save writes them.
    volumes->soundVolume = 1.0f;
    volumes->musicVolume = 1.0f;
    resultKey = 0;
    gameInProgress = false;
    currentStage = currentLevel = 0;
    reachedStage = reachedLevel = 0;
    reachedLevelCompleted = false;
    totalTime = 0.0f;
    ResetProgress();

    // Only the lowercase Latin letters of the name go into the file name: "Anna-Lee 2" gives
    // "annalee", and a name with none gives empty letters.
    std::string letters = WideToNarrow(name);
    MakeLower(letters);
    std::erase_if(letters, [](char c) { return c < 'a' || c > 'z'; });
    const std::string chosen = ChooseFileName(letters);
    if (chosen.empty()) {
        const std::string text = "Failed to find a free file name for the profile \"" +
                                 WideToNarrow(name) + "\" in " + QuotePath(GetProfilesFolder());
        Log::Error(text);
        throw Error(text);
    }
    SetFileName(chosen);
    Save();
}

// The usual name while it is free and short; otherwise the first letters,
// "_" and random digits. Empty when every try names an existing file.
std::string ProfileBase::ChooseFileName(const std::string& letters) const {
    // A candidate is free when, ".prf" included, it has at most 64 characters and nothing exists
    // at its path.
    const auto isFree = [this](const std::string& candidate) {
        return candidate.size() <= kMaxFileNameLength && !PathExistsOnDisk(GetFilePath(candidate));
    };
    for (int i = 0; i < kTries; ++i) {
        const std::string candidate = Candidate(letters);
        if (isFree(candidate)) {
            return candidate;
        }
        if (letters.size() >= kNameLength - 1) {
            break;  // no random part: every further try is the same name
        }
    }
    // In the second round only the first 10 letters are kept, so a name too long for 64
    // characters, or a taken name of 15 or more letters, still gets random digits. For example, 20
    // letters give 10 letters, "_" and 5 digits.
    const std::string shortLetters = letters.substr(0, kFallbackLetters);
    for (int i = 0; i < kTries; ++i) {
        const std::string candidate = Candidate(shortLetters);
        if (isFree(candidate)) {
            return candidate;
        }
    }
    // An empty result makes Create log and throw.
    return std::string();
}

// This write order is the file layout that ReadBody reads back, so a field added, moved or removed
// here must change there too.
void ProfileBase::WriteBody(FileBinary& out) {
    out.WriteWString(LimitName(name));
    out.WriteInt32(resultKey);
    out.WriteInt32(carriedValue);
    out.WriteInt32(totalScore);
    out.WriteInt32(currentStage);
    out.WriteInt32(currentLevel);
    out.WriteInt32(reachedStage);
    out.WriteInt32(reachedLevel);
    out.WriteUInt8(reachedLevelCompleted ? 1 : 0);
    // The result count goes first so ReadBody knows how many records follow.
    out.WriteUInt32(static_cast<std::uint32_t>(results.size()));
    for (const auto& result : results) {
        out.WriteInt32(result->resultKey);
        out.WriteInt32(result->stage);
        out.WriteInt32(result->level);
        out.WriteFloat(result->time);
    }
    out.WriteUInt32(tutorialBits);
    out.WriteUInt8(gameInProgress ? 1 : 0);
    WriteExtra(out);
}

void ProfileBase::ReadBody(FileBinary& in) {
    in.ReadWString(name);
    resultKey = in.ReadInt32();
    carriedValue = in.ReadInt32();
    totalScore = in.ReadInt32();
    currentStage = in.ReadInt32();
    currentLevel = in.ReadInt32();
    reachedStage = in.ReadInt32();
    reachedLevel = in.ReadInt32();
    reachedLevelCompleted = in.ReadUInt8() != 0;
    // The count is checked with 16 bytes per result before space is reserved for it.
    const std::uint32_t count = in.ReadUInt32();
    CheckRecordCount(in, count, kResultSize);
    // The total time is not stored; it is rebuilt as the sum of the stored results' times.
    totalTime = 0.0f;
    results.clear();
    results.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto result = std::make_unique<LevelResult>();
        result->resultKey = in.ReadInt32();
        result->stage = in.ReadInt32();
        result->level = in.ReadInt32();
        result->time = in.ReadFloat();
        totalTime += result->time;
        results.push_back(std::move(result));
    }
    tutorialBits = in.ReadUInt32();
    gameInProgress = in.ReadUInt8() != 0;
    ReadExtra(in);
}

void ProfileBase::WriteExtra(FileBinary& out) {
    out.WriteFloat(volumes->musicVolume);
    out.WriteFloat(volumes->soundVolume);
}

// Reads in the order WriteExtra writes: music, then sound.
void ProfileBase::ReadExtra(FileBinary& in) {
    volumes->musicVolume = in.ReadFloat();
    volumes->soundVolume = in.ReadFloat();
}

bool ProfileBase::Save() {
    return SaveVersionedFile(*file, GetFilePath(fileName),
                             [this](FileBinary& out) { WriteBody(out); });
}

void ProfileBase::Rename(const std::wstring& newName) {
    // The file name keeps the letters of the old name; only the stored name changes.
    name = LimitName(TrimmedW(newName));
    Save();
}

bool ProfileBase::IsBelowProfilesFolder(const std::string& path) const {
    // True only for a direct entry of the profiles folder, case ignored. With the save folder
    // "C:\Save", "c:\save\profiles\anna_1.prf" passes, while "...\profiles\", "...\profiles\x\y"
    // and "...\profiles\.." do not.
    const std::string prefix = ToLower(GetProfilesFolder()) + "\\";
    const std::string lower = ToLower(path);
    if (lower.size() <= prefix.size() || lower.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    const std::string rest = lower.substr(prefix.size());
    return rest.find('\\') == std::string::npos && rest != "." && rest != "..";
}

void ProfileBase::DeleteFiles() {
    // Both the file and the data folder go through DeleteFolder. A path outside the profiles
    // folder, or any path while the file name is empty, only gets a warning, and an empty data
    // path is skipped silently.
    for (const std::string& path : {GetFilePath(fileName), dataPath}) {
        if (fileName.empty() || !IsBelowProfilesFolder(path)) {
            if (!path.empty()) {
                Log::Warning(QuotePath(path) + " is not deleted: it is not a profile's file");
            }
            continue;
        }
        DeleteFolder(path);
    }
}

void ProfileBase::AddLevelResult(std::unique_ptr<LevelResult> result) {
    totalTime += result->time;
    // A result with the same key, stage and level keeps the smaller of the two times; the total
    // time still grows by the new time either way. For example, a stored 30 s and a new 25 s leave
    // 25 s.
    for (const auto& stored : results) {
        if (stored->resultKey == result->resultKey && stored->stage == result->stage &&
            stored->level == result->level) {
            stored->time = std::min(stored->time, result->time);
            Save();
            return;
        }
    }
    results.push_back(std::move(result));
    Save();
}

void ProfileBase::SetReachedLevel(const LevelPair& pair, bool completed) {
    // Positions are compared as unsigned 32-bit values. With 2-3 reached, 2-5 or 3-0 move it
    // forward, 2-3 completed marks it completed, and 2-3 not completed or 1-9 change nothing.
    const auto stage = static_cast<std::uint32_t>(pair.stage);
    const auto level = static_cast<std::uint32_t>(pair.level);
    const auto reachedS = static_cast<std::uint32_t>(reachedStage);
    const auto reachedL = static_cast<std::uint32_t>(reachedLevel);
    const bool same = stage == reachedS && level == reachedL;
    if ((same && completed) || (stage == reachedS && level > reachedL) || stage > reachedS) {
        reachedStage = pair.stage;
        reachedLevel = pair.level;
        reachedLevelCompleted = completed;
        Save();
    }
}

bool ProfileBase::ClampLevels(const LevelManagerBase& levelManager) {
    // The warning shows numbers counted from 1, so stored stage 0, level 4 reads as 1-5. Each pair
    // is checked on its own, and the profile is saved once if either changed.
    bool changed = false;
    // A stored number may be the largest int: its count from 1 is taken wide.
    const auto fromOne = [](std::int32_t n) { return std::to_string(std::int64_t{n} + 1); };
    const auto clamp = [&](std::int32_t& stage, std::int32_t& level, const char* what) {
        if (!levelManager.IsValidLevel({stage, level})) {
            Log::Warning("The " + std::string(what) + " level " + fromOne(stage) + "-" +
                         fromOne(level) + " of the profile \"" + WideToNarrow(name) +
                         "\" is not in the level list; the first level is taken");
            stage = 0;
            level = 0;
            changed = true;
        }
    };
    clamp(currentStage, currentLevel, "current");
    clamp(reachedStage, reachedLevel, "reached");
    if (changed) {
        Save();
    }
    return changed;
}

}  // namespace GameFramework
