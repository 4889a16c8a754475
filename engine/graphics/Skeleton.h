#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/BoundingVolume.h"

namespace QuenzaEngine {

// One bone of a skeletal model: its data from the model file and the matrices of the
// last pose.
struct Bone {
    // Non-zero: the bone does not widen the skeleton's box.
    std::uint8_t excludedFromBounds = 0;
    std::string name;
    // The bone's box in its own space, moved by the bone matrix at every pose.
    BoundingVolume boundingVolume;
    // Kept from the model file and copied with the bone.
    std::uint16_t storedValue1 = 0;
    std::uint16_t storedValue2 = 0;
    Vector3 bindOffset;
    // Interpolated by the last pose.
    Quaternion rotation;
    // Composed into every pose.
    Quaternion poseRotation;
    // Interpolated by the last pose.
    Vector3 position;
    // Added to the position in every pose.
    Vector3 poseOffset;
    // Interpolated by the last pose.
    Vector3 scale;
    Matrix4 bindMatrix;
    Matrix4 translationMatrix;
    Matrix4 rotationMatrix;
    Matrix4 scalingMatrix;
    // Transforms skinned normals: rotation x scaling x bind.
    Matrix4 normalMatrix;
    // Transforms skinned positions and the bone's box: translation x rotation x scaling x bind.
    Matrix4 boneMatrix;
};

// The bones of a skeletal model and the box around them after the last pose.
class Skeleton {
public:
    // Floats per key in a key table: position x, y, z; rotation x, y, z, w; scale x, y, z.
    static constexpr std::size_t kKeyFloats = 10;

    // Creates the bones, unrotated and unmoved, and a unit box around the origin.
    explicit Skeleton(std::uint16_t boneCount);
    // Copies every bone and the box.
    Skeleton(const Skeleton& other) = default;
    Skeleton& operator=(const Skeleton&) = delete;
    // Frees the bones.
    virtual ~Skeleton() = default;

    // Number of bones.
    std::uint16_t GetBoneCount() const { return static_cast<std::uint16_t>(bones.size()); }
    // The bone at the index; throws Error when the index is not below the bone count.
    Bone& GetBone(std::uint16_t index);
    // The bone at the index; throws Error when the index is not below the bone count.
    const Bone& GetBone(std::uint16_t index) const;
    // The box around the included bones after the last pose.
    const BoundingVolume& GetBoundingVolume() const { return boundingVolume; }

    // Computes every bone's matrices and box from the keys of the two frames blended by
    // blend (0 gives frame A, 1 frame B), then the skeleton's box. The key of bone b at
    // frame f starts at float kKeyFloats x (f x bone count + b); throws Error when the
    // table is too short for either frame.
    void Pose(const std::vector<float>& keyTable, std::uint32_t frameA, std::uint32_t frameB,
              float blend);

private:
    void PoseBone(Bone& bone, const float* keyA, const float* keyB, float blend);
    void UpdateBox();

    std::vector<Bone> bones;
    BoundingVolume boundingVolume;
};

}  // namespace QuenzaEngine
