// The whole game played by the autopilot in a process of its own, for the
// long runs and the kill runs (scripts/soak.sh, scripts/stress.sh). It may go
// on in the folders an earlier run left, killed or not, and may kill itself
// at a frame or inside a save; it logs each version of a saved file before
// that version replaces the file on disk, so that whatever a kill leaves can
// be matched against what was written whole.
//
//     mirabon_autopilot [options]
//     mirabon_autopilot --hash FILE...

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/HeadlessRun.h"
#include "tests/e2e/Autopilot.h"
#include "tests/e2e/WholeGameRun.h"

namespace Mirabon::EndToEnd {
namespace {

namespace fs = std::filesystem;

// Printed whole to stdout for --help or -h with status 0, and to stderr after an unknown option
// with status 2; the values in parentheses are the defaults each option replaces.
constexpr char kUsage[] =
    "usage: mirabon_autopilot [options]\n"
    "       mirabon_autopilot --hash FILE...\n"
    "  --seed N                 the run's seed (1000)\n"
    "  --days N                 days to win in this run before leaving (2), counted on\n"
    "                           through the café's start over at the story's end\n"
    "  --language CODE          the registry's language (the game's own choice)\n"
    "  --game-folder DIR        the game folder to use or reuse (a fresh temporary one);\n"
    "                           given the sample data when it has none\n"
    "  --data-home DIR          the per-user data home to use or reuse (a fresh temporary one)\n"
    "  --render-device NAME     recorder (its call log off) or opengl (recorder)\n"
    "  --kill-at-save-step N    SIGKILL at the N-th step of this run's saves\n"
    "  --kill-after-frames N    SIGKILL before frame N + 1\n"
    "  --frame-limit N          frames after which the pilot gives up (by default 54,000\n"
    "                           and 15,000 more for each day asked)\n"
    "  --pace fast|person       the pilot's pace in a day: a move in every frame it can\n"
    "                           (fast), or 0.7 s between moves and 0.4 s to read each\n"
    "                           new order (person)\n"
    "  --served                 the customers served and lost on each day won, to stdout\n"
    "  --save-log FILE          where each saved version's hash and path go (stdout)\n"
    "  --trace FILE             the shown screens, one a line, written at the end\n"
    "  --memory                 the resident memory after each day won, to the save log\n"
    "  --verbose                the pilot's view on stdout\n"
    "  --detours                every one-off side trip once, in day 2 and after it\n"
    "The save log's lines: \"scratch DIR\" first, then \"saved HASH PATH\" for each\n"
    "version, \"day N rss KIB\" with --memory, \"end STATUS days N frames N steps N\",\n"
    "followed by \" stopped budget\", \" stopped no-move\" or \" stopped screen\" when the\n"
    "pilot ended the run early. The status: 0 after the days asked, 3 when the pilot\n"
    "found no move in a day or nothing to do on a screen for too long, 4 when the\n"
    "frame budget ran out; the reason goes to stderr.\n";

// The parsed command line: run goes to WholeGameRun as it stands, and the other fields steer the
// Autopilot, the kills and the logs in Run. A zero in either kill field means no kill, and an
// empty frameLimit leaves the pilot's own limit in place.
struct ProgramOptions {
    RunOptions run;
    int days = 2;
    std::optional<int> frameLimit;
    std::uint64_t killAtSaveStep = 0;
    int killAfterFrames = 0;
    std::string saveLog;
    std::string trace;
    bool memory = false;
    bool verbose = false;
    bool detours = false;
    Pace pace = kFastPace;
    bool served = false;
};

// 64-bit FNV-1a of the bytes, as 16 hex digits.
std::string HashOf(const std::string& bytes) {
    // Offset basis and prime of 64-bit FNV-1a; each byte is XORed in and the product wraps modulo
    // 2^64, so the hash depends on byte order as well as content.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    // Sixteen digits and the terminator; zero padding keeps every hash at 16 characters, so the
    // --hash output and the save log's "saved" lines compare as plain text.
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// Null only when the file cannot be opened; an empty file gives an empty string. Binary mode keeps
// the bytes exactly as they are on disk, so their hash matches the one logged at save time.
std::optional<std::string> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The save log: each line goes out in one write, unbuffered, so that a kill
// loses no line already written.
class SaveLog {
public:
    // An empty path keeps the descriptor at stdout. O_APPEND lets a rerun that reuses the log add
    // its lines after an earlier run's; a failed open leaves fd at -1, which IsOpen reports and
    // Run turns into status 2.
    explicit SaveLog(const std::string& path) {
        if (!path.empty()) {
            fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        }
    }
    ~SaveLog() {
        if (fd != STDOUT_FILENO && fd >= 0) {
            close(fd);
        }
    }
    SaveLog(const SaveLog&) = delete;
    SaveLog& operator=(const SaveLog&) = delete;

    bool IsOpen() const { return fd >= 0; }

    // The newline is joined to the text first, so a whole line normally goes out in a single
    // write; a short write is continued from where it stopped, and an error drops the rest of the
    // line without a report.
    void Line(const std::string& text) const {
        const std::string line = text + "\n";
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t written = write(fd, line.data() + done, line.size() - done);
            if (written <= 0) {
                return;
            }
            done += static_cast<std::size_t>(written);
        }
    }

private:
    int fd = STDOUT_FILENO;
};

// The resident memory of this process in KiB, from /proc; 0 when unknown.
long ResidentKiB() {
    // A line reads like "VmRSS:   5120 kB"; strtol skips the blanks after the six-character tag
    // and stops at " kB", giving 5120.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}

// The autopilot with the program's own acts around it: the kill at a frame
// and the resident memory after each day won.
class ProgramPilot : public RunPilot {
public:
    // Holds references only: run, pilot, options and log must outlive this object, as they do in
    // Run.
    ProgramPilot(WholeGameRun& run, Autopilot& pilot, const ProgramOptions& options,
                 const SaveLog& log)
        : run(run), pilot(pilot), options(options), log(log) {}

    // Checked before the pilot moves, so with --kill-after-frames 100 the process dies once
    // Frame() reaches 100 and no further frame begins. SIGKILL cannot be caught, so no destructor
    // or flush runs and the folders are left as a crash leaves them.
    void BeforeFrame() override {
        if (options.killAfterFrames > 0 && run.Frame() >= options.killAfterFrames) {
            raise(SIGKILL);
        }
        pilot.BeforeFrame();
    }

    // The pilot's count is compared with the one seen after the previous frame, so a memory line
    // is written only on a frame where the count changes, carrying the new count.
    void AfterFrame() override {
        pilot.AfterFrame();
        const int won = pilot.Log().daysWon;
        if (options.memory && won != daysWon) {
            log.Line("day " + std::to_string(won) + " rss " + std::to_string(ResidentKiB()));
        }
        daysWon = won;
    }

private:
    WholeGameRun& run;
    Autopilot& pilot;
    const ProgramOptions& options;
    const SaveLog& log;
    int daysWon = 0;
};

// Accepts only a whole unsigned decimal: null, empty, trailing characters and out-of-range values
// fail, and a leading '-' is refused because strtoull would wrap it to a huge positive number.
bool ParseNumber(const char* text, std::uint64_t& value) {
    if (text == nullptr || *text == '\0') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || text[0] == '-') {
        return false;
    }
    value = parsed;
    return true;
}

// Caps the value at 0x7fffffff so it fits a 32-bit int; "2147483648" fails.
bool ParseInt(const char* text, int& value) {
    std::uint64_t parsed = 0;
    if (!ParseNumber(text, parsed) || parsed > 0x7fffffff) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// The options; null with a message on stderr when they are wrong.
std::optional<ProgramOptions> ParseOptions(int argc, char** argv) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        bool takesValue = true;
        std::uint64_t number = 0;
        if (name == "--seed") {
            // Seeds wider than 32 bits are refused; the truncated value stored on failure is never
            // used, since the options are then dropped.
            ok = ParseNumber(value, number) && number <= 0xffffffffull;
            options.run.seed = static_cast<std::uint32_t>(number);
        } else if (name == "--days") {
            ok = ParseInt(value, options.days);
        } else if (name == "--language") {
            // Only presence is checked, so an empty language is accepted, unlike the folder and
            // file options.
            ok = value != nullptr;
            options.run.language = ok ? value : "";
        } else if (name == "--game-folder") {
            ok = value != nullptr && *value != '\0';
            options.run.gameFolder = ok ? value : "";
        } else if (name == "--data-home") {
            ok = value != nullptr && *value != '\0';
            options.run.dataHome = ok ? value : "";
        } else if (name == "--render-device") {
            const std::string device = value != nullptr ? value : "";
            ok = device == "recorder" || device == "opengl";
            options.run.openGL = device == "opengl";
        } else if (name == "--kill-at-save-step") {
            // Zero is refused because zero is the field's "no kill" value.
            ok = ParseNumber(value, options.killAtSaveStep) && options.killAtSaveStep > 0;
        } else if (name == "--kill-after-frames") {
            ok = ParseInt(value, options.killAfterFrames) && options.killAfterFrames > 0;
        } else if (name == "--frame-limit") {
            int limit = 0;
            ok = ParseInt(value, limit);
            // Stored even when zero, making the optional non-empty so Run hands it to the pilot in
            // place of the pilot's default.
            options.frameLimit = limit;
        } else if (name == "--save-log") {
            ok = value != nullptr && *value != '\0';
            options.saveLog = ok ? value : "";
        } else if (name == "--trace") {
            ok = value != nullptr && *value != '\0';
            options.trace = ok ? value : "";
        } else if (name == "--memory" || name == "--verbose") {
            (name == "--memory" ? options.memory : options.verbose) = true;
            takesValue = false;
        } else if (name == "--detours" || name == "--served") {
            (name == "--detours" ? options.detours : options.served) = true;
            takesValue = false;
        } else if (name == "--pace") {
            const std::string pace = value != nullptr ? value : "";
            ok = pace == "fast" || pace == "person";
            options.pace = pace == "person" ? kPersonPace : kFastPace;
        } else {
            std::fprintf(stderr, "mirabon_autopilot: unknown option \"%s\"\n%s", name.c_str(),
                         kUsage);
            return std::nullopt;
        }
        if (!ok) {
            // "a value" when the option was the last argument, "another value" when one followed
            // but was refused.
            std::fprintf(stderr, "mirabon_autopilot: %s needs %s\n", name.c_str(),
                         value == nullptr ? "a value" : "another value");
            return std::nullopt;
        }
        i += takesValue ? 1 : 0;
    }
    return options;
}

// Hashes each file named after --hash exactly as the save log does, so what a kill left on disk
// can be matched to a "saved" line. An unreadable file is reported and skipped with status 1 while
// the rest are still hashed.
int PrintHashes(int argc, char** argv) {
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const std::optional<std::string> bytes = ReadAll(argv[i]);
        if (!bytes) {
            std::fprintf(stderr, "mirabon_autopilot: cannot read \"%s\"\n", argv[i]);
            status = 1;
            continue;
        }
        std::printf("%s %s\n", HashOf(*bytes).c_str(), argv[i]);
    }
    return status;
}

// The save log's word for what ended the run early; none after a run played out.
std::string EndWord(RunEnd end) {
    // No default case, so a played-out run, and any value outside the four enumerators, falls
    // through to the empty word.
    switch (end) {
        case RunEnd::Played:
            break;
        case RunEnd::FrameBudget:
            return " stopped budget";
        case RunEnd::NoMove:
            return " stopped no-move";
        case RunEnd::StuckScreen:
            return " stopped screen";
    }
    return "";
}

// Returns 2 when the save log cannot be opened, 3 or 4 when the pilot ended the run early, and
// otherwise the status Play returned.
int Run(const ProgramOptions& options) {
    const SaveLog log(options.saveLog);
    if (!log.IsOpen()) {
        std::fprintf(stderr, "mirabon_autopilot: cannot open \"%s\"\n", options.saveLog.c_str());
        return 2;
    }
    // Each version is logged before it replaces the file, so whatever a kill
    // leaves on disk is a logged version or the one before it.
    Platform::TestHooks::ListenToSaves([&log](const std::string& target, const std::string& temp) {
        // The temp file holds the whole new version at this point, so its hash is that version's;
        // an unreadable temp still gets a line, marked "unreadable".
        const std::optional<std::string> bytes = ReadAll(temp);
        log.Line("saved " + (bytes ? HashOf(*bytes) : std::string("unreadable")) + " " + target);
    });
    // The hook takes an absolute count, so adding the steps already taken makes N relative to this
    // run: with 40 steps taken before and N = 3, the kill comes at step 43.
    if (options.killAtSaveStep > 0) {
        Platform::TestHooks::KillAtSaveStep(Platform::TestHooks::SaveStepsTaken() +
                                            options.killAtSaveStep);
    }
    int status = 0;
    RunEnd end = RunEnd::Played;
    std::string endReason;
    std::vector<DayServed> served;
    int daysWon = 0;
    int frames = 0;
    {
        WholeGameRun run(options.run);
        // Written first so the scratch folder can be found even when the run is killed later.
        log.Line("scratch " + run.ScratchFolder().string());
        Autopilot pilot(run, options.run.seed);
        pilot.daysToPlay = options.days;
        pilot.playOnAfterReset = true;
        pilot.verbose = options.verbose;
        pilot.pace = options.pace;
        if (options.detours) {
            pilot.plan = EveryDetour();
        }
        if (options.frameLimit) {
            pilot.frameLimit = *options.frameLimit;
        }
        ProgramPilot programPilot(run, pilot, options, log);
        // The pilot's results are copied out here because the pilot is destroyed at the closing
        // brace.
        status = run.Play(programPilot);
        end = pilot.Log().end;
        endReason = pilot.Log().endReason;
        served = pilot.Log().served;
        daysWon = pilot.Log().daysWon;
        frames = run.Frame();
        // Written only at the end, so a killed run leaves no trace file.
        if (!options.trace.empty()) {
            std::ofstream(options.trace) << run.TraceText();
        }
        if (options.verbose) {
            std::printf("%s\n%s", run.TraceText().c_str(), run.LogText().c_str());
        }
    }
    // The listener captures the log by reference, so it is removed before the log goes out of
    // scope.
    Platform::TestHooks::ListenToSaves(nullptr);
    log.Line("end " + std::to_string(status) + " days " + std::to_string(daysWon) + " frames " +
             std::to_string(frames) + " steps " +
             std::to_string(Platform::TestHooks::SaveStepsTaken()) + EndWord(end));
    if (options.served) {
        for (std::size_t day = 0; day < served.size(); ++day) {
            // Integer percentage, truncated: 7 served of 9 prints 77%; a day with no customers
            // prints 100%.
            const int customers = served[day].served + served[day].lost;
            std::printf("day %zu served %d of %d (%d%%)\n", day + 1, served[day].served, customers,
                        customers > 0 ? served[day].served * 100 / customers : 100);
        }
    }
    // An early end overrides Play's status: 4 for the frame budget, 3 for no move or a stuck
    // screen.
    if (end != RunEnd::Played) {
        std::fprintf(stderr, "mirabon_autopilot: %s\n", endReason.c_str());
        return end == RunEnd::FrameBudget ? 4 : 3;
    }
    return status;
}

}  // namespace
}  // namespace Mirabon::EndToEnd

// --hash, --help and -h count only as the first argument; anywhere else ParseOptions rejects them
// as unknown.
int main(int argc, char** argv) {
    // Headless and repeatable, as every test program runs.
    QuenzaEngine::TestSupport::MakeRunHeadless();
    if (argc >= 2 && std::strcmp(argv[1], "--hash") == 0) {
        return Mirabon::EndToEnd::PrintHashes(argc, argv);
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Mirabon::EndToEnd::kUsage, stdout);
        return 0;
    }
    const std::optional<Mirabon::EndToEnd::ProgramOptions> options =
        Mirabon::EndToEnd::ParseOptions(argc, argv);
    return options ? Mirabon::EndToEnd::Run(*options) : 2;
}
