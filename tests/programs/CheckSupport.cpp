/*
 * Shared ground for the window checks: Layout turns GUI units into screen pixels from the window's
 * X placement, and Near and Describe compare and print the boxes it gives. WritePng saves grabbed
 * screens, WaitFor polls a condition until a deadline, StartProgram spawns the program under check
 * with its home and XDG folders below a given folder, and FinishProgram waits for it, killing it
 * when patience runs out.
 */
#include "tests/programs/CheckSupport.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/render/CodecTestSupport.h"

// posix_spawn gets this process's environment, so what StartProgram sets reaches the child.
extern char** environ;

namespace WindowCheck {

namespace fs = std::filesystem;

namespace {

constexpr double kGuiWidth = 800.0;
constexpr double kGuiHeight = 600.0;

}  // namespace

bool Near(const Box& a, const Box& b, int tolerance) {
    return std::abs(a.left - b.left) <= tolerance && std::abs(a.right - b.right) <= tolerance &&
           std::abs(a.top - b.top) <= tolerance && std::abs(a.bottom - b.bottom) <= tolerance;
}

std::string Describe(const Box& box) {
    return "x " + std::to_string(box.left) + ".." + std::to_string(box.right) + ", y " +
           std::to_string(box.top) + ".." + std::to_string(box.bottom);
}

// In full screen the client takes the root window's size while the window keeps its own placement;
// ToScreen scales between them.
Layout Layout::Of(const XSession& x, Window window, bool fullScreen) {
    Layout now;
    now.window = x.PlacementOf(window);
    if (fullScreen) {
        const Placement screen = x.PlacementOf(x.Root());
        now.clientWidth = screen.width;
        now.clientHeight = screen.height;
    } else {
        now.clientWidth = now.window.width;
        now.clientHeight = now.window.height;
    }
    return now;
}

void Layout::ToScreen(double guiX, double guiY, int& x, int& y) const {
    // The widest 4:3 box in the client: a 1000 x 600 client gets 800 x 600 centred with 100 pixels
    // each side, so GUI (400, 300) lands at client (500, 300).
    const double areaWidth = std::min(clientWidth, clientHeight * 4.0 / 3.0);
    const double areaHeight = areaWidth * 3.0 / 4.0;
    const double clientX = (clientWidth - areaWidth) / 2 + guiX / kGuiWidth * areaWidth;
    const double clientY =
        (clientHeight - areaHeight) / 2 + (kGuiHeight - guiY) / kGuiHeight * areaHeight;
    // Client positions are scaled to the window's real size and truncated: with a 1024 x 768
    // client and an 800 x 600 window, client x 1024 becomes 800 past the window's x.
    x = window.x + static_cast<int>(clientX * window.width / clientWidth);
    y = window.y + static_cast<int>(clientY * window.height / clientHeight);
}

Box Layout::Area() const {
    Box box;
    // GUI (0, 600) is the top-left corner and (800, 0) the bottom-right.
    ToScreen(0, kGuiHeight, box.left, box.top);
    ToScreen(kGuiWidth, 0, box.right, box.bottom);
    // The far edges are the last pixels inside the area.
    box.right -= 1;
    box.bottom -= 1;
    return box;
}

void WritePng(const Picture& screen, const fs::path& file) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int y = 0; y < screen.height; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < screen.width; ++x) {
            const Rgb p = screen.At(x, y);
            row.insert(row.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                   static_cast<std::uint8_t>(p.b)});
        }
        rows.push_back(std::move(row));
    }
    const auto bytes = QuenzaEngine::TestSupport::EncodePng(QuenzaEngine::TestSupport::MakePng(
        static_cast<std::uint32_t>(screen.width), static_cast<std::uint32_t>(screen.height),
        PNG_COLOR_TYPE_RGB, 8, std::move(rows)));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds patience,
             std::chrono::milliseconds poll) {
    const auto end = Clock::now() + patience;
    while (Clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(poll);
    }
    // A last check after the deadline counts a condition met during the final sleep.
    return done();
}

std::filesystem::path FreshFolder(const std::filesystem::path& folder) {
    // Absolute first, so the path keeps its meaning when handed to a spawned program as its home.
    const std::filesystem::path absolute = std::filesystem::absolute(folder);
    std::filesystem::remove_all(absolute);
    std::filesystem::create_directories(absolute);
    return absolute;
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const fs::path& home) {
    // setenv changes this process's own environment, and the values stay after the call.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    // The path is used as given, with no PATH search.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return child;
}

int FinishProgram(pid_t child, std::chrono::seconds patience) {
    int status = 0;
    // waitpid with WNOHANG gives the child's pid only once it has ended; it is checked every 50
    // ms.
    const bool ended = WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, patience,
                               std::chrono::milliseconds(50));
    if (!ended) {
        kill(child, SIGKILL);
        // The blocking wait reaps the killed child.
        waitpid(child, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace WindowCheck
