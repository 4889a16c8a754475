#pragma once
// The smoke program's sample data, written by code into a data folder: a
// cube model with a six-coloured picture, a rising particle system, the GUI
// widgets' pictures and the console's background. The fonts come from mkfont.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Smoke {

// Every file of the sample data by its name below the data folder.
std::map<std::string, std::vector<std::uint8_t>> MakeSmokeData();

// Writes the sample data into the folder (a native path); false when a file
// cannot be written.
bool WriteSmokeData(const std::string& nativeDataFolder);

}  // namespace Smoke
