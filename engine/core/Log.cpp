/*
 * Passes text to the registered MessageManager at one of five levels and does nothing when no
 * manager is registered, except for Fatal.
 */
#include "engine/core/Log.h"

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"

namespace QuenzaEngine::Log {

void Message(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogMessage(text);
    }
}

void Highlight(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogHighlight(text);
    }
}

void Warning(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogWarning(text);
    }
}

void Error(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogError(text);
    }
}

void Fatal(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogFatalError(text);
    }
    // Fatal throws whether or not a manager exists, so its caller never runs on past it.
    throw FatalError(text);
}

}  // namespace QuenzaEngine::Log
