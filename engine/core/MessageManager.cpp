/*
 * Writes the process's log as a single-line HTML page and keeps each message as a LogRecord for
 * the console. The constructor composes the path, truncates the file and writes the header. Each
 * Log call frames its text, and AddMessage colours it, writes it and then flushes or closes the
 * file. The destructor writes the footer. In reopen mode the handle is closed after each write and
 * reopened for appending. A record is kept whether or not the file write happens.
 */
#include "engine/core/MessageManager.h"

#include <ctime>

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace QuenzaEngine {

namespace {

const Vector3 kBlack(0.0f, 0.0f, 0.0f);
const Vector3 kWhite(1.0f, 1.0f, 1.0f);
const Vector3 kGreen(0.0f, 1.0f, 0.0f);
const Vector3 kGrey(0.5f, 0.5f, 0.5f);
const Vector3 kRed(1.0f, 0.0f, 0.0f);

// The local date and time in the C library's ctime form, without its newline
// ("Sun Dec 13 17:48:25 2026"). The names are the fixed English ones of ctime,
// whatever the locale.
std::string LocalDateTime() {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = Platform::GetWallClockTime();
    std::tm local{};
    // The weekday and month index the name tables directly, so out-of-range values, like a failed
    // conversion, give an empty string.
    if (localtime_r(&now, &local) == nullptr || local.tm_wday < 0 || local.tm_wday > 6 ||
        local.tm_mon < 0 || local.tm_mon > 11) {
        return std::string();
    }
    char text[64];
    // %3d pads the day to three places, giving "Dec 13" or "Dec  3".
    std::snprintf(text, sizeof(text), "%s %s%3d %.2d:%.2d:%.2d %d", kDays[local.tm_wday],
                  kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  1900 + local.tm_year);
    return text;
}

// For title "Game", an empty fileName and folder "logs", the path is the program folder followed
// by \logs\Game.html. A rooted folder is used as it stands, and an empty folder means the program
// folder itself.
std::string ComposePath(const std::string& title, const std::string& folder,
                        const std::string& fileName) {
    const std::string name = (fileName.empty() ? title : fileName) + ".html";
    if (folder.empty()) {
        return GetProgramFolder() + "\\" + name;
    }
    if (Platform::IsRootedPath(folder)) {
        return folder + "\\" + name;
    }
    return GetProgramFolder() + "\\" + folder + "\\" + name;
}

std::string ColorElement(const Vector3& color) {
    return "<FONT color=\"" + MessageManager::ColorToHtml(color) + "\">";
}

// One colour component as 0 to 255: times 255, truncated toward zero.
int ColorChannel(float component) {
    // Negative values and NaN fail the test below and give 0, and values from 1 up clamp to 255.
    // For example, 0.5 scales to 127.5 and becomes 127, written as 7F.
    const float scaled = component * 255.0f;
    if (!(scaled > 0.0f)) {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<int>(scaled);
}

}  // namespace

Vector3 LogKindColor(LogKind kind) {
    switch (kind) {
        case LogKind::Highlight:
            return kGreen;
        case LogKind::Warning:
            return kGrey;
        case LogKind::Error:
        case LogKind::FatalError:
            return kRed;
        case LogKind::Message:
            // Message, and any value outside the enum, falls through to white.
            break;
    }
    return kWhite;
}

MessageManager::MessageManager(const std::string& title, bool writeToFile, bool reopenPerMessage,
                               const std::string& folder, const std::string& fileName)
    : title(title), writeToFile(writeToFile), reopenPerMessage(reopenPerMessage) {
    if (!writeToFile) {
        return;
    }
    filePath = ComposePath(title, folder, fileName);
    // "wt" truncates the file, so each run starts a fresh page. If opening fails, the file stays
    // null and no header is written.
    file = Platform::OpenFile(filePath, "wt");
    if (file == nullptr) {
        return;
    }
    WriteHeader();
    FinishWriting();
}

MessageManager::~MessageManager() {
    // The footer's closing element ends the white element opened in the header.
    if (writeToFile && OpenForAppending()) {
        WriteFooter();
    }
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}

void MessageManager::LogMessage(const std::string& text) {
    AddMessage(LogKind::Message, lineBreaks ? text + "\n" : text);
}

void MessageManager::LogHighlight(const std::string& text) {
    AddMessage(LogKind::Highlight, lineBreaks ? text + "\n" : text);
}

void MessageManager::LogWarning(const std::string& text) {
    // With line breaks on, a warning gets an empty line before and after it.
    AddMessage(LogKind::Warning,
               lineBreaks ? "\nWarning: " + text + "!\n\n" : "Warning: " + text + "!\n");
}

void MessageManager::LogError(const std::string& text) {
    AddMessage(LogKind::Error,
               lineBreaks ? "\nError: " + text + "!\n\n" : "Error: " + text + "!\n");
}

void MessageManager::LogFatalError(const std::string& text) {
    // Ignores the line-break setting. The record is stored before the throw, so the console still
    // holds the message.
    AddMessage(LogKind::FatalError, "PROGRAM ABORTING: " + text + "\n");
    throw FatalError(text);
}

void MessageManager::SetLineBreaks(bool on) {
    lineBreaks = on;
}

unsigned MessageManager::GetLogRecordCount() const {
    return static_cast<unsigned>(records.size());
}

const LogRecord* MessageManager::GetLogRecord(unsigned index) const {
    return index < records.size() ? records[index].get() : nullptr;
}

void MessageManager::ClearLogRecords() {
    records.clear();
}

std::string MessageManager::ColorToHtml(const Vector3& color) {
    // Eight bytes hold '#', six hex digits and the terminator; ColorChannel keeps each channel
    // within 0 to 255, so each always takes two digits.
    char text[8];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", ColorChannel(color.x), ColorChannel(color.y),
                  ColorChannel(color.z));
    return text;
}

void MessageManager::AddMessage(LogKind kind, const std::string& text) {
    if (writeToFile && OpenForAppending()) {
        const Vector3 color = LogKindColor(kind);
        // White text is written bare because the header leaves a white element open for the whole
        // page.
        if (color != kWhite) {
            WriteColored(color, text);
        } else {
            WriteHtml(text);
        }
        FinishWriting();
    }
    // The record keeps the framed text, newlines included.
    auto record = std::make_unique<LogRecord>();
    record->kind = kind;
    record->text = text;
    records.push_back(std::move(record));
}

// The whole page is one line: a newline becomes "<BR>"; nothing is escaped.
void MessageManager::WriteHtml(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t newline = text.find('\n', start);
        // For "a\nb\n" this writes "a<BR>b<BR>". The loop stops once start reaches the end, and
        // empty text writes nothing.
        const std::size_t end = newline == std::string::npos ? text.size() : newline;
        std::fwrite(text.data() + start, 1, end - start, file);
        if (newline == std::string::npos) {
            break;
        }
        std::fputs("<BR>", file);
        start = newline + 1;
    }
}

void MessageManager::WriteColored(const Vector3& color, const std::string& text) {
    WriteHtml(ColorElement(color));
    WriteHtml(text);
    WriteHtml("</FONT>");
}

void MessageManager::WriteHeader() {
    WriteHtml("<HTML>");
    WriteHtml("<HEAD>");
    WriteHtml("<TITLE>" + title + " Log</TITLE>");
    WriteHtml("</HEAD>");
    WriteHtml("<BODY bgcolor=\"" + ColorToHtml(kBlack) + "\">");
    // Stays open until the footer: the page's default text colour.
    WriteHtml(ColorElement(kWhite));
    WriteColored(kWhite, "======== ");
    WriteColored(kGreen, title + " Log: " + LocalDateTime());
    WriteColored(kWhite, " ========\n\n");
}

void MessageManager::WriteFooter() {
    WriteColored(kWhite, "\n======== ");
    WriteColored(kGreen, title + " Log end: " + LocalDateTime());
    WriteColored(kWhite, " ========\n");
    WriteHtml("</FONT>");
    WriteHtml("</BODY>");
    WriteHtml("</HTML>");
}

// Every message reaches the file before the call returns, so that a crash or
// a kill leaves the log up to its last line.
void MessageManager::FinishWriting() {
    if (reopenPerMessage) {
        std::fclose(file);
        file = nullptr;
    } else {
        std::fflush(file);
    }
}

// In reopen mode the file is opened again for every message and for the
// footer; otherwise the stream stays as the constructor left it.
bool MessageManager::OpenForAppending() {
    if (reopenPerMessage) {
        file = Platform::OpenFile(filePath, "at");
    }
    return file != nullptr;
}

}  // namespace QuenzaEngine
