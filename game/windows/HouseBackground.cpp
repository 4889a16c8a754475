/*
 * Builds the house picture on the animated-background base. The constructor reads the
 * house-upgrades records before creating any layer, so that CreateLayer can resolve texture_pack
 * keys against pictures. Only after both layer passes does it collect the upgrade layers by name.
 * Show re-enables those layers from the current profile before the base shows or hides.
 * ShowBuiltPart reveals matching layers and starts a cloned one-shot particle burst over each, and
 * the clones stay in buildEffects until the destructor removes them from the particle manager.
 */
#include "game/windows/HouseBackground.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/ParticleSystemManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/ProfileManagerBase.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"
#include "game/gameplay/TexturePack.h"
#include "gametools/XMLNode.h"
#include "guitools/GUIBackgroundLayer.h"

namespace Mirabon {

using GUITools::GUIBackgroundLayer;
using QuenzaEngine::ParticleSystem;
using QuenzaEngine::Vector2;
using QuenzaEngine::Vector3;

namespace {

// Looked up in the data keeper and cloned for every burst, so the registered system itself is
// never started or moved.
constexpr char kBuildEffect[] = "game_logic/house/build";
// The burst is drawn just in front of the house.
constexpr float kEffectDepthOffset = -0.0001f;

}  // namespace

HouseBackground::HouseBackground(GameFramework::ProfileManagerBase* profileManager,
                                 GameData* gameData, QuenzaEngine::GUIWindow* parent)
    : GUIBackgroundBase(gameData, parent, kDescriptionPath),
      profileManager(profileManager),
      gameData(gameData) {
    try {
        pictures = ReadHousePictures(kHouseUpgradesPath);
    } catch (const QuenzaEngine::FatalError&) {
        throw;
    } catch (const QuenzaEngine::FileError& error) {
        QuenzaEngine::Log::Fatal(error.GetText());
    }
    CreateBasicLayers();
    CreateAdditionalLayers();
    // Matched by substring: a layer named roof_upgrade2 holds upgrade and is collected; the
    // pointers stay owned by the base's layers.
    for (const auto& layer : layers) {
        if (layer->GetName().find(kUpgradeMark) != std::string::npos) {
            upgradeLayers.push_back(layer.get());
        }
    }
}

HouseBackground::~HouseBackground() {
    // At shutdown the particle manager may already be gone; then the clones are not removed.
    if (QuenzaEngine::ParticleSystemManager* manager =
            QuenzaEngine::ParticleSystemManager::GetInstance()) {
        for (ParticleSystem* effect : buildEffects) {
            manager->RemoveParticleSystem(effect);
        }
    }
}

void HouseBackground::Show(bool show, bool fade, float speed) {
    // With no manager, or a current profile that is not a Profile, profile is null and every
    // upgrade layer is disabled.
    const auto* profile = profileManager != nullptr
                              ? dynamic_cast<const Profile*>(profileManager->GetCurrentProfile())
                              : nullptr;
    for (GUIBackgroundLayer* layer : upgradeLayers) {
        layer->SetEnabled(profile != nullptr && profile->MatchesHouseUpgrade(layer->GetName()));
    }
    GUIBackgroundBase::Show(show, fade, speed);
}

GUIBackgroundLayer* HouseBackground::CreateLayer(GameTools::XMLNode* element, int number) {
    // The base's element kinds come first; a texture_pack element is tried only when the base
    // returns null.
    if (GUIBackgroundLayer* layer = GUIBackgroundBase::CreateLayer(element, number)) {
        return layer;
    }
    const GameTools::XMLValue* name = element->GetAttribute("name", GameTools::XMLFailQuiet);
    if (name == nullptr || element->name != "texture_pack") {
        return nullptr;
    }
    const std::string key = name->GetString();
    const auto found = pictures.find(key);
    // A key absent from the house-upgrades records gives no layer.
    if (found == pictures.end()) {
        return nullptr;
    }
    const HousePicture& picture = *found->second;
    QuenzaEngine::GUIWindow* window = gameData->houseTextures->CreateWindow(
        picture.texture, QuenzaEngine::GUIWindowColored, Vector2(picture.x, picture.y),
        Vector2(1.0f, 1.0f), nullptr, false);
    return new GUIBackgroundLayer(dataKeeper, key, window, "", "", "", "", false, 0.0f, true,
                                  QuenzaEngine::Color(1.0f, 1.0f, 1.0f, 1.0f), number,
                                  layerContainer);
}

void HouseBackground::ShowBuiltPart(const std::string& upgradeName) {
    for (GUIBackgroundLayer* layer : upgradeLayers) {
        // Substring match again: an upgrade named roof reveals both upgrade_roof and
        // upgrade_roof2, each with its own burst.
        if (layer->GetName().find(upgradeName) == std::string::npos) {
            continue;
        }
        layer->SetEnabled(true);
        layer->Show(true, true, kRevealSpeed);
        StartBuildEffect(*layer);
    }
}

void HouseBackground::StartBuildEffect(const GUIBackgroundLayer& layer) {
    ParticleSystem* effect =
        QuenzaEngine::ParticleSystemManager::GetInstance()->CloneParticleSystem(
            *dataKeeper->GetParticleSystem(kBuildEffect));
    if (QuenzaEngine::Model* sprites = effect->GetModel()) {
        sprites->SetCamera(QuenzaEngine::GUIManager::GetInstance()->GetCamera());
        sprites->SetFlags(QuenzaEngine::ModelFixedDepth);
        sprites->SetDepth(frontWidget->depth + kEffectDepthOffset);
    }
    const QuenzaEngine::GUIWindow* widget = layer.GetWindow();
    const Vector2 corner = widget->GetAbsolutePosition();
    // The emission box covers the layer's window in absolute GUI units: a corner at (100, 50) with
    // size (200, 120) gives (100, 50) to (300, 170), flat at z 0.
    effect->GetBoundingVolume().SetBox(
        Vector3(corner.x, corner.y, 0.0f),
        Vector3(corner.x + widget->size.x, corner.y + widget->size.y, 0.0f));
    effect->SetVisible(true);
    // Non-looping and restarted before emitting, so each burst plays one cycle from its start.
    effect->looping = false;
    effect->RestartCycle();
    effect->emitting = true;
    buildEffects.push_back(effect);
}

}  // namespace Mirabon
