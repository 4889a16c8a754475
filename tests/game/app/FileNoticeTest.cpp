// The player hears of the files the game cannot keep: a saves folder that
// cannot be written through a day's end, and damaged saved files found at
// the start, on the real game with the sample data's notice window.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "framework/GameBaseScreens.h"
#include "framework/GameLogicBase.h"
#include "framework/HighScoresTable.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "game/app/GUINoticeWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "guitools/GUITextControl.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using GameFramework::GameLogicBase;

constexpr char kCloseButton[] = "window_notice/window/button_0";

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file below the folder, by its path inside it, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// Bytes that no reader takes for a saved file: a pseudo-random run with
// control characters in it.
std::string Garbage(unsigned seed) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>((seed >> 16) & 0xFF));
    }
    return bytes;
}

// The text as shown with its line breaks taken out.
std::wstring UnbrokenWide(const std::wstring& text) {
    std::wstring joined = text;
    std::erase(joined, L'|');
    return joined;
}

// The same, narrow.
std::string Unbroken(const std::wstring& text) {
    return QuenzaEngine::WideToNarrow(UnbrokenWide(text));
}

// The saves folder made unwritable, and back: read-only for a normal user;
// for root, whom no mode stops, the folder moved aside and a file put where
// it was.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const fs::path& folder) : folder(folder) {
        if (geteuid() == 0) {
            kept = folder.string() + "-moved";
            fs::rename(folder, kept);
            WriteBytes(folder, "not a folder");
        } else {
            kept = folder;
            for (const fs::path& path : {folder / "profiles", folder}) {
                chmod(path.c_str(), 0555);
            }
        }
    }
    ~UnwritableFolder() {
        if (kept != folder) {
            fs::remove(folder);
            fs::rename(kept, folder);
        } else {
            for (const fs::path& path : {folder, folder / "profiles"}) {
                chmod(path.c_str(), 0755);
            }
        }
    }
    // Where the files saved before are now.
    const fs::path& Kept() const { return kept; }

private:
    fs::path folder;
    fs::path kept;
};

class FileNoticeTest : public ::testing::Test {
protected:
    const GUINoticeWindow& Notice() {
        const GUINoticeWindow* notice = app.Game().GetNoticeWindow();
        if (notice == nullptr) {
            ADD_FAILURE() << "no notice window";
            std::abort();
        }
        return *notice;
    }

    // Counts an opening of the notice since the last look.
    void Look() {
        const GUINoticeWindow* notice = app.Game().GetNoticeWindow();
        const bool open = notice != nullptr && notice->IsOpen();
        openings += open && !wasOpen ? 1 : 0;
        wasOpen = open;
    }

    // Runs frames until the screen is shown, counting the notice's openings.
    bool RunUntilShown(const std::string& screen, int limit = 400) {
        return app.RunUntil(
            [&] {
                Look();
                return app.Shown() == screen;
            },
            limit);
    }

    // The notice's text lies inside its control at the size its font asks for.
    void ExpectTextFits() {
        const GUINoticeWindow& notice = Notice();
        GUITools::GUITextControl& text =
            *notice.GetTextControl(std::string(GUINoticeWindow::kWindowName) + "/window/text");
        text.SetAutoFontSize(false);
        text.RefreshLayout();
        const float asked = text.GetEffectiveFontSize();
        text.SetAutoFontSize(true);
        text.RefreshLayout();
        EXPECT_FLOAT_EQ(text.GetEffectiveFontSize(), asked) << "shrunk";
        EXPECT_LE(text.GetNaturalWidth(), text.GetSize().x + 0.5f);
        const auto lines = static_cast<float>(text.GetLines().size());
        EXPECT_LE(lines * asked + (lines - 1) * text.GetLineSpace(), text.GetSize().y + 0.5f)
            << lines << " lines";
        for (const std::wstring& line : text.GetLines()) {
            EXPECT_EQ(line.find(L"UNKNOWN"), std::wstring::npos) << "a text key is missing";
        }
    }

    // Wins the running day and runs until its results are up.
    void EndTheDay() {
        ASSERT_NE(app.Game().Logic(), nullptr);
        app.Game().Logic()->SetState(GameLogicBase::Won);
        ASSERT_TRUE(RunUntilShown("day_complete", 600)) << app.Shown();
        app.Run(20);
        Look();
    }

    AppHarness app{{.returningPlayer = true}};
    int openings = 0;
    bool wasOpen = false;
};

TEST_F(FileNoticeTest, AnUnwritableSavesFolderIsToldOnceAndPlayGoesOn) {
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    ASSERT_NO_FATAL_FAILURE(app.StartDay());
    const std::map<std::string, std::string> before = FilesBelow(app.SaveFolder());
    ASSERT_FALSE(before.empty());
    const std::string folder = app.SaveFolder().string();
    {
        UnwritableFolder unwritable(app.SaveFolder());
        // A save in the running day is told only when the day is over.
        EXPECT_FALSE(app.Game().Profiles()->GetCurrentProfile()->Save());
        app.Run(20);
        Look();
        EXPECT_EQ(openings, 0) << "the notice waits while customers wait";
        ASSERT_NO_FATAL_FAILURE(EndTheDay());
        EXPECT_TRUE(Notice().IsOpen()) << "told once the day is over";
        EXPECT_EQ(openings, 1);
        EXPECT_NE(app.LogText().find("is not saved"), std::string::npos);
        const std::string shown = Unbroken(Notice().GetShownText());
        EXPECT_NE(shown.find("could not be saved"), std::string::npos) << shown;
        EXPECT_NE(shown.find(folder), std::string::npos) << shown;
        ExpectTextFits();

        // The notice holds the mouse until it is closed; then play goes on.
        app.Click("window_day_complete/window/button_0");
        app.Run(20);
        EXPECT_EQ(app.Shown(), "day_complete") << "the click went to the notice alone";
        app.Click(kCloseButton);
        app.Run(10);
        EXPECT_FALSE(Notice().IsOpen());
        app.Click("window_day_complete/window/button_0");
        ASSERT_TRUE(RunUntilShown("start", 100));
        app.Run(40);
        app.Click("window_start_game/window/play");
        ASSERT_TRUE(RunUntilShown("hud", 200));
        app.Run(20);

        // The same files fail again: the log alone hears of it.
        ASSERT_NO_FATAL_FAILURE(EndTheDay());
        EXPECT_EQ(openings, 1);
        EXPECT_FALSE(Notice().IsOpen());
        EXPECT_FALSE(Notice().HasWaiting());
        EXPECT_EQ(FilesBelow(unwritable.Kept()), before) << "nothing saved before is lost";
    }
}

// Three damaged files at the start: the profile beside a good one, the
// high-score table and the settings. Each is set aside and named in one
// notice, and the game goes on with the rest. (The notice's texts in both
// languages are laid out with the sample data's texts.)
TEST_F(FileNoticeTest, DamagedFilesAreSetAsideAndNamedInOneNotice) {
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    const std::wstring good = app.Game().Profiles()->GetCurrentProfile()->name;
    const fs::path damaged = app.SaveFolder() / "profiles" / "zed_404.prf";
    const fs::path ini = app.PerUserFolder() / "Mirabon.ini";
    const fs::path scores = app.SaveFolder() / "high_scores.hsf";
    app.Restart([&] {
        for (const fs::path& path : {damaged, ini, scores}) {
            WriteBytes(path, Garbage(7));
        }
    });
    ASSERT_TRUE(RunUntilShown("main_menu"));
    app.Run(5);
    ASSERT_TRUE(Notice().IsOpen());
    const std::string shown = Unbroken(Notice().GetShownText());
    EXPECT_NE(UnbrokenWide(Notice().GetShownText())
                  .find(L"The player file “zed_404.prf” could not be read, so that player is no "
                        L"longer on the list."),
              std::wstring::npos)
        << shown;
    for (const fs::path& path : {damaged, ini, scores}) {
        EXPECT_FALSE(fs::exists(path) && ReadBytes(path) == Garbage(7)) << path;
        EXPECT_EQ(ReadBytes(path.string() + ".bad"), Garbage(7)) << path;
        EXPECT_NE(shown.find(path.string() + ".bad"), std::string::npos) << shown;
    }
    ExpectTextFits();

    const GameFramework::ProfileManagerBase& profiles = *app.Game().Profiles();
    ASSERT_EQ(profiles.profiles.size(), 1u);
    EXPECT_EQ(profiles.profiles[0]->name, good);
    EXPECT_EQ(app.Game().HighScores()->GetEntryCount(0), 0);
    app.Key(DIK_RETURN);
    app.Run(10);
    EXPECT_FALSE(Notice().IsOpen()) << "ENTER closes the notice";
    EXPECT_EQ(app.Shown(), "main_menu") << "and nothing behind it";
    EXPECT_EQ(openings, 1);

    // Told once: the next start finds whole files and says nothing.
    app.Restart();
    openings = 0;
    wasOpen = false;
    ASSERT_TRUE(RunUntilShown("main_menu"));
    app.Run(10);
    Look();
    EXPECT_EQ(openings, 0);
}

// Damaged files that cannot be moved aside, every kept name being taken: the
// notice names them and says they stay, and neither play nor the exit, which
// saves the settings, writes over them or over the files kept before.
TEST_F(FileNoticeTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    const fs::path ini = app.PerUserFolder() / "Mirabon.ini";
    const fs::path scores = app.SaveFolder() / "high_scores.hsf";
    // Built by appending: see "GCC 12's false warnings" in README.md.
    const auto kept = [](const fs::path& path, int number) {
        std::string name = path.string();
        if (number != 1) {
            name.append(".").append(std::to_string(number));
        }
        return name.append(".bad");
    };
    app.Restart([&] {
        for (const fs::path& path : {ini, scores}) {
            WriteBytes(path, Garbage(3));
            for (int number = 1; number <= 1000; ++number) {
                WriteBytes(kept(path, number), "kept before");
            }
        }
    });
    ASSERT_TRUE(RunUntilShown("main_menu"));
    app.Run(5);
    ASSERT_TRUE(Notice().IsOpen());
    const std::string shown = Unbroken(Notice().GetShownText());
    for (const wchar_t* name : {L"“Mirabon.ini”", L"“high_scores.hsf”"}) {
        EXPECT_NE(UnbrokenWide(Notice().GetShownText())
                      .find(std::wstring(name) + L" could not be read, nor moved aside"),
                  std::wstring::npos)
            << shown;
    }
    EXPECT_NE(shown.find("It is left as it is: the game does not write over it."),
              std::string::npos)
        << shown;
    ExpectTextFits();
    app.Key(DIK_RETURN);
    app.Run(10);
    EXPECT_EQ(app.Game().HighScores()->GetEntryCount(0), 0);
    EXPECT_FALSE(app.Game().HighScores()->Save());
    app.Restart();
    for (const fs::path& path : {ini, scores}) {
        EXPECT_EQ(ReadBytes(path), Garbage(3)) << path;
        EXPECT_EQ(ReadBytes(kept(path, 1)), "kept before") << path;
        EXPECT_EQ(ReadBytes(kept(path, 1000)), "kept before") << path;
        EXPECT_FALSE(fs::exists(kept(path, 1001))) << path;
    }
}

// A damaged profile list beside a good profile is a first start; the player
// reads the notice before the comic, which waits for it, and the good
// profile is there afterwards.
TEST_F(FileNoticeTest, ADamagedProfileListIsToldBeforeTheComic) {
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    const std::wstring good = app.Game().Profiles()->GetCurrentProfile()->name;
    const fs::path list = app.SaveFolder() / "profiles.pmf";
    app.Restart([&] { WriteBytes(list, Garbage(5)); });
    ASSERT_TRUE(app.Game().IsIntroductionAlive()) << "a first start";
    const auto* comic =
        dynamic_cast<const GUIIntroductionWindow*>(app.Game().Screen("introduction"));
    ASSERT_NE(comic, nullptr);
    const auto noticeOpen = [&] {
        const GUINoticeWindow* notice = app.Game().GetNoticeWindow();
        return notice != nullptr && notice->IsOpen();
    };
    ASSERT_TRUE(app.RunUntil([&] { return noticeOpen() || comic->GetStep() > 0; }, 1000));
    ASSERT_TRUE(noticeOpen()) << "told before the comic";
    EXPECT_EQ(comic->GetStep(), 0);
    EXPECT_TRUE(app.Trace().empty()) << "the logos are over, nothing else is shown";
    const std::string shown = Unbroken(Notice().GetShownText());
    EXPECT_NE(shown.find(list.string() + ".bad"), std::string::npos) << shown;
    // It says what became of the list: the players found are on it again.
    EXPECT_NE(UnbrokenWide(Notice().GetShownText())
                  .find(L"The list of players “profiles.pmf” could not be read and was made again "
                        L"from the players found, each with their progress."),
              std::wstring::npos)
        << shown;
    ExpectTextFits();
    app.Run(100);
    EXPECT_EQ(comic->GetStep(), 0) << "the comic waits while the notice is open";
    app.Click(kCloseButton);
    app.Run(5);
    EXPECT_FALSE(Notice().IsOpen());
    EXPECT_GT(comic->GetStep(), 0) << "and begins once it is closed";

    app.Game().Screen("introduction")->SetResultCode(1);
    ASSERT_TRUE(RunUntilShown("main_menu"));
    app.Run(10);
    Look();
    EXPECT_FALSE(Notice().IsOpen()) << "told once";
    ASSERT_NE(app.Game().Profiles()->GetCurrentProfile(), nullptr);
    EXPECT_EQ(app.Game().Profiles()->GetCurrentProfile()->name, good);
}

TEST_F(FileNoticeTest, ADamagedOnlyProfileLeadsToTheWelcomeAfterTheNotice) {
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    const GameFramework::ProfileBase& player = *app.Game().Profiles()->GetCurrentProfile();
    const fs::path file = app.SaveFolder() / "profiles" / player.fileName;
    app.Restart([&] { WriteBytes(file, Garbage(11)); });
    ASSERT_TRUE(RunUntilShown("welcome"));
    app.Run(5);
    ASSERT_TRUE(Notice().IsOpen());
    EXPECT_NE(Unbroken(Notice().GetShownText()).find(file.string() + ".bad"), std::string::npos);
    EXPECT_TRUE(app.Game().Profiles()->profiles.empty());
    app.Click(kCloseButton);
    app.Run(10);
    EXPECT_FALSE(Notice().IsOpen());
    EXPECT_EQ(app.Shown(), "welcome") << "a new player is asked for a name";
    EXPECT_EQ(openings, 1);
}

}  // namespace
}  // namespace Mirabon::Testing
