/*
 * Forwards sound log lines to the MessageManager instance as messages or errors, and drops them
 * when no instance exists.
 */
#include "engine/sound/SoundLog.h"

#include "engine/core/MessageManager.h"

namespace QuenzaEngine {

void LogSoundMessage(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogMessage(text);
    }
}

void LogSoundError(const std::string& text) {
    if (MessageManager* log = MessageManager::GetInstance()) {
        log->LogError(text);
    }
}

}  // namespace QuenzaEngine
