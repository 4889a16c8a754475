#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/MathTypes.h"

namespace QuenzaEngine {

// The kind of a logged message; it chooses the message's colour.
enum class LogKind : std::int32_t {
    Message = 0,
    Highlight = 1,
    Warning = 2,
    Error = 3,
    FatalError = 4,
};

// The colour a message of the kind is shown in, in the log page and the
// console alike: highlights green, warnings grey, errors and fatal errors red,
// the rest white.
Vector3 LogKindColor(LogKind kind);

// One logged message, exactly as it was passed to the log.
struct LogRecord {
    LogKind kind = LogKind::Message;
    std::string text;
};

// The process-wide log: writes every message into an HTML page and keeps a
// list of the messages for the console.
class MessageManager : public GlobalPointerHolder<MessageManager> {
public:
    // Composes the log's path, opens the file (when writing to a file) and writes the header.
    MessageManager(const std::string& title, bool writeToFile, bool reopenPerMessage,
                   const std::string& folder, const std::string& fileName);
    // Writes the footer, closes the file and deletes every record.
    virtual ~MessageManager();

    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    // Logs a plain (white) message.
    void LogMessage(const std::string& text);
    // Logs a highlighted (green) message.
    void LogHighlight(const std::string& text);
    // Logs a warning (grey), framed as "Warning: text!".
    void LogWarning(const std::string& text);
    // Logs an error (red), framed as "Error: text!".
    void LogError(const std::string& text);
    // Logs "PROGRAM ABORTING: text" in red, then throws FatalError with the text.
    [[noreturn]] void LogFatalError(const std::string& text);

    // Switches the line breaks that the log operations add on or off.
    void SetLineBreaks(bool on);

    // The number of records kept since the last clearing.
    unsigned GetLogRecordCount() const;
    // The record at the index, oldest first; null when the index is not below the count.
    const LogRecord* GetLogRecord(unsigned index) const;
    // Deletes every record.
    void ClearLogRecords();

    // The page's form of a colour: "#RRGGBB", each component times 255, truncated.
    static std::string ColorToHtml(const Vector3& color);

private:
    void AddMessage(LogKind kind, const std::string& text);
    void WriteHtml(const std::string& text);
    void WriteColored(const Vector3& color, const std::string& text);
    void WriteHeader();
    void WriteFooter();
    bool OpenForAppending();
    void FinishWriting();

    std::string title;
    bool lineBreaks = true;
    bool writeToFile;
    bool reopenPerMessage;
    std::string filePath;
    std::FILE* file = nullptr;
    std::vector<std::unique_ptr<LogRecord>> records;
};

}  // namespace QuenzaEngine
