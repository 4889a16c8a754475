#pragma once
// What the fuzzing harnesses share: a headless set-up made once, a game
// folder below /tmp whose data files are served by a registered file manager
// (loose on disk, or as the entry of a pack held in memory), and the render
// services that models and particle systems need.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace GameTools {
class DataKeeper;
}

namespace FuzzSupport {

using Bytes = std::vector<std::uint8_t>;
// Files by their name below the data folder (backslashes) and their bytes.
using Files = std::vector<std::pair<std::string, Bytes>>;

// Sets the headless drivers, a log and the game folder; once per process.
void Start();

// Serves the bytes as "data\" + name (name with backslashes, below the data
// folder) and calls read: first with the file loose on disk, then with it in a
// pack that the file manager holds in memory. The files beside are served
// with it, loose and in the same pack. The engine's errors that read lets
// through are what damaged files are meant to give, and end the call.
void FromDiskAndPack(const std::string& name, const std::uint8_t* data, std::size_t size,
                     const std::function<void()>& read, const Files& beside = {});

// Writes the bytes as the native file below the game folder (slashes).
void WriteGameFile(const std::string& relative, const std::uint8_t* data, std::size_t size);
// The native path of the game folder.
std::string GameFolder();

// Opens the main window and the recording render system with the camera,
// light, shader, model, sprite-group and particle-system managers and a timer
// manager on the test clock; once per process.
void StartRenderServices();
// The render services, the GUI manager at 800 x 600 and a data keeper for
// the GUI controls; once per process.
GameTools::DataKeeper* StartGUIServices();
// The data files of a GUI tool manager for "en": the fonts file naming the
// font "plain" (printable ASCII and a few accented letters, with its two
// pictures), "default_texts.xml" and "texts.xml" holding the texts given (left
// out when they are empty).
Files GUIToolFiles(const std::string& texts);
// A GUI frame: the next frame of the services, then the GUI's drawing pass.
void NextGUIFrame();

// Advances the test clock and the timers by one 1/16 s frame and updates the
// sprite groups and particle systems.
void NextFrame();

// The bytes up to the first newline, and the rest after it.
std::pair<std::string, Bytes> SplitFirstLine(const std::uint8_t* data, std::size_t size);

}  // namespace FuzzSupport

// The harness's entry, called once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
