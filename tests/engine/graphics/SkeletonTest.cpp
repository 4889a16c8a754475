/*
 * Checks Skeleton: a new skeleton's identity pose and unit box, Pose blending two frames from a
 * flat key table, the order in which a bone matrix applies bind offset, scale, rotation and
 * movement, and a skeleton box built only from bones not excluded from bounds. Keys are ten floats
 * each, stored frame by frame with one key per bone, so in these tables the key of frame f for
 * bone b starts at float (f * boneCount + b) * 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/MathTypes.h"
#include "engine/graphics/Skeleton.h"

namespace {

using QuenzaEngine::Error;
using QuenzaEngine::Quaternion;
using QuenzaEngine::Skeleton;
using QuenzaEngine::Vector3;

// The z and w of a quarter turn about z: (0, 0, sin 45°, cos 45°), both sqrt(0.5).
const float kHalfRoot = std::sqrt(0.5f);

// Compares with a tolerance of 1e-5 because the blended and transformed values pass through float
// rotations.
void ExpectVector(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Appends one key: position, rotation (x, y, z, w), scale.
void AddKey(std::vector<float>& table, Vector3 p, Quaternion r, Vector3 s) {
    // Ten floats in the order Pose reads them, so the table grows by one whole key per call.
    table.insert(table.end(), {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z});
}

Quaternion Rotation(float x, float y, float z, float w) {
    Quaternion q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
}

// A fresh skeleton has identity pose rotations, zero pose offsets and a unit box centred on the
// origin, and bone indices at or past the count throw.
TEST(SkeletonTest, StartsUnrotatedWithAUnitBox) {
    Skeleton skeleton(2);
    EXPECT_EQ(skeleton.GetBoneCount(), 2);
    EXPECT_EQ(skeleton.GetBone(1).poseRotation.w, 1.0f);
    ExpectVector(skeleton.GetBone(1).poseOffset, Vector3(0));
    ExpectVector(skeleton.GetBoundingVolume().worldMinimum, Vector3(-0.5f));
    ExpectVector(skeleton.GetBoundingVolume().worldMaximum, Vector3(0.5f));
    EXPECT_THROW(skeleton.GetBone(2), Error);
}

TEST(SkeletonTest, PoseBlendsTheKeysOfTwoFrames) {
    std::vector<float> keys;  // two bones, two frames
    AddKey(keys, Vector3(1, 2, 3), Rotation(0, 0, 0, 1), Vector3(1));
    AddKey(keys, Vector3(0), Rotation(0, 0, kHalfRoot, kHalfRoot), Vector3(2));
    AddKey(keys, Vector3(3, 2, 1), Rotation(0, 0, 0, -1), Vector3(1));
    AddKey(keys, Vector3(4, 0, 0), Rotation(0, 0, kHalfRoot, kHalfRoot), Vector3(4));

    Skeleton skeleton(2);
    skeleton.Pose(keys, 0, 1, 0.0f);
    ExpectVector(skeleton.GetBone(0).position, Vector3(1, 2, 3));
    EXPECT_EQ(skeleton.GetBone(0).rotation.w, 1.0f);
    ExpectVector(skeleton.GetBone(1).scale, Vector3(2));

    // With a blend of 1 each bone takes frame B's key exactly.
    skeleton.Pose(keys, 0, 1, 1.0f);
    ExpectVector(skeleton.GetBone(0).position, Vector3(3, 2, 1));
    // The same rotation as frame B's key, taken along the shorter way: negated.
    EXPECT_EQ(skeleton.GetBone(0).rotation.w, 1.0f);
    ExpectVector(skeleton.GetBone(1).position, Vector3(4, 0, 0));
    ExpectVector(skeleton.GetBone(1).scale, Vector3(4));

    // Frame A is now 1 and frame B is 0, so a blend of 0.25 weighs frame 1 by 0.75: x = 3 * 0.75 +
    // 1 * 0.25 = 2.5, z = 1 * 0.75 + 3 * 0.25 = 1.5, and bone 1's scale is 4 * 0.75 + 2 * 0.25 =
    // 3.5.
    skeleton.Pose(keys, 1, 0, 0.25f);
    ExpectVector(skeleton.GetBone(0).position, Vector3(2.5f, 2, 1.5f));
    ExpectVector(skeleton.GetBone(1).scale, Vector3(3.5f));

    // The table holds 40 floats, two frames of two bones, so a key for frame 2 would lie past its
    // end.
    EXPECT_THROW(skeleton.Pose(keys, 0, 2, 0.5f), Error);  // no keys for frame 2
}

TEST(SkeletonTest, BoneMatrixBindsScalesRotatesThenMoves) {
    std::vector<float> keys;
    AddKey(keys, Vector3(0, 0, 5), Rotation(0, 0, kHalfRoot, kHalfRoot), Vector3(2));
    Skeleton skeleton(1);
    auto& bone = skeleton.GetBone(0);
    bone.bindOffset = Vector3(1, 0, 0);
    bone.poseOffset = Vector3(0, 1, 0);
    bone.poseRotation = Rotation(0, 0, kHalfRoot, kHalfRoot);  // another quarter turn
    bone.boundingVolume.SetBox(Vector3(-1), Vector3(1));
    skeleton.Pose(keys, 0, 0, 0.0f);

    // (0, 0, 0) + bind (1, 0, 0), scaled to (2, 0, 0), half a turn to (-2, 0, 0), moved by
    // the key and the pose offset (0, 1, 5).
    ExpectVector(bone.boneMatrix.TransformPoint(Vector3(0)), Vector3(-2, 1, 5));
    // The normal matrix carries the same bind, scale and turn but no movement, so the origin lands
    // at (-2, 0, 0).
    ExpectVector(bone.normalMatrix.TransformPoint(Vector3(0)), Vector3(-2, 0, 0));
    // The bone box of -1..1 is scaled by 2 and turned half a turn about z, which leaves it
    // axis-aligned, then centred on (-2, 1, 5), giving ±2 about that point.
    ExpectVector(bone.boundingVolume.worldMinimum, Vector3(-4, -1, 3));
    ExpectVector(bone.boundingVolume.worldMaximum, Vector3(0, 3, 7));
    ExpectVector(skeleton.GetBoundingVolume().worldMinimum, Vector3(-4, -1, 3));
    ExpectVector(skeleton.GetBoundingVolume().worldMaximum, Vector3(0, 3, 7));

    // A copy keeps the posed matrices and the skeleton box, not just the bone count.
    const Skeleton copy(skeleton);
    EXPECT_EQ(copy.GetBone(0).boneMatrix, bone.boneMatrix);
    ExpectVector(copy.GetBoundingVolume().centre, skeleton.GetBoundingVolume().centre);
}

TEST(SkeletonTest, ExcludedBonesDoNotWidenTheBox) {
    std::vector<float> keys;
    AddKey(keys, Vector3(0), Rotation(0, 0, 0, 1), Vector3(1));
    AddKey(keys, Vector3(50, 0, 0), Rotation(0, 0, 0, 1), Vector3(1));
    Skeleton skeleton(2);
    for (std::uint16_t i = 0; i < 2; ++i) {
        skeleton.GetBone(i).boundingVolume.SetBox(Vector3(-1), Vector3(1));
    }
    // Bone 1 stands at x 50, so including it would push the maximum to 51.
    skeleton.GetBone(1).excludedFromBounds = 1;
    skeleton.Pose(keys, 0, 0, 0.0f);
    ExpectVector(skeleton.GetBoundingVolume().worldMaximum, Vector3(1));

    skeleton.GetBone(0).excludedFromBounds = 1;
    skeleton.Pose(keys, 0, 0, 0.0f);  // nothing included: the box stays inverted
    // With no bone included, the box keeps its starting extremes of ±100000, minimum above
    // maximum.
    ExpectVector(skeleton.GetBoundingVolume().worldMinimum, Vector3(100000));
    ExpectVector(skeleton.GetBoundingVolume().worldMaximum, Vector3(-100000));
}

}  // namespace
