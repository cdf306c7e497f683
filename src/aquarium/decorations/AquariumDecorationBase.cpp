/*
 * Runs one decoration from binding to removal. Init ties it to an item, starts its sway and
 * readies its interactions; SetCurrentPlacement and PositionDeco put it on a slot, and the grab
 * and pull-off methods take it away again. Update then moves it each frame, and two flags,
 * m_holdingDeco and m_minigamePlaying, stop most of that work while something else is in charge.
 * Tap wobble and idle breathing share the object's scale: the wobble tween writes only m_wobble,
 * which Update multiplies into the breathing.
 */
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "minigames/achievements/AchievementManager.h"

#include <cmath>
#include <numbers>

#include "aquarium/interactions/DecoInteractionBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/quality/OrientationChanger.h"
#include "minigames/Minigame.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(AquariumDecorationBase);
REGISTER_TYPE(AquariumBlocker);

void AquariumDecorationBase::Describe(Fields& fields) {
    fields("m_enableFluidSway", m_enableFluidSway);
    fields.Cue("m_soundTap", m_soundTap);
    fields("m_isLeaguePiece", m_isLeaguePiece);
    fields("m_squashScale", m_squashScale);
    fields("m_squashTime", m_squashTime);
    fields("m_idleBobAmount", m_idleBobAmount);
    fields("m_idleBobSpeed", m_idleBobSpeed);
}

void AquariumBlocker::Describe(Fields& fields) {
    AquariumDecorationBase::Describe(fields);
    fields("m_baseSprite", m_baseSprite);
}

void AquariumDecorationBase::Init(OwnedItemPtr item, bool inAquarium, bool forceSway) {
    m_item = std::move(item);
    m_inAquarium = inAquarium;
    m_forcedSway = forceSway;
    m_currentPlacement = nullptr;
    m_lastPlacement = nullptr;
    m_holdingDeco = false;
    m_wobble = Vec3(1);
    // Each decoration breathes at a pace of its own, so that a row of them soon drifts out of step.
    m_randomBobSpeed = m_idleBobSpeed * Random::Range(0.8f, 1.2f);
    // ActivateMinigame sets the amount to zero, so this copy is what ResumeBobbing puts back.
    m_originalIdleBobAmount = m_idleBobAmount;
    m_minigame = GetComponent<::Minigame>();
    m_isMinigameDeco = static_cast<bool>(m_minigame);
    m_minigameID = m_minigame ? m_minigame->ID() : "";
    m_sway.reset();
    if (forceSway || (m_enableFluidSway && inAquarium)) StartSway();
    if (const Ref<Collider2D> collider = GetComponent<Collider2D>()) collider->SetEnabled(inAquarium);
    // Interactions come last because they are handed this decoration, whose item, placement and
    // minigame are settled by now.
    m_interactions = GetComponentsInChildren<DecoInteractionBase>(true);
    for (const Ref<DecoInteractionBase>& interaction : m_interactions) interaction->Init(inAquarium, this);
}

// The league flag wins over whatever the item says. Without an item, a catalog entry or decoration
// data the answer is TOTAL.
AquariumPlacementType AquariumDecorationBase::PlacementType() const {
    if (m_isLeaguePiece) return AquariumPlacementType::LEAGUE;
    if (m_item && m_item->GetCatalogItem()) {
        if (const auto* deco =
                dynamic_cast<const CatalogItemCustomDataDeco*>(m_item->GetCatalogItem()->CustomData.get())) {
            return deco->GetPlacementType();
        }
    }
    return AquariumPlacementType::TOTAL;
}

// The slot is stored before the interactions hear of it, since SetCollisionSize reads it to choose
// the width. A null slot leaves m_lastPlacement alone, so taking the decoration off and returning
// it to the same slot does not place its interactions anew.
void AquariumDecorationBase::SetCurrentPlacement(Ref<AquariumPlacement> placement, bool alsoPosition) {
    m_currentPlacement = placement;
    m_holdingDeco = false;
    if (!placement) return;
    if (alsoPosition) PositionDeco(placement, false);
    // Back on the slot it just left without a pull-off, its interactions go on where they were.
    if (placement != m_lastPlacement) {
        for (const Ref<DecoInteractionBase>& interaction : m_interactions) {
            interaction->SetPlaced(placement, 0);
            // A brand-new decoration's pods are ready to pop from the first planting.
            if (interaction->IsPopper() && m_item && m_item->ackLevel < AcknowledgeLevel::USED)
                interaction->SetMature();
        }
    }
    m_lastPlacement = placement;
    // Leaves the FrontOfUI layer that a pull-off put it on.
    MoveToLayer(placement->SortingGroupLayer());
}

void AquariumDecorationBase::PositionDeco(Ref<AquariumPlacement> placement, bool holding) {
    if (!placement) return;
    // A swing begun by GoUpright would otherwise go on turning the decoration after its rotation
    // is reset below.
    Tween::CancelAll(Owner());
    // On the slot itself, so that a slot pressed in its tap takes what stands on it along.
    Owner()->SetParent(placement->Owner(), false);
    Owner()->SetLocalPosition(Vec3(0));
    Owner()->SetLocalRotation(glm::identity<Quat>());
    m_wobble = Vec3(1);
    Owner()->SetLocalScale(1);
    m_holdingDeco = holding;
}

void AquariumDecorationBase::MoveToLayer(const std::string& sortingLayer) {
    const int id = SortingLayers::NameToId(sortingLayer);
    if (id == 0) return;
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(true)) renderer->SetSortingLayerId(id);
}

void AquariumDecorationBase::SetCollisionSize(float height) {
    const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>();
    if (!box) {
        Log::Error("Deco '{}' has a GROWER interaction, and so needs a BoxCollider2D attached.", Name());
        return;
    }
    // A decoration that is not on a slot gets the narrow box.
    const bool large = m_currentPlacement && m_currentPlacement->GetPlacementType() == AquariumPlacementType::LARGE;
    // The offset is half the box's height, which keeps the bottom edge at the decoration's foot.
    // From an empty box, a height of 2 gives a box 1.8 tall centred at 0.9; a later height of 1
    // changes nothing, as the larger value is kept until ResetCollisionSize.
    box->SetSize({large ? 1.0f : 0.6f, std::max(box->Size().y, height * 0.9f)});
    box->SetOffset({0, std::max(box->Offset().y, height * 0.45f)});
}

void AquariumDecorationBase::ResetCollisionSize() {
    if (const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>()) {
        box->SetSize({0, 0});
        box->SetOffset({0, 0});
    }
}

void AquariumDecorationBase::StartSway() {
    // The part that turns is the first drawing found, a sprite before a mesh; with neither the sway stays idle.
    Ref<SceneObject> part;
    if (const Ref<SpriteRenderer> sprite = GetComponentInChildren<SpriteRenderer>(true)) {
        part = sprite->Owner();
    } else if (const Ref<MeshRenderer> mesh = GetComponentInChildren<MeshRenderer>(true)) {
        part = mesh->Owner();
    }
    m_sway.emplace();
    // A null root makes the sway's UpdateMovement return at once, though IsSwaying still answers
    // true.
    m_sway->Init(part ? Owner() : nullptr, part, DecoFluidSway::Template{});
}

// Does not set m_holdingDeco, so Update keeps the sway going in hand. The spring restarts from
// rest here, and m_lastPlacement is kept in case the decoration goes back to its slot.
void AquariumDecorationBase::GrabDeco() {
    m_currentPlacement = nullptr;
    if (m_sway) StartSway();
}

void AquariumDecorationBase::PulledOffPlacement() {
    for (const Ref<DecoInteractionBase>& interaction : m_interactions) interaction->PulledOffPlacement();
    // The wobble must come before GoUpright: it cancels the tweens on the object, and in the other
    // order it would stop the swing upright.
    DoWobble();
    GoUpright();
    Owner()->SetLocalScale(1);
    MoveToLayer("FrontOfUI");
    // Forgetting the slot makes the next placement count as a new one, even on the same slot.
    m_lastPlacement = nullptr;
}

void AquariumDecorationBase::GoUpright() {
    Vec3 angles = Owner()->EulerAngles();
    // Brings the tilt to at least -180 and below 180, so that upright is never more than half a
    // turn away: 350 becomes -10, and 180 becomes -180.
    angles.z = std::remainder(angles.z, 360.0f);
    if (angles.z >= 180) angles.z -= 360;
    Owner()->SetEulerAngles(angles);
    Tween::RotateZ(Owner(), 0, 1).Ease(EaseType::OUT_ELASTIC);
}

void AquariumDecorationBase::GrabDecoForEvolve() {
    m_currentPlacement = nullptr;
    // Update does nothing for a held decoration except a forced sway. The next SetCurrentPlacement
    // clears the flag, even with a null slot.
    m_holdingDeco = true;
}

void AquariumDecorationBase::DoWobble() {
    Tween::CancelAll(Owner());
    Tween::Value(this, 1.0f, 0.0f, m_squashTime,
                 {this,
                  [this](float v) {
                      // With the default scale of 0.2 the wobble starts at 1.2 wide and 1 / 1.2,
                      // about 0.83, tall, which keeps the area the same. The elastic ease carries
                      // v below zero, so squash and stretch alternate as it settles.
                      const float stretch = 1 + m_squashScale * v;
                      m_wobble = {stretch, 1 / stretch, 1};
                  }})
        .Ease(EaseType::OUT_ELASTIC)
        .OnComplete({this, [this] { m_wobble = Vec3(1); }});
}

bool AquariumDecorationBase::TapDeco(Vec2 worldPos) {
    if (!m_inAquarium) return false;
    Sound::Play(m_soundTap, 1);
    if (Game::Instance() && Game::Achievements())
        Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::TOUCH_STARPLANTS, 1);
    bool consumed = false, reacted = false;
    // The first interaction to consume the tap ends the round. One that reacts without consuming
    // lets the others answer too, but still holds back the minigame and the wobble.
    for (const Ref<DecoInteractionBase>& interaction : m_interactions) {
        const DecoInteractionBase::TapResult result = interaction->Tap(worldPos, {});
        if (result == DecoInteractionBase::TapResult::TAPPED_CONSUME) {
            consumed = true;
            break;
        }
        if (result == DecoInteractionBase::TapResult::TAPPED_DONT_CONSUME) reacted = true;
    }
    if (!consumed && !reacted) {
        ActivateMinigame();
        // A game that has started owns the decoration and its tweens; the wobble, which the game's stillness would
        // hide anyway, must not cancel them.
        if (!m_minigamePlaying) DoWobble();
    }
    Sound::Play("decoTapDefault", 0.4f);
    // False does not mean that nothing happened: an interaction may have reacted, or a minigame
    // started.
    return consumed;
}

std::vector<AquariumInterationState> AquariumDecorationBase::GetInteractionStates() const {
    std::vector<AquariumInterationState> states;
    for (const Ref<DecoInteractionBase>& interaction : m_interactions) {
        if (std::optional<AquariumInterationState> state = interaction->GetSaveState())
            states.push_back(std::move(*state));
    }
    return states;
}

void AquariumDecorationBase::LoadState(const std::vector<AquariumInterationState>& states) {
    for (const AquariumInterationState& state : states) {
        for (const Ref<DecoInteractionBase>& interaction : m_interactions) {
            // A state without an id is offered to every interaction, and one with an id only to
            // those that share it.
            if (!state.id || *state.id == interaction->Id()) interaction->LoadState(state);
        }
    }
}

void AquariumDecorationBase::ActivateMinigame() {
    if (!m_minigame) return;
    // Leaving here keeps m_minigamePlaying false, so the tap that led here still makes the
    // decoration wobble.
    if (Game::Instance() && Game::Orientation().IsInLandscapeMode()) {
        ShowRotateDevicePrompt();
        return;
    }
    Owner()->SetLocalScale(1);
    // Both are set before Activate, so that a game which calls ResumeBobbing straight away is not
    // overridden afterwards.
    m_idleBobAmount = 0;
    m_minigamePlaying = true;
    m_minigame->Activate();
}

void AquariumDecorationBase::ResumeBobbing() {
    m_idleBobAmount = m_originalIdleBobAmount;
    m_wobble = Vec3(1);
    m_minigamePlaying = false;
}

void AquariumDecorationBase::ShowRotateDevicePrompt() {
    // One prompt at a time; the sequence clears the reference after 0.6 + 1 + 0.4 = 2 seconds, and
    // taps before then show nothing new.
    if (m_rotateIcon) return;
    const Ref<SceneObject> prompt = Resources::Load<SceneObject>("rotateDeviceDisplay");
    if (!prompt) {
        Log::Error("No rotateDeviceDisplay to ask for the device to be turned");
        return;
    }
    Sound::Play("showHint");
    m_rotateIcon = Instantiate(prompt);
    m_rotateIcon->SetPosition(Owner()->Position());
    m_rotateIcon->SetLocalScale(0);
    StartSequence(CoRotateDevicePrompt(m_rotateIcon));
}

Sequence AquariumDecorationBase::CoRotateDevicePrompt(Ref<SceneObject> icon) {
    Tween::MoveY(icon, Owner()->Position().y + 3, 0.4f).Ease(EaseType::OUT_CUBIC);
    Tween::Scale(icon, Vec3(1), 0.6f).Ease(EaseType::OUT_ELASTIC).Overshoot(1);
    co_await Seconds(0.6f);
    Sound::Play("uiWhoosh");
    // The icon can be destroyed during a wait, so it is tested again after each one.
    if (icon) Tween::RotateZ(icon, -90, 1).Ease(EaseType::OUT_ELASTIC).Overshoot(1);
    co_await Seconds(1);
    if (icon) Tween::Scale(icon, Vec3(0), 0.4f).Ease(EaseType::OUT_CUBIC);
    co_await Seconds(0.4f);
    if (icon) Destroy(icon);
    m_rotateIcon = nullptr;
}

void AquariumDecorationBase::OnDestroyed() {
    // The prompt is created without being parented to the decoration, so it has to be removed
    // separately when the decoration goes in the middle of the sequence.
    if (m_rotateIcon) Destroy(m_rotateIcon);
}

void AquariumDecorationBase::Update() {
    if (!m_inAquarium || m_holdingDeco) {
        // Off the tank or held, only a forced sway still moves; a sway that came from
        // m_enableFluidSway rests.
        if (m_forcedSway && m_sway) m_sway->UpdateMovement();
        return;
    }
    // While its game plays the game owns the decoration.
    if (m_minigamePlaying) return;
    if (m_sway) m_sway->UpdateMovement();
    // Runs before the breathing test below, so interactions also advance on a decoration that does
    // not breathe.
    if (m_currentPlacement) {
        for (const Ref<DecoInteractionBase>& interaction : m_interactions) interaction->UpdateNatural();
    }
    // A slow squash and stretch about the foot; a tap's wobble rides on it.
    if (m_idleBobAmount <= 0) return;
    // At a speed of 1 a full breath takes 2 seconds. The default amount of 0.02 peaks at 1.02 wide
    // and about 0.98 tall.
    const float stretch = 1 + m_idleBobAmount * std::sin(Time::Now() * std::numbers::pi_v<float> * m_randomBobSpeed);
    Owner()->SetLocalScale(m_wobble * Vec3(stretch, 1 / stretch, 1));
}
