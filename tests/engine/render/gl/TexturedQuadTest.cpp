// Textured quads drawn by the Direct3D 7 render system on the OpenGL backend
// (SDL's offscreen driver) and read back through the screen capture: a PNG, a
// JPEG, a TGA and a DXT1 DDS picture each show their four quarters in place.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/engine/render/TextureTestSupport.h"
// clang-format off
#include "engine/render/CodecTestSupport.h"
// clang-format on
#include "engine/render/Image.h"
#include "engine/render/IndexBuffer.h"
#include "engine/render/VertexBuffer.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;
using Tools::Picture;

struct Rgb {
    int red, green, blue;
};

// Top-left red, top-right green, bottom-left blue, bottom-right white.
constexpr Rgb kQuarters[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// A picture of side x side pixels made of the four coloured quarters, top row first.
Picture Quarters(std::uint32_t side, std::uint32_t channels) {
    Picture picture{side, side, channels, {}};
    for (std::uint32_t y = 0; y < side; ++y) {
        for (std::uint32_t x = 0; x < side; ++x) {
            const Rgb& c = kQuarters[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
            picture.pixels.insert(picture.pixels.end(), {static_cast<std::uint8_t>(c.red),
                                                         static_cast<std::uint8_t>(c.green),
                                                         static_cast<std::uint8_t>(c.blue)});
            if (channels == 4) {
                picture.pixels.push_back(255);
            }
        }
    }
    return picture;
}

Bytes QuartersPng(std::uint32_t side) {
    const Picture picture = Quarters(side, 3);
    std::vector<std::vector<std::uint8_t>> rows;
    for (std::uint32_t y = 0; y < side; ++y) {
        rows.emplace_back(picture.pixels.begin() + y * side * 3,
                          picture.pixels.begin() + (y + 1) * side * 3);
    }
    return EncodePng(MakePng(side, side, PNG_COLOR_TYPE_RGB, 8, rows));
}

class TexturedQuadTest : public TextureFixture {
protected:
    void SetUp() override {
        TextureFixture::SetUp();
        // The OpenGL backend on SDL's offscreen driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Platform::SetD3D7Backend(Platform::D3D7Backend::OpenGL);
        OpenWindow(64, 64, false);
        Start();
    }

    // Draws the texture over the whole frame with point sampling and captures the frame.
    void DrawQuad(Texture2D* texture, Image& frame) {
        RenderSystem_D3D7& rs = *renderSystem;
        std::unique_ptr<VertexBuffer> vertices = rs.CreateVertexBuffer(0, false, 4);
        Vertex* v = vertices->LockVertices(0, 4);
        const float corners[4][4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, -1, 1, 0}, {1, 1, 1, 1}};
        for (int i = 0; i < 4; ++i) {
            // The device's view turns the engine's z around: -0.5 lies at depth 0.5.
            v[i].position = Vector3(corners[i][0], corners[i][1], -0.5f);
            v[i].normal = Vector3(0.0f, 0.0f, -1.0f);
            v[i].u = corners[i][2];
            v[i].v = corners[i][3];
        }
        vertices->Unlock();
        std::unique_ptr<IndexBuffer> indices = rs.CreateIndexBuffer(0, 6);
        const std::uint32_t order[6] = {0, 1, 2, 2, 1, 3};
        indices->SetIndices(0, 6, order);

        rs.SetTextureFilter(0, TextureFilterPoint);
        rs.SetTexture(0, texture);
        rs.BeginScene();
        rs.DrawIndexedPrimitive(false, *indices, *vertices, 2);
        rs.EndScene();
        rs.CaptureScreen(frame);
        rs.SetTexture(0, nullptr);
    }

    // Checks the centre of each quarter of the frame (image row 0 is the bottom).
    static void ExpectQuarters(const Image& frame, int tolerance) {
        const std::uint32_t w = frame.GetWidth();
        const std::uint32_t h = frame.GetHeight();
        const std::uint32_t xs[2] = {w / 4, 3 * w / 4};
        const std::uint32_t ys[2] = {3 * h / 4, h / 4};  // top quarter first
        for (int q = 0; q < 4; ++q) {
            const std::uint8_t* p = frame.GetPixel(xs[q % 2], ys[q / 2]);
            const Rgb& e = kQuarters[q];
            EXPECT_NEAR(p[0], e.red, tolerance) << "quarter " << q;
            EXPECT_NEAR(p[1], e.green, tolerance) << "quarter " << q;
            EXPECT_NEAR(p[2], e.blue, tolerance) << "quarter " << q;
        }
    }

    void DrawFile(const std::string& name, int tolerance) {
        std::unique_ptr<Texture2D> texture = renderSystem->CreateTexture(name, name, "", 0, false);
        ASSERT_GT(texture->GetSurfaceBytes(), 0u);
        Image frame;
        DrawQuad(texture.get(), frame);
        ASSERT_GT(frame.GetWidth(), 4u);
        ExpectQuarters(frame, tolerance);
    }
};

TEST_F(TexturedQuadTest, Png) {
    DrawFile(WriteData("quad.png", QuartersPng(2)), 2);
}

TEST_F(TexturedQuadTest, Jpeg) {
    DrawFile(WriteData("quad.jpg", Tools::EncodeJPEG(Quarters(16, 3), Tools::JpegSpace::RGB, 100)),
             12);
}

TEST_F(TexturedQuadTest, Tga) {
    DrawFile(WriteData("quad.tga", Tools::EncodeTGA(Quarters(2, 4), false, false)), 2);
}

TEST_F(TexturedQuadTest, CompressedDds) {
    const std::string name =
        WriteData("quad.dds", Tools::EncodeDDS(Quarters(8, 4), Tools::DdsFormat::DXT1, false));
    ASSERT_TRUE(renderSystem->GetTextureFormats() & TextureFormatBit(TextureFormatDXT1));
    std::unique_ptr<Texture2D> texture = renderSystem->CreateTexture(name, name, "", 0, false);
    auto* d3d = static_cast<Texture2D_D3D7*>(texture.get());
    EXPECT_EQ(Describe(d3d->GetSurface()).ddpfPixelFormat.dwFourCC, MAKEFOURCC('D', 'X', 'T', '1'));
    EXPECT_EQ(texture->GetSurfaceBytes(), 4u * 8u);
    Image frame;
    DrawQuad(texture.get(), frame);
    ExpectQuarters(frame, 4);
}

}  // namespace
}  // namespace QuenzaEngine
