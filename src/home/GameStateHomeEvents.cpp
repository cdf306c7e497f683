#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/volcano/Volcano.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/events/LiveEventPelluna.h"

void GameStateHome::ApplyLiveEventDressing() {
    if (!m_aquarium) return;
    LiveEventPelluna* events = Game::LiveEvents();
    const bool dressed = events && events->IsEventActive() && events->AreAssetsReady();
    const Ref<AquariumSkin> skin = dressed ? events->GetSkin() : nullptr;
    m_aquarium->SetSkin(skin ? skin.Get() : m_aquarium->DefaultSkin());
    if (const Ref<AquariumBackground> background = GetAquariumBackground()) {
        background->SetSetPiece(dressed ? events->GetSetPiece() : nullptr);
    }
    if (const Ref<AquariumClam> clam = m_aquarium->Clam()) clam->SetAccessory(dressed ? events->GetClamAccessory() : nullptr);
    if (const Ref<Volcano> volcano = m_aquarium->EventVolcano(); volcano && dressed) volcano->SetEmblem(events->GetEmblem());
    if (m_uiHome) m_uiHome->SetupEventButton();
    if (Game::Camera()) Game::Camera()->SetEventParticles(dressed ? events->GetCamParticle() : nullptr);
}
