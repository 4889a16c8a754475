// Reading a model from the engine's model file.

#include <climits>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/core/VersionedHeader.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelFileReader.h"
#include "engine/render/RenderSystem.h"

namespace QuenzaEngine {

namespace {

// Passed to CheckVersionedHeader together with the file size and the accepted version range. The
// result decides whether ReadFile raises a format error or a version error.
constexpr char kMagic[] = "QEMLF";
constexpr std::uint32_t kCurrentVersion = 202;
// Files with a version above this one store a bind offset of 12 bytes in each bone.
constexpr std::uint32_t kOldestVersion = 201;

// Bytes in the file of one vertex record (u, v, normal, position), one box,
// one key, one skin influence, and the least a skin record or a bone takes.
constexpr std::uint64_t kVertexRecordSize = 32;
// A box is two Vector3 corners of floats, 2 x 3 x 4 = 24 bytes. The vertex record above is
// likewise 8 floats, 32 bytes.
constexpr std::uint64_t kBoxSize = 24;
// The minimum is u and v (8 bytes) plus the 16-bit influence count. Each influence read afterwards
// adds more.
constexpr std::uint64_t kSkinRecordMinimum = 10;
// The minimum is the flag byte, at least one byte for the name, the box and two 16-bit values, 30
// bytes in all. It becomes 42 bytes when a bind offset is added.
constexpr std::uint64_t kBoneMinimum = 1 + 1 + kBoxSize + 4;
constexpr std::uint64_t kBindOffsetSize = 12;

// Returns the first kind bit present, in the order static, morph, skeletal. Returns 0 when none is
// set; such a model gets no vertex data read into its buffer.
std::uint32_t VertexKind(std::uint32_t flags) {
    for (std::uint32_t kind : {ModelStatic, ModelMorph, ModelSkeletal}) {
        if ((flags & kind) != 0) {
            return kind;
        }
    }
    return 0;
}

// Buffers are created with a signed count.
void RequireIntCount(ModelFileReader& reader, std::uint32_t count) {
    // A count above INT_MAX would turn negative in the int cast for the buffer, so it is rejected
    // as a damaged file.
    if (count > static_cast<std::uint32_t>(INT_MAX)) {
        reader.ThrowFormatError();
    }
}

// The file stores u, v, the normal and then the position.
template <class V>
void ReadVertexRecord(ModelFileReader& reader, V& vertex) {
    vertex.u = reader.ReadFloat();
    vertex.v = reader.ReadFloat();
    vertex.normal = reader.ReadVector3();
    vertex.position = reader.ReadVector3();
}

// A bone index at or above the bone count is a format error, so every stored index names a bone of
// the skeleton.
void ReadInfluence(ModelFileReader& reader, SkinInfluence& influence, std::uint16_t boneCount) {
    influence.boneIndex = reader.ReadUInt16();
    if (influence.boneIndex >= boneCount) {
        reader.ThrowFormatError();
    }
    influence.weight = reader.ReadFloat();
    influence.normal = reader.ReadVector3();
    influence.position = reader.ReadVector3();
}

// Positions and normals of skinned vertices come from the first update.
template <class V>
void ReadSkinRecord(ModelFileReader& reader, V& vertex, SkinVertex& skin, std::uint16_t boneCount) {
    // Only u and v go into the buffer vertex; the rest of the record fills the SkinVertex.
    vertex.u = reader.ReadFloat();
    vertex.v = reader.ReadFloat();
    skin.influenceCount = reader.ReadUInt16();
    // Checked before the loop so that it never writes past the four influence slots. Slots past
    // the count keep their defaults.
    if (skin.influenceCount > SkinVertex::kMaxInfluences) {
        reader.ThrowFormatError();
    }
    for (std::uint16_t i = 0; i < skin.influenceCount; ++i) {
        ReadInfluence(reader, skin.influences[i], boneCount);
    }
}

// Every buffer is made through the render system, so a missing instance stops loading with an
// Error rather than a null dereference.
RenderSystem& Renderer() {
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (renderSystem == nullptr) {
        throw Error("Models need a render system");
    }
    return *renderSystem;
}

}  // namespace

// The order matters. The flags decide whether a frame count and a skeleton follow, and the bone
// count must be known before skin records are checked. vertexCount is read before the indices so
// that each index can be checked against it.
Model::FileAnimation Model::ReadFile(FileBinary& file, std::uint32_t extraFlags) {
    ModelFileReader reader(file, name);
    const VersionedHeader header = ReadVersionedHeader(file);
    // Only WrongFormat and WrongVersion are rejected here; any other result lets reading go on
    // past the header.
    const VersionedHeaderCheck check =
        CheckVersionedHeader(header, kMagic, file.GetSize(), {kCurrentVersion, kOldestVersion});
    if (check == VersionedHeaderCheck::WrongFormat) {
        reader.ThrowFormatError();
    }
    if (check == VersionedHeaderCheck::WrongVersion) {
        throw FileError("Incorrect " + QuotePath(name) + " format version, current is " +
                        UnsignedToString(kCurrentVersion));
    }
    ReadFlags(reader, extraFlags);
    const FileAnimation animation = ReadFrameCount(reader);
    if ((flags & ModelSkeletal) != 0) {
        ReadSkeleton(reader, header.version, animation.frameCount);
    }
    const std::uint32_t indexCount = reader.ReadUInt32();
    const std::uint32_t vertexCount = reader.ReadUInt32();
    ReadIndices(reader, indexCount, vertexCount);
    CreateVertexBuffer(reader, vertexCount, animation.frameCount);
    ReadVertices(reader, vertexCount);
    ReadBoxes(reader, animation.frameCount);
    return animation;
}

void Model::ReadFlags(ModelFileReader& reader, std::uint32_t extraFlags) {
    // The caller's bits are added to the stored ones and can never clear any of them.
    flags = reader.ReadUInt32() | extraFlags;
    // With no bits at all the model still gets vertex usage 1 when its buffer is made. VertexKind
    // then yields 0, so no vertices are read.
    if (flags == 0) {
        flags = ModelVertexUsage;
    }
}

Model::FileAnimation Model::ReadFrameCount(ModelFileReader& reader) {
    FileAnimation animation;
    // Only animated models store a frame count and speed. Other models keep the defaults of 1
    // frame and speed 0.
    if ((flags & (ModelMorph | ModelSkeletal)) != 0) {
        animation.frameCount = reader.ReadUInt32();
        animation.speed = reader.ReadFloat();
        // Animated vertices and poses are taken from frame 0 at least.
        if (animation.frameCount == 0) {
            reader.ThrowFormatError();
        }
    }
    return animation;
}

void Model::ReadSkeleton(ModelFileReader& reader, std::uint32_t version, std::uint32_t frames) {
    const std::uint16_t boneCount = reader.ReadUInt16();
    // Rejects the bone count before the skeleton is allocated when even minimal bones would not
    // fit in the bytes left.
    reader.Require(boneCount, kBoneMinimum + (version > kOldestVersion ? kBindOffsetSize : 0));
    skeleton = std::make_unique<Skeleton>(boneCount);
    for (std::uint16_t i = 0; i < boneCount; ++i) {
        ReadBone(reader, skeleton->GetBone(i), version);
    }
    // Computed in 64 bits so that bones x frames x kKeyFloats cannot wrap. ReadFloats then checks
    // the product against the bytes left; for example, 20 bones and 30 frames ask for 600 x
    // kKeyFloats floats.
    reader.ReadFloats(keyTable, std::uint64_t{boneCount} * frames * Skeleton::kKeyFloats);
}

void Model::ReadBone(ModelFileReader& reader, Bone& bone, std::uint32_t version) {
    // Fields are read in file order. In newer versions the bind offset sits between the name and
    // the box.
    bone.excludedFromBounds = reader.ReadUInt8();
    bone.name = reader.ReadString();
    if (version > kOldestVersion) {
        bone.bindOffset = reader.ReadVector3();
    }
    const Vector3 minimum = reader.ReadVector3();
    const Vector3 maximum = reader.ReadVector3();
    bone.boundingVolume.SetBox(minimum, maximum);
    bone.storedValue1 = reader.ReadUInt16();
    bone.storedValue2 = reader.ReadUInt16();
}

void Model::ReadIndices(ModelFileReader& reader, std::uint32_t indexCount,
                        std::uint32_t vertexCount) {
    // A first check with the size this count suggests keeps a huge count from reaching buffer
    // creation. The second check below uses the index size the buffer actually chose.
    reader.Require(indexCount, indexCount > 0xFFFF ? 4 : 2);
    RequireIntCount(reader, indexCount);
    indexBuffer = Renderer().CreateIndexBuffer((flags & ModelIndexUsage) != 0 ? 1 : 0,
                                               static_cast<int>(indexCount));
    const std::uint32_t size = indexBuffer->GetIndexSize();
    reader.Require(indexCount, size);
    std::vector<std::uint8_t> bytes(std::size_t{indexCount} * size);
    reader.GetFile().Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    void* locked = indexBuffer->Lock(0, indexCount);
    ByteReader indices(bytes);
    for (std::uint32_t i = 0; i < indexCount; ++i) {
        // Each value is read at the buffer's own index size, so the value written back always fits
        // the slot it came from.
        const std::uint32_t index = size == 4 ? indices.ReadUInt32() : indices.ReadUInt16();
        // An index beyond the vertices would be read past them when drawn.
        if (index >= vertexCount) {
            // Unlocked before throwing so that the buffer is not left locked while the exception
            // unwinds.
            indexBuffer->Unlock();
            reader.ThrowFormatError();
        }
        if (size == 4) {
            static_cast<std::uint32_t*>(locked)[i] = index;
        } else {
            static_cast<std::uint16_t*>(locked)[i] = static_cast<std::uint16_t>(index);
        }
    }
    indexBuffer->Unlock();
}

void Model::CreateVertexBuffer(ModelFileReader& reader, std::uint32_t vertexCount,
                               std::uint32_t frames) {
    // Every vertex is checked against the bytes that hold it; a model without
    // vertex data still gets at most one vertex per byte left.
    const std::uint32_t kind = VertexKind(flags);
    // Static vertices need 32 bytes each and skinned ones at least 10. For morph models the
    // per-frame check below is the strict one.
    reader.Require(vertexCount, kind == ModelStatic     ? kVertexRecordSize
                                : kind == ModelSkeletal ? kSkinRecordMinimum
                                                        : 1);
    if ((flags & ModelMorph) != 0) {
        // For example, 10 frames of 500 vertices need 5000 x 32 = 160000 bytes left.
        reader.Require(std::uint64_t{frames} * vertexCount, kVertexRecordSize);
    }
    RequireIntCount(reader, vertexCount);
    vertexBuffer = Renderer().CreateVertexBuffer((flags & ModelVertexUsage) != 0 ? 1 : 0,
                                                 (flags & ModelVertexColors) != 0,
                                                 static_cast<int>(vertexCount));
    // Morph frames and skin influences are kept outside the vertex buffer; the update writes the
    // animated vertices from them.
    if ((flags & ModelMorph) != 0) {
        morphFrames.resize(std::size_t{frames} * vertexCount);
    } else if ((flags & ModelSkeletal) != 0) {
        skinVertices.resize(vertexCount);
    }
}

void Model::ReadVertices(ModelFileReader& reader, std::uint32_t vertexCount) {
    const std::uint32_t kind = VertexKind(flags);
    // Morph records go only into morphFrames, frame after frame, and the vertex buffer is not
    // written here.
    if (kind == ModelMorph) {
        for (Vertex& vertex : morphFrames) {
            ReadVertexRecord(reader, vertex);
        }
        return;
    }
    // Models of no kind carry no vertex records, and a vertex count of zero skips locking an empty
    // range.
    if (kind == 0 || vertexCount == 0) {
        return;
    }
    if (vertexBuffer->HasColors()) {
        ReadLockedVertices(reader, vertexBuffer->LockColoredVertices(0, vertexCount), vertexCount);
    } else {
        ReadLockedVertices(reader, vertexBuffer->LockVertices(0, vertexCount), vertexCount);
    }
    vertexBuffer->Unlock();
}

template <class V>
void Model::ReadLockedVertices(ModelFileReader& reader, V* vertices, std::uint32_t vertexCount) {
    if (VertexKind(flags) == ModelStatic) {
        for (std::uint32_t i = 0; i < vertexCount; ++i) {
            ReadVertexRecord(reader, vertices[i]);
        }
        return;
    }
    // Reached only for skeletal models, for which ReadSkeleton has already made the skeleton.
    const std::uint16_t boneCount = skeleton->GetBoneCount();
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        ReadSkinRecord(reader, vertices[i], skinVertices[i], boneCount);
    }
}

void Model::ReadBoxes(ModelFileReader& reader, std::uint32_t frames) {
    // Models without morphing store one box for the whole model.
    if ((flags & ModelMorph) == 0) {
        const Vector3 minimum = reader.ReadVector3();
        const Vector3 maximum = reader.ReadVector3();
        boundingVolume.SetBox(minimum, maximum);
        return;
    }
    // ReadFrameCount guarantees frames is at least 1, so front() below always finds a box.
    reader.Require(frames, kBoxSize);
    frameVolumes.resize(frames);
    for (BoundingVolume& volume : frameVolumes) {
        const Vector3 minimum = reader.ReadVector3();
        const Vector3 maximum = reader.ReadVector3();
        volume.SetBox(minimum, maximum);
    }
    // The model's box starts as frame 0's box.
    boundingVolume.Copy(frameVolumes.front());
}

}  // namespace QuenzaEngine
