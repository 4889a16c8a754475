/*
 * Forwards render messages to the engine's MessageManager when one exists and drops them
 * otherwise.
 */
#include "engine/render/RenderLog.h"

#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"

namespace QuenzaEngine::RenderLog {

void Message(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogMessage(text);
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
    // Thrown even when no log exists, so a fatal error never returns to the caller.
    throw FatalError(text);
}

}  // namespace QuenzaEngine::RenderLog
