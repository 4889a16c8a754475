/*
 * Checks the plain settings record. A freshly built record leaves every text empty except the
 * default video mode, every flag off except pack use, and every number, the window handle and the
 * window position at zero. A copy or an assignment of a record filled with non-default values must
 * reproduce every member. Filled and ExpectSame work as a pair, one setting every member and the
 * other comparing each one, so a new member needs a line in both.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineSettings.h"

namespace {

using QuenzaEngine::EngineSettings;

TEST(EngineSettingsTest, DefaultsLeaveOnlyPacksAndTheVideoModeSet) {
    EngineSettings s;
    // Addresses are taken so the list refers to the record's own strings; all seven must compare
    // equal to the empty string.
    for (const std::string* text : {&s.name, &s.baseFolder, &s.configName, &s.logFolder, &s.logName,
                                    &s.configFolder, &s.packFolder}) {
        EXPECT_EQ(*text, "");
    }
    EXPECT_EQ(s.defaultVideoMode, "800x600x32");
    EXPECT_TRUE(s.usePacks);
    // The flags are copied into the list by value, which is enough since they are only read.
    for (bool flag : {s.saveConfigOnExit, s.logToFile, s.logReopenPerMessage, s.forceVideoMode,
                      s.forceFullScreen, s.fullScreenDefault, s.allowLargeWindow, s.requestStencil,
                      s.centerWindow, s.sound3D}) {
        EXPECT_FALSE(flag);
    }
    EXPECT_EQ(s.version, 0);
    EXPECT_EQ(s.packMemoryLimit, 0);
    EXPECT_EQ(s.parentWindow, nullptr);
    EXPECT_EQ(s.iconResourceId, 0);
    EXPECT_EQ(s.windowPosition.x, 0);
    EXPECT_EQ(s.windowPosition.y, 0);
}

// A record in which every member differs from its default.
EngineSettings Filled() {
    // Every value here differs from the defaults checked above, the negative x of the position
    // included, so a member that copying skipped would show up as a mismatch.
    EngineSettings s;
    s.name = "Cafe";
    s.version = 123;
    s.baseFolder = "/games/cafe";
    s.saveConfigOnExit = true;
    s.configName = "CafeConfig";
    s.logToFile = true;
    s.logReopenPerMessage = true;
    s.logFolder = "/home/u/.cafe";
    s.logName = "CafeLog";
    s.configFolder = "/home/u/.config/cafe";
    s.usePacks = false;
    s.packFolder = "data";
    s.packMemoryLimit = 16777216;
    // A fixed integer cast to a handle; it is only stored and compared, never used as a window.
    s.parentWindow = reinterpret_cast<HWND>(0x1234);
    s.iconResourceId = 101;
    s.forceVideoMode = true;
    s.defaultVideoMode = "1024x768x32";
    s.forceFullScreen = true;
    s.fullScreenDefault = true;
    s.allowLargeWindow = true;
    s.requestStencil = true;
    s.centerWindow = true;
    s.windowPosition = {-20, 35};
    s.sound3D = true;
    return s;
}

// The members are compared one by one, without relying on an equality operator for the record; the
// position is compared by its two coordinates.
void ExpectSame(const EngineSettings& a, const EngineSettings& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.baseFolder, b.baseFolder);
    EXPECT_EQ(a.saveConfigOnExit, b.saveConfigOnExit);
    EXPECT_EQ(a.configName, b.configName);
    EXPECT_EQ(a.logToFile, b.logToFile);
    EXPECT_EQ(a.logReopenPerMessage, b.logReopenPerMessage);
    EXPECT_EQ(a.logFolder, b.logFolder);
    EXPECT_EQ(a.logName, b.logName);
    EXPECT_EQ(a.configFolder, b.configFolder);
    EXPECT_EQ(a.usePacks, b.usePacks);
    EXPECT_EQ(a.packFolder, b.packFolder);
    EXPECT_EQ(a.packMemoryLimit, b.packMemoryLimit);
    EXPECT_EQ(a.parentWindow, b.parentWindow);
    EXPECT_EQ(a.iconResourceId, b.iconResourceId);
    EXPECT_EQ(a.forceVideoMode, b.forceVideoMode);
    EXPECT_EQ(a.defaultVideoMode, b.defaultVideoMode);
    EXPECT_EQ(a.forceFullScreen, b.forceFullScreen);
    EXPECT_EQ(a.fullScreenDefault, b.fullScreenDefault);
    EXPECT_EQ(a.allowLargeWindow, b.allowLargeWindow);
    EXPECT_EQ(a.requestStencil, b.requestStencil);
    EXPECT_EQ(a.centerWindow, b.centerWindow);
    EXPECT_EQ(a.windowPosition.x, b.windowPosition.x);
    EXPECT_EQ(a.windowPosition.y, b.windowPosition.y);
    EXPECT_EQ(a.sound3D, b.sound3D);
}

TEST(EngineSettingsTest, CopyAndAssignmentTakeEveryMember) {
    const EngineSettings source = Filled();

    EngineSettings copied(source);
    ExpectSame(copied, source);

    EngineSettings assigned;
    // The target starts as a default record, so every member must be overwritten from the source
    // for the checks to pass.
    assigned = source;
    ExpectSame(assigned, source);

    // The copy owns its strings.
    assigned.name += " Deluxe";
    EXPECT_EQ(source.name, "Cafe");
}

}  // namespace
