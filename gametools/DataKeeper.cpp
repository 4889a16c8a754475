// The keeper's tables: construction, look-ups, registration and the three
// ways a resource is created or queued.

#include "gametools/DataKeeper.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/graphics/ShaderManager.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

// The engine service the keeper cannot work without.
template <class Service>
Service& Require(const char* name) {
    // Construction and immediate creation get their managers here, so a missing one throws Error
    // naming it.
    Service* service = Service::GetInstance();
    if (service == nullptr) {
        throw Error(std::string("DataKeeper: there is no ") + name);
    }
    return *service;
}

// Stores the object under a new name; a name already present keeps its first
// object and the refused one is handed to `discard`.
template <class Table, class Object, class Discard>
void Register(Table& table, const std::string& name, Object* object, const std::string& what,
              Discard discard) {
    // A null object registers nothing and logs nothing.
    if (object == nullptr) {
        return;
    }
    auto found = table.find(name);
    if (found == table.end()) {
        // mapped_type wraps the raw pointer in the table's owning pointer, with ShaderUserRelease
        // as deleter for shader users.
        table.emplace(name, typename Table::mapped_type(object));
        return;
    }
    Log::Error(what + name + "\" is duplicated");
    // The same object registered twice under one name is already owned by the table, so discarding
    // it would free the stored entry; only a different object is released.
    if (found->second.get() != object) {
        discard(object);
    }
}

// The object under the name, or the default one with a logged error.
template <class Table, class Object>
Object* Find(const Table& table, const std::string& name, Object* fallback, const char* operation) {
    // Exact-key look-up; a miss returns the default object, so callers get something rather than
    // null.
    auto found = table.find(name);
    if (found != table.end()) {
        return found->second.get();
    }
    Log::Error(std::string("(DataKeeper::") + operation + "): There is no \"" + name +
               "\" resource");
    return fallback;
}

}  // namespace

// When the shader manager is already gone at teardown the user is not given back.
void DataKeeper::ShaderUserRelease::operator()(ShaderUser* user) const {
    if (ShaderManager* shaders = ShaderManager::GetInstance()) {
        shaders->RemoveShaderUser(user);
    }
}

void DataKeeper::TimerRelease::operator()(Timer* timer) const {
    if (TimerManager* timers = TimerManager::GetInstance()) {
        timers->RemoveTimer(timer);
    }
}

DataKeeper::DataKeeper(const std::string& languageCode) : languageCode(languageCode) {
    // Each Require throws before anything later is created, so a keeper either gets all four
    // managers or its constructor fails.
    timer.reset(Require<TimerManager>("timer manager").CreateTimer(0.0f, false));
    defaultShaderUser.reset(
        Require<ShaderManager>("shader manager").GetShaderUser(ShaderDescriptor(), false));
    defaultModel.reset(Require<ModelManager>("model manager")
                           .MakeBox(Vector3(-1.0f), Vector3(1.0f), nullptr, nullptr, 0));
    defaultParticleSystem.reset(
        Require<ParticleSystemManager>("particle system manager").MakeParticleSystem(nullptr));
    // Hidden, so a failed GetParticleSystem hands out a system that is not shown.
    defaultParticleSystem->SetVisible(false);

    // Capacity hints only; more records or resources still fit by regrowth.
    pending.reserve(4000);
    shaderUserRecords.reserve(2000);
    modelRecords.reserve(2000);
    particleSystemRecords.reserve(1000);
    unnamedShaderUsers.reserve(2000);
    unnamedModels.reserve(2000);
    unnamedParticleSystems.reserve(1000);
}

// Order matters: the timer goes first, pending and expanded hold raw pointers into the record
// lists and are cleared before them, named tables go before the unnamed lists, and the defaults go
// last.
DataKeeper::~DataKeeper() {
    timer.reset();
    pending.clear();
    expanded.clear();
    shaderUserRecords.clear();
    modelRecords.clear();
    particleSystemRecords.clear();
    shaderUsers.clear();
    unnamedShaderUsers.clear();
    models.clear();
    unnamedModels.clear();
    particleSystems.clear();
    unnamedParticleSystems.clear();
    defaultShaderUser.reset();
    defaultModel.reset();
    defaultParticleSystem.reset();
}

bool DataKeeper::LoadCustomStep(int /*step*/) {
    return false;
}

// All three getters share Find, differing only in table, default and the operation name logged.
ShaderUser* DataKeeper::GetShaderUser(const std::string& name) const {
    return Find(shaderUsers, name, defaultShaderUser.get(), "GetShaderUser");
}

Model* DataKeeper::GetModel(const std::string& name) const {
    return Find(models, name, defaultModel.get(), "GetModel");
}

ParticleSystem* DataKeeper::GetParticleSystem(const std::string& name) const {
    return Find(particleSystems, name, defaultParticleSystem.get(), "GetParticleSystem");
}

// Unlike GetModel this logs nothing on a miss, so callers can probe for optional models.
bool DataKeeper::HasModel(const std::string& name) const {
    return models.find(name) != models.end();
}

void DataKeeper::AddShaderUser(const std::string& name, ShaderUser* user) {
    Register(shaderUsers, name, user, "(DataKeeper::AddShaderUser): Shader User \"",
             ShaderUserRelease());
}

void DataKeeper::AddModel(const std::string& name, Model* model) {
    Register(models, name, model, "(DataKeeper::AddModel): Model \"",
             [](Model* refused) { delete refused; });
}

void DataKeeper::AddParticleSystem(const std::string& name, ParticleSystem* system) {
    Register(particleSystems, name, system, "(DataKeeper::AddParticleSystem): Particle System \"",
             [](ParticleSystem* refused) { delete refused; });
}

void DataKeeper::KeepShaderUser(ShaderUser* user) {
    if (user != nullptr) {
        unnamedShaderUsers.emplace_back(user);
    }
}

void DataKeeper::KeepModel(Model* model) {
    if (model != nullptr) {
        unnamedModels.emplace_back(model);
    }
}

void DataKeeper::KeepParticleSystem(ParticleSystem* system) {
    if (system != nullptr) {
        unnamedParticleSystems.emplace_back(system);
    }
}

// Each record is owned by its kind's list but also appended to pending, so pending keeps arrival
// order across kinds; the unique_ptr keeps its address stable when the lists regrow.
PendingResource& DataKeeper::Queue(std::vector<std::unique_ptr<PendingResource>>& records, int kind,
                                   const std::string& name, bool temporaryTextures, bool unnamed) {
    auto record = std::make_unique<PendingResource>();
    record->kind = kind;
    record->name = name;
    record->temporaryTextures = temporaryTextures;
    record->unnamed = unnamed;
    records.push_back(std::move(record));
    pending.push_back(records.back().get());
    // Returned so the caller fills the kind's own fields after the shared ones.
    return *records.back();
}

void DataKeeper::AddShaderUserResource(const std::string& name, const ShaderDescriptor& descriptor,
                                       bool temporaryTextures, bool now, bool unnamed) {
    if (!now) {
        PendingResource& record =
            Queue(shaderUserRecords, PendingShaderUser, name, temporaryTextures, unnamed);
        // The queued record keeps its own copy of the description, so the caller's may go away
        // before loading.
        record.descriptor = std::make_unique<ShaderDescriptor>(descriptor);
        return;
    }
    ShaderUser* user =
        Require<ShaderManager>("shader manager").GetShaderUser(descriptor, temporaryTextures);
    // An unnamed resource ignores the name and is kept only for ownership, so no look-up can find
    // it.
    if (unnamed) {
        KeepShaderUser(user);
    } else {
        AddShaderUser(name, user);
    }
}

void DataKeeper::AddModelResource(const std::string& name, const std::string& fileName,
                                  bool colorVertices, bool hasAnimationSpeed, float animationSpeed,
                                  bool temporaryTextures, bool now, bool unnamed) {
    if (!now) {
        PendingResource& record =
            Queue(modelRecords, PendingModel, name, temporaryTextures, unnamed);
        record.fileName = fileName;
        record.colorVertices = colorVertices;
        record.hasAnimationSpeed = hasAnimationSpeed;
        record.animationSpeed = animationSpeed;
        return;
    }
    // Held by unique_ptr until handed over, so the model is freed if anything before the hand-over
    // throws.
    std::unique_ptr<Model> model(Require<ModelManager>("model manager")
                                     .LoadModel(fileName, nullptr,
                                                colorVertices ? ModelVertexColors : 0,
                                                temporaryTextures));
    // Without a speed from the caller the model keeps the speed it loaded with.
    if (hasAnimationSpeed) {
        model->GetAnimationControl().speed = animationSpeed;
    }
    if (unnamed) {
        KeepModel(model.release());
    } else {
        AddModel(name, model.release());
    }
}

void DataKeeper::AddParticleSystemResource(const std::string& name, const std::string& fileName,
                                           bool temporaryTextures, bool now, bool unnamed) {
    if (!now) {
        PendingResource& record =
            Queue(particleSystemRecords, PendingParticleSystem, name, temporaryTextures, unnamed);
        record.fileName = fileName;
        return;
    }
    // Loaded at once with no parent; as on the other immediate paths, a null result is passed on
    // and Register or KeepParticleSystem drops it.
    ParticleSystem* system = Require<ParticleSystemManager>("particle system manager")
                                 .LoadParticleSystem(fileName, nullptr, temporaryTextures);
    if (unnamed) {
        KeepParticleSystem(system);
    } else {
        AddParticleSystem(name, system);
    }
}

}  // namespace GameTools
