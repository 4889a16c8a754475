#pragma once
// The vertices of one model (or font, sprite group, GUI quad) in system
// memory, in one of the two layouts of Vertex.h, drawn by the render system
// straight from this array.

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Vertex.h"

namespace QuenzaEngine {

class VertexBuffer {
public:
    // Frees the vertex array.
    virtual ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Ends the access that Lock gave.
    virtual void Unlock();
    // Readies the buffer for drawing; the render system calls it before each draw.
    virtual void Prepare();
    // The colour of a packed colour word.
    virtual Color UnpackColor(std::uint32_t packed) const = 0;
    // The packed colour word of a colour.
    virtual std::uint32_t PackColor(const Color& color) const = 0;
    // The packed word with its alpha byte replaced by the packed alpha.
    virtual std::uint32_t PackAlpha(std::uint32_t packed, float alpha) const = 0;
    // Marks the buffer locked and returns the address of vertex `first`.
    virtual void* Lock(std::uint32_t first, std::uint32_t count);

    // Changes the number of vertices: those kept keep their values, added
    // ones start zeroed. A locked buffer refuses it, since its lock would
    // point at the old array.
    void Resize(std::uint32_t count);

    // Lock typed for a buffer without colours.
    Vertex* LockVertices(std::uint32_t first, std::uint32_t count);
    // Lock typed for a buffer with colours.
    ColoredVertex* LockColoredVertices(std::uint32_t first, std::uint32_t count);
    // Writes the colour into every vertex of a buffer with colours; nothing otherwise.
    void SetColor(const Color& color);
    // Replaces the alpha of every vertex colour; nothing for a buffer without colours.
    void SetAlpha(float alpha);
    // The colour of a vertex; white for a buffer without colours.
    Color GetVertexColor(std::uint32_t index) const;
    // The alpha of a vertex; 1 for a buffer without colours.
    float GetVertexAlpha(std::uint32_t index) const;

    // The usage value given by the creator.
    int GetUsage() const { return usage; }
    // Whether the vertices are ColoredVertex.
    bool HasColors() const { return colorFlag != 0; }
    // Bytes per vertex: 36 with colours, 32 without.
    std::uint16_t GetStride() const { return stride; }
    // The number of vertices.
    std::uint32_t GetVertexCount() const { return vertexCount; }
    // The vertex array (count x stride bytes).
    const void* GetData() const;
    // Whether the buffer is marked locked.
    bool IsLocked() const { return locked; }

protected:
    // Allocates count vertices of the layout the colour flag chooses.
    VertexBuffer(int usage, int colorFlag, std::uint32_t count);

    // The vertex array, for the constructors that fill it.
    void* MutableData();

    int usage = 0;
    int colorFlag = 0;
    std::uint16_t stride = 0;
    std::uint32_t vertexCount = 0;

private:
    std::vector<Vertex> plainVertices;
    std::vector<ColoredVertex> coloredVertices;
    bool locked = false;
    std::uint32_t lockedFirst = 0;
    std::uint32_t lockedCount = 0;
};

}  // namespace QuenzaEngine
