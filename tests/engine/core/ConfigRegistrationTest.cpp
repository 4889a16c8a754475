// Console variables registered through an owner's registration go with the
// owner: later lines and saves find them detached, never their freed storage.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FileTestSupport.h"
#include "ServiceTestSupport.h"
#include "engine/core/Config.h"
#include "engine/core/ConfigRegistration.h"
#include "engine/core/FileManager.h"

namespace QuenzaEngine {
namespace {

using TestSupport::ScopedService;

// An owner that goes away before the configuration.
struct Owner {
    Owner() {
        variables.Register("t_count", ConfigVariableType::Int, false, true, &count, "7", false);
        variables.Register("t_name", ConfigVariableType::String, false, true, &name, "first",
                           false);
    }
    std::int32_t count = 0;
    std::string name;
    ConfigRegistration variables;
};

TEST(ConfigRegistrationTest, NamesGoWithTheirOwnerAndComeBackWithTheirValues) {
    TestSupport::FreshLog();
    TestSupport::TempFolder temp;
    Config* before = Config::GetInstance();
    {
        ScopedService<FileManager> files(temp.Path(), false, "data", 0);
        ScopedService<Config> config(temp.Path(), "Test", false, "", false, false);
        auto owner = std::make_unique<Owner>();
        EXPECT_EQ(owner->count, 7);
        EXPECT_EQ(config->Execute("t_count 9"), ConfigResult::Done);
        EXPECT_EQ(owner->count, 9);

        owner.reset();
        EXPECT_EQ(config->Execute("t_count 5"), ConfigResult::UnknownName);
        // The configuration keeps the value the owner left and saves it.
        EXPECT_EQ(config->GetValueText("t_count"), "9");
        config->Save();
        const TestSupport::Bytes ini = TestSupport::ReadNative(temp.Native("Test.ini"));
        EXPECT_NE(std::string(ini.begin(), ini.end()).find("t_count 9"), std::string::npos);

        // A new owner takes the value the old one left.
        Owner again;
        EXPECT_EQ(again.count, 9);
        EXPECT_EQ(again.name, "first");
    }
    // The scoped configuration is gone and the holder holds what it held before.
    EXPECT_EQ(Config::GetInstance(), before);
}

TEST(ConfigRegistrationTest, AnOwnerThatOutlivesItsConfigurationLeavesTheNextOneAlone) {
    TestSupport::FreshLog();
    TestSupport::TempFolder temp;
    auto owner = std::make_unique<Owner>();
    {
        ScopedService<Config> first(temp.Path(), "First", false, "", false, false);
        owner = std::make_unique<Owner>();
    }
    ScopedService<Config> second(temp.Path(), "Second", false, "", false, false);
    std::int32_t count = 3;
    second->Register("t_count", ConfigVariableType::Int, false, false, &count, "3", false);
    owner.reset();
    // The owner's names were given to the first configuration only.
    EXPECT_EQ(second->Execute("t_count 4"), ConfigResult::Done);
    EXPECT_EQ(count, 4);
}

}  // namespace
}  // namespace QuenzaEngine
