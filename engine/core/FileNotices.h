#pragma once
// What the player must hear of the files the program keeps for them: a file
// that could not be saved, and a damaged file that was set aside. The layers
// that read and write those files report here; the game takes the notices
// and shows them. A run starts with Reset: each file's failed save is told
// once in a run, however often it fails again.

#include <string>
#include <vector>

namespace QuenzaEngine {

struct FileNotice {
    enum class Kind {
        SaveFailed,  // the file could not be written; its previous content stays
        SetAside,    // the file could not be read and was moved to keptPath
        Unreadable,  // the file could not be read, nor moved aside: it stays
                     // where it is, and nothing is written over it
    };
    Kind kind = Kind::SaveFailed;
    std::string path;      // the file, in the program's path form
    std::string keptPath;  // SetAside: where the damaged file is now
};

class FileNotices {
public:
    // A save of the file failed: queues a notice the first time in the run
    // (the path compared without regard to case); true then.
    static bool ReportSaveFailure(const std::string& path);
    // Moves a damaged file aside to a name no other file has (the path with
    // ".bad" appended, then ".2.bad", ".3.bad"...: an earlier damaged file is
    // never replaced) and queues a notice of where it went, or that it could
    // not be moved (the move never replaces a file, even one that appears
    // meanwhile). The kept path, or empty when the file does not exist or
    // could not be moved: the caller must then not write over it.
    static std::string SetAside(const std::string& path);
    // The notices queued since the last call, in order; the queue is emptied.
    static std::vector<FileNotice> Take();
    // Whether a notice is queued.
    static bool HasPending();
    // A new run: the queue and the files already told are forgotten.
    static void Reset();
};

}  // namespace QuenzaEngine
