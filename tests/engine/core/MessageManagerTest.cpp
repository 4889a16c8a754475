/*
 * Tests the manager that writes an HTML log page and keeps an in-memory record of each logged
 * text. SetUp sets the time zone to UTC, sets a test clock to kStartTime so that the header
 * carries kStartDate, and makes a temporary folder that is passed to the manager in backslash
 * form. Close moves the clock to kEndTime before destroying the manager, so that the footer
 * carries kEndDate. Most tests compare the whole file with Header, then the expected body, then
 * Footer. They cover line-break mode, reopen mode, a killed process, missing folders, file naming
 * and color conversion.
 */
#include "engine/core/MessageManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"

namespace QuenzaEngine {
namespace {

const std::time_t kStartTime = 1772694489;  // Thu Mar  5 07:08:09 2026 UTC
const char* const kStartDate = "Thu Mar  5 07:08:09 2026";
const std::time_t kEndTime = 1797184105;  // Sun Dec 13 17:48:25 2026 UTC
const char* const kEndDate = "Sun Dec 13 17:48:25 2026";

// Builds the exact page opening that the manager writes when it is constructed: the title goes
// into TITLE and into the green banner, followed by kStartDate. Any change to the manager's header
// markup must be made here too.
std::string Header(const std::string& title) {
    return "<HTML><HEAD><TITLE>" + title +
           " Log</TITLE></HEAD><BODY bgcolor=\"#000000\"><FONT color=\"#FFFFFF\">"
           "<FONT color=\"#FFFFFF\">======== </FONT><FONT color=\"#00FF00\">" +
           title + " Log: " + kStartDate +
           "</FONT><FONT color=\"#FFFFFF\"> ========<BR><BR></FONT>";
}

// Closes the inner and outer FONT tags, BODY and HTML. An expected page ends with this only when
// the manager was destroyed normally.
std::string Footer(const std::string& title) {
    return "<FONT color=\"#FFFFFF\"><BR>======== </FONT><FONT color=\"#00FF00\">" + title +
           " Log end: " + kEndDate +
           "</FONT><FONT color=\"#FFFFFF\"> ========<BR></FONT></FONT></BODY></HTML>";
}

// The manager takes folders with backslashes, so "/tmp/quenza_log_abc123" becomes
// "\tmp\quenza_log_abc123".
std::string ToProgramPath(std::string native) {
    std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

bool Exists(const std::string& native) {
    return std::filesystem::exists(native);
}

std::string ReadFile(const std::string& native) {
    std::ifstream in(native, std::ios::binary);
    // EXPECT rather than ASSERT, so a missing file returns an empty string and the caller's
    // comparison still shows the text it expected.
    EXPECT_TRUE(in.good()) << native;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class MessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // UTC makes the dates printed from kStartTime and kEndTime equal kStartDate and kEndDate
        // whatever zone the host uses.
        setenv("TZ", "UTC", 1);
        tzset();
        // The clock must be set before any manager is built, because the header with its date is
        // already in the file right after construction (see ReopenModeAppendsEachMessageAtOnce).
        Platform::TestClock::Enable();
        Platform::TestClock::SetWallClock(kStartTime);
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array and not
        // a literal.
        char pattern[] = "/tmp/quenza_log_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        nativeDir = pattern;
        folder = ToProgramPath(nativeDir);
    }

    void TearDown() override {
        std::filesystem::remove_all(nativeDir);
        Platform::TestClock::Disable();
    }

    std::unique_ptr<MessageManager> Open(bool writeToFile, bool reopen,
                                         const std::string& logFolder) {
        // "Cafe" is the page title and "game" the file name, so the page is game.html inside
        // logFolder.
        return std::make_unique<MessageManager>("Cafe", writeToFile, reopen, logFolder, "game");
    }

    // Destroys the log at the end time, so that the footer carries kEndDate.
    static void Close(std::unique_ptr<MessageManager>& log) {
        Platform::TestClock::SetWallClock(kEndTime);
        log.reset();
    }

    std::string LogFile() const { return nativeDir + "/game.html"; }

    std::string nativeDir;
    std::string folder;  // nativeDir in the program's backslash form
};

TEST_F(MessageManagerTest, PageWithLineBreaksOn) {
    { std::ofstream(LogFile()) << "the previous run's log"; }
    auto log = Open(true, false, folder);
    // A newline becomes <BR> and the HTML in the text passes through unescaped. With line breaks
    // on, each message also ends with <BR>.
    log->LogMessage("first\nsecond <b>&amp;</b>");
    log->LogHighlight("green");
    log->LogWarning("careful");
    log->LogError("broken");
    // LogFatalError writes its line to the page and then throws a FatalError that carries the
    // text.
    try {
        log->LogFatalError("gone");
        FAIL() << "LogFatalError returned";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.GetText(), "gone");
    }
    Close(log);

    EXPECT_EQ(ReadFile(LogFile()),
              Header("Cafe") +
                  "first<BR>second <b>&amp;</b><BR>"
                  "<FONT color=\"#00FF00\">green<BR></FONT>"
                  "<FONT color=\"#7F7F7F\"><BR>Warning: careful!<BR><BR></FONT>"
                  "<FONT color=\"#FF0000\"><BR>Error: broken!<BR><BR></FONT>"
                  "<FONT color=\"#FF0000\">PROGRAM ABORTING: gone<BR></FONT>" +
                  Footer("Cafe"));
}

TEST_F(MessageManagerTest, PageWithLineBreaksOff) {
    auto log = Open(true, false, folder);
    // With line breaks off, messages and highlights get no closing <BR>. Warnings and errors lose
    // their surrounding blank lines but keep one closing <BR>, and the fatal line is unchanged.
    log->SetLineBreaks(false);
    log->LogMessage("a");
    log->LogMessage("b");
    log->LogHighlight("h");
    log->LogWarning("w");
    // The pack reader's progress line: dots, then the failure on the same line.
    log->LogMessage("......");
    log->LogError("Incorrect pack file format");
    EXPECT_THROW(log->LogFatalError("f"), FatalError);
    // Turning breaks back on affects only later calls, which gives "c<BR>".
    log->SetLineBreaks(true);
    log->LogMessage("c");
    Close(log);

    EXPECT_EQ(ReadFile(LogFile()),
              Header("Cafe") +
                  "ab<FONT color=\"#00FF00\">h</FONT>"
                  "<FONT color=\"#7F7F7F\">Warning: w!<BR></FONT>"
                  "......<FONT color=\"#FF0000\">Error: Incorrect pack file format!<BR></FONT>"
                  "<FONT color=\"#FF0000\">PROGRAM ABORTING: f<BR></FONT>"
                  "c<BR>" +
                  Footer("Cafe"));
}

// One expected record: the line-break mode at the time of logging, the kind, and the stored text.
// The text has \n where the page has <BR> and carries no FONT markup.
struct RecordCase {
    bool lineBreaks;
    LogKind kind;
    const char* text;
};

TEST_F(MessageManagerTest, RecordsHoldTheLoggedTextsWithoutWritingAFile) {
    const RecordCase cases[] = {
        {true, LogKind::Message, "x\n"},
        {true, LogKind::Highlight, "x\n"},
        {true, LogKind::Warning, "\nWarning: x!\n\n"},
        {true, LogKind::Error, "\nError: x!\n\n"},
        {true, LogKind::FatalError, "PROGRAM ABORTING: x\n"},
        {false, LogKind::Message, "x"},
        {false, LogKind::Highlight, "x"},
        {false, LogKind::Warning, "Warning: x!\n"},
        {false, LogKind::Error, "Error: x!\n"},
        {false, LogKind::FatalError, "PROGRAM ABORTING: x\n"},
    };
    // With writeToFile false, records are still kept; the last check confirms that no file, not
    // even a footer, appears in the folder.
    auto log = Open(false, false, folder);
    EXPECT_EQ(log->GetLogRecordCount(), 0u);
    for (const RecordCase& c : cases) {
        log->SetLineBreaks(c.lineBreaks);
        switch (c.kind) {
            case LogKind::Message:
                log->LogMessage("x");
                break;
            case LogKind::Highlight:
                log->LogHighlight("x");
                break;
            case LogKind::Warning:
                log->LogWarning("x");
                break;
            case LogKind::Error:
                log->LogError("x");
                break;
            case LogKind::FatalError:
                EXPECT_THROW(log->LogFatalError("x"), FatalError);
                break;
        }
    }
    // Every call adds exactly one record, including the fatal one that throws.
    ASSERT_EQ(log->GetLogRecordCount(), std::size(cases));
    for (unsigned i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(log->GetLogRecord(i), nullptr);
        EXPECT_EQ(log->GetLogRecord(i)->kind, cases[i].kind);
        EXPECT_EQ(log->GetLogRecord(i)->text, cases[i].text);
    }
    // An index past the end returns nullptr instead of failing.
    EXPECT_EQ(log->GetLogRecord(std::size(cases)), nullptr);

    // After clearing, numbering starts again at index 0.
    log->ClearLogRecords();
    EXPECT_EQ(log->GetLogRecordCount(), 0u);
    log->SetLineBreaks(true);
    log->LogMessage("after");
    ASSERT_EQ(log->GetLogRecordCount(), 1u);
    EXPECT_EQ(log->GetLogRecord(0)->text, "after\n");
    Close(log);

    EXPECT_TRUE(std::filesystem::is_empty(nativeDir));
}

// A run killed outright leaves its page as far as its last message, each
// byte as the page of a run that ended would hold it.
TEST_F(MessageManagerTest, AKilledRunLeavesEveryLoggedLine) {
    // The child writes one byte into the pipe after both lines are logged, so the parent kills it
    // only once they are done.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // The child is a forked copy, so it keeps the fixture's clock setting and UTC; its header
        // therefore still shows kStartDate.
        MessageManager log("Cafe", true, false, folder, "game");
        log.LogMessage("one");
        log.LogError("two");
        // _exit skips destructors, so no footer can be written on this path; status 3 shows up in
        // the parent's failure message.
        if (write(ready[1], "x", 1) != 1) {
            _exit(3);
        }
        // Waiting forever leaves SIGKILL as the only way out, so the destructor never runs and the
        // expected page has no Footer.
        for (;;) {
            pause();
        }
    }
    close(ready[1]);
    char byte = 0;
    const bool logged = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // If logged is false, the child ended before signalling, and status tells how it ended.
    ASSERT_TRUE(logged) << "the child ended with status " << status;
    EXPECT_EQ(ReadFile(LogFile()),
              Header("Cafe") + "one<BR><FONT color=\"#FF0000\"><BR>Error: two!<BR><BR></FONT>");
}

// In reopen mode the file is checked after each call, so each line must be on disk as soon as it
// is logged.
TEST_F(MessageManagerTest, ReopenModeAppendsEachMessageAtOnce) {
    auto log = Open(true, true, folder);
    EXPECT_EQ(ReadFile(LogFile()), Header("Cafe"));
    log->LogMessage("one");
    EXPECT_EQ(ReadFile(LogFile()), Header("Cafe") + "one<BR>");
    log->LogError("two");
    EXPECT_EQ(ReadFile(LogFile()),
              Header("Cafe") + "one<BR><FONT color=\"#FF0000\"><BR>Error: two!<BR><BR></FONT>");
    Close(log);
    EXPECT_EQ(ReadFile(LogFile()),
              Header("Cafe") + "one<BR><FONT color=\"#FF0000\"><BR>Error: two!<BR><BR></FONT>" +
                  Footer("Cafe"));
}

TEST_F(MessageManagerTest, ReopenModeWritesOnceTheFolderAppears) {
    // The "later" subfolder does not exist yet, so "lost" is dropped. The header is also absent,
    // because the expected file starts at "kept".
    auto log = Open(true, true, folder + "\\later");
    log->LogMessage("lost");
    std::filesystem::create_directory(nativeDir + "/later");
    log->LogMessage("kept");
    Close(log);

    EXPECT_EQ(ReadFile(nativeDir + "/later/game.html"), "kept<BR>" + Footer("Cafe"));
}

TEST_F(MessageManagerTest, NormalModeWithoutFolderWritesNothingForTheWholeRun) {
    // In normal mode a folder that is missing at construction means the file is never written,
    // even after the folder appears; the records still count both messages.
    auto log = Open(true, false, folder + "\\later");
    log->LogMessage("before");
    std::filesystem::create_directory(nativeDir + "/later");
    log->LogMessage("after");
    EXPECT_EQ(log->GetLogRecordCount(), 2u);
    Close(log);

    EXPECT_FALSE(Exists(nativeDir + "/later/game.html"));
    EXPECT_TRUE(std::filesystem::is_empty(nativeDir + "/later"));
}

TEST_F(MessageManagerTest, EmptyFileNameUsesTheTitleAndADriveFolderIsUsedAsIs) {
    { MessageManager log("Title Only", true, false, folder, ""); }
    { MessageManager log("Other", true, false, "C:" + folder, "drive"); }
    const std::string header = Header("Title Only");
    EXPECT_EQ(ReadFile(nativeDir + "/Title Only.html").substr(0, header.size()), header);
    EXPECT_TRUE(Exists(nativeDir + "/drive.html"));
}

TEST_F(MessageManagerTest, RelativeAndEmptyFoldersLieInTheProgramFolder) {
    const std::string nativeProgram = Platform::ToNativePath(GetProgramFolder());
    std::string madeFolder = nativeProgram + "/quenza_log_XXXXXX";
    ASSERT_NE(mkdtemp(madeFolder.data()), nullptr);
    // Strips the program folder and its separator, leaving a relative name such as
    // "quenza_log_abc123".
    const std::string relative = madeFolder.substr(nativeProgram.size() + 1);
    const std::string titleFile = nativeProgram + "/" + relative + "_title.html";

    { MessageManager log("Cafe", true, false, relative, "game"); }
    { MessageManager log(relative + "_title", true, false, "", ""); }
    // The results are kept before cleanup, so a failed expectation still leaves no files behind in
    // the program folder.
    const bool inRelative = Exists(madeFolder + "/game.html");
    const bool inProgram = Exists(titleFile);
    std::filesystem::remove_all(madeFolder);
    std::filesystem::remove(titleFile);
    EXPECT_TRUE(inRelative);
    EXPECT_TRUE(inProgram);
}

// The expected values match scaling each component by 255 and truncating: 0.5 gives 127.5, then
// 127 (7F); 0.1 gives 25.5, then 25 (19); 0.9 gives 229.5, then 229 (E5).
TEST(MessageManagerColorTest, ComponentsAreTruncatedToTwoHexDigits) {
    EXPECT_EQ(MessageManager::ColorToHtml(Vector3(0.0f, 0.0f, 0.0f)), "#000000");
    EXPECT_EQ(MessageManager::ColorToHtml(Vector3(1.0f, 1.0f, 1.0f)), "#FFFFFF");
    EXPECT_EQ(MessageManager::ColorToHtml(Vector3(0.5f, 0.5f, 0.5f)), "#7F7F7F");
    EXPECT_EQ(MessageManager::ColorToHtml(Vector3(1.0f, 0.0f, 0.5f)), "#FF007F");
    EXPECT_EQ(MessageManager::ColorToHtml(Vector3(0.1f, 0.9f, 0.0f)), "#19E500");
}

}  // namespace
}  // namespace QuenzaEngine
