/*
 * Checks Plane::Set's normalisation and signed distance, the centre, half extents and radius a
 * BoundingVolume derives from two corners, the world-axis box it rebuilds when given a transform,
 * and that copies keep both matrices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/MathTypes.h"
#include "engine/render/BoundingVolume.h"
#include "engine/render/Plane.h"

namespace {

using QuenzaEngine::BoundingVolume;
using QuenzaEngine::Matrix4;
using QuenzaEngine::Plane;
using QuenzaEngine::Vector3;

Matrix4 Identity() {
    Matrix4 m;
    m.Identity();
    return m;
}

void ExpectVector(const Vector3& actual, const Vector3& expected) {
    // A tolerance of 1e-5 absorbs float error from square roots and the rotation matrices.
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(PlaneTest, SetNormalisesTheEquationUnlessTheNormalIsTooShort) {
    Plane plane;
    // Set(0, 0, 2, 4) divides every coefficient by the normal's length 2, giving normal (0, 0, 1)
    // and distance 2. GetDistance is then n·p + d: 1 + 2 = 3 for (5, 5, 1) and -3 + 2 = -1 for (0,
    // 0, -3).
    plane.Set(0, 0, 2, 4);
    ExpectVector(plane.normal, Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(plane.distance, 2.0f);
    EXPECT_FLOAT_EQ(plane.GetDistance(Vector3(5, 5, 1)), 3.0f);
    EXPECT_FLOAT_EQ(plane.GetDistance(Vector3(0, 0, -3)), -1.0f);

    // A normal of length 0.00005 is too short to divide by, so the coefficients are kept exactly
    // as given.
    plane.Set(0, 0, 0.00005f, 1);
    EXPECT_FLOAT_EQ(plane.normal.z, 0.00005f);
    EXPECT_FLOAT_EQ(plane.distance, 1.0f);
}

TEST(BoundingVolumeTest, SetBoxGivesCentreHalfExtentsRadiusAndIdentity) {
    const BoundingVolume volume(Vector3(-1), Vector3(1));
    ExpectVector(volume.centre, Vector3(0));
    ExpectVector(volume.halfExtents, Vector3(1));
    // The radius is the length of the half extents: (1, 1, 1) gives sqrt(3).
    EXPECT_FLOAT_EQ(volume.radius, std::sqrt(3.0f));
    EXPECT_EQ(volume.transform, Identity());
    EXPECT_EQ(volume.secondMatrix, Identity());
    ExpectVector(volume.worldMinimum, Vector3(-1));
    ExpectVector(volume.worldMaximum, Vector3(1));

    BoundingVolume offset;
    // Corners (2, 4, 6) and (4, 4, 10) give centre (3, 4, 8) and half extents (1, 0, 2). A
    // zero-thickness axis is accepted, and the radius is sqrt(1 + 0 + 4).
    offset.SetBox(Vector3(2, 4, 6), Vector3(4, 4, 10));
    ExpectVector(offset.centre, Vector3(3, 4, 8));
    ExpectVector(offset.halfExtents, Vector3(1, 0, 2));
    EXPECT_FLOAT_EQ(offset.radius, std::sqrt(5.0f));
}

TEST(BoundingVolumeTest, TransformedBoxIsSquaredToTheWorldAxes) {
    BoundingVolume volume(Vector3(0), Vector3(2, 1, 1));
    Matrix4 rotation;
    rotation.RotationZ(std::numbers::pi_v<float> / 2);
    // A quarter turn about z maps (x, y) to (-y, x), so x in [0, 2] and y in [0, 1] become x in
    // [-1, 0] and y in [0, 2]. The centre follows the world box's midpoint while localMaximum
    // keeps the untransformed corner.
    volume.SetTransform(rotation);
    ExpectVector(volume.worldMinimum, Vector3(-1, 0, 0));
    ExpectVector(volume.worldMaximum, Vector3(0, 2, 1));
    ExpectVector(volume.centre, Vector3(-0.5f, 1, 0.5f));
    ExpectVector(volume.localMaximum, Vector3(2, 1, 1));

    // A 45 degree turn widens the world box to hold every corner.
    rotation.RotationZ(std::numbers::pi_v<float> / 4);
    volume.SetTransform(rotation);
    // With s = sqrt(0.5), corner (2, 0) goes to (2s, 2s), (0, 1) to (-s, s) and (2, 1) to (s, 3s).
    // That gives x from -s to 2s and y from 0 to 3s.
    const float s = std::sqrt(0.5f);
    ExpectVector(volume.worldMinimum, Vector3(-s, 0, 0));
    ExpectVector(volume.worldMaximum, Vector3(2 * s, 3 * s, 1));

    volume.SetBox(Vector3(0), Vector3(1));  // drops the transform
    EXPECT_EQ(volume.transform, Identity());
    ExpectVector(volume.worldMaximum, Vector3(1));
}

TEST(BoundingVolumeTest, WorldBoxStartsFromTheLimitsOfOneHundredThousand) {
    BoundingVolume volume(Vector3(0), Vector3(1));
    Matrix4 far;
    far.Translation(Vector3(200000, -300000, 0));
    // The running minimum starts at 100000 and the maximum at -100000. So x, spanning 200000 to
    // 200001, keeps the minimum 100000, and y, spanning -300000 to -299999, keeps the maximum
    // -100000.
    volume.SetTransform(far);
    EXPECT_FLOAT_EQ(volume.worldMinimum.x, 100000.0f);
    EXPECT_FLOAT_EQ(volume.worldMaximum.x, 200001.0f);
    EXPECT_FLOAT_EQ(volume.worldMinimum.y, -300000.0f);
    EXPECT_FLOAT_EQ(volume.worldMaximum.y, -100000.0f);
}

TEST(BoundingVolumeTest, CopiesCarryBothMatrices) {
    BoundingVolume volume(Vector3(0), Vector3(1));
    Matrix4 move;
    move.Translation(Vector3(5, 0, 0));
    volume.SetTransform(move);
    // secondMatrix gets a hand-set marker so the checks below can show it is copied along with
    // transform.
    volume.secondMatrix.m[1] = 7.0f;

    BoundingVolume copy(volume);
    BoundingVolume other;
    other.Copy(volume);
    // Both the copy constructor and Copy are checked the same way.
    for (const BoundingVolume* v : {&copy, &other}) {
        EXPECT_EQ(v->transform, move);
        EXPECT_FLOAT_EQ(v->secondMatrix.m[1], 7.0f);
        ExpectVector(v->worldMinimum, Vector3(5, 0, 0));
        EXPECT_FLOAT_EQ(v->radius, volume.radius);
    }
}

}  // namespace
