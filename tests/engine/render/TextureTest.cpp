// Texture sources and their Direct3D 7 surfaces on the recorder: sizes,
// alpha merging, mip chains, DDS files, pixel formats, deferred surfaces and
// device resets.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/TextureImage.h"
#include "tests/engine/render/TextureTestSupport.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;
using Tools::Picture;

// True when any log record contains the text anywhere in it.
bool Logged(const std::string& text) {
    const std::vector<std::string> lines = LogLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

TEST(TextureImageTest, PowerOfTwoIncludesZeroAndStopsAt65536) {
    // Zero passes as a power of two, while 131072 and 2^31 fail, so 65536 is the largest value
    // that qualifies.
    for (std::uint32_t n : {0u, 1u, 2u, 64u, 65536u}) {
        EXPECT_TRUE(IsPowerOfTwo(n)) << n;
    }
    for (std::uint32_t n : {3u, 96u, 100u, 131072u, 0x80000000u}) {
        EXPECT_FALSE(IsPowerOfTwo(n)) << n;
    }
}

TEST(TextureImageTest, ReductionAveragesWithRoundingAndMergesAlpha) {
    Image color;
    color.Create(2, 2, 24, true);
    // Four 3-byte pixels in row order: (0, 10, 200), (1, 10, 200), (2, 10, 200) and (2, 11, 201).
    const std::uint8_t pixels[12] = {0, 10, 200, 1, 10, 200, 2, 10, 200, 2, 11, 201};
    std::copy(pixels, pixels + 12, color.GetData());
    Image out;
    TextureImage::ReduceMipLevel(color, nullptr, out);
    ASSERT_EQ(out.GetWidth(), 1u);
    ASSERT_EQ(out.GetBits(), 24u);
    EXPECT_EQ(out.GetData()[0], 1);  // (0 + 1 + 2 + 2 + 2) >> 2
    // Green 41 + 2 = 43 and blue 801 + 2 = 803 shift down to 10 and 200, so a single odd value in
    // the block is rounded away.
    EXPECT_EQ(out.GetData()[1], 10);
    EXPECT_EQ(out.GetData()[2], 200);

    Image alpha;
    alpha.Create(2, 2, 8, true);
    const std::uint8_t alphas[4] = {0, 255, 255, 255};
    std::copy(alphas, alphas + 4, alpha.GetData());
    // With an opacity picture the reduced level becomes 32-bit, and its fourth byte is the rounded
    // average of the opacity block.
    TextureImage::ReduceMipLevel(color, &alpha, out);
    ASSERT_EQ(out.GetBits(), 32u);
    EXPECT_EQ(out.GetData()[3], 191);  // (765 + 2) >> 2

    // A 32-bit opacity picture gives its alpha byte, not its first one.
    Image opacity;
    opacity.Create(2, 2, 32, true);
    const std::uint8_t opacities[16] = {9, 9, 9, 0, 9, 9, 9, 4, 9, 9, 9, 8, 9, 9, 9, 12};
    std::copy(opacities, opacities + 16, opacity.GetData());
    TextureImage::ReduceMipLevel(color, &opacity, out);
    ASSERT_EQ(out.GetBits(), 32u);
    EXPECT_EQ(out.GetData()[3], 6);  // (0 + 4 + 8 + 12 + 2) >> 2

    // A single column reduces only vertically.
    Image column;
    column.Create(1, 4, 8, true);
    const std::uint8_t greys[4] = {0, 100, 200, 255};
    std::copy(greys, greys + 4, column.GetData());
    // With width 1, each block's single column stands in for both columns, so every value is
    // counted twice in the four-sample sum.
    TextureImage::ReduceMipLevel(column, nullptr, out);
    ASSERT_EQ(out.GetWidth(), 1u);
    ASSERT_EQ(out.GetHeight(), 2u);
    EXPECT_EQ(out.GetData()[0], 50);   // (0 + 0 + 100 + 100 + 2) >> 2
    EXPECT_EQ(out.GetData()[1], 228);  // (200 + 200 + 255 + 255 + 2) >> 2
}

class TextureTest : public TextureFixture {};

TEST_F(TextureTest, SizesBecomeTheNearestPowerOfTwoWithinTheDeviceLimit) {
    Platform::D3D7RasterizerLimits limits;
    limits.maxTextureSize = 512;
    SetDesktop(1600, 1200, 32, limits);
    Start();
    // Each case gives the source size, the expected surface size and whether the warning appears:
    // 100 is nearer 128 than 64, 80 is nearer 64, and 96, halfway, rounds up to 128; 1024 is a
    // power of two, so it is only cut to the 512 limit, without a warning.
    struct Case {
        std::uint32_t width, height;
        std::int32_t expectedWidth, expectedHeight;
        bool warning;
    } cases[] = {
        {100, 100, 128, 128, true}, {80, 80, 64, 64, true}, {96, 96, 128, 128, true},
        {1024, 2, 512, 2, false},   {3, 1, 4, 1, true},     {64, 32, 64, 32, false},
    };
    for (const Case& c : cases) {
        const std::string name = WriteTga("pic.tga", Solid(c.width, c.height, {10, 20, 30}));
        // Cleared for each case, so a warning from an earlier size cannot count for this one.
        FreshLog();
        auto texture = FromFiles(name, "");
        EXPECT_EQ(texture->GetWidth(), c.expectedWidth) << c.width;
        EXPECT_EQ(texture->GetHeight(), c.expectedHeight) << c.height;
        EXPECT_EQ(Logged("Texture Image: \"data/pic.tga\" image size should be power of two"),
                  c.warning)
            << c.width << "x" << c.height;
        const LevelBytes level = ReadLevels(texture->GetSurface())[0];
        // Alpha 0xFF over red 10, green 20 and blue 30: the colour survives the resize, and full
        // opacity is added where no opacity file is given.
        EXPECT_EQ(level.Word32(0, 0), 0xFF0A141Eu);
    }
}

TEST_F(TextureTest, AlphaPictureIsResizedToTheColourAndMergedIntoTheSurface) {
    Start();
    const std::string color = WriteTga("wood.tga", Solid(8, 8, {200, 100, 50}));
    const std::string alpha = WriteTga("wood_a.tga", Solid(4, 4, {77}));
    FreshLog();
    auto texture = FromFiles(color, alpha);
    EXPECT_TRUE(
        Logged("Texture Image: \"data/wood_a.tga\" image size should be the same as "
               "\"data/wood.tga\""));
    const LevelBytes level = ReadLevels(texture->GetSurface())[0];
    EXPECT_EQ(level.format.dwRGBBitCount, 32u);
    // Alpha 0x4D is the opacity picture's grey 77, over red 200, green 100 and blue 50, even at
    // the far corner, so the 4 x 4 opacity picture was stretched over the whole 8 x 8 surface.
    EXPECT_EQ(level.Word32(7, 7), 0x4DC86432u);
    // No mip mapping here, so the surface is a single 8 x 8 level at 4 bytes a pixel.
    EXPECT_EQ(texture->GetSurfaceBytes(), 8u * 8u * 4u);
}

TEST_F(TextureTest, AThirtyTwoBitAlphaPictureGivesItsAlphaByte) {
    Start();
    Picture color = Solid(4, 2, {200, 100, 50});
    color.pixels[3 * 5 + 1] = 101;  // one green differs: each pixel is read in place
    const std::string colorName = WriteTga("glass.tga", color);
    Picture alpha = Solid(4, 2, {11, 22, 33, 144});
    alpha.pixels[4 * 6 + 3] = 145;
    const std::string alphaName = WriteTga("glass_a.tga", alpha);
    auto texture = FromFiles(colorName, alphaName);
    const LevelBytes level = ReadLevels(texture->GetSurface())[0];
    // Alpha 0x90 is the 144 taken from byte 3 of each opacity pixel; the 11, 22 and 33 in its
    // colour bytes never reach the surface.
    EXPECT_EQ(level.Word32(0, 0), 0x90C86432u);
    EXPECT_EQ(level.Word32(3, 1), 0x90C86432u);
    // Picture rows run top down, surface rows bottom up.
    EXPECT_EQ(level.Word32(1, 0), 0x90C86532u);
    EXPECT_EQ(level.Word32(2, 0), 0x91C86432u);
}

TEST_F(TextureTest, SameColourAndAlphaNameUsesTheRedChannelAsAlpha) {
    Settings().r_use_mip_mapping = true;
    Start();
    Picture picture = Solid(2, 2, {90, 0, 0});
    picture.pixels[0] = 30;  // top-left red
    const std::string name = WriteTga("self.tga", picture);
    // Passing the same file as both names makes each pixel's red value its alpha as well, so red
    // 30 gives 0x1E1E0000.
    auto texture = FromFiles(name, name, false, true);
    const std::vector<LevelBytes> levels = ReadLevels(texture->GetSurface());
    // A 2 x 2 picture with mip mapping on gives its own level and one 1 x 1 level.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Word32(0, 1), 0x1E1E0000u);  // top row is surface row 1
    EXPECT_EQ(levels[0].Word32(1, 0), 0x5A5A0000u);
    EXPECT_EQ(levels[1].Word32(0, 0), 0x4B4B0000u);  // (30 + 3 x 90 + 2) >> 2 = 75
}

TEST_F(TextureTest, MissingColourFileGivesTheCheckerboard) {
    Start();
    TextureImage image("data\\missing.png", "", false);
    image.Prepare();
    EXPECT_EQ(image.GetTextureWidth(), 64);
    EXPECT_EQ(image.GetTextureHeight(), 64);
    EXPECT_EQ(image.GetTextureBits(), 24);
    EXPECT_EQ(image.GetFormat(), TextureFormatR8G8B8);
    const Image* color = image.GetColorImage();
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->GetPixel(0, 0)[0], 255);
    // Pixel 0 and pixel 8 of the top row differ, as the placeholder's squares alternate.
    EXPECT_EQ(color->GetPixel(8, 0)[0], 0);
    // After ReleaseImages the colour picture is gone, so no pointer to it may be kept past this
    // call.
    image.ReleaseImages();
    EXPECT_EQ(image.GetColorImage(), nullptr);
}

TEST_F(TextureTest, MipChainFollowsTheSettingReadAtConstruction) {
    Settings().r_use_mip_mapping = true;
    Start();
    const std::string name = WriteTga("wide.tga", Solid(256, 64, {0, 128, 255}));
    TextureImage image(name, "", true);
    Settings().r_use_mip_mapping = false;
    image.Prepare();
    // 256 x 64 halves to 128 x 32, 64 x 16, 32 x 8, 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1: eight
    // levels below the colour picture, with a side at 1 staying 1 while the other side still
    // halves.
    ASSERT_EQ(image.GetMipLevels().size(), 8u);
    EXPECT_EQ(image.GetMipLevels().back()->GetWidth(), 1u);
    EXPECT_EQ(image.GetMipLevels().back()->GetHeight(), 1u);
    image.ReleaseImages();

    TextureImage off(name, "", true);
    // Turning the setting on after construction does not bring the mip levels back.
    Settings().r_use_mip_mapping = true;
    off.Prepare();
    EXPECT_FALSE(off.UsesMipMapping());
    EXPECT_TRUE(off.GetMipLevels().empty());
}

TEST_F(TextureTest, ShowMipMapsPaintsOnlyTheFirstLevelRed) {
    Settings().r_use_mip_mapping = true;
    Settings().r_show_mip_maps = true;
    Start();
    TextureImage image(WriteTga("blue.tga", Solid(8, 8, {0, 0, 200})), "", true);
    image.Prepare();
    ASSERT_EQ(image.GetMipLevels().size(), 3u);
    auto rgb = [](const Image& i) {
        const std::uint8_t* p = i.GetPixel(0, 0);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(*image.GetColorImage()), (std::vector<int>{0, 0, 200}));
    EXPECT_EQ(rgb(*image.GetMipLevels()[0]), (std::vector<int>{255, 0, 0}));
    // The second level keeps the source blue, so painting the first level red does not feed into
    // the reductions after it.
    EXPECT_EQ(rgb(*image.GetMipLevels()[1]), (std::vector<int>{0, 0, 200}));
}

TEST_F(TextureTest, FullChainUploadsEveryLevelAndCountsTheirBytes) {
    Settings().r_use_mip_mapping = true;
    Start();
    auto texture = FromFiles(WriteTga("big.tga", Solid(256, 256, {1, 2, 3})), "", false, true);
    const DDSURFACEDESC2 d = Describe(texture->GetSurface());
    EXPECT_TRUE(d.dwFlags & DDSD_MIPMAPCOUNT);
    EXPECT_EQ(d.dwMipMapCount, 9u);
    EXPECT_EQ(ReadLevels(texture->GetSurface()).size(), 9u);
    std::uint32_t expected = 0;
    // Levels of 256, 128 and so on down to 1 pixel a side give 87381 pixels; at 4 bytes each that
    // is 349524 bytes.
    for (std::uint32_t side = 256; side >= 1; side /= 2) {
        expected += side * side * 4;
    }
    EXPECT_EQ(texture->GetSurfaceBytes(), expected);
    // The hardware device lets Direct3D manage the texture.
    EXPECT_TRUE(d.ddsCaps.dwCaps2 & DDSCAPS2_TEXTUREMANAGE);

    // Without the fourth argument the surface has a single level, although the setting is on.
    auto single = FromFiles(WriteTga("one.tga", Solid(4, 4, {1, 2, 3})), "");
    EXPECT_FALSE(Describe(single->GetSurface()).dwFlags & DDSD_MIPMAPCOUNT);
}

TEST_F(TextureTest, DdsLevelsAreReadFromTheFileAndKeptCompressed) {
    Settings().r_use_mip_mapping = true;
    Start();
    const std::string name =
        WriteData("tiles.dds",
                  Tools::EncodeDDS(Solid(32, 32, {255, 0, 0, 255}), Tools::DdsFormat::DXT1, true));
    TextureImage image(name, "", true);
    image.Prepare();
    // The file's own 32 x 32 chain gives the five levels below the top, from 16 down to 1.
    EXPECT_EQ(image.GetMipLevels().size(), 5u);
    EXPECT_EQ(image.GetFormat(), TextureFormatDXT1);
    image.ReleaseImages();

    auto texture = FromFiles(name, "", false, true);
    const std::vector<LevelBytes> levels = ReadLevels(texture->GetSurface());
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_EQ(levels[0].format.dwFourCC, MAKEFOURCC('D', 'X', 'T', '1'));
    // 16 blocks, then 4, then 1 block for each level of 4 x 4 pixels or fewer.
    EXPECT_EQ(texture->GetSurfaceBytes(), (64u + 16u + 4u + 1u + 1u + 1u) * 8u);

    // With the setting off, the levels stored in the file are not used.
    Settings().r_use_mip_mapping = false;
    TextureImage single(name, "", true);
    single.Prepare();
    EXPECT_TRUE(single.GetMipLevels().empty());
}

TEST_F(TextureTest, DdsWithoutDeviceSupportIsDecodedAndUploadedAsA8R8G8B8) {
    Platform::D3D7RasterizerLimits limits;
    limits.compressedTextures = false;
    SetDesktop(1600, 1200, 32, limits);
    Start();
    const std::string name =
        WriteData("glass.dds",
                  Tools::EncodeDDS(Solid(8, 8, {0, 255, 0, 255}), Tools::DdsFormat::DXT5, false));
    // The device lacks compressed formats, so the DXT5 blocks are decoded and uploaded as plain
    // 32-bit pixels with an alpha mask.
    auto texture = FromFiles(name, "");
    const LevelBytes level = ReadLevels(texture->GetSurface())[0];
    EXPECT_EQ(level.format.dwFourCC, 0u);
    EXPECT_EQ(level.format.dwRGBAlphaBitMask, 0xFF000000u);
    // Alpha and green are both 0xFF, matching the opaque green that was encoded.
    EXPECT_EQ(level.Word32(3, 5), 0xFF00FF00u);
}

TEST_F(TextureTest, BrokenDdsFileIsLoggedAndReplacedByThePlaceholder) {
    Start();
    // Forty bytes of 7 are not a readable DDS file.
    const std::string name = WriteData("broken.dds", std::vector<std::uint8_t>(40, 7));
    FreshLog();
    auto texture = FromFiles(name, "");
    // The 64-pixel width is that of the placeholder checkerboard, not of the file.
    EXPECT_EQ(texture->GetWidth(), 64);
    EXPECT_TRUE(Logged("broken.dds"));
}

TEST_F(TextureTest, SixteenBitModesPackChannelsThroughTheMasks) {
    Settings().v_mode = "800x600x16";
    Start();
    ASSERT_EQ(renderSystem->GetModeBitsPerPixel(), 16u);
    auto opaque = FromFiles(WriteTga("rgb.tga", Solid(2, 2, {0xFF, 0x80, 0x00})), "");
    LevelBytes level = ReadLevels(opaque->GetSurface())[0];
    EXPECT_EQ(level.format.dwRBitMask, 0xF800u);
    // Each channel keeps its top bits in its mask's place: red 0xFF gives 0xF800, green 0x80 keeps
    // 6 bits as 32 and lands at 0x0400, and blue 0 adds nothing.
    EXPECT_EQ(level.Word16(1, 1), 0xFC00u);
    // The 16-bit format stores 2 bytes per pixel.
    EXPECT_EQ(opaque->GetSurfaceBytes(), 2u * 2u * 2u);

    auto translucent = FromFiles(WriteTga("rgba.tga", Solid(2, 2, {0x9F, 0x3C, 0xE7, 0x81})), "");
    level = ReadLevels(translucent->GetSurface())[0];
    EXPECT_EQ(level.format.dwRGBAlphaBitMask, 0xF000u);
    // With the alpha mask at 0xF000, each channel keeps four bits: alpha 0x81, red 0x9F, green
    // 0x3C and blue 0xE7 keep their top nibbles 8, 9, 3 and E.
    EXPECT_EQ(level.Word16(0, 0), 0x893Eu);
}

TEST_F(TextureTest, NoUsableFormatIsFatal) {
    Platform::D3D7MachineSetup machine =
        Platform::MakeStandardD3D7Machine({1600, 1200, 32}, Platform::D3D7RasterizerLimits{});
    // Every device of the first adapter is left with no texture format at all.
    for (auto& device : machine.adapters[0].devices) {
        device.textureFormats.clear();
    }
    Recorder::SetMachine(machine);
    Start();
    const std::string name = WriteTga("any.tga", Solid(2, 2, {1, 2, 3}));
    try {
        FromFiles(name, "");
        FAIL() << "no FatalError";
    } catch (const FatalError& error) {
        EXPECT_EQ(
            error.GetText(),
            "Direct3D Subsystem (Texture2D_D3D7::CreateSurface): Failed to find texture format");
    }
    // The texture that failed leaves no registration behind in the render system.
    EXPECT_TRUE(renderSystem->GetTextures().empty());
}

TEST_F(TextureTest, FailedCreationIsLoggedAndRetriedOnNextUse) {
    Start();
    const std::string name = WriteTga("retry.tga", Solid(2, 2, {1, 2, 3}));
    FreshLog();
    // The next CreateSurface call fails with out of memory; the texture is still returned without
    // a surface, and GetSurface makes one when asked.
    Recorder::FailCall("IDirectDraw7::CreateSurface", DDERR_OUTOFMEMORY);
    auto texture = FromFiles(name, "");
    EXPECT_TRUE(Logged("Direct3D Subsystem (Texture2D_D3D7::CreateSurface (CreateSurface) (1)): "));
    EXPECT_EQ(texture->GetSurfaceBytes(), 0u);
    EXPECT_NE(texture->GetSurface(), nullptr);
    // A 2 x 2 level at 4 bytes a pixel gives 16 bytes.
    EXPECT_EQ(texture->GetSurfaceBytes(), 16u);
}

TEST_F(TextureTest, DeletedTextureLeavesNoStageBoundToIt) {
    Start();
    const std::string name = WriteTga("bound.tga", Solid(2, 2, {1, 2, 3}));
    auto first = FromFiles(name, "");
    renderSystem->SetTexture(0, first.get());
    Recorder::ClearCalls();
    first.reset();
    // The stage is unbound on the device as the texture goes.
    const auto unbinds = Recorder::GetCalls("IDirect3DDevice7::SetTexture");
    ASSERT_EQ(unbinds.size(), 1u);
    EXPECT_EQ(unbinds[0].args.at(0), "0");

    // A new texture is bound even where the cache held the old one.
    auto second = FromFiles(name, "");
    Recorder::ClearCalls();
    // The second texture may sit at the freed address; one SetTexture call on the device shows
    // that the stage's record was cleared when the first texture went.
    renderSystem->SetTexture(0, second.get());
    EXPECT_EQ(Recorder::GetCalls("IDirect3DDevice7::SetTexture").size(), 1u);
}

TEST_F(TextureTest, LockStillDrawingIsRetried) {
    Start();
    const std::string name = WriteTga("busy.tga", Solid(2, 2, {1, 2, 3}));
    // The first two Lock calls report the surface as still drawing; the upload locks a third time
    // and succeeds, with nothing logged for the retries.
    Recorder::FailCall("IDirectDrawSurface7::Lock", DDERR_WASSTILLDRAWING, 2);
    Recorder::ClearCalls();
    FreshLog();
    auto texture = FromFiles(name, "");
    EXPECT_EQ(Recorder::GetCalls("IDirectDrawSurface7::Lock").size(), 3u);
    EXPECT_EQ(texture->GetSurfaceBytes(), 16u);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(TextureTest, DeferredTextureReadsHeadersFirstAndFilesAgainAfterARelease) {
    Start();
    const std::string name = WriteTga("late.tga", Solid(100, 50, {10, 20, 30}));
    Recorder::ClearCalls();
    auto texture = FromFiles(name, "", true);
    // Before any surface exists, the sizes are the file header's 100 x 50; making the surface
    // rounds them to 128 x 64.
    EXPECT_EQ(texture->GetWidth(), 100);
    EXPECT_EQ(texture->GetHeight(), 50);
    EXPECT_TRUE(Recorder::GetCalls("IDirectDraw7::CreateSurface").empty());

    IDirectDrawSurface7* surface = texture->GetSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 64);
    EXPECT_EQ(ReadLevels(surface)[0].Word32(0, 0), 0xFF0A141Eu);

    texture->ReleaseSurface();
    EXPECT_EQ(texture->GetSurfaceBytes(), 0u);
    // The file is rewritten with new colours, and the next GetSurface reads it again, giving red
    // 40, green 50 and blue 60.
    WriteTga("late.tga", Solid(128, 64, {40, 50, 60}));
    EXPECT_EQ(ReadLevels(texture->GetSurface())[0].Word32(0, 0), 0xFF28323Cu);
}

TEST_F(TextureTest, TexturesFromImagesKeepTheirPicturesForADeviceReset) {
    Start();
    auto color = std::make_unique<Image>();
    color->Create(3, 3, 24, true);
    color->Fill(Color{1.0f, 0.0f, 0.0f, 1.0f});
    std::unique_ptr<Texture2D> made =
        renderSystem->CreateTexture("image", std::move(color), nullptr, 0, false);
    auto* texture = static_cast<Texture2D_D3D7*>(made.get());
    auto deferred = FromFiles(WriteTga("d.tga", Solid(2, 2, {1, 2, 3})), "", true);
    deferred->GetSurface();
    EXPECT_EQ(renderSystem->GetTextures().size(), 2u);

    renderSystem->UpdateVideoMode();  // marks the texture surfaces lost
    Recorder::ClearCalls();
    // The file-backed deferred texture gets no surface back until it is asked for again.
    renderSystem->Reset(ResetDevice | ResetTextureSurfaces);
    EXPECT_EQ(deferred->GetSurfaceBytes(), 0u);
    // 3 x 3 rounds to 4 x 4 at 4 bytes a pixel, 64 bytes, made again at once from the kept
    // picture; the pixel reads as opaque red 0xFFFF0000.
    EXPECT_EQ(texture->GetSurfaceBytes(), 4u * 4u * 4u);
    EXPECT_EQ(ReadLevels(texture->GetSurface())[0].Word32(1, 1), 0xFFFF0000u);
    EXPECT_NE(deferred->GetSurface(), nullptr);

    made.reset();
    // Deleting the texture made from images unregisters it, leaving only the deferred one.
    EXPECT_EQ(renderSystem->GetTextures().size(), 1u);
}

}  // namespace
}  // namespace QuenzaEngine
