#include "engine/core/FileNotices.h"

#include <set>

#include "engine/core/Paths.h"
#include "engine/core/Strings.h"

namespace QuenzaEngine {

namespace {

// How many numbered names are tried before a damaged file is left in place.
constexpr int kKeptNames = 1000;

struct NoticeState {
    std::vector<FileNotice> queue;
    std::set<std::string> failedSaves;  // lower-cased paths
};

NoticeState& State() {
    static NoticeState state;
    return state;
}

std::string KeptName(const std::string& path, int number) {
    return number == 1 ? path + ".bad" : path + "." + IntToString(number) + ".bad";
}

}  // namespace

bool FileNotices::ReportSaveFailure(const std::string& path) {
    if (!State().failedSaves.insert(ToLower(path)).second) {
        return false;
    }
    State().queue.push_back({FileNotice::Kind::SaveFailed, path, std::string()});
    return true;
}

// The move itself refuses a name in use, so that a file that appears under
// a name between any look and the move is never replaced.
std::string FileNotices::SetAside(const std::string& path) {
    if (!PathExistsOnDisk(path)) {
        return std::string();
    }
    for (int number = 1; number <= kKeptNames; ++number) {
        const std::string kept = KeptName(path, number);
        bool nameTaken = false;
        if (MoveFileNoReplace(path, kept, &nameTaken)) {
            State().queue.push_back({FileNotice::Kind::SetAside, path, kept});
            return kept;
        }
        if (!nameTaken) {
            break;
        }
    }
    State().queue.push_back({FileNotice::Kind::Unreadable, path, std::string()});
    return std::string();
}

std::vector<FileNotice> FileNotices::Take() {
    std::vector<FileNotice> taken = std::move(State().queue);
    State().queue.clear();
    return taken;
}

bool FileNotices::HasPending() {
    return !State().queue.empty();
}

void FileNotices::Reset() {
    State().queue.clear();
    State().failedSaves.clear();
}

}  // namespace QuenzaEngine
