// Staged loading: step 0 queues temporary shader users that load the queued
// resources' textures ahead, steps 1 to 100 create the queue in hundredths,
// and the steps from 101 on are a derived keeper's own. Each call works on
// its step for about 0.1 s at most.

#include <utility>

#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Timer.h"
#include "gametools/DataKeeper.h"

namespace GameTools {

using namespace QuenzaEngine;

namespace {

// The seconds of work after which a call stops at the next resource.
constexpr float kSliceSeconds = 0.1f;
// The first step number after the resource steps.
constexpr int kFirstCustomStep = 101;

}  // namespace

// At most one step advances per call. Step 0 belongs to PrepareTemporaryTextures, steps 1 to 100
// to LoadPendingResources, and the rest to LoadCustomStep. Each handler is tried only when the one
// before it returns false. Progress counts finished steps: with customStepCount 4, finishing step
// 50 gives 51 / 105.
void DataKeeper::LoadStep() {
    const int step = static_cast<int>(loadStep);
    if (PrepareTemporaryTextures() || LoadPendingResources(step) || LoadCustomStep(step)) {
        ++loadStep;
    }
    progress =
        static_cast<float>(loadStep) / static_cast<float>(customStepCount + kFirstCustomStep);
}

// Everything is created untimed, starting from the first pending entry, and step 0 is not run, so
// no temporary shader users are queued. The step is then set to the last one.
void DataKeeper::LoadAll() {
    LoadPendingResources(-1);
    LoadCustomStep(-1);
    loadStep = static_cast<unsigned>(customStepCount + kFirstCustomStep - 1);
    progress = 1.0f;
}

// Step 0 is spread over calls, with doneCount holding its place. The first call shuffles the
// queue. Each record is appended to expanded after its temporary shader users, so their textures
// load ahead of it. At least one record is processed per call before the time is checked.
bool DataKeeper::PrepareTemporaryTextures() {
    if (loadStep != 0) {
        return false;
    }
    timer->SetTime(0.0f);
    if (doneCount == 0) {
        ShufflePending();
        expanded.reserve(pending.size() * 10);
    }
    while (doneCount < pending.size()) {
        const unsigned index = doneCount;
        PendingResource& record = *pending[index];
        if (std::unique_ptr<ShaderDescriptor> description = DescriptionOf(record)) {
            QueueTemporaryTextures(index, record, *description);
        }
        expanded.push_back(&record);
        ++doneCount;
        if (timer->GetTime() > kSliceSeconds) {
            break;
        }
    }
    if (doneCount < pending.size()) {
        return false;
    }
    // doneCount is reset so that step 1 starts from the front of the rebuilt queue. The moved-from
    // vector is cleared so it is empty before reuse.
    doneCount = 0;
    pending = std::move(expanded);
    expanded.clear();
    return true;
}

void DataKeeper::ShufflePending() {
    // Each entry from the second on is swapped with the one at an index drawn with bound p + 1, so
    // the order follows the engine's random seed.
    for (std::size_t p = 1; p < pending.size(); ++p) {
        std::swap(pending[p], pending[RandomInt(static_cast<unsigned>(p + 1))]);
    }
}

// A shader user's description is copied. A model or particle system is described by an ".srf" file
// beside its own file; there is none when that file is absent or cannot be read.
std::unique_ptr<ShaderDescriptor> DataKeeper::DescriptionOf(const PendingResource& record) const {
    if (record.kind == PendingShaderUser) {
        return record.descriptor ? std::make_unique<ShaderDescriptor>(*record.descriptor) : nullptr;
    }
    std::string companion = record.fileName;
    SetFileExtension(companion, "srf");
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr || !files->FileExists(ToDataPath(companion))) {
        return nullptr;
    }
    try {
        return std::make_unique<ShaderDescriptor>(companion);
    } catch (const FatalError&) {
        throw;
    } catch (const Error&) {
        // The reader has logged why; the resource simply loads its own
        // textures when it is created.
        return nullptr;
    }
}

// Each stage lists files in diffuse/alpha pairs, one pair per frame. A trailing unpaired file or
// an empty diffuse name is skipped. Names are made unique by queue index, stage and frame. Stage
// 0's mip-mapping applies to all temporaries. shaderUserRecords owns them, while expanded only
// points to them.
void DataKeeper::QueueTemporaryTextures(unsigned index, const PendingResource& record,
                                        const ShaderDescriptor& description) {
    if (description.GetStageCount() == 0) {
        return;
    }
    const bool mipMapping = (description.GetStage(0).stageFlags & StageMipMapping) != 0;
    std::vector<std::string> files;
    for (std::uint32_t stage = 0; stage < description.GetStageCount(); ++stage) {
        description.GetStageTextureFiles(stage, files);
        for (std::size_t frame = 0; 2 * frame + 1 < files.size(); ++frame) {
            const std::string diffuse = StripDataFolder(files[2 * frame]);
            const std::string alpha = StripDataFolder(files[2 * frame + 1]);
            if (diffuse.empty()) {
                continue;
            }
            auto temporary = std::make_unique<PendingResource>();
            temporary->kind = PendingShaderUser;
            temporary->name = "temp_loading_" + UnsignedToString(index) + "_" +
                              UnsignedToString(stage) + "_" +
                              UnsignedToString(static_cast<unsigned>(frame));
            temporary->temporaryTextures = record.temporaryTextures;
            temporary->unnamed = true;
            temporary->descriptor =
                std::make_unique<ShaderDescriptor>(mipMapping, diffuse, alpha, true);
            expanded.push_back(temporary.get());
            shaderUserRecords.push_back(std::move(temporary));
        }
    }
}

// Step k creates entries up to k hundredths of the queue. For example, 250 entries at step 3 end
// at 7. Because doneCount carries across calls, a step cut short by the time slice continues on
// the next call.
bool DataKeeper::LoadPendingResources(int step) {
    std::size_t index = 0;
    std::size_t end = pending.size();
    const bool timed = step != -1;
    if (timed) {
        if (step < 1 || step > 100) {
            return false;
        }
        timer->SetTime(0.0f);
        index = doneCount;
        end = pending.size() * static_cast<std::size_t>(step) / 100;
    }
    for (; index < end; ++index) {
        CreatePending(*pending[index]);
        ++doneCount;
        if (timed && timer->GetTime() > kSliceSeconds) {
            break;
        }
    }
    return doneCount == end;
}

// Queued entries are always created immediately. A shader user's descriptor must be present.
// Unknown kinds are skipped.
void DataKeeper::CreatePending(const PendingResource& record) {
    switch (record.kind) {
        case PendingShaderUser:
            AddShaderUserResource(record.name, *record.descriptor, record.temporaryTextures, true,
                                  record.unnamed);
            break;
        case PendingModel:
            AddModelResource(record.name, record.fileName, record.colorVertices,
                             record.hasAnimationSpeed, record.animationSpeed,
                             record.temporaryTextures, true, record.unnamed);
            break;
        case PendingParticleSystem:
            AddParticleSystemResource(record.name, record.fileName, record.temporaryTextures, true,
                                      record.unnamed);
            break;
        default:
            break;
    }
}

}  // namespace GameTools
