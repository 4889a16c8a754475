// Cameras: the lens numbers, the widening on full-screen desktops, the view
// and axes, the device projections and their lag, the depth order of drawing,
// and the manager's slots and applies as the recorded device sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Error.h"
#include "engine/render/BoundingVolume.h"
#include "engine/render/CameraManager.h"
#include "engine/render/Camera_D3D7.h"
#include "platform/d3d7/CallLog.h"

namespace QuenzaEngine {
namespace {

using TestSupport::CallArgs;
using TestSupport::LogLines;
namespace Recorder = Platform::D3D7Recorder;

// Matrices are stored row-major, so element (row, column) is at 4 × row + column, and points
// multiply them as row vectors.
float At(const Matrix4& matrix, int row, int column) {
    return matrix.m[4 * row + column];
}

void ExpectBounds(const CameraBounds& actual, const CameraBounds& expected, float tolerance) {
    EXPECT_NEAR(actual.top, expected.top, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
}

// The point (x, y, z, 1) times the row-vector matrix.
struct Clip {
    // Homogeneous coordinates, before any division by w.
    float x, y, z, w;
};
Clip Transform(const Vector3& p, const Matrix4& m) {
    // Output c is the dot product of (x, y, z, 1) with column c, so row 3 supplies the
    // translation.
    auto column = [&](int c) {
        return p.x * At(m, 0, c) + p.y * At(m, 1, c) + p.z * At(m, 2, c) + At(m, 3, c);
    };
    return Clip{column(0), column(1), column(2), column(3)};
}
Vector3 Xyz(const Clip& c) {
    // Drops w without dividing by it.
    return Vector3(c.x, c.y, c.z);
}

// Where the device puts a world point: the view as the render system sends it
// (its z column negated), then the camera's device projection.
Clip DeviceClip(const Camera_D3D7& camera, const Vector3& point) {
    Matrix4 view = camera.view;
    // Elements 2, 6, 10 and 14 form column 2, the z column.
    for (int i : {2, 6, 10, 14}) {
        view.m[i] = -view.m[i];
    }
    const Clip c = Transform(point, view);
    return Transform(Xyz(c), camera.GetDeviceProjection());
}

BoundingVolume BoxAround(const Vector3& centre, float half) {
    // A cube of the given half side around the centre; its bounding sphere's radius is half ×
    // sqrt(3).
    return BoundingVolume(centre - Vector3(half), centre + Vector3(half));
}

class CameraWindowTest : public TestSupport::WindowingFixture {
protected:
    void Desktop(DWORD width, DWORD height, bool fullScreen) {
        // The desktop mode is set before the window opens, so a full-screen window gets these
        // dimensions.
        Platform::TestWindowing::SetDesktopMode(width, height, 32);
        OpenWindow(640, 480, fullScreen);
    }
};

TEST_F(CameraWindowTest, ANewPerspectiveCameraGivesTheLensNumbers) {
    // A 1600x1200 desktop is 4:3, the same as the 1.3333334 aspect passed to Update, so no
    // widening applies.
    Desktop(1600, 1200, false);
    Camera camera(ProjectionPerspective);
    camera.Update(1.3333334f);

    // The sides are the top times the aspect: 0.57735026 × 1.3333334 = 0.76980036.
    ExpectBounds(camera.baseBounds, {0.57735026f, -0.57735026f, -0.76980036f, 0.76980036f}, 1e-7f);
    ExpectBounds(camera.adjustedBounds, camera.baseBounds, 0.0f);
    // Diagonal entries 1/right = 1.2990381 and 1/top = 1.7320508. The depth entries match near 1
    // and far 1000: -(1000 + 1)/999 = -1.002002 and -2 × 1000/999 = -2.002002, with -1 carried
    // into w.
    const float expected[16] = {1.2990381f, 0, 0,          0,  0, 1.7320508f, 0,          0,
                                0,          0, -1.002002f, -1, 0, 0,          -2.002002f, 0};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(camera.projection.m[i], expected[i], 1e-6f) << "element " << i;
    }
    Matrix4 identity;
    identity.Identity();
    EXPECT_EQ(camera.view, identity);
    EXPECT_EQ(camera.rightAxis, Vector3(1, 0, 0));
    EXPECT_EQ(camera.upAxis, Vector3(0, 1, 0));
    EXPECT_EQ(camera.forwardAxis, Vector3(0, 0, 1));
}

TEST_F(CameraWindowTest, WideningFollowsTheFullScreenDesktop) {
    // The adjusted bounds scale by the desktop aspect over 4:3. For 1920x1080, 1.7777778/1.3333334
    // = 1.3333333 widens the sides. For 1280x1024, 1.3333334/1.25 = 1.0666667 raises the top and
    // bottom. A window is never widened.
    const CameraBounds lens{0.57735026f, -0.57735026f, -0.76980036f, 0.76980036f};
    const CameraBounds page{600, 0, 0, 800};
    struct Case {
        const char* name;
        int kind;
        DWORD width, height;
        bool fullScreen;
        CameraBounds adjusted;
    } cases[] = {
        {"perspective, 16:9 window", ProjectionPerspective, 1920, 1080, false, lens},
        {"perspective, 4:3 full screen", ProjectionPerspective, 1600, 1200, true, lens},
        {"perspective, 16:9 full screen",
         ProjectionPerspective,
         1920,
         1080,
         true,
         {lens.top, lens.bottom, lens.left * 1.3333333f, lens.right * 1.3333333f}},
        {"perspective, 5:4 full screen",
         ProjectionPerspective,
         1280,
         1024,
         true,
         {lens.top * 1.0666667f, lens.bottom * 1.0666667f, lens.left, lens.right}},
        {"orthographic, 16:9 window", ProjectionOrthographic, 1920, 1080, false, page},
        {"orthographic, 16:9 full screen",
         ProjectionOrthographic,
         1920,
         1080,
         true,
         {600, 0, -133.3333f, 933.3333f}},
        {"orthographic, 5:4 full screen",
         ProjectionOrthographic,
         1280,
         1024,
         true,
         {618.75f, -18.75f, 0, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own desktop, so the window from the previous case is closed first.
        window.Reset();
        Desktop(c.width, c.height, c.fullScreen);
        Camera camera(c.kind);
        camera.orthoWidth = 800;
        camera.orthoHeight = 600;
        camera.Update(1.3333334f);
        ExpectBounds(camera.adjustedBounds, c.adjusted, 2e-4f);
        // The engine's projection, and so the frustum, keeps the 4:3 area.
        ExpectBounds(camera.baseBounds, c.kind == ProjectionPerspective ? lens : page, 1e-6f);
    }
}

TEST_F(CameraWindowTest, ViewAndAxesInvertThePlacementAndTheFrustumFollowsThem) {
    Desktop(1600, 1200, false);
    Camera camera(ProjectionPerspective);
    camera.position = Vector3(1, 2, 3);
    camera.orientation = Quaternion{0.0f, 0.70710678f, 0.0f, 0.70710678f};  // 90 degrees about y
    camera.Update(1.3333334f);

    // The view undoes the placement: the camera's own position maps to the origin.
    EXPECT_EQ(Xyz(Transform(camera.position, camera.view)), Vector3(0, 0, 0));
    EXPECT_EQ(At(camera.view, 3, 3), 1.0f);
    EXPECT_EQ(camera.rightAxis, Vector3(0, 0, -1));
    EXPECT_EQ(camera.upAxis, Vector3(0, 1, 0));
    EXPECT_EQ(camera.forwardAxis, Vector3(1, 0, 0));
    // A world point 10 units behind the forward axis lies at camera z = -10.
    EXPECT_EQ(Xyz(Transform(Vector3(-9, 2, 3), camera.view)), Vector3(0, 0, -10));

    const Frustum& frustum = camera.GetFrustum();
    // The frustum looks along minus forwardAxis, so the point at x -9 is seen and the one at x 11
    // is not.
    EXPECT_TRUE(frustum.IsVisible(BoxAround(Vector3(-9, 2, 3), 0.5f)));
    EXPECT_FALSE(frustum.IsVisible(BoxAround(Vector3(11, 2, 3), 0.5f)));
    // 27 units to the side at depth 10 is outside the horizontal half-width of 0.7698 × 10.
    EXPECT_FALSE(frustum.IsVisible(BoxAround(Vector3(-9, 2, 30), 0.5f)));    // far to the side
    EXPECT_FALSE(frustum.IsVisible(BoxAround(Vector3(-2000, 2, 3), 0.5f)));  // beyond far
    // A sphere reaching in from beside the view counts as visible.
    EXPECT_TRUE(frustum.IsVisible(BoxAround(Vector3(-9, 2, 16), 8.0f)));
}

TEST_F(CameraWindowTest, AnUnknownProjectionKindIsAnError) {
    // The constructor itself throws, so no camera object is ever made.
    EXPECT_THROW(Camera camera(2), Error);
}

// The cameras that a render system on the recorder makes, and their manager.
class CameraDeviceTest : public TestSupport::RenderFixture {
protected:
    void DestroyServices() override {
        // The cameras are released before the render system they were made from.
        cameras.Reset();
        RenderFixture::DestroyServices();
    }
    void StartCameras(DWORD width = 1600, DWORD height = 1200, bool fullScreen = false) {
        SetDesktop(width, height, 32);
        // The full-screen flag is set before Start so the window opens in that mode.
        config->engineVariables.v_fullscreen = fullScreen;
        Start();
        cameras.Emplace();
        // Clearing the recorder leaves only calls made after set-up for the checks to see.
        Recorder::ClearCalls();
    }
    // A reference dynamic_cast throws std::bad_cast if the default camera is not a Camera_D3D7.
    Camera_D3D7& Default() { return dynamic_cast<Camera_D3D7&>(*cameras->GetDefaultCamera()); }

    // The projections the device received, as the recorder writes them.
    static std::vector<std::string> Projections() {
        std::vector<std::string> found;
        for (const Recorder::Call& call : Recorder::GetCalls("IDirect3DDevice7::SetTransform")) {
            // The recorder writes the transform state as a decimal number in the first argument
            // and the matrix text in the second.
            if (call.args[0] == std::to_string(D3DTRANSFORMSTATE_PROJECTION)) {
                found.push_back(call.args[1]);
            }
        }
        return found;
    }
    static std::string Recorded(const Matrix4& matrix) {
        D3DMATRIX d{};
        // The 16 floats are copied row by row, then formatted by the recorder's own routine so the
        // text matches what it logged.
        std::copy(matrix.m, matrix.m + 16, &d.m[0][0]);
        return Platform::D3D7Impl::MatrixOf(d);
    }

    TestSupport::ScopedService<CameraManager> cameras;
};

TEST_F(CameraDeviceTest, DeviceProjectionsFollowTheLensOneUpdateLater) {
    StartCameras();
    Camera_D3D7& camera = Default();
    camera.Update(1.3333334f);
    // The first update builds from the constructor's lens rectangle 1, -1, -1, 1.
    EXPECT_FLOAT_EQ(At(camera.GetDeviceProjection(), 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(At(camera.GetDeviceProjection(), 1, 1), 1.0f);

    // From the second update on, the device projection uses the lens. Its depth terms follow the
    // device convention: 1000/999 = 1.001001, -1000/999 = -1.001001, and 1 carried into w.
    camera.Update(1.3333334f);
    const Matrix4& p = camera.GetDeviceProjection();
    EXPECT_NEAR(At(p, 0, 0), 1.2990381f, 1e-6f);
    EXPECT_NEAR(At(p, 1, 1), 1.7320508f, 1e-6f);
    EXPECT_NEAR(At(p, 2, 2), 1.001001f, 1e-6f);
    EXPECT_EQ(At(p, 2, 3), 1.0f);
    EXPECT_NEAR(At(p, 3, 2), -1.001001f, 1e-6f);
    EXPECT_EQ(At(p, 3, 3), 0.0f);
    const Matrix4& z = camera.GetZBiasedDeviceProjection();
    // The z-biased projection differs only in the depth terms.
    EXPECT_NEAR(At(z, 2, 2), 1.001f, 1e-6f);
    EXPECT_NEAR(At(z, 3, 2), -1.001f, 1e-6f);
    EXPECT_NEAR(At(z, 0, 0), At(p, 0, 0), 0.0f);

    // A narrower lens: the frustum changes at once, the device a frame later.
    const BoundingVolume offAxis = BoxAround(Vector3(4, 0, -10), 0.5f);
    EXPECT_TRUE(camera.GetFrustum().IsVisible(offAxis));
    camera.fieldOfView = 0.5f;
    camera.Update(1.3333334f);
    // With fieldOfView 0.5, top = tan(0.5 × 1.3333334/4) ≈ 0.168 and right ≈ 0.224. At depth 10
    // that is 2.24, short of the box.
    EXPECT_FALSE(camera.GetFrustum().IsVisible(offAxis));
    EXPECT_NEAR(At(camera.GetDeviceProjection(), 1, 1), 1.7320508f, 1e-6f);
    camera.Update(1.3333334f);
    // The device's 1/top catches up one update later.
    EXPECT_NEAR(At(camera.GetDeviceProjection(), 1, 1), 1.0f / std::tan(0.5f * 1.3333334f * 0.25f),
                1e-4f);
}

TEST_F(CameraDeviceTest, AnOrthographicDeviceProjectionUsesTheWidenedPage) {
    StartCameras(1920, 1080, true);
    Camera_D3D7& camera = dynamic_cast<Camera_D3D7&>(*cameras->CreateCamera(1));
    camera.orthoWidth = 800;
    camera.orthoHeight = 600;
    camera.nearPlane = 500;
    camera.farPlane = -500;
    // Two updates are needed because of the one-update lag.
    camera.Update(1.3333334f);
    camera.Update(1.3333334f);
    const Matrix4& p = camera.GetDeviceProjection();
    // The page is widened to 1066.6667 for the 16:9 full-screen desktop, so its bounds run from
    // -133.3333 to 933.3333. That gives -(933.3333 − 133.3333)/1066.6667 = -0.75 for x, and -(600
    // + 0)/600 = -1 for y.
    EXPECT_NEAR(At(p, 0, 0), 2.0f / 1066.6667f, 1e-7f);
    EXPECT_NEAR(At(p, 1, 1), 2.0f / 600.0f, 1e-7f);
    // With near 500 and far -500: 1/(500 + 500) = 0.001 and 500/1000 = 0.5. The z-biased form uses
    // 999 in place of 1000.
    EXPECT_NEAR(At(p, 2, 2), 0.001f, 1e-7f);
    EXPECT_NEAR(At(p, 3, 0), -0.75f, 1e-6f);
    EXPECT_NEAR(At(p, 3, 1), -1.0f, 1e-6f);
    EXPECT_NEAR(At(p, 3, 2), 0.5f, 1e-6f);
    EXPECT_EQ(At(p, 3, 3), 1.0f);
    EXPECT_NEAR(At(camera.GetZBiasedDeviceProjection(), 2, 2), 1.0f / 999.0f, 1e-7f);
    EXPECT_NEAR(At(camera.GetZBiasedDeviceProjection(), 3, 2), 500.0f / 999.0f, 1e-6f);
}

// Models sort by the key forward . (camera position - centre), and the second
// render list is sorted by descending key. Pins which way that runs against
// the depth the device gives.
TEST_F(CameraDeviceTest, DepthKeysOrderDrawingAgainstTheDeviceDepth) {
    StartCameras();
    struct Case {
        const char* name;
        int kind;
        float nearPlane, farPlane;
        Vector3 nearPoint, farPoint;
        bool descendingIsBackToFront;
    } cases[] = {
        {"perspective", ProjectionPerspective, 1, 1000, {0, 0, -5}, {0, 0, -50}, true},
        {"orthographic page, near 500 far -500",
         ProjectionOrthographic,
         500,
         -500,
         {400, 300, 100},
         {400, 300, -100},
         true},
        {"orthographic, near 1 far 1000",
         ProjectionOrthographic,
         1,
         1000,
         {400, 300, 5},
         {400, 300, 50},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& camera = dynamic_cast<Camera_D3D7&>(*cameras->CreateCamera(c.kind));
        camera.orthoWidth = 800;
        camera.orthoHeight = 600;
        camera.nearPlane = c.nearPlane;
        camera.farPlane = c.farPlane;
        camera.Update(1.3333334f);
        // The second update lets the device projection catch up with the lens.
        camera.Update(1.3333334f);

        const Clip nearClip = DeviceClip(camera, c.nearPoint);
        const Clip farClip = DeviceClip(camera, c.farPoint);
        for (const Clip& clip : {nearClip, farClip}) {  // both are drawn
            EXPECT_GE(clip.z, 0.0f);
            EXPECT_LE(clip.z, clip.w);
            EXPECT_LE(std::abs(clip.x), clip.w);
            EXPECT_LE(std::abs(clip.y), clip.w);
        }
        // After dividing by w, device depth grows from the near point to the far one.
        EXPECT_LT(nearClip.z / nearClip.w, farClip.z / farClip.w);

        const float nearKey = camera.forwardAxis.Dot(camera.position - c.nearPoint);
        const float farKey = camera.forwardAxis.Dot(camera.position - c.farPoint);
        // An untransformed perspective camera has forward (0, 0, 1): keys 5 and 50, so the farther
        // point sorts first. The page camera gives keys -100 and 100, also far first. Near 1 and
        // far 1000 with points at z 5 and 50 gives -5 and -50, so the near point sorts first.
        EXPECT_EQ(farKey > nearKey, c.descendingIsBackToFront);
        if (c.descendingIsBackToFront) {
            // The frustum agrees with the device about what is seen.
            EXPECT_TRUE(camera.GetFrustum().IsVisible(BoxAround(c.nearPoint, 0.5f)));
            EXPECT_TRUE(camera.GetFrustum().IsVisible(BoxAround(c.farPoint, 0.5f)));
        }
    }
}

TEST_F(CameraDeviceTest, TheActiveCameraIsAppliedOncePerFormAndFrame) {
    StartCameras();
    Camera_D3D7& camera = Default();
    camera.position = Vector3(0, 0, 10);
    // Reset updates every live camera; two resets let the device projection catch up with the
    // lens.
    cameras->Reset();
    cameras->Reset();
    Recorder::ClearCalls();

    cameras->SetActiveCamera(&camera, false);
    // The same camera and form twice sends the projection only once.
    cameras->SetActiveCamera(&camera, false);
    ASSERT_EQ(Projections(), std::vector<std::string>{Recorded(camera.GetDeviceProjection())});
    // The view goes through the render system, which negates its z column.
    Matrix4 deviceView = camera.view;
    for (int i : {2, 6, 10, 14}) {
        deviceView.m[i] = -deviceView.m[i];
    }
    EXPECT_EQ(CallArgs("IDirect3DDevice7::SetTransform").back(),
              std::to_string(D3DTRANSFORMSTATE_VIEW) + ", " + Recorded(deviceView));

    cameras->SetActiveCamera(&camera, true);  // the other form applies at once
    cameras->Reset();
    cameras->SetActiveCamera(&camera, true);  // and again after a reset
    cameras->SetActiveCamera(&camera, true);
    EXPECT_EQ(Projections(),
              (std::vector<std::string>{Recorded(camera.GetDeviceProjection()),
                                        Recorded(camera.GetZBiasedDeviceProjection()),
                                        Recorded(camera.GetZBiasedDeviceProjection())}));
    EXPECT_EQ(cameras->GetActiveCamera(), &camera);
    cameras->SetActiveCamera(nullptr, false);
    // A null camera leaves the active camera unchanged.
    EXPECT_EQ(cameras->GetActiveCamera(), &camera);
}

TEST_F(CameraDeviceTest, ARefusedProjectionIsLoggedAndTheViewStillSet) {
    StartCameras();
    Camera_D3D7& camera = Default();
    camera.position = Vector3(0, 0, 10);
    cameras->Reset();
    for (bool zBiased : {false, true}) {
        const std::string call = zBiased ? "Camera_D3D7::ApplyZBiased" : "Camera_D3D7::Apply";
        SCOPED_TRACE(call);
        TestSupport::FreshLog();
        Recorder::ClearCalls();
        // Only the first SetTransform fails, the projection, as the second recorded call's D3D_OK
        // shows.
        Recorder::FailCall("IDirect3DDevice7::SetTransform", DDERR_INVALIDPARAMS);
        camera.position.x += 1.0f;  // a new view each round
        cameras->Reset();
        cameras->SetActiveCamera(&camera, zBiased);
        // The log names the failing method and the device result's text.
        EXPECT_EQ(LogLines(), std::vector<std::string>{
                                  "\nError: Direct3D Subsystem (" + call + "): " +
                                  RenderSystem_D3D7::GetResultText(DDERR_INVALIDPARAMS) + "!\n\n"});
        const auto transforms = Recorder::GetCalls("IDirect3DDevice7::SetTransform");
        ASSERT_EQ(transforms.size(), 2u);
        EXPECT_EQ(transforms[1].args[0], std::to_string(D3DTRANSFORMSTATE_VIEW));
        EXPECT_EQ(transforms[1].result, D3D_OK);
    }
}

TEST_F(CameraDeviceTest, FreedSlotsAreReusedMostRecentlyFreedFirst) {
    StartCameras();
    const SlotTable<Camera>& table = cameras->GetCameras();
    Camera* a = cameras->CreateCamera(ProjectionPerspective);
    Camera* b = cameras->CreateCamera(ProjectionOrthographic);
    cameras->CreateCamera(ProjectionPerspective);
    cameras->RemoveCamera(b);
    // Freeing b then a leaves slots 2 and 1 free, with 1 the most recent.
    cameras->RemoveCamera(a);
    EXPECT_EQ(table.GetTable()[1], nullptr);
    EXPECT_EQ(table.GetTable()[2], nullptr);

    Camera* d = cameras->CreateCamera(ProjectionPerspective);
    Camera* e = cameras->CreateCamera(ProjectionPerspective);
    Camera* f = cameras->CreateCamera(ProjectionPerspective);
    EXPECT_EQ(table.GetTable()[1], d);
    EXPECT_EQ(table.GetTable()[2], e);
    EXPECT_EQ(table.GetTable()[4], f);
    // The default camera holds slot 0. Live slots keep the order they were taken in, so the
    // refilled 1 and 2 follow 3.
    EXPECT_EQ(table.GetLiveSlots(), (std::vector<unsigned>{0, 3, 1, 2, 4}));
    EXPECT_TRUE(table.GetFreeSlots().empty());

    // Reset updates every live camera.
    f->fieldOfView = 1.0f;
    cameras->Reset();
    // With fieldOfView 1, top = tan(1.3333334/4); d keeps 0.57735026.
    EXPECT_NEAR(f->baseBounds.top, std::tan(1.3333334f * 0.25f), 1e-6f);
    EXPECT_NEAR(d->baseBounds.top, 0.57735026f, 1e-6f);
}

TEST_F(CameraDeviceTest, RemovingForgetsTheCameraAndRefusesStrangers) {
    StartCameras();
    Camera* camera = cameras->CreateCamera(ProjectionPerspective);
    cameras->SetActiveCamera(camera, false);
    // A null camera is ignored. Removing the active camera clears the active pointer.
    cameras->RemoveCamera(nullptr);
    cameras->RemoveCamera(camera);
    EXPECT_EQ(cameras->GetActiveCamera(), nullptr);

    Camera_D3D7 stranger(ProjectionPerspective, *renderSystem);
    // A camera made outside the manager is refused with Error, and the table is unchanged.
    EXPECT_THROW(cameras->RemoveCamera(&stranger), Error);
    EXPECT_EQ(cameras->GetCameras().GetLiveSlots(), std::vector<unsigned>{0});

    cameras->RemoveCamera(cameras->GetDefaultCamera());
    EXPECT_EQ(cameras->GetDefaultCamera(), nullptr);
    EXPECT_TRUE(cameras->GetCameras().GetLiveSlots().empty());
    // The default camera can be removed too. An unknown projection kind then throws without taking
    // a slot.
    EXPECT_THROW(cameras->CreateCamera(5), Error);
    EXPECT_TRUE(cameras->GetCameras().GetLiveSlots().empty());
}

}  // namespace
}  // namespace QuenzaEngine
