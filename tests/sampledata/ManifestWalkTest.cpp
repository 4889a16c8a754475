// Every file of the sample data set, loaded from the packs through the
// reader the game uses for it, leaves no warning or error in the log.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/sound/SoundFileReaderOGG.h"
#include "engine/sound/SoundFileReaderWAV.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "guitools/GUIFontTool.h"
#include "platform/Registry.h"
#include "tests/sampledata/SampleDataSupport.h"

namespace SampleData {
namespace {

using namespace TestSupport;
using ::testing::IsEmpty;

class ManifestWalkTest : public SampleDataFixture {};

TEST_F(ManifestWalkTest, EveryXmlFileParses) {
    for (const ManifestEntry& entry : ReadManifest()) {
        if (!entry.path.ends_with(".xml") || !entry.path.starts_with("data\\")) {
            continue;
        }
        GameTools::XMLNode root;
        GameTools::XMLParser().ParseFile(&root, entry.path);
        std::vector<GameTools::XMLNode*> children;
        root.GetChildren(children);
        EXPECT_FALSE(children.empty()) << entry.path;
    }
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(ManifestWalkTest, TheInterfaceListsLoadEveryResource) {
    for (const char* list : {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml",
                             "data\\ui\\resources_introduction_comics.xml"}) {
        keeper->LoadResources(list, false);
    }
    keeper->LoadAll();
    EXPECT_GT(keeper->ShaderUserCount(), 50u);
    EXPECT_THAT(Complaints(), IsEmpty());
}

// The loudest sample of decoded 16-bit data, and whether it bends at the
// seam from its end to its start no more sharply than anywhere inside it (a
// loop without a click).
struct Decoded {
    int peak = 0;
    bool seamless = false;
};

Decoded Inspect(const std::vector<char>& bytes, std::uint32_t size) {
    std::vector<int> samples(size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + 2 * i, 2);
        samples[i] = sample;
    }
    Decoded decoded;
    const std::size_t n = samples.size();
    if (n < 3) {
        return decoded;
    }
    auto bend = [&](std::size_t before, std::size_t at, std::size_t after) {
        return std::abs(samples[after] - 2 * samples[at] + samples[before]);
    };
    int sharpest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        decoded.peak = std::max(decoded.peak, std::abs(samples[i]));
        if (i > 0 && i + 1 < n) {
            sharpest = std::max(sharpest, bend(i - 1, i, i + 1));
        }
    }
    const int seam = std::max(bend(n - 2, n - 1, 0), bend(n - 1, 0, 1));
    decoded.seamless = seam <= sharpest + 64;
    return decoded;
}

// Every sound and music file decodes through the game's reader for it to the
// length its header gives, as 16-bit mono at 22,050 Hz; the effects peak at
// most at -3 dBFS, the music below them, and the loops have no click.
TEST_F(ManifestWalkTest, EverySoundFileDecodes) {
    const std::set<std::string> loops = {"volume_slider.wav", "charge_money.wav",
                                         "charge_cafe_class.wav", "charge_qualification.wav"};
    int sounds = 0;
    int tracks = 0;
    int quietestEffect = 32767;
    int loudestTrack = 0;
    for (const ManifestEntry& entry : ReadManifest()) {
        if (!entry.path.starts_with("data\\audio\\")) {
            continue;
        }
        const std::string name = entry.path.substr(5);
        std::unique_ptr<QuenzaEngine::SoundFileReader> reader;
        if (entry.reader == "SoundWAV") {
            reader = std::make_unique<QuenzaEngine::SoundFileReaderWAV>(name);
            ++sounds;
        } else {
            ASSERT_EQ(entry.reader, "SoundOGG") << entry.path;
            reader = std::make_unique<QuenzaEngine::SoundFileReaderOGG>(name);
            ++tracks;
        }
        reader->Open();
        EXPECT_EQ(reader->GetChannels(), 1) << entry.path;
        EXPECT_EQ(reader->GetBitsPerSample(), 16) << entry.path;
        EXPECT_EQ(reader->GetSampleRate(), 22050) << entry.path;
        std::vector<char> data(reader->GetDataSize() + 64);
        std::uint32_t read = 0;
        bool atEnd = false;
        reader->Read(data.data(), static_cast<std::uint32_t>(data.size()), read, atEnd);
        EXPECT_EQ(read, reader->GetDataSize()) << entry.path;
        EXPECT_GT(read, 0u) << entry.path;
        EXPECT_TRUE(atEnd) << entry.path;
        reader->Close();
        const Decoded decoded = Inspect(data, read);
        const std::string file = entry.path.substr(entry.path.rfind('\\') + 1);
        if (entry.reader == "SoundWAV") {
            EXPECT_LE(decoded.peak, 23198) << entry.path;
            quietestEffect = std::min(quietestEffect, decoded.peak);
        } else {
            loudestTrack = std::max(loudestTrack, decoded.peak);
        }
        if (loops.contains(file) || entry.reader == "SoundOGG") {
            EXPECT_TRUE(decoded.seamless) << entry.path;
        }
    }
    EXPECT_LT(loudestTrack, quietestEffect);
    EXPECT_EQ(sounds, 34);
    EXPECT_EQ(tracks, 7);
    EXPECT_THAT(Complaints(), IsEmpty());
}

// Builds every window of the descriptions in both languages over the
// interface's resources and fonts.
TEST_F(ManifestWalkTest, EveryWindowBuildsInBothLanguages) {
    const std::vector<std::string> names = WindowNames();
    ASSERT_EQ(names.size(), 28u);
    for (const char* list : {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml",
                             "data\\ui\\resources_introduction_comics.xml"}) {
        keeper->LoadResources(list, true);
    }
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        tools.reset();
        Tools(language).GetFontTool()->LoadAdditionalFonts();
        for (const std::string& name : names) {
            Build(name);
        }
        windows.clear();
        EXPECT_THAT(Complaints(), IsEmpty());
        QuenzaEngine::TestSupport::FreshLog();
    }
}

// The game folder's own file is the registry stand-in's machine file: the
// registry reads the installer's language from it.
TEST_F(ManifestWalkTest, TheMachineRegistryFileGivesTheLanguage) {
    std::vector<ManifestEntry> gameFiles;
    for (const ManifestEntry& entry : ReadManifest()) {
        if (entry.place == "game") {
            gameFiles.push_back(entry);
        }
    }
    ASSERT_EQ(gameFiles.size(), 1u);
    EXPECT_EQ(gameFiles[0].path, "registry.ini");
    EXPECT_EQ(gameFiles[0].reader, "Registry");
    Platform::TestRegistry::UseFiles(std::string(SAMPLE_GAME_DIR) + "/registry.ini", "");
    HKEY key = nullptr;
    ASSERT_EQ(
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvel Games\\Mirabon", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    char language[16] = {};
    DWORD size = sizeof language;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExA(key, "Language", nullptr, &type, reinterpret_cast<LPBYTE>(language),
                               &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    Platform::TestRegistry::Reset();
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(language, "en");
}

}  // namespace
}  // namespace SampleData
