#pragma once
// Lines for the engine's log from anywhere: each writes through the process's
// MessageManager when one exists and does nothing otherwise, except Fatal,
// which always ends in FatalError.

#include <string>

namespace QuenzaEngine::Log {

// Logs a plain message.
void Message(const std::string& text);
// Logs a highlighted message.
void Highlight(const std::string& text);
// Logs a warning.
void Warning(const std::string& text);
// Logs an error; the caller goes on.
void Error(const std::string& text);
// Logs a fatal error and throws FatalError with the text.
[[noreturn]] void Fatal(const std::string& text);

}  // namespace QuenzaEngine::Log
