#pragma once
// The program's command line: "--seconds N" ends the run by itself after N
// seconds with a normal end, "--no-exit-page" leaves the web page at the end
// unopened, "--help" asks for the usage.

#include <string>

namespace Mirabon {

struct ProgramOptions {
    // The usage text, one line per option.
    static const char* const kUsage;

    // Seconds until the run ends by itself; 0 for never.
    double seconds = 0.0;
    bool exitPage = true;
    bool help = false;

    // Reads the blank-separated arguments; false, with the reason in error,
    // for an unknown argument or a missing or bad number of seconds.
    static bool Parse(const std::string& commandLine, ProgramOptions& options, std::string& error);
};

}  // namespace Mirabon
