#pragma once
// The render system's lines in the engine's log; each does nothing while no
// log exists, except Fatal, which always ends in FatalError.

#include <string>

namespace QuenzaEngine::RenderLog {

// Logs a plain message.
void Message(const std::string& text);
// Logs a warning.
void Warning(const std::string& text);
// Logs an error.
void Error(const std::string& text);
// Logs a fatal error and throws FatalError with the text.
[[noreturn]] void Fatal(const std::string& text);

}  // namespace QuenzaEngine::RenderLog
