/*
 * Checks ShaderDescriptor: its default state, the plain and animated constructors, how stages are
 * built, the name hash, the equality used to share textures, and reading shader files from a data
 * folder. File tests use ShaderFilesTest. Before each test it starts a fresh log and a FileManager
 * over a new temporary game folder. Fixtures or encoded bytes go under data/ and are read back by
 * engine names written with backslashes. ReadError turns a failed read into its error text, so
 * damaged headers and unusable stages can be checked along with the logged "Error: ...!" line. The
 * tools' shader writer is checked against the same hand-written fixture that the reading test
 * decodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "tools/common/ShaderWriter.h"

namespace {

using namespace QuenzaEngine;
using QuenzaEngine::TestSupport::Bytes;
using QuenzaEngine::TestSupport::TempFolder;

// Reads a fixture byte for byte from the graphics fixtures folder under the test source directory.
Bytes GraphicsFixture(const std::string& name) {
    return TestSupport::ReadNative(TestSupport::fs::path(QUENZA_TEST_DIR) /
                                   "engine/graphics/fixtures" / name);
}

// Overwrites four bytes with value in little-endian order: 211 (0xD3) at 9 puts D3 00 00 00 into
// bytes 9 to 12. The caller must keep at + 3 inside bytes.
void PutU32At(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Checks each channel within a few units in the last place and reports every mismatching channel,
// not only the first.
void ExpectColor(const Color& color, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(color.r, r);
    EXPECT_FLOAT_EQ(color.g, g);
    EXPECT_FLOAT_EQ(color.b, b);
    EXPECT_FLOAT_EQ(color.a, a);
}

// A game folder below /tmp with its file manager registered; files are put in
// its data folder by their names there ('/' separated).
class ShaderFilesTest : public ::testing::Test {
protected:
    // A fresh log keeps earlier tests' messages out of the LogText checks. The file manager is
    // opened on the temporary folder with data as its data folder.
    void SetUp() override {
        TestSupport::FreshLog();
        files.Emplace(temp.Path(), false, "data", 0);
    }
    // Drops the file manager at the end of each test, so none stays registered for the next one.
    void TearDown() override { files.Reset(); }

    // Writes to the native path below data/. Names here therefore use '/', while the engine reads
    // the same file with '\\'.
    void Install(const std::string& name, const Bytes& bytes) {
        TestSupport::WriteNative(temp.Native("data/" + name), bytes);
    }
    // Creates each named file with a single zero byte, because only whether the file exists
    // matters to the extension lookup.
    void Touch(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Install(name, Bytes{0});
        }
    }
    // The text of the Error the file's reading throws; empty when it throws none.
    std::string ReadError(const std::string& name) {
        try {
            // Constructing a descriptor from a name reads that file; the object is dropped as soon
            // as reading ends.
            ShaderDescriptor descriptor(name);
        } catch (const FatalError& error) {
            // FatalError is caught before Error, so a fatal failure stays distinguishable by its
            // "fatal: " prefix.
            return "fatal: " + error.GetText();
        } catch (const Error& error) {
            return error.GetText();
        }
        return std::string();
    }

    // Declared before files, so on destruction the file manager goes before the folder it was
    // opened on.
    TempFolder temp;
    TestSupport::ScopedService<FileManager> files;
};

// A default descriptor has no stages and zero flags, blend factors and hash. Colours 0 to 2 are
// white and colour 3 is opaque black.
TEST(ShaderDescriptorTest, DefaultDescriptorHasNoStageAndWhiteMaterial) {
    const ShaderDescriptor descriptor;
    EXPECT_EQ(descriptor.GetStageCount(), 0u);
    EXPECT_EQ(descriptor.GetFlags(), 0);
    EXPECT_EQ(descriptor.GetSourceBlend(), BlendZero);
    EXPECT_EQ(descriptor.GetDestinationBlend(), BlendZero);
    EXPECT_EQ(descriptor.GetNameHash(), 0u);
    for (int i = 0; i < 3; ++i) {
        ExpectColor(descriptor.GetColor(i), 1, 1, 1, 1);
    }
    ExpectColor(descriptor.GetColor(3), 0, 0, 0, 1);
}

TEST(ShaderDescriptorTest, PlainConstructorSetsBlendingAndOwnAlpha) {
    struct Case {
        std::string diffuse, alpha;
        std::int32_t flags;
        BlendFactor source, destination;
        std::uint32_t stages;
        std::string stageAlpha;
    };
    // An alpha name turns on flag 1 with SrcAlpha/InvSrcAlpha blending, even without a diffuse
    // name. A stage is added only for a non-empty diffuse. Names are lowercased. The exact text
    // "32bit" leaves the stage's alpha name empty, while "32BIT" is kept, lowercased, as a file
    // name.
    const Case cases[] = {
        {"Wood.png", "32bit", 1, BlendSrcAlpha, BlendInvSrcAlpha, 1, ""},
        {"Wood.png", "32BIT", 1, BlendSrcAlpha, BlendInvSrcAlpha, 1, "32bit"},
        {"Wood.png", "Mask.BMP", 1, BlendSrcAlpha, BlendInvSrcAlpha, 1, "mask.bmp"},
        {"Wood.png", "", 0, BlendZero, BlendZero, 1, ""},
        {"", "mask.bmp", 1, BlendSrcAlpha, BlendInvSrcAlpha, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diffuse + "/" + c.alpha);
        // The first flag gives the stage StageMipMapping, and the last flag selects clamp
        // addressing on both axes.
        const ShaderDescriptor d(true, c.diffuse, c.alpha, true);
        EXPECT_EQ(d.GetFlags(), c.flags);
        EXPECT_EQ(d.GetSourceBlend(), c.source);
        EXPECT_EQ(d.GetDestinationBlend(), c.destination);
        ASSERT_EQ(d.GetStageCount(), c.stages);
        if (c.stages == 1) {
            const ShaderStage& stage = d.GetStage(0);
            EXPECT_EQ(stage.diffuseName, "wood.png");
            EXPECT_EQ(stage.alphaName, c.stageAlpha);
            EXPECT_EQ(stage.stageFlags, StageMipMapping);
            EXPECT_EQ(stage.animationKind, ShaderAnimationStatic);
            EXPECT_EQ(stage.frameCount, 0u);
            EXPECT_EQ(stage.addressU, TextureAddressClamp);
            EXPECT_EQ(stage.addressV, TextureAddressClamp);
            EXPECT_FLOAT_EQ(stage.scaleU, 1.0f);
            EXPECT_FLOAT_EQ(stage.offsetV, 0.0f);
        }
    }
    // With both flags false the stage has no flags and wraps.
    const ShaderDescriptor wrapped(false, "wood.png", "", false);
    EXPECT_EQ(wrapped.GetStage(0).stageFlags, 0);
    EXPECT_EQ(wrapped.GetStage(0).addressU, TextureAddressWrap);
}

TEST(ShaderDescriptorTest, AnimatedConstructorAddsOneStage) {
    // Unlike the plain constructor, "32BIT" here leaves the alpha name empty. The backslash path
    // is only lowercased.
    const ShaderDescriptor atlas(false, ShaderAnimationAtlas, 4, 2, 6, 12.5f, "Fx\\Fire.png",
                                 "32BIT", false);
    EXPECT_EQ(atlas.GetFlags(), ShaderAlphaBlending);
    EXPECT_EQ(atlas.GetSourceBlend(), BlendSrcAlpha);
    ASSERT_EQ(atlas.GetStageCount(), 1u);
    const ShaderStage& stage = atlas.GetStage(0);
    EXPECT_EQ(stage.diffuseName, "fx\\fire.png");
    EXPECT_EQ(stage.alphaName, "");
    EXPECT_EQ(stage.animationKind, ShaderAnimationAtlas);
    EXPECT_EQ(stage.columns, 4u);
    EXPECT_EQ(stage.rows, 2u);
    EXPECT_EQ(stage.frameCount, 6u);
    EXPECT_FLOAT_EQ(stage.speed, 12.5f);
    EXPECT_EQ(stage.addressV, TextureAddressWrap);

    // Even with no names the animated constructor adds its stage. Without an alpha name no
    // blending flag is set.
    const ShaderDescriptor empty(true, ShaderAnimationDiffusePerFrame, 1, 1, 3, 1.0f, "", "", true);
    EXPECT_EQ(empty.GetStageCount(), 1u);
    EXPECT_EQ(empty.GetFlags(), 0);
}

// A descriptor holds at most two stages. AddPlainStage returns the new stage's index. A third call
// throws FatalError, logs nothing and leaves the count at two.
TEST(ShaderDescriptorTest, ThirdStageOverflowsWithoutLogging) {
    TestSupport::FreshLog();
    ShaderDescriptor d;
    EXPECT_EQ(d.AddPlainStage(0, "a.png", "", TextureAddressWrap), 0u);
    EXPECT_EQ(d.AddPlainStage(0, "b.png", "", TextureAddressWrap), 1u);
    try {
        d.AddPlainStage(0, "c.png", "", TextureAddressWrap);
        FAIL() << "no FatalError";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.GetText(), "Shader Stages: buffer is overflowed");
    }
    EXPECT_EQ(d.GetStageCount(), 2u);
    EXPECT_EQ(TestSupport::LogText(), "");
}

// Zero columns, rows or frames given in code are raised to one here, whereas the same values in a
// file are format errors. The per-frame stage then names one frame: one diffuse entry and one
// alpha entry.
TEST(ShaderDescriptorTest, CodeBuiltStagesWithoutFramesOrGridGetOne) {
    ShaderDescriptor d;
    d.AddStage(0, ShaderAnimationAtlas, 0, 0, 0, 1.0f, "a.png", "", TextureAddressWrap);
    d.AddStage(0, ShaderAnimationDiffusePerFrame, 1, 1, 0, 1.0f, "a0.png", "", TextureAddressWrap);
    EXPECT_EQ(d.GetStage(0).columns, 1u);
    EXPECT_EQ(d.GetStage(0).rows, 1u);
    EXPECT_EQ(d.GetStage(0).frameCount, 1u);
    std::vector<std::string> files;
    d.GetStageTextureFiles(1, files);
    EXPECT_EQ(files.size(), 2u);
}

TEST(ShaderDescriptorTest, NameHashSumsSignedCharacterCodes) {
    // The hash adds the signed code of every character in each stage's diffuse and alpha names:
    // "ab" with "c" gives 97 + 98 + 99 = 294, and a second stage named "a" adds 97. 0xE9 counts as
    // -23, so "a\xE9" gives 74.
    EXPECT_EQ(ShaderDescriptor(false, "ab", "c", false).GetNameHash(), 294u);
    ShaderDescriptor twoStages(false, "ab", "c", false);
    twoStages.AddPlainStage(0, "a", "", TextureAddressWrap);
    EXPECT_EQ(twoStages.GetNameHash(), 294u + 97u);
    // Characters above 127 count as negative codes.
    EXPECT_EQ(ShaderDescriptor(false, "a\xE9", "", false).GetNameHash(), 97u - 23u);
}

// Equality ignores what each shader user applies for itself: the blending flag and factors, mip
// mapping, addressing, random start, speed and the atlas grid. It compares other flag bits,
// StageNoTextures, names, stage count, the kind once it is past atlas, and the frame count of
// per-frame kinds.
TEST(ShaderDescriptorTest, EqualityComparesOnlyWhatSharedTexturesDependOn) {
    // Varies only the kind and frame count of a one-by-one animated stage, keeping the names
    // fixed.
    auto animated = [](std::int32_t kind, std::uint32_t frames) {
        return ShaderDescriptor(false, kind, 1, 1, frames, 1.0f, "fire0.png", "mask0.png", true);
    };
    struct Case {
        const char* what;
        ShaderDescriptor a, b;
        bool equal;
    };
    ShaderDescriptor base(true, "wood.png", "mask.bmp", true);
    // Copies keep base's names; blending and its factors change on the copy only.
    ShaderDescriptor blended = base;
    blended.AddFlags(ShaderAlphaBlending);
    blended.SetBlendFactor(0, BlendOne);
    blended.SetBlendFactor(1, BlendDestColor);
    ShaderDescriptor otherBits = base;
    otherBits.AddFlags(8);
    ShaderDescriptor noTextures;
    noTextures.AddPlainStage(StageNoTextures, "wood.png", "mask.bmp", TextureAddressClamp);
    ShaderDescriptor randomStart;
    randomStart.AddPlainStage(StageRandomStart, "wood.png", "mask.bmp", TextureAddressWrap);
    ShaderDescriptor twoStages = base;
    // An empty second stage still raises the stage count, which alone makes the descriptors
    // differ.
    twoStages.AddPlainStage(0, "", "", TextureAddressWrap);
    const Case cases[] = {
        {"blending", base, blended, true},
        {"plain blending off", ShaderDescriptor(false, "wood.png", "", true),
         [] {
             ShaderDescriptor d(false, "wood.png", "", true);
             d.AddFlags(1);
             return d;
         }(),
         true},
        {"mip mapping and addressing", base, ShaderDescriptor(false, "wood.png", "mask.bmp", false),
         true},
        {"random start", base, randomStart, true},
        {"other flag bits", base, otherBits, false},
        {"stage bit 2", base, noTextures, false},
        {"alpha name", base, ShaderDescriptor(true, "wood.png", "mask.jpg", true), false},
        {"stage count", base, twoStages, false},
        {"kinds 0 and 1", ShaderDescriptor(false, "fire0.png", "mask0.png", true),
         animated(ShaderAnimationAtlas, 4), true},
        {"atlas grids", animated(ShaderAnimationAtlas, 4),
         ShaderDescriptor(false, ShaderAnimationAtlas, 2, 2, 3, 9.0f, "fire0.png", "mask0.png",
                          false),
         true},
        {"kinds 2 and 3", animated(ShaderAnimationDiffusePerFrame, 4),
         animated(ShaderAnimationAlphaPerFrame, 4), false},
        {"kind 2 frames", animated(ShaderAnimationDiffusePerFrame, 4),
         animated(ShaderAnimationDiffusePerFrame, 5), false},
        {"kind 4 speed", animated(ShaderAnimationBothPerFrame, 4),
         ShaderDescriptor(true, ShaderAnimationBothPerFrame, 1, 1, 4, 30.0f, "fire0.png",
                          "mask0.png", false),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is checked in both orders, so == must also be symmetric.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
    // Names of equal hash but different letters differ.
    EXPECT_FALSE(ShaderDescriptor(false, "ab.png", "", true) ==
                 ShaderDescriptor(false, "ba.png", "", true));
}

// Names in the fixture are resolved against the shader's folder. The bare "wood.png" becomes
// "models\\wood.png", while names containing a backslash are kept as written, including the
// leading one in "\\mask.bmp".
TEST_F(ShaderFilesTest, ReadsEveryFieldOfAHandWrittenFile) {
    Install("models/table.srf", GraphicsFixture("table.srf"));
    // The engine name uses backslashes, although Install wrote the file below models/ with '/'.
    const ShaderDescriptor d("models\\table.srf");
    EXPECT_EQ(d.GetFlags(), 0x11);
    ExpectColor(d.GetColor(0), 0.5f, 0.25f, 1, 1);
    ExpectColor(d.GetColor(2), 0, 0.5f, 0, 1);
    ExpectColor(d.GetColor(3), 0.25f, 0.25f, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(d.GetValue(0), 0.5f);
    EXPECT_FLOAT_EQ(d.GetValue(1), 2.0f);
    EXPECT_EQ(d.GetSourceBlend(), BlendSrcAlpha);
    EXPECT_EQ(d.GetDestinationBlend(), BlendInvSrcAlpha);
    ASSERT_EQ(d.GetStageCount(), 2u);

    const ShaderStage& plain = d.GetStage(0);
    EXPECT_EQ(plain.stageFlags, StageMipMapping);
    EXPECT_EQ(plain.animationKind, ShaderAnimationStatic);
    EXPECT_EQ(plain.frameCount, 0u);
    EXPECT_EQ(plain.diffuseName, "models\\wood.png");
    EXPECT_EQ(plain.alphaName, "");
    EXPECT_EQ(plain.addressU, TextureAddressClamp);
    EXPECT_EQ(plain.addressV, TextureAddressWrap);
    EXPECT_FLOAT_EQ(plain.scaleU, 2.0f);
    EXPECT_FLOAT_EQ(plain.scaleV, 3.0f);
    EXPECT_FLOAT_EQ(plain.offsetU, 0.5f);
    EXPECT_FLOAT_EQ(plain.offsetV, 0.25f);

    const ShaderStage& atlas = d.GetStage(1);
    EXPECT_EQ(atlas.stageFlags, StageRandomStart);
    EXPECT_EQ(atlas.animationKind, ShaderAnimationAtlas);
    EXPECT_EQ(atlas.frameCount, 6u);
    EXPECT_FLOAT_EQ(atlas.speed, 8.0f);
    EXPECT_EQ(atlas.columns, 4u);
    EXPECT_EQ(atlas.rows, 2u);
    EXPECT_EQ(atlas.diffuseName, "fx\\fire.tga");
    EXPECT_EQ(atlas.alphaName, "\\mask.bmp");
    EXPECT_EQ(atlas.addressU, TextureAddressWrap);
    EXPECT_EQ(atlas.addressV, TextureAddressClamp);
    EXPECT_FLOAT_EQ(atlas.offsetU, 0.125f);
    EXPECT_FLOAT_EQ(atlas.offsetV, 0.75f);
    // The file descriptor's hash is the sum of its stages' hashes, each taken over the resolved
    // names.
    EXPECT_EQ(d.GetNameHash(),
              ShaderDescriptor(false, "models\\wood.png", "", true).GetNameHash() +
                  ShaderDescriptor(false, "fx\\fire.tga", "\\mask.bmp", true).GetNameHash());
    // A well-formed file is read without any error in the log.
    EXPECT_EQ(TestSupport::LogText().find("Error"), std::string::npos);
}

// A per-frame stage keeps the stored name with its frame digits, and its column count defaults to
// one.
TEST_F(ShaderFilesTest, ReadsAFramePerFileRecord) {
    Install("fx/flames.srf", GraphicsFixture("flames.srf"));
    const ShaderDescriptor d("fx\\flames.srf");
    ASSERT_EQ(d.GetStageCount(), 1u);
    const ShaderStage& stage = d.GetStage(0);
    EXPECT_EQ(stage.animationKind, ShaderAnimationDiffusePerFrame);
    EXPECT_EQ(stage.frameCount, 12u);
    EXPECT_FLOAT_EQ(stage.speed, 10.0f);
    EXPECT_EQ(stage.columns, 1u);
    EXPECT_EQ(stage.diffuseName, "fx\\fire07.png");
    EXPECT_FLOAT_EQ(stage.offsetV, 0.375f);
}

// A shader in the data folder itself has no folder to put in front, so bare names stay bare.
TEST_F(ShaderFilesTest, BareNamesInAFileOfTheDataFolderStayThere) {
    Install("table.srf", GraphicsFixture("table.srf"));
    const ShaderDescriptor d("table.srf");
    EXPECT_EQ(d.GetStage(0).diffuseName, "wood.png");
}

// Encoding these fields must reproduce the fixture byte for byte. That ties the writer's raw
// fields to what the reading test returns: blend codes 4 and 5 read as SrcAlpha and InvSrcAlpha,
// stage flags 1 and 2 as mip mapping and random start, kind 1 as atlas, and address 0 as clamp.
// Colour 1 is white here, and the reading test does not check it.
TEST_F(ShaderFilesTest, WriterMatchesTheHandWrittenBytes) {
    Tools::ShaderFile file;
    file.flags = 0x11;
    file.colors = {
        {{0.5f, 0.25f, 1, 1}, {1, 1, 1, 1}, {0, 0.5f, 0, 1}, {0.25f, 0.25f, 0.25f, 0.5f}}};
    file.values = {0.5f, 2.0f};
    file.sourceBlend = 4;
    file.destinationBlend = 5;
    Tools::ShaderFileStage plain;
    plain.stageFlags = 1;
    plain.diffuseName = "Wood.PNG";
    plain.addressU = 0;
    plain.scale = {2, 3};
    plain.offset = {0.5f, 0.25f};
    Tools::ShaderFileStage atlas;
    atlas.stageFlags = 2;
    atlas.kind = 1;
    atlas.frameCount = 6;
    atlas.speed = 8;
    atlas.columns = 4;
    atlas.rows = 2;
    atlas.diffuseName = "fx\\Fire.TGA";
    atlas.alphaName = "\\mask.bmp";
    atlas.addressV = 0;
    atlas.offset = {0.125f, 0.75f};
    file.stages = {plain, atlas};
    EXPECT_EQ(Tools::EncodeShaderFile(file), GraphicsFixture("table.srf"));
}

TEST_F(ShaderFilesTest, BadHeadersAreLoggedFormatErrors) {
    const Bytes good = GraphicsFixture("table.srf");
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::string text;
    };
    const std::string format = "Incorrect \"models/table.srf\" file format";
    // The length at offset 0 must equal the file size exactly, the five bytes from offset 4 must
    // be the expected tag, and the version at offset 9 must be 211. Error texts name the file with
    // '/'. A file cut at 140 with a matching length fails inside a name, and a 10-byte file is
    // shorter than its header; for those two, only a non-empty text is required.
    const Case cases[] = {
        {"length one more", [](Bytes& b) { PutU32At(b, 0, b.size() + 1); }, format},
        {"length one less", [](Bytes& b) { PutU32At(b, 0, b.size() - 1); }, format},
        {"model magic", [](Bytes& b) { std::copy_n("QEMLF", 5, b.begin() + 4); }, format},
        {"version 210", [](Bytes& b) { PutU32At(b, 9, 210); },
         "Incorrect \"models/table.srf\" format version, current is 211"},
        {"cut in a name",
         [](Bytes& b) {
             b.resize(140);
             PutU32At(b, 0, 140);
         },
         ""},
        {"shorter than its header", [](Bytes& b) { b.resize(10); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::FreshLog();
        Bytes bytes = good;
        c.damage(bytes);
        Install("models/table.srf", bytes);
        const std::string text = ReadError("models\\table.srf");
        EXPECT_FALSE(text.empty());
        if (!c.text.empty()) {
            EXPECT_EQ(text, c.text);
        }
        // Every failure is also logged as "Error: <text>!".
        EXPECT_NE(TestSupport::LogText().find("Error: " + text + "!"), std::string::npos);
    }
    TestSupport::FreshLog();
    // A missing file's text names the native path below the data folder, whose leading part
    // depends on the temporary folder.
    const std::string missing = ReadError("models\\missing.srf");
    EXPECT_EQ(missing.rfind("Failed to open \"", 0), 0u) << missing;
    EXPECT_NE(missing.find("data/models/missing.srf\" file"), std::string::npos) << missing;
    EXPECT_NE(TestSupport::LogText().find("Error: " + missing + "!"), std::string::npos);
}

TEST_F(ShaderFilesTest, StagesThatCannotBeUsedAreFormatErrors) {
    Install("models/three.srf", GraphicsFixture("three_stages.srf"));
    // A file of three stages exceeds the two-stage limit. It is reported as a format error, not as
    // the fatal overflow of AddPlainStage.
    EXPECT_EQ(ReadError("models\\three.srf"), "Incorrect \"models/three.srf\" file format");
    EXPECT_NE(TestSupport::LogText().find("Error: Incorrect"), std::string::npos);

    auto stage = [](std::uint32_t kind, std::uint32_t frames, std::uint32_t columns,
                    std::uint32_t rows, const char* diffuse, const char* alpha) {
        Tools::ShaderFileStage s;
        s.kind = kind;
        s.frameCount = frames;
        s.columns = columns;
        s.rows = rows;
        s.diffuseName = diffuse;
        s.alphaName = alpha;
        return s;
    };
    struct Case {
        const char* what;
        Tools::ShaderFileStage stage;
        bool readable;
    };
    // Atlas stages need nonzero columns, rows and frames, and per-frame kinds need nonzero frames.
    // No stage may exceed 1024 frames. For a numbered name, the last component before its
    // extension must have as many characters as the highest frame number has digits. Eleven frames
    // run 0 to 10, so "f" fails and "f1" passes. A hundred frames need two, so the alpha "m"
    // fails. Kind 3 checks only its alpha, kind 4 without an alpha checks only its diffuse, and
    // static stages ignore the frame fields.
    const Case cases[] = {
        {"atlas without columns", stage(1, 4, 0, 2, "a.png", ""), false},
        {"atlas without rows", stage(1, 4, 2, 0, "a.png", ""), false},
        {"atlas without frames", stage(1, 0, 2, 2, "a.png", ""), false},
        {"kind 2 without frames", stage(2, 0, 1, 1, "a0.png", ""), false},
        {"kind 3 without frames", stage(3, 0, 1, 1, "a.png", "m0.png"), false},
        {"kind 2 name too short", stage(2, 11, 1, 1, "fx\\f.png", ""), false},
        {"kind 4 alpha too short", stage(4, 100, 1, 1, "a00.png", "m.jpg"), false},
        {"kind 2 name just long enough", stage(2, 11, 1, 1, "f1.png", ""), true},
        {"kind 4 without alpha", stage(4, 100, 1, 1, "a00.png", ""), true},
        {"kind 3 short diffuse", stage(3, 10, 1, 1, "a", "m0.png"), true},
        {"static stage with zero frame field", stage(0, 0, 0, 0, "a.png", ""), true},
        {"kind 2 of 1024 frames", stage(2, 1024, 1, 1, "a0000.png", ""), true},
        {"kind 2 of 1025 frames", stage(2, 1025, 1, 1, "a0000.png", ""), false},
        {"atlas of 1025 frames", stage(1, 1025, 64, 64, "a.png", ""), false},
        {"kind 4 of 0xFFFFFFFF frames", stage(4, 0xFFFFFFFFu, 1, 1, "", ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tools::ShaderFile file;
        file.stages = {c.stage};
        // Each case overwrites the same file with a one-stage shader whose header fields keep
        // their defaults.
        Install("models/stage.srf", Tools::EncodeShaderFile(file));
        EXPECT_EQ(ReadError("models\\stage.srf"),
                  c.readable ? "" : "Incorrect \"models/stage.srf\" file format");
    }
}

// Damaged files found by fuzzing: animated stages of 0xFFFFFFFF and of 65,539
// frames, whose texture names would be made and looked up frame by frame.
TEST_F(ShaderFilesTest, StagesOfCountlessFramesAreFormatErrors) {
    for (const char* finding : {"shader-1.bin", "shader-2.bin"}) {
        SCOPED_TRACE(finding);
        TestSupport::FreshLog();
        Install("fx/found.srf", TestSupport::ReadNative(TestSupport::fs::path(QUENZA_TEST_DIR) /
                                                        "fuzz/findings/shader" / finding));
        EXPECT_EQ(ReadError("fx\\found.srf"), "Incorrect \"fx/found.srf\" file format");
        EXPECT_NE(TestSupport::LogText().find("Error: Incorrect \"fx/found.srf\" file format!"),
                  std::string::npos)
            << TestSupport::LogText();
    }
}

TEST_F(ShaderFilesTest, FramesAreNumberedFromTheNamesDigits) {
    // Each frame's names replace the digits before the extension with the frame number, using as
    // many digits and counting from 0. Names are lowercased and placed below data\\, one diffuse
    // then one alpha per frame. A name without digits, such as "mask.tga", repeats unchanged.
    const ShaderDescriptor both(false, ShaderAnimationBothPerFrame, 1, 1, 3, 1.0f, "Fx\\A1.tga",
                                "fx\\m1.tga", true);
    std::vector<std::string> files;
    both.GetStageTextureFiles(0, files);
    EXPECT_EQ(files, (std::vector<std::string>{"data\\fx\\a0.tga", "data\\fx\\m0.tga",
                                               "data\\fx\\a1.tga", "data\\fx\\m1.tga",
                                               "data\\fx\\a2.tga", "data\\fx\\m2.tga"}));

    const ShaderDescriptor fire(false, ShaderAnimationDiffusePerFrame, 1, 1, 12, 1.0f, "fire07.tga",
                                "mask.tga", true);
    // The call refills files instead of appending. Twelve frames give 24 entries, and files[22] is
    // the diffuse of frame 11, written with two digits as in "07".
    fire.GetStageTextureFiles(0, files);
    ASSERT_EQ(files.size(), 24u);
    EXPECT_EQ(files[0], "data\\fire00.tga");
    EXPECT_EQ(files[1], "data\\mask.tga");
    EXPECT_EQ(files[22], "data\\fire11.tga");

    // Atlas and static stages name one texture; a code-built name too short
    // for the number loses what it cannot hold.
    const ShaderDescriptor atlas(false, ShaderAnimationAtlas, 4, 4, 16, 1.0f, "sheet.tga", "",
                                 true);
    // An atlas gives a single pair, with the alpha entry empty because no alpha was named.
    atlas.GetStageTextureFiles(0, files);
    EXPECT_EQ(files, (std::vector<std::string>{"data\\sheet.tga", ""}));
    const ShaderDescriptor tiny(false, ShaderAnimationDiffusePerFrame, 1, 1, 100, 1.0f, "a.t", "",
                                true);
    tiny.GetStageTextureFiles(0, files);
    // Entries alternate diffuse and alpha, so index 2 * 42 is frame 42's diffuse.
    EXPECT_EQ(files[2 * 42], "data\\42.t");
}

// A StageNoTextures stage still fills the vector with one empty pair per frame, replacing its old
// contents: two frames give four empty entries.
TEST_F(ShaderFilesTest, StagesWithoutTexturesGiveEmptyEntries) {
    ShaderDescriptor none;
    none.AddStage(StageNoTextures, ShaderAnimationDiffusePerFrame, 1, 1, 2, 1.0f, "a0.tga", "",
                  TextureAddressWrap);
    std::vector<std::string> files{"left", "over", "from", "before", "x"};
    none.GetStageTextureFiles(0, files);
    EXPECT_EQ(files, (std::vector<std::string>(4)));

    // An atlas with empty names gives one empty pair. An index past the stage count leaves the
    // vector empty.
    const ShaderDescriptor empty(false, ShaderAnimationAtlas, 1, 1, 1, 0.0f, "", "", true);
    empty.GetStageTextureFiles(0, files);
    EXPECT_EQ(files, (std::vector<std::string>(2)));
    empty.GetStageTextureFiles(2, files);
    EXPECT_TRUE(files.empty());
}

TEST_F(ShaderFilesTest, TextureFilesAreLookedUpByExtension) {
    struct Case {
        const char* what;
        std::vector<std::string> existing;
        std::string diffuse, alpha;
        std::string expectedDiffuse, expectedAlpha;
    };
    // For each name, files are tried in the order .dds, .jp2, .jpg, the given name itself, .bmp,
    // .png, in place of the given extension; if none exists, the given name is returned. A diffuse
    // found as .dds or .png gives an empty alpha entry. So does a diffuse named .png, even when
    // that file is missing.
    const Case cases[] = {
        {"dds first, its alpha kept inside",
         {"t/wood.dds", "t/wood.jpg", "t/mask.jpg"},
         "t\\wood.tga",
         "t\\mask.tga",
         "data\\t\\wood.dds",
         ""},
        {"jp2 before jpg",
         {"t/wood.jp2", "t/wood.jpg", "t/mask.jp2", "t/mask.jpg"},
         "t\\wood.tga",
         "t\\mask.tga",
         "data\\t\\wood.jp2",
         "data\\t\\mask.jp2"},
        {"jpg before the name itself",
         {"t/wood.tga", "t/wood.jpg", "t/mask.bmp"},
         "t\\wood.tga",
         "t\\mask.tga",
         "data\\t\\wood.jpg",
         "data\\t\\mask.bmp"},
        {"the name itself before bmp",
         {"t/wood.tga", "t/wood.bmp", "t/mask.tga", "t/mask.bmp"},
         "t\\wood.tga",
         "t\\mask.tga",
         "data\\t\\wood.tga",
         "data\\t\\mask.tga"},
        {"bmp before png",
         {"t/wood.bmp", "t/wood.png"},
         "t\\wood.tga",
         "t\\mask.tga",
         "data\\t\\wood.bmp",
         "data\\t\\mask.tga"},
        {"png drops the alpha",
         {"t/wood.png", "t/mask.jpg"},
         "t\\wood.tga",
         "t\\mask.tga",
         "data\\t\\wood.png",
         ""},
        {"nothing found",
         {},
         "t\\wood.tga",
         "t\\mask.tga",
         "data\\t\\wood.tga",
         "data\\t\\mask.tga"},
        {"png named and missing",
         {"t/mask.jpg"},
         "t\\wood.png",
         "t\\mask.tga",
         "data\\t\\wood.png",
         ""},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in a folder of its own, so earlier files do not count.
        const std::string name = "c" + std::to_string(folder++);
        std::vector<std::string> existing;
        for (const std::string& file : c.existing) {
            existing.push_back(name + "/" + file);
        }
        Touch(existing);
        // Both names carry the case folder in front, so the lookup sees only that case's files.
        const ShaderDescriptor d(false, name + "\\" + c.diffuse, name + "\\" + c.alpha, true);
        std::vector<std::string> files;
        d.GetStageTextureFiles(0, files);
        ASSERT_EQ(files.size(), 2u);
        auto inFolder = [&name](const std::string& expected) {
            // Expected paths in the table begin with "data\\". Those five characters are replaced
            // by the data path of the case folder, and an empty expectation stays empty.
            return expected.empty() ? expected : "data\\" + name + "\\" + expected.substr(5);
        };
        EXPECT_EQ(files[0], inFolder(c.expectedDiffuse));
        EXPECT_EQ(files[1], inFolder(c.expectedAlpha));
    }
}

}  // namespace
