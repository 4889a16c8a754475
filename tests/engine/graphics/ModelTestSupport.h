#pragma once
// Shared set-up of the model tests on the recorder: a render system that
// notes the states each draw is made with, the camera, light and shader
// managers, a timer manager stepped by 1/16 s on the test clock, and model
// files written below the data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ServiceTestSupport.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/render/CameraManager.h"
#include "engine/render/LightManager.h"
#include "engine/render/RenderTestSupport.h"
#include "platform/Clock.h"
#include "tools/common/ModelWriter.h"

namespace QuenzaEngine::TestSupport {

// One draw and the states it was made with.
struct DrawRecord {
    bool strip = false;
    int primitives = 0;
    CullMode cull = CullNone;
    bool depthTest = false;
    bool depthWrite = false;
    bool stencil = false;
    bool lighting = false;
    bool normalize = false;
};

// The render system with its draws, scenes and presents noted, and its
// device readiness, stencil buffer and texture stages set by the tests.
class ProbeRenderSystem : public RenderSystem_D3D7 {
public:
    using RenderSystem_D3D7::RenderSystem_D3D7;

    void DrawIndexedPrimitive(bool strip, IndexBuffer& indices, VertexBuffer& vertices,
                              int primitiveCount) override {
        draws.push_back({strip, primitiveCount, cullMode, zEnable, zWrite, stencil, lighting,
                         normalizeNormals});
        RenderSystem_D3D7::DrawIndexedPrimitive(strip, indices, vertices, primitiveCount);
    }
    void BeginScene() override {
        events.push_back("begin");
        RenderSystem_D3D7::BeginScene();
    }
    void EndScene() override {
        events.push_back("end");
        RenderSystem_D3D7::EndScene();
    }
    void SwapBuffers() override {
        events.push_back("swap");
        RenderSystem_D3D7::SwapBuffers();
    }

    void SetDeviceReady(bool ready) { deviceReady = ready; }
    void SetHasStencil(bool on) { hasStencil = on; }
    void SetTextureStages(unsigned count) { textureStageCount = count; }

    std::vector<DrawRecord> draws;
    std::vector<std::string> events;
};

class ModelFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer = &Start<ProbeRenderSystem>();
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
        cameras.Emplace();
        cameras->Reset();
        lights.Emplace();
        shaders.Emplace();
        FreshLog();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    void DestroyServices() override {
        shaders.Reset();
        lights.Reset();
        cameras.Reset();
        RenderFixture::DestroyServices();
    }

    // Writes the model file below the data folder under its program name.
    void Install(std::string name, const Tools::ModelFile& file) {
        std::replace(name.begin(), name.end(), '\\', '/');
        WriteNative(temp.Native("data/" + name), Tools::EncodeModelFile(file));
    }
    // Installs and loads the file; the model is shown by ModelVisible in extraFlags.
    std::unique_ptr<Model> Load(const Tools::ModelFile& file, std::uint32_t extraFlags) {
        Install("m.mdl", file);
        return std::make_unique<Model>("m.mdl", nullptr, extraFlags, false);
    }
    // Advances the clock and the timer manager by one 1/16 s frame.
    void NextFrame() {
        Platform::TestClock::Advance(1.0 / 16);
        timers->Update();
    }

    ProbeRenderSystem* renderer = nullptr;
    ScopedService<TimerManager> timers;
    ScopedService<CameraManager> cameras;
    ScopedService<LightManager> lights;
    ScopedService<ShaderManager> shaders;
};

// A translation placing a model in the world.
inline Matrix4 Placed(float x, float y, float z) {
    Matrix4 m;
    m.Translation(Vector3(x, y, z));
    return m;
}

}  // namespace QuenzaEngine::TestSupport
