/*
 * Poses the bones of a skeletal model from a flat table of keyframes. Each Pose call blends the
 * position, rotation and scale of every bone between two frames, rebuilds the bone's matrices and
 * moves its box. It then merges the boxes of the bones that are not excluded into the skeleton's
 * own box. The bones live in a vector sized at construction, and GetBone checks every index, with
 * the const form reusing the non-const check.
 */
#include "engine/graphics/Skeleton.h"

#include <algorithm>
#include <string>

#include "engine/core/Error.h"

namespace QuenzaEngine {

namespace {

// Start of the running box; a skeleton whose bones are all excluded keeps it inverted.
constexpr float kBoxLimit = 100000.0f;

// Floats 0 to 2 of a key are the position, 3 to 6 the rotation and 7 to 9 the scale, matching
// kKeyFloats.
Vector3 KeyPosition(const float* key) {
    return Vector3(key[0], key[1], key[2]);
}

Quaternion KeyRotation(const float* key) {
    Quaternion q;
    q.x = key[3];
    q.y = key[4];
    q.z = key[5];
    q.w = key[6];
    return q;
}

Vector3 KeyScale(const float* key) {
    return Vector3(key[7], key[8], key[9]);
}

}  // namespace

Skeleton::Skeleton(std::uint16_t boneCount) : bones(boneCount) {
    for (Bone& bone : bones) {
        // Each bone's pose rotation gets w = 1 before any pose composes it into the bone's
        // rotation.
        bone.poseRotation.w = 1.0f;
    }
    boundingVolume.SetBox(Vector3(-0.5f), Vector3(0.5f));
}

Bone& Skeleton::GetBone(std::uint16_t index) {
    if (index >= bones.size()) {
        throw Error("Skeleton: bone " + std::to_string(index) + " out of range");
    }
    return bones[index];
}

const Bone& Skeleton::GetBone(std::uint16_t index) const {
    // The cast only reaches the bounds check; nothing is modified.
    return const_cast<Skeleton*>(this)->GetBone(index);
}

void Skeleton::Pose(const std::vector<float>& keyTable, std::uint32_t frameA, std::uint32_t frameB,
                    float blend) {
    // The size check is done in 64 bits so it cannot overflow. For 3 bones and frames 4 and 2, the
    // table needs (4 + 1) x 3 x 10 = 150 floats.
    const std::uint64_t count = bones.size();
    const std::uint64_t lastFrame = std::max(frameA, frameB);
    // With no bones the check is skipped, nothing is posed, and UpdateBox leaves the inverted
    // starting box.
    if (count != 0 && (lastFrame + 1) * count * kKeyFloats > keyTable.size()) {
        throw Error("Skeleton: no keys for frame " + std::to_string(lastFrame));
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        const float* keyA = keyTable.data() + (frameA * count + i) * kKeyFloats;
        const float* keyB = keyTable.data() + (frameB * count + i) * kKeyFloats;
        PoseBone(bones[i], keyA, keyB, blend);
    }
    UpdateBox();
}

void Skeleton::PoseBone(Bone& bone, const float* keyA, const float* keyB, float blend) {
    bone.position = Lerp(KeyPosition(keyA), KeyPosition(keyB), blend);
    bone.rotation = Lerp(KeyRotation(keyA), KeyRotation(keyB), blend);
    bone.scale = Lerp(KeyScale(keyA), KeyScale(keyB), blend);
    // The interpolated rotation is composed with the pose rotation, and the pose offset is added
    // to the interpolated position. The normal matrix leaves out the translation.
    bone.bindMatrix.Translation(bone.bindOffset);
    bone.rotationMatrix = (bone.rotation * bone.poseRotation).ToMatrix();
    bone.translationMatrix.Translation(bone.position + bone.poseOffset);
    bone.scalingMatrix.MakeScaling(bone.scale);
    bone.normalMatrix = bone.rotationMatrix * bone.scalingMatrix * bone.bindMatrix;
    bone.boneMatrix =
        bone.translationMatrix * (bone.rotationMatrix * bone.scalingMatrix) * bone.bindMatrix;
    bone.boundingVolume.SetTransform(bone.boneMatrix);
}

void Skeleton::UpdateBox() {
    // The box starts inverted, so the first included bone's world box replaces it.
    Vector3 minimum(kBoxLimit);
    Vector3 maximum(-kBoxLimit);
    for (const Bone& bone : bones) {
        if (bone.excludedFromBounds != 0) {
            continue;
        }
        const BoundingVolume& box = bone.boundingVolume;
        minimum = Vector3(std::min(minimum.x, box.worldMinimum.x),
                          std::min(minimum.y, box.worldMinimum.y),
                          std::min(minimum.z, box.worldMinimum.z));
        maximum = Vector3(std::max(maximum.x, box.worldMaximum.x),
                          std::max(maximum.y, box.worldMaximum.y),
                          std::max(maximum.z, box.worldMaximum.z));
    }
    boundingVolume.SetBox(minimum, maximum);
}

}  // namespace QuenzaEngine
