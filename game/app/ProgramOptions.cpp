/*
 * Turns the command line into ProgramOptions word by word, with a strict number reader for the
 * value that follows --seconds.
 */
#include "game/app/ProgramOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Mirabon {

const char* const ProgramOptions::kUsage =
    "Usage: mirabon [--seconds N] [--no-exit-page] [--help]\n"
    "  --seconds N     end by itself after N seconds\n"
    "  --no-exit-page  do not open the web page at the end\n"
    "  --help          print this text\n";

namespace {

// strtod must use up the whole word: "2.5" gives 2.5, while "5s", "", "-1", "nan" and "1e999" (a
// range error reported through errno) are refused and seconds is left untouched.
bool ParseSeconds(const std::string& text, double& seconds) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(start, &end);
    if (end == start || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0.0) {
        return false;
    }
    seconds = value;
    return true;
}

}  // namespace

bool ProgramOptions::Parse(const std::string& commandLine, ProgramOptions& options,
                           std::string& error) {
    std::istringstream words(commandLine);
    std::string word;
    // Later words override earlier ones, so "--seconds 3 --seconds 5" ends the run at 5; on an
    // error, the options set before the bad word stay set.
    while (words >> word) {
        if (word == "--no-exit-page") {
            options.exitPage = false;
        } else if (word == "--help") {
            options.help = true;
        } else if (word == "--seconds") {
            std::string number;
            if (!(words >> number)) {
                error = "--seconds needs a number of seconds";
                return false;
            }
            if (!ParseSeconds(number, options.seconds)) {
                error = "\"" + number + "\" is no number of seconds";
                return false;
            }
        } else {
            error = "unknown argument \"" + word + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace Mirabon
