// Particle-system descriptions: the built-in system, both file versions from
// hand-written fixtures and from the writer, the shader file beside them, and
// damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/graphics/ParticleSystemDescription.h"
#include "tools/common/ParticleWriter.h"
#include "tools/common/ShaderWriter.h"

namespace QuenzaEngine {
namespace {

using TestSupport::Bytes;

// Values for the damaged-key cases, which the reader must reject wherever they appear.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Reads a hand-written fixture from the source tree below QUENZA_TEST_DIR, as opposed to bytes
// produced by the writer.
Bytes ParticleFixture(const std::string& name) {
    return TestSupport::ReadNative(TestSupport::fs::path(QUENZA_TEST_DIR) /
                                   "engine/graphics/fixtures" / name);
}

// Writes value least-significant byte first; for example, 453 = 0x1C5 is written as C5 01 00 00.
// at + 4 must not exceed bytes.size().
void PutU32At(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void ExpectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

void ExpectColor(const Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// Compares kKeyCount entries, so expected must hold at least that many. A value-initialised
// std::array gives all zeros.
template <class T>
void ExpectKeys(const ParticleSystemSettings::Keys<float>& keys, const T& expected) {
    for (int k = 0; k < ParticleSystemSettings::kKeyCount; ++k) {
        EXPECT_FLOAT_EQ(keys[k], expected[k]) << "key " << k;
    }
}

// The same content as the hand-written fixture steam.psf.
Tools::ParticleFile Steam() {
    // Every key differs from its neighbours, so a key read from the wrong place shows up in
    // CurrentVersionReadsEveryField.
    Tools::ParticleFile file;
    file.capacity = 12;
    file.cycleLength = 2.5f;
    file.gravityOn = 2;
    // gravityOn is 2, to check that any non-zero byte reads as true.
    file.gravity = 0.5f;
    file.floorOn = 0;
    file.floorHeight = -2.0f;
    file.bounceFactor = 0.75f;
    file.stopKills = 0;
    file.stopThreshold = 0.25f;
    file.interpolateKeys = 1;
    file.rateKeys = {1, 2, 3, 4, 5, 6};
    file.lifeKeys = {1.5f, 1.5f, 2, 2, 2.5f, 3};
    file.lifeSpreadKeys = {0, 0.25f, 0.5f, 0.75f, 1, 1.25f};
    for (int k = 0; k < 6; ++k) {
        file.directionKeys[k] = {static_cast<float>(k), 0, 1};
        file.directionSpreadKeys[k] = {0.5f, 0.25f, static_cast<float>(k)};
        file.colorKeys[k] = {1, 0.5f, 0.25f, k / 4.0f};
    }
    file.sizeKeys = {1, 2, 4, 8, 16, 32};
    file.speedKeys = {3, 3, 3, 2, 2, 1};
    file.speedSpreadKeys = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    // emitterKind 1 reads as EmitterBox in the current version.
    file.emitterKind = 1;
    file.boxMinimum = {-1, -2, -3};
    file.boxMaximum = {1, 2, 3};
    return file;
}

// The same content as the hand-written fixture embers_v203.psf.
Tools::ParticleFile Embers() {
    Tools::ParticleFile file;
    // Version 203 is the older format, which lacks speed spread keys; in it, emitterKind 2 reads
    // as EmitterOrigin.
    file.version = 203;
    file.capacity = 3;
    file.interpolateKeys = 0;
    file.rateKeys = {3, 0, 0, 0, 0, 0};
    file.emitterKind = 2;
    file.boxMinimum = {0, 0, 0};
    file.boxMaximum = {0.25f, 0.5f, 0.75f};
    return file;
}

// A game folder below /tmp with its file manager registered.
class ParticleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::FreshLog();
        // The file manager is rooted at the temporary folder and uses the same "data" folder that
        // Install writes into.
        files.Emplace(temp.Path(), false, "data", 0);
    }
    void TearDown() override { files.Reset(); }

    // Puts the file below the data folder by its program name (backslashes).
    void Install(std::string name, const Bytes& bytes) {
        // Program names use backslashes, so "effects\\steam.psf" ends up in a subfolder on the
        // host.
        std::replace(name.begin(), name.end(), '\\', '/');
        TestSupport::WriteNative(temp.Native("data/" + name), bytes);
    }
    // The text of the Error that reading "bad.psf" throws; empty when it throws none.
    std::string LoadError(const Bytes& bytes) {
        Install("bad.psf", bytes);
        try {
            // The description only needs to be built; a format or read error escapes its
            // constructor as an Error.
            ParticleSystemDescription description("bad.psf");
        } catch (const Error& error) {
            return error.GetText();
        }
        return std::string();
    }

    TestSupport::TempFolder temp;
    TestSupport::ScopedService<FileManager> files;
};

TEST_F(ParticleFileTest, WriterMatchesTheHandWrittenFixtures) {
    // Byte-for-byte equality with the fixtures lets the writer-built cases below stand for real
    // files.
    EXPECT_EQ(Tools::EncodeParticleFile(Steam()), ParticleFixture("steam.psf"));
    EXPECT_EQ(Tools::EncodeParticleFile(Embers()), ParticleFixture("embers_v203.psf"));
}

TEST_F(ParticleFileTest, BuiltInSystemHasTheDefaults) {
    const ParticleSystemDescription d;
    EXPECT_EQ(d.name, "self_made");
    EXPECT_EQ(d.capacity, 100u);
    const ParticleSystemSettings& s = d.settings;
    EXPECT_EQ(s.cycleLength, 1.0f);
    EXPECT_TRUE(s.gravityOn && s.floorOn && s.stopKills && s.interpolateKeys);
    EXPECT_EQ(s.gravity, 1.0f);
    EXPECT_EQ(s.floorHeight, -1.0f);
    EXPECT_EQ(s.bounceFactor, 0.9f);
    EXPECT_EQ(s.stopThreshold, 0.4f);
    for (int k = 0; k < ParticleSystemSettings::kKeyCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.rateKeys[k], 10.0f);
        EXPECT_EQ(s.lifeKeys[k], 1.0f);
        EXPECT_EQ(s.lifeSpreadKeys[k], 0.0f);
        ExpectVector(s.directionKeys[k], 0, 0, 0);
        ExpectVector(s.directionSpreadKeys[k], 1, 1, 1);
        ExpectColor(s.colorKeys[k], 1, 1, 1, 1);
        EXPECT_EQ(s.sizeKeys[k], 1.0f);
        EXPECT_EQ(s.speedKeys[k], 1.0f);
        EXPECT_EQ(s.speedSpreadKeys[k], 0.0f);
    }
    EXPECT_EQ(d.emitterKind, EmitterPoint);
    ExpectVector(d.boundingVolume.localMinimum, -0.5f, -0.5f, -0.5f);
    ExpectVector(d.boundingVolume.localMaximum, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(d.shaderDescriptor.GetStageCount(), 0u);
}

TEST_F(ParticleFileTest, CurrentVersionReadsEveryField) {
    Install("effects\\steam.psf", ParticleFixture("steam.psf"));
    const ParticleSystemDescription d("effects\\steam.psf");
    // The name is kept exactly as it was given, backslashes included.
    EXPECT_EQ(d.name, "effects\\steam.psf");
    EXPECT_EQ(d.capacity, 12u);
    const ParticleSystemSettings& s = d.settings;
    EXPECT_EQ(s.cycleLength, 2.5f);
    EXPECT_TRUE(s.gravityOn);  // stored as 2: any non-zero byte
    EXPECT_EQ(s.gravity, 0.5f);
    EXPECT_FALSE(s.floorOn);
    EXPECT_EQ(s.floorHeight, -2.0f);
    EXPECT_EQ(s.bounceFactor, 0.75f);
    EXPECT_FALSE(s.stopKills);
    EXPECT_EQ(s.stopThreshold, 0.25f);
    EXPECT_TRUE(s.interpolateKeys);
    ExpectKeys(s.rateKeys, std::array<float, 6>{1, 2, 3, 4, 5, 6});
    ExpectKeys(s.lifeKeys, std::array<float, 6>{1.5f, 1.5f, 2, 2, 2.5f, 3});
    ExpectKeys(s.lifeSpreadKeys, std::array<float, 6>{0, 0.25f, 0.5f, 0.75f, 1, 1.25f});
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        ExpectVector(s.directionKeys[k], static_cast<float>(k), 0, 1);
        ExpectVector(s.directionSpreadKeys[k], 0.5f, 0.25f, static_cast<float>(k));
        ExpectColor(s.colorKeys[k], 1, 0.5f, 0.25f, k / 4.0f);
    }
    ExpectKeys(s.sizeKeys, std::array<float, 6>{1, 2, 4, 8, 16, 32});
    ExpectKeys(s.speedKeys, std::array<float, 6>{3, 3, 3, 2, 2, 1});
    ExpectKeys(s.speedSpreadKeys, std::array<float, 6>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(d.emitterKind, EmitterBox);
    ExpectVector(d.boundingVolume.localMinimum, -1, -2, -3);
    ExpectVector(d.boundingVolume.localMaximum, 1, 2, 3);
    // The half extents are (max − min) / 2 = (1, 2, 3).
    ExpectVector(d.boundingVolume.halfExtents, 1, 2, 3);
}

TEST_F(ParticleFileTest, OlderVersionHasNoSpeedSpreadAndMovesTheEmitter) {
    Install("embers.psf", ParticleFixture("embers_v203.psf"));
    const ParticleSystemDescription d("embers.psf");
    EXPECT_EQ(d.capacity, 3u);
    EXPECT_FALSE(d.settings.interpolateKeys);
    ExpectKeys(d.settings.rateKeys, std::array<float, 6>{3, 0, 0, 0, 0, 0});
    // The older file has no speed spread keys, so they read as zero, and the speed keys are
    // expected to be 1.
    ExpectKeys(d.settings.speedKeys, std::array<float, 6>{1, 1, 1, 1, 1, 1});
    ExpectKeys(d.settings.speedSpreadKeys, std::array<float, 6>{});
    EXPECT_EQ(d.emitterKind, EmitterOrigin);
    ExpectVector(d.boundingVolume.localMinimum, 0, 0, 0);
    ExpectVector(d.boundingVolume.localMaximum, 0.25f, 0.5f, 0.75f);
}

TEST_F(ParticleFileTest, CapacityUpToTheSixteenBitLimitLoads) {
    // Capacities from 0 up to kMaxCapacity load; 16384, in the damaged cases, is refused.
    for (std::uint32_t capacity : {0u, ParticleSystemDescription::kMaxCapacity}) {
        SCOPED_TRACE(capacity);
        Tools::ParticleFile file = Steam();
        file.capacity = capacity;
        Install("many.psf", Tools::EncodeParticleFile(file));
        EXPECT_EQ(ParticleSystemDescription("many.psf").capacity, capacity);
    }
}

TEST_F(ParticleFileTest, ShaderComesFromTheResourceFileBesideIt) {
    Tools::ShaderFile shader;
    shader.flags = ShaderAlphaBlending;
    Tools::ShaderFileStage stage;
    stage.diffuseName = "Smoke.png";
    shader.stages = {stage};
    Install("effects\\smoke.psf", Tools::EncodeParticleFile(Steam()));
    Install("effects\\smoke.srf", Tools::EncodeShaderFile(shader));
    TestSupport::FreshLog();
    const ParticleSystemDescription d("effects\\smoke.psf");
    ASSERT_EQ(d.shaderDescriptor.GetStageCount(), 1u);
    // The stage's texture name takes the particle file's folder and becomes lower case:
    // "Smoke.png" is read as "effects\\smoke.png".
    EXPECT_EQ(d.shaderDescriptor.GetStage(0).diffuseName, "effects\\smoke.png");
    EXPECT_EQ(d.shaderDescriptor.GetFlags(), ShaderAlphaBlending);
    // A shader that is found and read logs nothing.
    EXPECT_EQ(TestSupport::LogText(), "");
}

// Only the shader reader's own error is logged, and the system still loads.
TEST_F(ParticleFileTest, MissingOrDamagedShaderFileGivesTheDefaultShader) {
    Tools::ShaderFile badVersion;
    badVersion.version = 210;
    badVersion.stages = {Tools::ShaderFileStage{}};
    // An empty byte list means no shader file is written at all; the other case is a shader file
    // of version 210.
    const Bytes cases[] = {Bytes{}, Tools::EncodeShaderFile(badVersion)};
    for (const Bytes& shaderBytes : cases) {
        SCOPED_TRACE(shaderBytes.size());
        // Removes the shader file left by the previous case, so the first case really has none.
        TestSupport::fs::remove(temp.Native("data/fog.srf"));
        if (!shaderBytes.empty()) {
            Install("fog.srf", shaderBytes);
        }
        Install("fog.psf", Tools::EncodeParticleFile(Steam()));
        TestSupport::FreshLog();
        const ParticleSystemDescription d("fog.psf");
        EXPECT_EQ(d.capacity, 12u);
        EXPECT_EQ(d.shaderDescriptor.GetStageCount(), 0u);
        // Exactly one record is logged, and it names the shader file, never the particle file.
        EXPECT_EQ(MessageManager::GetInstance()->GetLogRecordCount(), 1u);
        const std::string logged = TestSupport::LogText();
        EXPECT_NE(logged.find("fog.srf"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("fog.psf"), std::string::npos) << logged;
    }
}

// Offsets: capacity at 13, cycle length at 17, speed spread keys at 401.
TEST_F(ParticleFileTest, DamagedFilesGiveTheLoggedFormatError) {
    using Edit = std::function<void(Tools::ParticleFile&)>;
    using Patch = std::function<void(Bytes&)>;
    struct Case {
        const char* what;
        Edit edit;
        Patch patch;
        std::string error;
    };
    const std::string formatError = "Incorrect \"bad.psf\" file format";
    const std::string versionError = "Incorrect \"bad.psf\" format version, current is 204";
    // The length field at offset 0 must equal the file size, the magic byte sits at offset 8, and
    // only version 204 is accepted. Each version must also have its own size: 453 − 429 = 24
    // bytes, which is six four-byte keys, the speed spread keys the 203 format lacks.
    const Case cases[] = {
        {"length one more than the file", nullptr,
         [](Bytes& b) { PutU32At(b, 0, static_cast<std::uint32_t>(b.size() + 1)); }, formatError},
        {"padded file", nullptr, [](Bytes& b) { b.push_back(0); }, formatError},
        {"padded file with its length", nullptr,
         [](Bytes& b) {
             b.push_back(0);
             PutU32At(b, 0, static_cast<std::uint32_t>(b.size()));
         },
         formatError},
        {"wrong magic", nullptr, [](Bytes& b) { b[8] = 'M'; }, formatError},
        {"version 202", [](Tools::ParticleFile& f) { f.version = 202; }, nullptr, versionError},
        {"version 205", [](Tools::ParticleFile& f) { f.version = 205; }, nullptr, versionError},
        {"older version padded to the current size",
         [](Tools::ParticleFile& f) { f.version = 203; },
         [](Bytes& b) {
             b.resize(453, 0);
             PutU32At(b, 0, 453);
         },
         formatError},
        {"current version of the older size", nullptr,
         [](Bytes& b) {
             b.resize(429);
             PutU32At(b, 0, 429);
         },
         formatError},
        {"capacity beyond 16-bit vertex indices",
         [](Tools::ParticleFile& f) { f.capacity = 16384; }, nullptr, formatError},
        {"huge capacity", nullptr, [](Bytes& b) { PutU32At(b, 13, 0xFFFFFFFFu); }, formatError},
        {"cycle length 0", [](Tools::ParticleFile& f) { f.cycleLength = 0.0f; }, nullptr,
         formatError},
        {"negative cycle length", [](Tools::ParticleFile& f) { f.cycleLength = -1.0f; }, nullptr,
         formatError},
        {"cycle length NaN", [](Tools::ParticleFile& f) { f.cycleLength = kNaN; }, nullptr,
         formatError},
        {"infinite cycle length", [](Tools::ParticleFile& f) { f.cycleLength = kInfinity; },
         nullptr, formatError},
        {"cycle length below a millisecond",
         [](Tools::ParticleFile& f) { f.cycleLength = 0.0009f; }, nullptr, formatError},
        {"denormal cycle length", [](Tools::ParticleFile& f) { f.cycleLength = 4.5e-43f; }, nullptr,
         formatError},
        {"rate key NaN", [](Tools::ParticleFile& f) { f.rateKeys[2] = kNaN; }, nullptr,
         formatError},
        {"negative rate key", [](Tools::ParticleFile& f) { f.rateKeys[5] = -1.0f; }, nullptr,
         formatError},
        {"infinite life key", [](Tools::ParticleFile& f) { f.lifeKeys[5] = kInfinity; }, nullptr,
         formatError},
        {"direction key -infinity",
         [](Tools::ParticleFile& f) { f.directionKeys[1][1] = -kInfinity; }, nullptr, formatError},
        {"colour alpha NaN", [](Tools::ParticleFile& f) { f.colorKeys[4][3] = kNaN; }, nullptr,
         formatError},
        {"speed spread key NaN", [](Tools::ParticleFile& f) { f.speedSpreadKeys[5] = kNaN; },
         nullptr, formatError},
        {"shorter than the header", nullptr, [](Bytes& b) { b.resize(12); },
         "Failed to read 13 bytes from \"" + temp.Native("data/bad.psf").string() + "\" file"},
    };
    // Each case starts from Steam(). Edits change the fields before encoding; patches change the
    // bytes afterwards, so they can break consistency that the writer itself would keep.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tools::ParticleFile file = Steam();
        if (c.edit) {
            c.edit(file);
        }
        Bytes bytes = Tools::EncodeParticleFile(file);
        if (c.patch) {
            c.patch(bytes);
        }
        TestSupport::FreshLog();
        EXPECT_EQ(LoadError(bytes), c.error);
        // Every thrown error must also appear in the log as "Error: <text>!".
        EXPECT_NE(TestSupport::LogText().find("Error: " + c.error + "!"), std::string::npos)
            << TestSupport::LogText();
    }
}

TEST_F(ParticleFileTest, ShortestCycleAndSilentRatesLoad) {
    Tools::ParticleFile file = Steam();
    // The smallest cycle length that is accepted, together with all-zero rates, both of which are
    // allowed.
    file.cycleLength = 0.001f;
    file.rateKeys = {0, 0, 0, 0, 0, 0};
    Install("short.psf", Tools::EncodeParticleFile(file));
    const ParticleSystemDescription description("short.psf");
    EXPECT_FLOAT_EQ(description.settings.cycleLength, 0.001f);
    ExpectKeys(description.settings.rateKeys, file.rateKeys);
}

// Damaged files found by fuzzing: a negative emission-rate key, and a cycle
// length so small that subtracting it no longer changed the cycle time.
TEST_F(ParticleFileTest, FoundDamagedFilesGiveTheLoggedFormatError) {
    for (const char* finding : {"particles-1.bin", "particles-2.bin"}) {
        SCOPED_TRACE(finding);
        TestSupport::FreshLog();
        const Bytes bytes = TestSupport::ReadNative(TestSupport::fs::path(QUENZA_TEST_DIR) /
                                                    "fuzz/findings/particles" / finding);
        // Both findings must be refused with the format error rather than being loaded.
        EXPECT_EQ(LoadError(bytes), "Incorrect \"bad.psf\" file format");
        EXPECT_NE(TestSupport::LogText().find("Error: Incorrect \"bad.psf\" file format!"),
                  std::string::npos)
            << TestSupport::LogText();
    }
}

TEST_F(ParticleFileTest, MissingFileIsLoggedAndThrown) {
    std::string text;
    try {
        ParticleSystemDescription description("nowhere.psf");
    } catch (const Error& error) {
        text = error.GetText();
    }
    // The error text names the missing file, and the same text is logged after "Error: ".
    EXPECT_NE(text.find("nowhere.psf"), std::string::npos) << text;
    EXPECT_NE(TestSupport::LogText().find("Error: " + text), std::string::npos);
}

}  // namespace
}  // namespace QuenzaEngine
