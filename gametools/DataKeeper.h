#pragma once
// The registry of the render resources that the interface and the game fetch
// by name: shader users, models and particle systems. It is filled from
// resource lists (XML files naming each resource with its file and settings),
// either at once or through a queue that staged loading works off a slice per
// frame, and it owns everything it holds. A keeper serves one language: list
// entries marked for another one are skipped.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderUser.h"
#include "gametools/PendingResource.h"

namespace QuenzaEngine {
class Timer;
}

namespace GameTools {

class XMLNode;

class DataKeeper {
public:
    // Serves the language of the code; creates the loading timer and the
    // default objects that failed look-ups return.
    explicit DataKeeper(const std::string& languageCode);
    // Removes the timer, deletes the pending records and then every resource
    // held, named before unnamed, and last the default objects.
    virtual ~DataKeeper();
    DataKeeper(const DataKeeper&) = delete;
    DataKeeper& operator=(const DataKeeper&) = delete;

    // The custom loading step of a derived keeper (101 on after the resource
    // steps, -1 for loading all at once); true when the step is done. The
    // base has no custom data and never reports done.
    virtual bool LoadCustomStep(int step);

    // The shader user registered under exactly the name; the default one
    // (with a logged error) when there is none.
    QuenzaEngine::ShaderUser* GetShaderUser(const std::string& name) const;
    // The model registered under exactly the name; the default box (with a
    // logged error) when there is none.
    QuenzaEngine::Model* GetModel(const std::string& name) const;
    // The particle system registered under exactly the name; the default
    // hidden one (with a logged error) when there is none.
    QuenzaEngine::ParticleSystem* GetParticleSystem(const std::string& name) const;
    // Whether a model is registered under the name; logs nothing.
    bool HasModel(const std::string& name) const;

    // Registers the shader user under a new name and owns it; a name already
    // present is logged and the user is given back to the shader manager.
    void AddShaderUser(const std::string& name, QuenzaEngine::ShaderUser* user);
    // Registers the model under a new name and owns it; a name already
    // present is logged and the model is deleted.
    void AddModel(const std::string& name, QuenzaEngine::Model* model);
    // Registers the particle system under a new name and owns it; a name
    // already present is logged and the system is deleted.
    void AddParticleSystem(const std::string& name, QuenzaEngine::ParticleSystem* system);
    // Owns the shader user without a name until the keeper goes; null is ignored.
    void KeepShaderUser(QuenzaEngine::ShaderUser* user);
    // Owns the model without a name until the keeper goes; null is ignored.
    void KeepModel(QuenzaEngine::Model* model);
    // Owns the particle system without a name until the keeper goes; null is ignored.
    void KeepParticleSystem(QuenzaEngine::ParticleSystem* system);

    // Creates a shader user of the description now, or queues it.
    void AddShaderUserResource(const std::string& name,
                               const QuenzaEngine::ShaderDescriptor& descriptor,
                               bool temporaryTextures, bool now, bool unnamed);
    // Loads the model file (below the data folder) now, or queues it.
    void AddModelResource(const std::string& name, const std::string& fileName, bool colorVertices,
                          bool hasAnimationSpeed, float animationSpeed, bool temporaryTextures,
                          bool now, bool unnamed);
    // Loads the particle-system file (below the data folder) now, or queues it.
    void AddParticleSystemResource(const std::string& name, const std::string& fileName,
                                   bool temporaryTextures, bool now, bool unnamed);

    // Reads the resource list (a path below "data\"): creates every resource
    // it names now, or queues them all. A list that cannot be opened or
    // parsed ends the run.
    void LoadResources(const std::string& path, bool now);
    // Reads one element of a list and what lies below it: a loop, a folder or
    // a resource.
    void ReadResources(bool now, const XMLNode& element, const std::string& folder,
                       const std::string& prefix, std::vector<std::string>& counterNames,
                       std::vector<int>& counterValues);
    // The text with each loop counter's first placeholder form ("%name%",
    // "%name2%" for two digits at least) replaced by the counter's value.
    static std::string ExpandCounters(const std::string& text,
                                      const std::vector<std::string>& counterNames,
                                      const std::vector<int>& counterValues);

    // One frame of staged loading: works on the current step until it is
    // done (then moves to the next) or 0.1 s have passed.
    void LoadStep();
    // Creates every queued resource and the custom data at once.
    void LoadAll();

    // The step staged loading works on; complete at custom step count + 101.
    unsigned GetLoadStep() const { return loadStep; }
    // The number of custom steps after the hundred resource steps.
    int GetCustomStepCount() const { return customStepCount; }
    // The load step over (custom step count + 101); 1 once loaded.
    float GetProgress() const { return progress; }
    // The language code the keeper serves.
    const std::string& GetLanguageCode() const { return languageCode; }

protected:
    // Gives shader users back to the shader manager.
    struct ShaderUserRelease {
        void operator()(QuenzaEngine::ShaderUser* user) const;
    };
    // Gives the timer back to the timer manager.
    struct TimerRelease {
        void operator()(QuenzaEngine::Timer* timer) const;
    };
    using ShaderUserPointer = std::unique_ptr<QuenzaEngine::ShaderUser, ShaderUserRelease>;
    using TimerPointer = std::unique_ptr<QuenzaEngine::Timer, TimerRelease>;

    // Step 0: the temporary shader users that load ahead the textures of the
    // queued resources; true when every record is prepared.
    bool PrepareTemporaryTextures();
    // Steps 1 to 100 create their share of the queue, -1 all of it; true when
    // the step's share is created.
    bool LoadPendingResources(int step);

    std::string languageCode;
    std::map<std::string, ShaderUserPointer> shaderUsers;
    std::map<std::string, std::unique_ptr<QuenzaEngine::Model>> models;
    std::map<std::string, std::unique_ptr<QuenzaEngine::ParticleSystem>> particleSystems;
    std::vector<ShaderUserPointer> unnamedShaderUsers;
    std::vector<std::unique_ptr<QuenzaEngine::Model>> unnamedModels;
    std::vector<std::unique_ptr<QuenzaEngine::ParticleSystem>> unnamedParticleSystems;
    ShaderUserPointer defaultShaderUser;
    std::unique_ptr<QuenzaEngine::Model> defaultModel;
    std::unique_ptr<QuenzaEngine::ParticleSystem> defaultParticleSystem;

    // Every queued resource in its current order (not owned).
    std::vector<PendingResource*> pending;
    // The queue being rebuilt by step 0, temporary records ahead of each resource.
    std::vector<PendingResource*> expanded;
    // The owners of the queued records, one list per kind.
    std::vector<std::unique_ptr<PendingResource>> shaderUserRecords;
    std::vector<std::unique_ptr<PendingResource>> modelRecords;
    std::vector<std::unique_ptr<PendingResource>> particleSystemRecords;

    TimerPointer timer;
    unsigned loadStep = 0;
    // Queued resources visited in the current pass over the queue.
    unsigned doneCount = 0;
    int customStepCount = 1;
    float progress = 0.0f;

private:
    void ReadLoop(bool now, const XMLNode& element, const std::string& folder,
                  const std::string& prefix, std::vector<std::string>& counterNames,
                  std::vector<int>& counterValues);
    void ReadChildren(bool now, const XMLNode& element, const std::string& folder,
                      const std::string& prefix, std::vector<std::string>& counterNames,
                      std::vector<int>& counterValues);
    static std::string ResourceFile(const XMLNode& element, const std::string& folder,
                                    const std::vector<std::string>& counterNames,
                                    const std::vector<int>& counterValues);
    void ReadModel(bool now, const XMLNode& element, const std::string& folder,
                   const std::string& fullName, const std::vector<std::string>& counterNames,
                   const std::vector<int>& counterValues);
    void ReadShader(bool now, const XMLNode& element, const std::string& folder,
                    const std::string& fullName, const std::vector<std::string>& counterNames,
                    const std::vector<int>& counterValues);
    void ReadParticles(bool now, const XMLNode& element, const std::string& folder,
                       const std::string& fullName, const std::vector<std::string>& counterNames,
                       const std::vector<int>& counterValues);

    PendingResource& Queue(std::vector<std::unique_ptr<PendingResource>>& records, int kind,
                           const std::string& name, bool temporaryTextures, bool unnamed);
    void CreatePending(const PendingResource& record);
    void ShufflePending();
    std::unique_ptr<QuenzaEngine::ShaderDescriptor> DescriptionOf(
        const PendingResource& record) const;
    void QueueTemporaryTextures(unsigned index, const PendingResource& record,
                                const QuenzaEngine::ShaderDescriptor& description);
};

}  // namespace GameTools
