// The café game. It runs on the data folder beside the program (the build
// puts it into <build>/game/ with the sample data) and ends on a close
// request, on "exit" typed in the console, or by itself with --seconds N.
// At the end it opens the game's web page unless --no-exit-page is given or
// there is no display. Exit status: 0 after a normal end, 1 after an error,
// 2 for a bad command line.
//
// Usage: mirabon [--seconds N] [--no-exit-page] [--help]

#include <cstdio>
#include <string>

#include "game/app/GameLoader.h"
#include "game/app/ProgramOptions.h"
#include "game/app/ProgramPictures.h"
#include "game/app/ProgramRun.h"
#include "platform/Win32Window.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

// The program's run: the loader, the run, the web page, the status.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showCommand) {
    Mirabon::GameLoader loader(instance, previousInstance, commandLine, showCommand);
    return Mirabon::RunProgram(loader);
}

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine.push_back(' ');
        }
        commandLine.append(argv[i]);
    }
    Mirabon::ProgramOptions options;
    std::string error;
    if (!Mirabon::ProgramOptions::Parse(commandLine, options, error)) {
        std::fprintf(stderr, "mirabon: %s\n%s", error.c_str(), Mirabon::ProgramOptions::kUsage);
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(Mirabon::ProgramOptions::kUsage, stdout);
        return 0;
    }
    Mirabon::RegisterProgramResources(Mirabon::ProgramIconPicture(),
                                      Mirabon::ProgramCursorPicture());
    return WinMain(nullptr, nullptr, commandLine.data(), SW_SHOW);
}
