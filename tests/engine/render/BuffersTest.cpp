// Vertex and index buffers: layouts, colour packing, conversions, index widths and ranges.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Error.h"
#include "engine/render/IndexBuffer_D3D7.h"
#include "engine/render/VertexBuffer_D3D7.h"

namespace QuenzaEngine {
namespace {

TEST(BuffersTest, ColoursPackAndUnpackAsDirect3DColourWords) {
    VertexBuffer_D3D7 buffer(0, true, 1);
    struct Case {
        Color color;
        std::uint32_t packed;
    };
    const Case cases[] = {
        {Color(1.0f, 0.5f, 0.0f, 2.0f), 0xFFFF8000u},
        {Color(-1.0f, 1.5f, 0.25f, 0.999f), 0xFF00FF40u},
        {Color(0.0f, 0.0f, 0.0f, 0.0f), 0x00000000u},
        {Color(0.002f, 0.001f, 0.998f, 0.5f), 0x800100FEu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buffer.PackColor(c.color), c.packed) << std::hex << c.packed;
    }
    // Unpacking multiplies each byte by 0.003921569, about 1/255, so an alpha byte of 0x80 gives
    // 128 times that factor.
    const Color unpacked = buffer.UnpackColor(0x80FF0000u);
    EXPECT_FLOAT_EQ(unpacked.r, 1.0f);
    EXPECT_FLOAT_EQ(unpacked.g, 0.0f);
    EXPECT_FLOAT_EQ(unpacked.b, 0.0f);
    EXPECT_FLOAT_EQ(unpacked.a, 128 * 0.003921569f);
    // PackAlpha replaces only the top byte of the word: 0.5 becomes 0x80 and the colour bytes
    // 345678 stay.
    EXPECT_EQ(buffer.PackAlpha(0x12345678u, 0.5f), 0x80345678u);
}

TEST(BuffersTest, ColouredBuffersStartWhiteAndTakeColourAndAlpha) {
    VertexBuffer_D3D7 colored(7, true, 3);
    // A coloured vertex is 36 bytes against 32 for a plain one; the extra 4 bytes are its colour
    // word. New coloured vertices start as 0xFFFFFFFF, opaque white.
    EXPECT_EQ(colored.GetStride(), 36);
    EXPECT_EQ(colored.GetUsage(), 7);
    EXPECT_EQ(colored.LockColoredVertices(0, 3)[2].color, 0xFFFFFFFFu);
    colored.Unlock();
    colored.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The later SetAlpha overrides the alpha of the colour set before it, so the word becomes
    // 0x80FF0000.
    colored.SetAlpha(0.5f);
    EXPECT_EQ(colored.LockColoredVertices(1, 1)->color, 0x80FF0000u);
    colored.Unlock();
    EXPECT_NEAR(colored.GetVertexAlpha(2), 128 / 255.0f, 1e-6);
    EXPECT_EQ(colored.GetVertexColor(0), Color(1.0f, 0.0f, 0.0f, 128 / 255.0f));

    VertexBuffer_D3D7 plain(0, false, 3);
    EXPECT_EQ(plain.GetStride(), 32);
    Vertex* vertices = plain.LockVertices(0, 3);
    vertices[1].u = 0.25f;
    plain.Unlock();
    // A buffer without colours ignores SetColor and SetAlpha and reports every vertex as opaque
    // white. Its texture coordinates are left as written.
    plain.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    plain.SetAlpha(0.0f);
    EXPECT_EQ(plain.GetVertexColor(1), Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(plain.GetVertexAlpha(1), 1.0f);
    EXPECT_EQ(plain.LockVertices(1, 1)->u, 0.25f);
    plain.Unlock();
}

TEST(BuffersTest, ConversionsKeepGeometryAndCoordinates) {
    VertexBuffer_D3D7 colored(1, true, 2);
    ColoredVertex* source = colored.LockColoredVertices(0, 2);
    source[1].position = Vector3(1, 2, 3);
    source[1].normal = Vector3(0, 0, -1);
    source[1].color = 0x11223344u;
    source[1].u = 0.5f;
    source[1].v = 0.75f;
    colored.Unlock();

    // The converting constructor takes its usage from its first argument. Dropping colours keeps
    // position, normal, u and v.
    VertexBuffer_D3D7 dropped(2, false, colored);
    EXPECT_FALSE(dropped.HasColors());
    EXPECT_EQ(dropped.GetUsage(), 2);
    const Vertex& plain = static_cast<const Vertex*>(dropped.GetData())[1];
    EXPECT_EQ(plain.position, Vector3(1, 2, 3));
    EXPECT_EQ(plain.normal, Vector3(0, 0, -1));
    EXPECT_EQ(plain.u, 0.5f);
    EXPECT_EQ(plain.v, 0.75f);

    // Adding colours to a plain buffer gives each vertex opaque white, since the earlier colours
    // were dropped.
    VertexBuffer_D3D7 whitened(3, true, dropped);
    const ColoredVertex& back = static_cast<const ColoredVertex*>(whitened.GetData())[1];
    EXPECT_EQ(back.color, 0xFFFFFFFFu);
    EXPECT_EQ(back.v, 0.75f);
    EXPECT_EQ(back.position, Vector3(1, 2, 3));

    VertexBuffer_D3D7 copy(colored);
    EXPECT_EQ(copy.GetUsage(), 1);
    // The copy keeps the usage, and a conversion to the same layout copies the bytes unchanged (2
    // vertices of 36 bytes).
    EXPECT_EQ(std::memcmp(copy.GetData(), colored.GetData(), 2 * 36), 0);
    VertexBuffer_D3D7 same(5, true, colored);
    EXPECT_EQ(std::memcmp(same.GetData(), colored.GetData(), 2 * 36), 0);
}

TEST(BuffersTest, AResizeKeepsTheVerticesAndRefusesALockedBuffer) {
    for (const bool colors : {true, false}) {
        SCOPED_TRACE(colors);
        VertexBuffer_D3D7 buffer(0, colors, 2);
        const Vector3 position(1, 2, 3);
        // Lock returns raw memory for vertex 1, and the position sits at the start of each
        // vertex's bytes.
        std::memcpy(buffer.Lock(1, 1), &position, sizeof position);
        // Resizing a locked buffer throws Error and leaves the vertex count at 2.
        EXPECT_THROW(buffer.Resize(5), Error);
        EXPECT_EQ(buffer.GetVertexCount(), 2u);
        buffer.Unlock();
        buffer.Resize(5);
        EXPECT_EQ(buffer.GetVertexCount(), 5u);
        const auto* bytes = static_cast<const std::uint8_t*>(buffer.GetData());
        const std::size_t stride = buffer.GetStride();
        Vector3 kept;
        std::memcpy(&kept, bytes + stride, sizeof kept);
        EXPECT_EQ(kept, position);
        // The three added vertices are all zero bytes, even in a coloured buffer, so their colour
        // is not white.
        const std::vector<std::uint8_t> zero(3 * stride, 0);
        EXPECT_EQ(std::memcmp(bytes + 2 * stride, zero.data(), zero.size()), 0);
        buffer.Resize(1);
        EXPECT_EQ(buffer.GetVertexCount(), 1u);
    }
}

TEST(BuffersTest, AnIndexResizeKeepsTheIndicesAndTheWidth) {
    // A capacity of 4 gives 16-bit indices and 70000 gives 32-bit; Resize keeps whichever width
    // the buffer started with.
    for (const std::uint32_t capacity : {4u, 70000u}) {
        SCOPED_TRACE(capacity);
        IndexBuffer_D3D7 buffer(0, capacity);
        const bool wide = buffer.Is32Bit();
        const std::uint32_t values[] = {9, 2, 5};
        buffer.SetIndices(0, 3, values);
        buffer.SetIndexCount(3);
        buffer.Lock(0, 1);
        EXPECT_THROW(buffer.Resize(8), Error);
        buffer.Unlock();
        buffer.Resize(8);
        EXPECT_EQ(buffer.GetCapacity(), 8u);
        EXPECT_EQ(buffer.Is32Bit(), wide);
        EXPECT_EQ(buffer.GetIndexCount(), 3u);
        // The span is max minus min plus one over the indices in use: 9, 2 and 5 give 9 − 2 + 1 =
        // 8.
        EXPECT_EQ(buffer.GetVertexSpan(), 8u);
        buffer.SetIndexCount(8);
        // The added slots hold index 0.
        EXPECT_EQ(buffer.GetMinIndex(), 0u);
        // With the zeroed slots in use the minimum becomes 0, so the span is 9 − 0 + 1 = 10.
        EXPECT_EQ(buffer.GetVertexSpan(), 10u);
        buffer.Resize(2);
        // After shrinking to 2 slots, only 9 and 2 are read although the count is still 3, so the
        // span is back to 8.
        EXPECT_EQ(buffer.GetVertexSpan(), 8u);
    }
}

TEST(BuffersTest, IndexWidthFollowsTheCapacity) {
    // 65535 still fits 16-bit indices; a capacity of 65536 switches to 4-byte indices. The
    // constructor sets the count in use to the capacity.
    IndexBuffer_D3D7 small(0, 65535);
    EXPECT_FALSE(small.Is32Bit());
    EXPECT_EQ(small.GetIndexSize(), 2);
    IndexBuffer_D3D7 large(0, 65536);
    EXPECT_TRUE(large.Is32Bit());
    EXPECT_EQ(large.GetIndexSize(), 4);
    EXPECT_EQ(large.GetIndexCount(), 65536u);

    const std::uint32_t values[] = {65536 + 5, 70000};
    small.SetIndices(10, 2, values);
    large.SetIndices(10, 2, values);
    // A 16-bit buffer keeps only the low 16 bits of each value, so 65541 is stored as 5.
    EXPECT_EQ(static_cast<const std::uint16_t*>(small.GetData())[10], 5);
    EXPECT_EQ(static_cast<const std::uint32_t*>(large.GetData())[11], 70000u);
}

TEST(BuffersTest, TheRangeCoversTheIndicesInUse) {
    // Usage 4, capacity 5.
    IndexBuffer_D3D7 buffer(4, 5);
    const std::uint32_t values[] = {7, 3, 9, 1, 100};
    buffer.SetIndices(0, 5, values);
    buffer.SetIndexCount(3);
    // The first three indices 7, 3, 9 give min 3 and span 9 − 3 + 1 = 7. A count of 0 gives 0 for
    // both.
    EXPECT_EQ(buffer.GetMinIndex(), 3u);
    EXPECT_EQ(buffer.GetVertexSpan(), 7u);
    buffer.SetIndexCount(0);
    EXPECT_EQ(buffer.GetMinIndex(), 0u);
    EXPECT_EQ(buffer.GetVertexSpan(), 0u);
    buffer.SetIndexCount(4);
    EXPECT_EQ(buffer.GetMinIndex(), 1u);
    // A lock marks the range stale.
    static_cast<std::uint16_t*>(buffer.Lock(3, 1))[0] = 2;
    buffer.Unlock();
    EXPECT_EQ(buffer.GetMinIndex(), 2u);
    // The indices in use are now 7, 3, 9, 2, giving min 2 and span 9 − 2 + 1 = 8.
    EXPECT_EQ(buffer.GetVertexSpan(), 8u);
    // A count in use beyond the capacity reads only the slots that exist.
    buffer.SetIndexCount(50);
    // All five slots 7, 3, 9, 2, 100 are read: min 2, span 100 − 2 + 1 = 99.
    EXPECT_EQ(buffer.GetVertexSpan(), 99u);

    // The converting copy takes the new usage but keeps the count in use and the indices.
    IndexBuffer_D3D7 copy(9, buffer);
    EXPECT_EQ(copy.GetUsage(), 9);
    EXPECT_EQ(copy.GetIndexCount(), 50u);
    EXPECT_EQ(copy.GetMinIndex(), 2u);
    IndexBuffer_D3D7 same(copy);
    EXPECT_EQ(same.GetUsage(), 9);
    // Five 16-bit indices make 10 bytes.
    EXPECT_EQ(std::memcmp(same.GetData(), buffer.GetData(), 5 * 2), 0);
}

}  // namespace
}  // namespace QuenzaEngine
