/*
 * Takes a prize card through one use: InitTemplate gives it a spin and a rim, Setup dresses it for
 * a catalog item, UpdateEntity turns and culls it, and Collect plays its effects and despawns it.
 * Setup has to follow a spawn, since InitTemplate leaves the picture, tint, label and slot number
 * as they were. Collect deals with particles, sound and the despawn alone; it adds nothing to the
 * inventory.
 */
#include "level/entities/LevelEntPrize.h"

#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/defines/ColorDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "level/entities/LevelWorld.h"
#include "ui/audio/Sound.h"
#include "ui/text/ExtensionsStyledText.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(LevelEntPrize);

namespace {
constexpr float CARD_CULL_DISTANCE = 10;
constexpr float LABEL_OUTLINE = 0.12f;
}  // namespace

void LevelEntPrize::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_backingRenderer", m_backingRenderer);
    fields.Required("m_cardRenderer", m_cardRenderer);
    fields.Required("m_glowRenderer", m_glowRenderer);
    fields.Required("m_text", m_text);
    fields("m_rareRim", m_rareRim);
}

void LevelEntPrize::OnAllocate() { EntityTemplated::OnAllocate(); }
void LevelEntPrize::OnDespawn() { EntityTemplated::OnDespawn(); }
void LevelEntPrize::UpdateEntityFixed() { EntityTemplated::UpdateEntityFixed(); }

bool LevelEntPrize::InitTemplate() {
    // The template's spin is a range of positive speeds; either way round is as likely.
    m_rotationSpeed =
        Random::Range(0.0f, 1.0f) < 0.5f ? -m_template->GetRotationSpeed() : m_template->GetRotationSpeed();
    // An earlier use leaves the card at whatever angle its spin had reached.
    Owner()->SetRotation(glm::identity<Quat>());
    // Set in both directions, so that a card reused for a common prize loses the rim.
    if (m_rareRim) m_rareRim->Owner()->SetActive(m_template->IsRare());
    return true;
}

void LevelEntPrize::Setup(const CatalogItemDefinition* item, int slot) {
    using C = ItemClasses;
    // White remains for an item whose class has no colour here, or whose fish, set or currency is
    // not found.
    Color color(1, 1, 1, 1);
    const Ref<SpriteRenderer> renderer = item ? ItemExtensions::GetCardSpriteRenderer(item) : nullptr;
    // An empty slot has no item and stays quiet; only an item without a picture is reported.
    if (item && !renderer) Logging::LogError("Missing sprite renderer for " + item->ItemId);
    if (!renderer) {
        // A pooled card must not go on showing the last prize it was dressed for.
        m_cardRenderer->Owner()->SetActive(false);
        m_text->Owner()->SetActive(false);
    } else {
        if (item->ItemClass == C::ITEM_CLASS_FISH) {
            if (const Ref<FishTemplate> fish = Game::Inventory()->GetFishTemplate(item->ItemId))
                color = fish->PrimaryUIColor();
        } else if (item->ItemClass == C::ITEM_CLASS_AQUARIUM_DECO || item->ItemClass == C::ITEM_CLASS_POWERUP) {
            if (const ItemSet* set = ItemExtensions::GetSet(item)) color = set->GetPrimaryUIColor(0);
        } else if (item->ItemClass == C::ITEM_CLASS_CURRENCY) {
            const CurrencyAmount* currency = ItemExtensions::GetBundledCurrency(item);
            if (currency && currency->code == "ST")
                color = ColorDefines::ST_COLOR;
            else if (currency && currency->code == "GM")
                color = ColorDefines::GM_COLOR;
        }
        SetupSpriteRenderer(renderer, color);

        std::string count;
        const CurrencyAmount* currency = ItemExtensions::GetBundledCurrency(item);
        // The first match wins. A small common decoration shows X2 and a powerup X5 even if it
        // bundles currency; after them an amount of 250 shows as 250, and anything else has no
        // label.
        if (item->ItemClass == C::ITEM_CLASS_AQUARIUM_DECO &&
            ItemExtensions::GetPlacementType(item) == AquariumPlacementType::SMALL &&
            ItemExtensions::GetRarity(item) == ItemDistribution::COMMON) {
            count = "X2";
        } else if (item->ItemClass == C::ITEM_CLASS_POWERUP) {
            count = "X5";
        } else if (currency) {
            count = std::to_string(currency->amount);
        }
        m_text->Owner()->SetActive(!count.empty());
        if (!count.empty()) {
            m_text->SetText(count);
            ExtensionsStyledText::SetStyle(m_text.Get(), ExtensionsStyledText::TextStyle::COLORED, color,
                                           LABEL_OUTLINE);
            m_text->SetColor(ExtensionsColor::GetHighlight(color));
        }
    }
    // Done for an empty card too, so that its slot can still be told.
    m_sequenceNumber = slot;
    SetCullHeight(CARD_CULL_DISTANCE);
}

void LevelEntPrize::SetupSpriteRenderer(Ref<SpriteRenderer> renderer, Color color) {
    m_cardRenderer->Owner()->SetActive(static_cast<bool>(renderer));
    if (renderer) {
        m_cardRenderer->SetSprite(renderer->Sprite());
        // Half of the source's scale, not of the card's own, so that repeated use does not shrink
        // it: a source at 0.8 gives 0.4 each time.
        m_cardRenderer->Owner()->SetLocalScale(renderer->Owner()->LocalScale() * 0.5f);
    }
    m_backingRenderer->SetColor(color);
    m_glowRenderer->SetColor(ExtensionsColor::GetGlowColor(color));
}

void LevelEntPrize::Collect() {
    // Despawn below ends the spawned state, so a second call for the same card plays nothing.
    if (!IsSpawned()) return;
    const float s = Owner()->LocalScale().x;
    const Ref<Fish> player = LevelWorld::Player();
    // The burst is turned like the fish that won the card; without a player it stays upright and
    // keeps its own colour.
    const float fishAngle =
        player && player->Scaler() ? glm::degrees(glm::eulerAngles(player->Scaler()->Rotation()).z) : 0;
    if (const Ref<ParticleManager> particles = Game::Particles()) {
        const Ref<EntityParticle> burst = particles->Spawn(
            "prizeCollect", Vec3(Position(), 0), glm::angleAxis(glm::radians(fishAngle), Vec3(0, 0, 1)), Vec3(s));
        if (burst && player && player->Template()) burst->SetStartColour(player->Template()->EffectsColor());
    }
    if (!m_template->SoundCollect().empty()) Sound::Play(m_template->SoundCollect(), 1, 1.0f);
    Despawn();
}

void LevelEntPrize::UpdateEntity() {
    if (!IsSpawned()) return;
    EntityTemplated::UpdateEntity();
    // A spin of so many degrees a frame, whatever the frame's length.
    Owner()->Rotate({0, 0, m_rotationSpeed});
    const Ref<GameStateMachine> state = LevelWorld::State();
    // In prize mode the cards are not culled here, however far they are from the view. Without a
    // state machine they are.
    if (!state || !state->IsPrizeMode()) DoLevelCulling();
}
