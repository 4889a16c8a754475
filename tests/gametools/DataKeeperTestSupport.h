#pragma once
// Shared set-up of the data keeper tests: the model, sprite-group and
// particle-system managers over the recording render system, a keeper that
// shows its tables and queue, and writers of lists, models, shader resource
// files, particle files and pictures below the data folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/SpriteGroupManager.h"
#include "gametools/DataKeeper.h"
#include "tests/engine/graphics/ModelTestSupport.h"
#include "tools/common/ImageWriters.h"
#include "tools/common/ModelWriter.h"
#include "tools/common/ParticleWriter.h"
#include "tools/common/ShaderWriter.h"

namespace GameTools::TestSupport {

using namespace QuenzaEngine::TestSupport;

// A render system whose index buffers take the set time on the test clock to
// make, so that loading a model file costs that much of a loading slice.
class SlowRenderSystem : public ProbeRenderSystem {
public:
    using ProbeRenderSystem::CreateIndexBuffer;
    using ProbeRenderSystem::ProbeRenderSystem;

    std::unique_ptr<QuenzaEngine::IndexBuffer> CreateIndexBuffer(int usage, int count) override {
        if (secondsPerBuffer > 0.0) {
            Platform::TestClock::Advance(secondsPerBuffer);
        }
        return ProbeRenderSystem::CreateIndexBuffer(usage, count);
    }

    double secondsPerBuffer = 0.0;
};

// A keeper that shows what it holds and, like a game's keeper, does its own
// loading at step 101 and when everything is loaded at once.
class ProbeKeeper : public DataKeeper {
public:
    explicit ProbeKeeper(const std::string& language = "en", bool gameSteps = true)
        : DataKeeper(language), gameSteps(gameSteps) {}

    bool LoadCustomStep(int step) override {
        customCalls.push_back(step);
        return gameSteps && (step == 101 || step == -1);
    }

    // The queued records as "name=file" (shader users: "name"), in queue order.
    std::vector<std::string> Queue() const {
        std::vector<std::string> out;
        for (const PendingResource* record : pending) {
            out.push_back(record->fileName.empty() ? record->name
                                                   : record->name + "=" + record->fileName);
        }
        return out;
    }
    const std::vector<PendingResource*>& Pending() const { return pending; }
    std::size_t ModelCount() const { return models.size(); }
    std::size_t ShaderUserCount() const { return shaderUsers.size(); }
    std::size_t ParticleSystemCount() const { return particleSystems.size(); }
    std::size_t UnnamedShaderUserCount() const { return unnamedShaderUsers.size(); }
    std::size_t UnnamedModelCount() const { return unnamedModels.size(); }
    std::vector<std::string> ModelNames() const {
        std::vector<std::string> names;
        for (const auto& entry : models) {
            names.push_back(entry.first);
        }
        return names;
    }
    std::vector<std::string> ShaderUserNames() const {
        std::vector<std::string> names;
        for (const auto& entry : shaderUsers) {
            names.push_back(entry.first);
        }
        return names;
    }
    void SetCustomStepCount(int count) { customStepCount = count; }

    bool gameSteps;
    std::vector<int> customCalls;
};

class KeeperFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer = &Start<SlowRenderSystem>();
        Platform::TestClock::Enable();
        Platform::TestClock::SetTimerCapsFail(true);
        timers.Emplace();
        cameras.Emplace();
        cameras->Reset();
        lights.Emplace();
        shaders.Emplace();
        models.Emplace();
        groups.Emplace();
        particles.Emplace();
        QuenzaEngine::SetRandomSeed(7);
        FreshLog();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        timers.Reset();
        Platform::TestClock::Disable();
    }
    void DestroyServices() override {
        keepers.clear();
        particles.Reset();
        groups.Reset();
        models.Reset();
        shaders.Reset();
        lights.Reset();
        cameras.Reset();
        RenderFixture::DestroyServices();
    }

    // A keeper that the fixture deletes before the services go.
    ProbeKeeper& MakeKeeper(const std::string& language = "en", bool gameSteps = true) {
        keepers.push_back(std::make_unique<ProbeKeeper>(language, gameSteps));
        return *keepers.back();
    }

    // Writes the bytes below the data folder under the program's name of the file.
    void InstallData(std::string name, const Bytes& bytes) {
        std::replace(name.begin(), name.end(), '\\', '/');
        WriteNative(temp.Native("data/" + name), bytes);
    }
    // Writes a resource list below the data folder.
    void InstallList(const std::string& name, const std::string& text) {
        InstallData(name, ToBytes(text));
    }
    // Writes a model file of one triangle; with a speed, of two morph frames
    // animated at that speed.
    void InstallModel(const std::string& name, float speed = 0.0f) {
        Tools::ModelFile file;
        const std::uint32_t frames = speed != 0.0f ? 2 : 1;
        file.flags = (frames > 1 ? Tools::kModelMorph : Tools::kModelStatic) |
                     QuenzaEngine::ModelTriangleList;
        file.frameCount = frames;
        file.speed = speed;
        file.indices = {0, 1, 2};
        file.vertices.resize(3 * frames);
        for (std::uint32_t f = 0; f < frames; ++f) {
            file.vertices[3 * f + 1].position = {1, 0, 0};
            file.vertices[3 * f + 2].position = {0, 1, 0};
        }
        file.boxes.assign(frames, Tools::ModelFileBox{});
        InstallData(name, Tools::EncodeModelFile(file));
    }
    // Writes a 4 x 4 grey picture.
    void InstallPicture(const std::string& name) {
        Tools::Picture picture;
        picture.width = 4;
        picture.height = 4;
        picture.pixels.assign(4 * 4 * 3, 128);
        InstallData(name, Tools::EncodeBMP(picture));
    }

    SlowRenderSystem* renderer = nullptr;
    ScopedService<QuenzaEngine::TimerManager> timers;
    ScopedService<QuenzaEngine::CameraManager> cameras;
    ScopedService<QuenzaEngine::LightManager> lights;
    ScopedService<QuenzaEngine::ShaderManager> shaders;
    ScopedService<QuenzaEngine::ModelManager> models;
    ScopedService<QuenzaEngine::SpriteGroupManager> groups;
    ScopedService<QuenzaEngine::ParticleSystemManager> particles;
    std::vector<std::unique_ptr<ProbeKeeper>> keepers;
};

}  // namespace GameTools::TestSupport
