#pragma once
// Log helpers of the sound services: they write through the process's log
// when there is one and do nothing otherwise.

#include <string>

namespace QuenzaEngine {

// Logs a plain progress line.
void LogSoundMessage(const std::string& text);
// Logs an error line; the caller goes on.
void LogSoundError(const std::string& text);

}  // namespace QuenzaEngine
