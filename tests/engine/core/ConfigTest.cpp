/*
 * Exercises Config, the engine's store of console variables and commands: how Execute reads a
 * console line, the names and defaults Config registers itself, the ".ini" file it loads and
 * saves, and how variables registered by an owner attach, detach and report changes. The fixture
 * gives each test a temporary folder and a FileManager service, and Make builds a Config whose
 * file is cfg/Cafe.ini in that folder, so one Config can load what an earlier one saved. Lines for
 * names nobody has registered wait until Register claims them, and change flags and a deferred
 * reset_config only show after Update. ParseVideoMode is checked on its own at the end.
 */
#include "engine/core/Config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileNotices.h"
#include "engine/core/ServiceTestSupport.h"
#include "platform/FileSystem.h"

namespace QuenzaEngine {
namespace {

using TestSupport::FreshLog;
using TestSupport::LogText;
using TestSupport::TempFolder;
using TestSupport::ToBytes;

// Copies the bytes unchanged, so "\r\n" endings and any control bytes stay in the compared text.
std::string ReadText(const std::filesystem::path& path) {
    const TestSupport::Bytes bytes = TestSupport::ReadNative(path);
    return std::string(bytes.begin(), bytes.end());
}

// The variables a game registers beside the engine's own.
struct GameVariables {
    // Each field starts at a value no registration default uses, so a test can tell whether
    // Register wrote the default into it.
    std::string name = "unset";
    float scale = -1.0f;
    std::int32_t secret = -1;
    std::int32_t unsaved = -1;

    // The saved file in IniFileRoundTripsByteForByte holds g_name and ui_scale but neither
    // d_secret, which Execute refuses as read-only, nor g_unsaved; UI_Scale also shows that names
    // are kept lower-cased.
    void Register(Config& config) {
        config.Register("g_name", ConfigVariableType::String, false, true, &name, "Anna", false);
        config.Register("UI_Scale", ConfigVariableType::Float, false, true, &scale, "1.25", true);
        config.Register("d_secret", ConfigVariableType::Int, true, true, &secret, "3", false);
        config.Register("g_unsaved", ConfigVariableType::Int, false, false, &unsaved, "4", false);
    }
};

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every Config below names its ".ini" file by a rooted path.
        files.Emplace("", false, "data", 0);
        // Cleared here so LogText holds only what this test caused.
        FreshLog();
    }

    // Every Config made here shares cfg/Cafe.ini under the temp folder; with the default arguments
    // a fresh save writes v_mode 1024x768x32 and v_fullscreen 1.
    std::unique_ptr<Config> Make(bool forceMode = false, const std::string& mode = "1024x768x32",
                                 bool forceFullScreen = false) {
        return std::make_unique<Config>(temp.Path("cfg"), "Cafe", forceMode, mode, forceFullScreen,
                                        true);
    }
    std::filesystem::path IniFile() const { return temp.Native("cfg/Cafe.ini"); }
    void WriteIni(const std::string& text) { TestSupport::WriteNative(IniFile(), ToBytes(text)); }

    TempFolder temp;
    TestSupport::ScopedService<FileManager> files;
};

TEST_F(ConfigTest, ExecuteAnswersEveryKindOfLine) {
    struct Case {
        const char* line;
        ConfigResult result;
        const char* name;
        const char* variable;  // read back after the line
        const char* value;
    };
    // A leading backslash is dropped, "\\" starts a remark, names match regardless of case, and a
    // bad number keeps only its leading digits: "-7x" gives -7, while "abc" and "true" give 0.
    const Case cases[] = {
        {"", ConfigResult::EmptyLine, "", "v_gamma", "1.000000"},
        {" \t  ", ConfigResult::EmptyLine, "", "v_gamma", "1.000000"},
        {"\\\\\\", ConfigResult::EmptyLine, "", "v_gamma", "1.000000"},
        {"\\v_gamma 1.5", ConfigResult::Done, "v_gamma", "v_gamma", "1.500000"},
        {"V_GAMMA 2", ConfigResult::Done, "v_gamma", "v_gamma", "2.000000"},
        {"\tv_gamma\t0.5\t", ConfigResult::Done, "v_gamma", "v_gamma", "0.500000"},
        {"v_gamma", ConfigResult::NoValue, "v_gamma", "v_gamma", "1.000000"},
        {"v_gamma \\\\ 2", ConfigResult::NoValue, "v_gamma", "v_gamma", "1.000000"},
        {"v_mode 640x480x16 \\\\ remark", ConfigResult::Done, "v_mode", "v_mode", "640x480x16"},
        {"v_mode a\\b", ConfigResult::Done, "v_mode", "v_mode", "a\\b"},
        {"v_gamma   1.5", ConfigResult::Done, "v_gamma", "v_gamma", "1.500000"},
        {"v_gamma  1.5", ConfigResult::UnknownName, "v_gamma1.5", "v_gamma", "1.000000"},
        {"v_vsync true", ConfigResult::Done, "v_vsync", "v_vsync", "0"},
        {"v_fullscreen 2", ConfigResult::Done, "v_fullscreen", "v_fullscreen", "1"},
        {"v_gamma 1,5", ConfigResult::Done, "v_gamma", "v_gamma", "1.000000"},
        {"v_gamma abc", ConfigResult::Done, "v_gamma", "v_gamma", "0.000000"},
        {"r_texture_anisotropy -7x", ConfigResult::Done, "r_texture_anisotropy",
         "r_texture_anisotropy", "-7"},
        {"d_secret 5", ConfigResult::ReadOnly, "d_secret", "d_secret", "3"},
        {"exit now", ConfigResult::Done, "exit", "exit", ""},
        {"no_such_name 1", ConfigResult::UnknownName, "no_such_name", "no_such_name", ""},
    };
    // A fresh Config per case keeps one line's effect out of the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto config = Make();
        GameVariables game;
        game.Register(*config);
        std::string name = "previous";
        // name starts as "previous" to show that each case overwrites it, with "" for lines that
        // name nothing.
        EXPECT_EQ(config->Execute(c.line, &name), c.result);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(config->GetValueText(c.variable), c.value);
        // Only the "exit now" case leaves the exit command pending; a variable line leaves it
        // idle.
        EXPECT_EQ(config->IsCommandIdle("exit"), std::string(c.name) != "exit");
    }
}

TEST_F(ConfigTest, OwnVariablesAndDefaults) {
    // An empty folder and name and a forced but empty mode leave the engine's own defaults, such
    // as v_mode 800x600x32, untouched.
    Config config("", "", true, "", false, false);
    const EngineVariables& v = config.engineVariables;
    EXPECT_EQ(v.v_mode, "800x600x32");
    EXPECT_FALSE(v.v_fullscreen);
    EXPECT_TRUE(v.v_vsync);
    EXPECT_EQ(v.v_gamma, 1.0f);
    EXPECT_TRUE(v.r_use_mip_mapping);
    EXPECT_EQ(v.r_texture_anisotropy, 1);
    EXPECT_EQ(config.GetDefaultValue("v_brightness"), "1.0");
    EXPECT_EQ(config.GetDefaultValue("nothing"), "");

    // "stale" shows that GetNames replaces the vector's contents rather than appending; the
    // expected list is in byte order and holds commands as well as variables.
    std::vector<std::string> names = {"stale"};
    config.GetNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"c_invert_mouse",
                                               "exit",
                                               "r_show_faces_edges",
                                               "r_show_faces_normals",
                                               "r_show_mip_maps",
                                               "r_show_octree_nodes",
                                               "r_texture_anisotropy",
                                               "r_use_mip_mapping",
                                               "reset_config",
                                               "sc_start_movie_record",
                                               "sc_stop_movie_record",
                                               "sc_take_screenshot",
                                               "sc_take_screenshot_format",
                                               "sc_take_screenshot_jpg",
                                               "sc_take_screenshot_tga",
                                               "v_brightness",
                                               "v_contrast",
                                               "v_fullscreen",
                                               "v_gamma",
                                               "v_mode",
                                               "v_vsync",
                                               "v_window_change_mode"}));
    // Commands start idle; SetCommandIdle(false) marks one pending, while a variable name or an
    // unknown name never counts as idle.
    for (const char* command : {"exit", "reset_config", "sc_take_screenshot"}) {
        EXPECT_TRUE(config.IsCommandIdle(command)) << command;
    }
    config.SetCommandIdle("sc_take_screenshot", false);
    EXPECT_FALSE(config.IsCommandIdle("sc_take_screenshot"));
    EXPECT_FALSE(config.IsCommandIdle("v_mode"));
    EXPECT_FALSE(config.IsCommandIdle("nothing"));
}

TEST_F(ConfigTest, IniFileRoundTripsByteForByte) {
    // One line per saved variable, lower-cased, in byte order, with "\r\n" endings and six
    // decimals for floats; commands and v_window_change_mode do not appear.
    const std::string expected =
        "c_invert_mouse 0\r\n"
        "g_name Anna\r\n"
        "r_show_faces_edges 0\r\n"
        "r_show_faces_normals 0\r\n"
        "r_show_mip_maps 0\r\n"
        "r_show_octree_nodes 0\r\n"
        "r_texture_anisotropy 1\r\n"
        "r_use_mip_mapping 1\r\n"
        "sc_take_screenshot_format 0\r\n"
        "ui_scale 1.250000\r\n"
        "v_brightness 1.000000\r\n"
        "v_contrast 1.000000\r\n"
        "v_fullscreen 1\r\n"
        "v_gamma 1.000000\r\n"
        "v_mode 1024x768x32\r\n"
        "v_vsync 1\r\n";
    {
        auto config = Make();
        GameVariables game;
        game.Register(*config);
        config->Load();  // no file yet: defaults, nothing logged
        config->Save();  // creates the folder
    }
    // Save created cfg/ itself, and Load with no file logged nothing.
    EXPECT_EQ(ReadText(IniFile()), expected);
    EXPECT_EQ(LogText(), "");

    // "Bo b" checks that a value keeps its inner space, and 0.123457 already has six decimals, so
    // the second save writes back exactly the edited text.
    std::string changed = expected;
    changed.replace(changed.find("g_name Anna"), 11, "g_name Bo b");
    changed.replace(changed.find("v_gamma 1.000000"), 16, "v_gamma 0.123457");
    WriteIni(changed);
    auto config = Make();
    GameVariables game;
    game.Register(*config);
    config->Load();
    EXPECT_EQ(game.name, "Bo b");
    EXPECT_FLOAT_EQ(config->engineVariables.v_gamma, 0.123457f);
    config->Save();
    EXPECT_EQ(ReadText(IniFile()), changed);
}

TEST_F(ConfigTest, LinesForLaterOwnersWaitAndAreNotSaved) {
    // The file opens with a UTF-8 byte order mark and a remark line, both skipped; of the two
    // g_later lines, which differ only in case, the first is kept.
    WriteIni(
        "\xEF\xBB\xBF// settings\r\n"
        "g_later 7 // first one wins\r\n"
        "G_LATER 9\r\n"
        "g_never 1\r\n"
        "\\v_gamma 1.5\r\n"
        "exit\r\n");
    auto config = Make();
    config->Load();
    EXPECT_EQ(config->engineVariables.v_gamma, 1.5f);
    EXPECT_FALSE(config->IsCommandIdle("exit"));

    // g_later had no owner at Load, so its line waited and Register takes 7 in place of the
    // default 2.
    std::int32_t later = 0;
    config->Register("g_later", ConfigVariableType::Int, false, true, &later, "2", false);
    EXPECT_EQ(later, 7);
    config->Save();
    // Save writes only registered variables, so the pending g_never and the exit command stay out
    // of the file.
    const std::string saved = ReadText(IniFile());
    EXPECT_NE(saved.find("g_later 7\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("g_never"), std::string::npos);
    EXPECT_EQ(saved.find("exit"), std::string::npos);

    // A second load forgets what was pending from the first.
    WriteIni("g_other 5\r\n");
    // The new file has no g_never and no exit, so registration falls back to the default 8 and
    // exit is idle again.
    config->Load();
    std::int32_t never = 0;
    config->Register("g_never", ConfigVariableType::Int, false, true, &never, "8", false);
    EXPECT_EQ(never, 8);
    EXPECT_TRUE(config->IsCommandIdle("exit"));
}

TEST_F(ConfigTest, ForcedModeOverridesTheFile) {
    struct Case {
        bool forceMode;
        const char* defaultMode;
        bool forceFullScreen;
        const char* mode;
        bool fullScreen;
    };
    // With no force the file's 640x480x16 wins; forcing puts back the default mode, and
    // forceFullScreen sets full screen whatever the file says.
    const Case cases[] = {
        {false, "1024x768x32", false, "640x480x16", false},
        {true, "1024x768x32", false, "1024x768x32", false},
        {true, "", true, "640x480x16", true},  // no default mode: nothing to force
    };
    WriteIni("v_mode 640x480x16\r\nv_fullscreen 0\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto config = Make(c.forceMode, c.defaultMode, c.forceFullScreen);
        config->Load();
        EXPECT_EQ(config->engineVariables.v_mode, c.mode);
        EXPECT_EQ(config->engineVariables.v_fullscreen, c.fullScreen);
        // Forcing acts on the loaded file only: Execute can still change v_mode afterwards.
        EXPECT_EQ(config->Execute("v_mode 800x600x16"), ConfigResult::Done);
        EXPECT_EQ(config->engineVariables.v_mode, "800x600x16");
    }
}

TEST_F(ConfigTest, UnregisteredVariableKeepsItsValue) {
    auto config = Make();
    float first = 0.0f;
    config->Register("g_volume", ConfigVariableType::Float, false, true, &first, "0.5", false);
    first = 0.25f;
    // Unregister matches regardless of case and keeps the value the storage held at that moment,
    // 0.25, not the 0.75 written after.
    config->Unregister("G_VOLUME");
    first = 0.75f;  // the owner's storage is no longer read

    EXPECT_EQ(config->GetValueText("g_volume"), "0.250000");
    // Detached, the name is unknown to Execute and hidden from GetNames, and neither SetValueText
    // nor ResetToDefault changes it, yet Save still writes its kept value.
    EXPECT_EQ(config->Execute("g_volume 1"), ConfigResult::UnknownName);
    config->SetValueText("g_volume", "1");
    config->ResetToDefault("g_volume");
    std::vector<std::string> names;
    config->GetNames(names);
    EXPECT_EQ(std::count(names.begin(), names.end(), "g_volume"), 0);
    config->Save();
    EXPECT_NE(ReadText(IniFile()).find("g_volume 0.250000\r\n"), std::string::npos);

    // The first registration's type and default stay.
    float second = 0.0f;
    // Registering again copies the kept 0.25 into the new storage, and the first call's Float
    // type, writable flag and "0.5" default win over the Int, read-only and "9" given here.
    config->Register("g_volume", ConfigVariableType::Int, true, true, &second, "9", false);
    EXPECT_EQ(second, 0.25f);
    EXPECT_EQ(config->GetDefaultValue("g_volume"), "0.5");
    EXPECT_EQ(config->Execute("g_volume 0.125"), ConfigResult::Done);
    EXPECT_EQ(second, 0.125f);
    EXPECT_EQ(first, 0.75f);

    // Registering an attached name again changes nothing.
    float third = 0.0f;
    // While the name is attached this registration is ignored: Execute keeps writing to second and
    // third is never touched.
    config->Register("g_volume", ConfigVariableType::Float, false, true, &third, "0.5", false);
    EXPECT_EQ(config->Execute("g_volume 0.5"), ConfigResult::Done);
    EXPECT_EQ(second, 0.5f);
    EXPECT_EQ(third, 0.0f);
}

TEST_F(ConfigTest, TrackedChangesShowForOneFrame) {
    auto config = Make();
    float speed = 0.0f;
    std::string label;
    std::int32_t count = 0;
    config->Register("g_speed", ConfigVariableType::Float, false, true, &speed, "1.0", true);
    config->Register("g_label", ConfigVariableType::String, false, true, &label, "", true);
    config->Register("g_count", ConfigVariableType::Int, false, true, &count, "0", true);
    // A tracked variable reads as changed right after registration and an untracked one such as
    // v_gamma does not; Update then ClearChangedFlags set the baseline for the steps.
    EXPECT_TRUE(config->IsChanged("g_speed"));
    EXPECT_TRUE(config->IsChanged("g_count"));
    EXPECT_FALSE(config->IsChanged("v_gamma"));
    config->Update();
    config->ClearChangedFlags();

    struct Step {
        const char* what;
        void (*change)(Config&, float&, std::int32_t&);
        bool speed, label, count;
    };
    // A float moved by 0.00005 is not reported but one moved by 0.001 is; a write straight into
    // the owner's storage shows after Update, and ResetAll flags all three because each then
    // differs from its default.
    const Step steps[] = {
        {"nothing", [](Config&, float&, std::int32_t&) {}, false, false, false},
        {"tiny float", [](Config&, float& s, std::int32_t&) { s += 0.00005f; }, false, false,
         false},
        {"small float", [](Config&, float& s, std::int32_t&) { s += 0.001f; }, true, false, false},
        {"console", [](Config& c, float&, std::int32_t&) { c.Execute("g_label hi"); }, false, true,
         false},
        {"owner", [](Config&, float&, std::int32_t& n) { n = 3; }, false, false, true},
        {"reset", [](Config& c, float&, std::int32_t&) { c.ResetAll(); }, true, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*config, speed, count);
        config->Update();
        EXPECT_EQ(config->IsChanged("g_speed"), step.speed);
        EXPECT_EQ(config->IsChanged("g_label"), step.label);
        EXPECT_EQ(config->IsChanged("g_count"), step.count);
        // Clearing after each step lets each row see only its own change.
        config->ClearChangedFlags();
    }
}

TEST_F(ConfigTest, RegisteringADetachedVariableAgainSetsChangedFromItsTracking) {
    auto config = Make();
    float tracked = 0.0f;
    float untracked = 0.0f;
    config->Register("g_tracked", ConfigVariableType::Float, false, true, &tracked, "1", true);
    config->Register("g_untracked", ConfigVariableType::Float, false, true, &untracked, "1", false);
    config->ClearChangedFlags();
    config->Unregister("g_tracked");
    config->Unregister("g_untracked");
    config->Register("g_tracked", ConfigVariableType::Float, false, true, &tracked, "1", true);
    config->Register("g_untracked", ConfigVariableType::Float, false, true, &untracked, "1",
                     true);  // the first registration's tracking stays
    // A detached variable keeps its first registration's tracking, so g_untracked stays unflagged
    // though the second Register asks for tracking, while g_tracked is flagged again.
    EXPECT_TRUE(config->IsChanged("g_tracked"));
    EXPECT_FALSE(config->IsChanged("g_untracked"));
}

TEST_F(ConfigTest, ResetConfigRunsInTheNextUpdate) {
    auto config = Make();
    GameVariables game;
    game.Register(*config);
    config->Execute("v_gamma 0.5");
    config->Execute("g_name Zed");
    config->Execute("exit");
    game.secret = 42;  // read-only: left as it is

    // reset_config only reports Done; v_gamma stays 0.5 until Update restores the writable
    // variables' defaults, leaves read-only d_secret at 42, and clears the pending exit and
    // reset_config itself.
    EXPECT_EQ(config->Execute("reset_config"), ConfigResult::Done);
    EXPECT_EQ(config->engineVariables.v_gamma, 0.5f);
    config->Update();
    EXPECT_EQ(config->engineVariables.v_gamma, 1.0f);
    EXPECT_EQ(game.name, "Anna");
    EXPECT_EQ(game.secret, 42);
    EXPECT_TRUE(config->IsCommandIdle("exit"));
    EXPECT_TRUE(config->IsCommandIdle("reset_config"));
}

// A file no save can have written: none of it applies, and it is kept aside
// under a name of its own before the next save writes the file anew.
TEST_F(ConfigTest, ADamagedFileIsSetAsideAndTheDefaultsStay) {
    // Control bytes in the second line make the whole file count as damaged, so even its readable
    // g_name line is not applied.
    const std::string damaged = "g_name Mallory\r\nv_gamma 0.5\x01\x7F\x02\r\n";
    FileNotices::Reset();
    // The first pass sets the file aside as Cafe.ini.bad; the second finds that name taken and
    // uses Cafe.ini.2.bad, leaving the first copy untouched.
    for (const char* kept : {"Cafe.ini.bad", "Cafe.ini.2.bad"}) {
        SCOPED_TRACE(kept);
        WriteIni(damaged);
        auto config = Make();
        GameVariables game;
        game.Register(*config);
        config->Load();
        EXPECT_EQ(game.name, "Anna");
        EXPECT_FLOAT_EQ(config->engineVariables.v_gamma, 1.0f);
        EXPECT_EQ(ReadText(temp.Native(std::string("cfg/") + kept)), damaged);
        config->Save();
        EXPECT_NE(ReadText(IniFile()).find("g_name Anna"), std::string::npos);
        // Each damaged load posts exactly one SetAside notice, naming the kept copy in the
        // engine's backslash path form.
        const std::vector<FileNotice> notices = FileNotices::Take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, FileNotice::Kind::SetAside);
        EXPECT_EQ(notices[0].keptPath, temp.Path(std::string("cfg\\") + kept));
    }
    EXPECT_EQ(ReadText(temp.Native("cfg/Cafe.ini.bad")), damaged) << "never replaced";
    // The file the last pass saved is whole, so loading it posts no notice.
    auto config = Make();
    config->Load();
    EXPECT_FALSE(FileNotices::HasPending()) << "a whole file says nothing";
}

TEST_F(ConfigTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    WriteIni("old\r\n");
    auto config = Make();
    FileNotices::Reset();
    Platform::TestHooks::FailWritesAfter(5);
    // The failed save leaves the old bytes, logs the error and posts one notice; a second failure
    // in the same run posts none.
    config->Save();
    EXPECT_EQ(ReadText(IniFile()), "old\r\n");
    EXPECT_NE(LogText().find("Error: Failed to write "), std::string::npos) << LogText();
    EXPECT_EQ(FileNotices::Take().size(), 1u) << "the player hears of it";
    Platform::TestHooks::FailWritesAfter(5);
    config->Save();
    EXPECT_FALSE(FileNotices::HasPending()) << "once in a run";

    FreshLog();
    // A plain file stands where the config folder should be, so Save cannot open the file inside
    // it and logs "Failed to open" with that path.
    TestSupport::WriteNative(temp.Native("blocked"), ToBytes("a file"));
    Config blocked(temp.Path("blocked"), "Cafe", false, "", false, false);
    blocked.Save();
    EXPECT_NE(LogText().find("Error: Failed to open \"" + temp.Native("blocked/Cafe.ini").string() +
                             "\" file!"),
              std::string::npos)
        << LogText();
}

TEST(ParseVideoModeTest, ReadsThreeNumbersOrGivesTheFallback) {
    struct Case {
        const char* text;
        unsigned width, height, bits;
    };
    // Three numbers joined by x or X give width, height and bits; fewer than three give the
    // 640x480x16 fallback, a field with no leading digits reads 0, and trailing letters are
    // dropped, so " 12ax7x9 " gives 12, 7, 9.
    const Case cases[] = {
        {"1024x768x32", 1024, 768, 32}, {"800X600X16", 800, 600, 16}, {"1024x768", 640, 480, 16},
        {"x768x32", 0, 768, 32},        {"desktop", 640, 480, 16},    {"", 640, 480, 16},
        {" 12ax7x9 ", 12, 7, 9},        {"1xax3", 1, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Outputs start at 1 so a case expecting 0 shows the field was written.
        unsigned width = 1, height = 1, bits = 1;
        ParseVideoMode(c.text, &width, &height, &bits);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(bits, c.bits);
    }
    unsigned height = 0;
    // Null outputs are skipped and the others still filled.
    ParseVideoMode("1x2x3", nullptr, &height, nullptr);
    EXPECT_EQ(height, 2u);
}

}  // namespace
}  // namespace QuenzaEngine
