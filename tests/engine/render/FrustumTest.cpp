/*
 * Checks that Frustum::SetFromMatrix, given a projection and a view in row-vector layout, makes
 * IsVisible accept bounding volumes that reach inside the clip volume and reject those wholly
 * outside or merely touching a plane. The matrices are built by hand: an identity projection gives
 * the cube from -1 to 1, and Perspective gives a 60-degree camera looking down -z.
 */
#include <gtest/gtest.h>

#include "engine/core/MathTypes.h"
#include "engine/render/BoundingVolume.h"
#include "engine/render/Frustum.h"

namespace {

using QuenzaEngine::BoundingVolume;
using QuenzaEngine::Frustum;
using QuenzaEngine::Matrix4;
using QuenzaEngine::Vector3;

Matrix4 Identity() {
    Matrix4 m;
    m.Identity();
    return m;
}

// A right-handed perspective in the device layout (points as row vectors): 60 degrees
// vertically at 4:3, near 1 and far 1000, looking down -z.
Matrix4 Perspective() {
    Matrix4 p;
    // 1.7320508 is 1 / tan(30 degrees) for y, divided by 4/3 for x; m[10] is -(1000 + 1) / (1000 -
    // 1), m[14] is -2 * 1000 * 1 / (1000 - 1), and m[11] = -1 copies -z into w.
    p.m[0] = 1.2990381f;
    p.m[5] = 1.7320508f;
    p.m[10] = -1.002002f;
    p.m[11] = -1.0f;
    p.m[14] = -2.002002f;
    return p;
}

// A view in the device layout that moves the world by t.
Matrix4 ViewMoving(const Vector3& t) {
    Matrix4 v = Identity();
    // The translation sits in the bottom row, as row vectors need.
    v.m[12] = t.x;
    v.m[13] = t.y;
    v.m[14] = t.z;
    return v;
}

BoundingVolume Box(const Vector3& min, const Vector3& max) {
    return BoundingVolume(min, max);
}

TEST(FrustumTest, BoxesInFrontOfTheCameraAreVisibleAndBehindItAreNot) {
    Frustum frustum;
    frustum.SetFromMatrix(Perspective(), Identity());
    const Vector3 half(0.5f);
    EXPECT_TRUE(frustum.IsVisible(Box(Vector3(0, 0, -10) - half, Vector3(0, 0, -10) + half)));
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(0, 0, 50) - half, Vector3(0, 0, 50) + half)));
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(0, 0, -2000) - half, Vector3(0, 0, -2000) + half)));
    // At z = -10 the view reaches about 7.7 to either side and 5.8 up or down, so centres at 40
    // lie outside.
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(40, 0, -10) - half, Vector3(40, 0, -10) + half)));
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(0, -40, -10) - half, Vector3(0, -40, -10) + half)));
    // Partly inside counts as visible.
    EXPECT_TRUE(frustum.IsVisible(Box(Vector3(5, 0, -10), Vector3(30, 1, -9))));
}

TEST(FrustumTest, TheViewMovesTheWorldBeforeTheProjection) {
    Frustum frustum;
    const BoundingVolume box = Box(Vector3(-0.5f, -0.5f, -10.5f), Vector3(0.5f, 0.5f, -9.5f));
    frustum.SetFromMatrix(Perspective(), ViewMoving(Vector3(0, 0, 20)));
    EXPECT_FALSE(frustum.IsVisible(box));  // now 10 units behind the camera
    frustum.SetFromMatrix(Perspective(), ViewMoving(Vector3(0, 0, -20)));
    EXPECT_TRUE(frustum.IsVisible(box));
}

TEST(FrustumTest, TinySpheresAreNeverVisible) {
    Frustum frustum;
    frustum.SetFromMatrix(Identity(), Identity());  // the cube -1 .. 1
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(0), Vector3(0))));
    const BoundingVolume tiny = Box(Vector3(0), Vector3(0.001f));
    // The radius is half the box's diagonal: 0.001 * sqrt(3) / 2.
    EXPECT_NEAR(tiny.radius, 0.000866f, 0.000001f);
    EXPECT_FALSE(frustum.IsVisible(tiny));
    EXPECT_TRUE(frustum.IsVisible(Box(Vector3(0), Vector3(0.002f))));
}

TEST(FrustumTest, ASphereTouchingAPlaneFromOutsideIsNotVisible) {
    Frustum frustum;
    frustum.SetFromMatrix(Identity(), Identity());
    // Radius 1 around x = 2: exactly at distance -1 from the plane x = 1.
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(1, 0, 0), Vector3(3, 0, 0))));
    // Centre 1.875 with radius 1 reaches 0.125 past the plane x = 1, so it counts as visible.
    EXPECT_TRUE(frustum.IsVisible(Box(Vector3(0.875f, 0, 0), Vector3(2.875f, 0, 0))));
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(-3, 0, 0), Vector3(-1, 0, 0))));
    EXPECT_FALSE(frustum.IsVisible(Box(Vector3(0, 0, 1), Vector3(0, 0, 3))));
}

}  // namespace
