/*
 * Keeps the row of prize orbs over a volcano in step with the prizes on offer, and plays its
 * launch effects. Init settles whether it is an event volcano, which decides where UpdatePrizes
 * reads from and how high the top lies. Both sources end in SetupOrb, which turns a catalog item
 * into an orb's picture, colour and badges. A rollover plays as a timed sequence over the same
 * orbs. For a launch, LaunchReady keeps the rumble effects that LaunchFire later ends.
 */
#include "aquarium/volcano/Volcano.h"

#include "aquarium/decorations/AquariumSkin.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "economy/offers/OfferManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/quality/Quality.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/audio/Sound.h"
#include "world/effects/ParticleFluidFollow.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(Volcano);

namespace {

using Prizes = OfferManager::Prizes;

// Gives null when there is no game or particle manager, so a kept result must be checked before
// use.
Ref<EntityParticle> Spawn(const std::string& particle, Vec3 at, float scale) {
    if (!Game::Instance() || !Game::Particles()) return nullptr;
    return Game::Particles()->Spawn(particle, at, glm::identity<Quat>(), Vec3(scale));
}

}  // namespace

void Volcano::Describe(Fields& fields) {
    fields("m_arrow", m_arrow);
    fields("m_emblem", m_emblem);
    fields("m_prizeBacking", m_prizeBacking);
    fields("m_normalEmblem", m_normalEmblem);
    fields("m_simmerEffect", m_simmerEffect);
    fields("m_prizeIcons", m_prizeIcons);
    fields.Cue("m_soundCharge", m_soundCharge);
    fields.Cue("m_soundLaunch", m_soundLaunch);
    fields("m_particles", m_particles);
}

// Needed before any prizes are shown, as the orbs record their resting size here.
void Volcano::Init(bool isEventVolcano) {
    for (const Ref<UIPrizeOrb>& orb : m_prizeIcons) orb->Init();
    if (m_arrow) m_arrow->Owner()->SetActive(false);
    const Ref<::Fluid> fluid = Game::Instance() ? Game::Fluid() : nullptr;
    const bool followsWater = fluid && fluid->HasVelocityData();
    for (const Ref<ParticleFluidFollow>& smoke : m_particles) {
        // Smoke that follows the water needs the fluid's velocities; without them its objects are
        // switched off.
        if (followsWater) {
            smoke->OnAllocate();
        } else {
            smoke->Owner()->SetActive(false);
        }
    }
    m_isEventVolcano = isEventVolcano;
}

void Volcano::UpdatePrizes() {
    if (m_isEventVolcano) return UpdateEventPrizes();
    const Ref<OfferManager> offers = Game::Instance() ? Game::Offers() : nullptr;
    // Until the offers are ready the orbs stay just as they are, neither filled nor hidden.
    if (!offers || !offers->IsInitialised()) return;
    Prizes& prizes = offers->GetPrizes();
    for (int slot = 0; slot < static_cast<int>(m_prizeIcons.size()); ++slot) {
        // Until the player has seen the rollover, the old prizes stay up.
        const CatalogItemDefinition* item = prizes.NeedsRolloverAck()
                                                ? prizes.GetPrizeItemPrevious(slot)
                                                : prizes.GetPrizeItem(slot, OfferManager::PrizeSet::NORMAL);
        if (item) {
            SetupOrb(item, slot, UIPrizeOrb::AnimType::NONE);
        } else {
            m_prizeIcons[static_cast<size_t>(slot)]->Owner()->SetActive(false);
        }
    }
}

// Gathers the main prizes in slot order and then the rare one, and spreads them over the orbs.
// With no active event the list stays empty, and every orb is hidden.
void Volcano::UpdateEventPrizes() {
    LiveEventPelluna* events = Game::Instance() ? Game::LiveEvents() : nullptr;
    const Ref<InventoryPelluna> inventory = Game::Instance() ? Game::Inventory() : nullptr;
    std::vector<const CatalogItemDefinition*> items;
    if (events && inventory && events->IsEventActive()) {
        // The event's prizes still to be won, its rare one among them while it waits.
        std::vector<std::string> ids;
        ids.reserve(LiveEventStatePelluna::NUM_MAIN_PRIZES + 1);
        for (int slot = 0; slot < LiveEventStatePelluna::NUM_MAIN_PRIZES; ++slot)
            ids.push_back(events->GetMainPrize(slot));
        ids.push_back(events->GetPrizeMachineRarePrize());
        for (const std::string& id : ids) {
            // An empty id or one the catalog doesn't know is dropped, so the later prizes close up
            // and leave no gap.
            if (const CatalogItemDefinition* item = id.empty() ? nullptr : inventory->GetCatalogItemById(id))
                items.push_back(item);
        }
    }
    // However many there are, they stand evenly about the crater, the middle orb being the highest.
    static constexpr int ORBS_FOR[6][5] = {{}, {2}, {1, 3}, {1, 2, 3}, {0, 1, 3, 4}, {0, 1, 2, 3, 4}};
    const int orbs = static_cast<int>(m_prizeIcons.size());
    // The limit of 5 keeps the table's indices in range. If there are more prizes than places,
    // those at the end are left out, the rare one first.
    const int shown = std::min({static_cast<int>(items.size()), orbs, 5});
    std::vector<const CatalogItemDefinition*> byOrb(static_cast<size_t>(orbs), nullptr);
    for (int at = 0; at < shown; ++at) {
        // The table is made for five orbs; any other number is filled from the first. Three prizes
        // take row 3, so orbs 1, 2 and 3 get items 0, 1 and 2, while orbs 0 and 4 stay null and
        // are hidden below. Shorter rows are padded with zeros, which the loop never reaches.
        const int orb = orbs == 5 ? ORBS_FOR[shown][at] : at;
        byOrb[static_cast<size_t>(orb)] = items[static_cast<size_t>(at)];
    }
    for (int slot = 0; slot < orbs; ++slot) {
        if (const CatalogItemDefinition* item = byOrb[static_cast<size_t>(slot)]) {
            SetupOrb(item, slot, UIPrizeOrb::AnimType::NONE);
        } else {
            m_prizeIcons[static_cast<size_t>(slot)]->Owner()->SetActive(false);
        }
    }
}

void Volcano::ShowPrizeIcons(bool show) {
    // Showing reads the prizes again, so orbs whose slots are empty stay hidden.
    if (show) return UpdatePrizes();
    for (const Ref<UIPrizeOrb>& orb : m_prizeIcons) orb->Owner()->SetActive(false);
}

// A null item or a slot out of range changes nothing, so hiding an unused orb is left to the
// callers. The orb is made active here because its own set-up does that only when it animates.
void Volcano::SetupOrb(const CatalogItemDefinition* item, int slot, UIPrizeOrb::AnimType animation) {
    if (!item || slot < 0 || slot >= static_cast<int>(m_prizeIcons.size())) return;
    const Ref<UIPrizeOrb> orb = m_prizeIcons[static_cast<size_t>(slot)];
    orb->Owner()->SetActive(true);
    Color color = Color::WHITE;
    // The colour is settled in steps: white, then the set's colour if the item has a set, then a
    // fish's own colour, which wins over both.
    if (const ItemSet* set = ItemExtensions::GetSet(item)) color = set->GetPrimaryUIColor(0);
    const bool isFish = item->ItemClass == InventoryPelluna::ITEM_CLASS_FISH;
    if (isFish) {
        if (const Ref<FishTemplate> fish = Game::Entities()->GetTemplate<FishTemplate>("fish", item->ItemId))
            color = fish->PrimaryUIColor();
    }
    const bool isPowerup = item->ItemClass == "powerup";
    const bool isSmall = item->ItemClass == InventoryPelluna::ITEM_CLASS_AQUARIUM_DECO &&
                         ItemExtensions::GetPlacementType(item) == AquariumPlacementType::SMALL;
    // With no picture the orb still shows, with its glow and an empty icon.
    if (!orb->SetupOrb(ItemExtensions::GetCardSpriteRenderer(item), animation, isSmall, color, slot, isFish,
                       isPowerup)) {
        Logging::LogError("Missing card image for {}", item->ItemId);
    }
}

// Takes the old orbs away one by one, then brings in the new prizes. It needs a running game with
// offers. With five orbs showing and five new prizes the waits come to 0.4 + 5 * 0.1 + 0.6 + 5 *
// 0.2 = 2.5 seconds.
Sequence Volcano::DoRolloverEffects() {
    Sound::Play("winCardItem");
    co_await TimeManager::GetWait(0.4f);
    bool anyGone = false;
    for (const Ref<UIPrizeOrb>& orb : m_prizeIcons) {
        // Hidden orbs are passed over, so they neither pop nor cost a wait.
        if (!orb->Owner()->ActiveSelf()) continue;
        orb->DisappearOrb();
        anyGone = true;
        co_await TimeManager::GetWait(0.1f);
    }
    // Longer than the 0.4 seconds an orb takes to vanish, so the last one has popped before its
    // slot is filled again.
    if (anyGone) co_await TimeManager::GetWait(0.6f);
    Prizes& prizes = Game::Offers()->GetPrizes();
    for (int slot = 0; slot < static_cast<int>(m_prizeIcons.size()); ++slot) {
        // Reads the new prizes directly, without UpdatePrizes' test for whether the rollover has
        // been seen.
        const CatalogItemDefinition* item = prizes.GetPrizeItem(slot, OfferManager::PrizeSet::NORMAL);
        // An orb that vanished above and has no new prize stays at scale zero.
        if (!item) continue;
        // The animation is needed here: it sets the scale again after DisappearOrb has taken it to
        // zero.
        SetupOrb(item, slot, UIPrizeOrb::AnimType::BIG);
        co_await TimeManager::GetWait(0.2f);
    }
    co_await NextFrame();
}

void Volcano::SetEmblem(Ref<Sprite> sprite) {
    if (m_emblem) m_emblem->SetSprite(sprite);
}

void Volcano::SetSkin(const AquariumSkin* skin) {
    if (skin && m_prizeBacking) m_prizeBacking->SetColor(skin->VolcanoHolesColour());
}

void Volcano::EnableSimmer(bool on) {
    if (m_simmerEffect) m_simmerEffect->SetActive(on);
}

// The launch effects and the middle of the prize row are placed by this point, which lies at depth
// zero whatever the volcano's own depth.
Vec3 Volcano::GetVolcanoTopPos() const {
    const Vec3 at = Owner()->Position();
    return {at.x, at.y + (m_isEventVolcano ? 1.0f : 2.0f), 0};
}

// The left and right world x of the row. It starts from the volcano's middle, so with no orbs
// showing both ends are equal. With the middle at 10 and one bubble from 10.4 to 11, it gives 10
// to 11.05.
std::pair<float, float> Volcano::PrizeRowSpan() const {
    // Room for an orb that swells with its pulse.
    constexpr float PULSE = 0.05f;
    const float top = GetVolcanoTopPos().x;
    std::pair<float, float> span{top, top};
    for (const Bounds& bounds : PrizeBounds()) {
        span.first = std::min(span.first, bounds.Min().x - PULSE);
        span.second = std::max(span.second, bounds.Max().x + PULSE);
    }
    return span;
}

// Measures each orb by its child named "bubble". Orbs that are hidden or lack that sprite are left
// out, so an index here need not match a slot.
std::vector<Bounds> Volcano::PrizeBounds() const {
    std::vector<Bounds> shown;
    for (const Ref<UIPrizeOrb>& orb : m_prizeIcons) {
        const Ref<SceneObject> bubble =
            orb && orb->Owner()->ActiveInHierarchy() ? orb->Owner()->Find("bubble") : nullptr;
        const Ref<SpriteRenderer> sprite = bubble ? bubble->GetComponent<SpriteRenderer>() : nullptr;
        if (sprite) shown.push_back(sprite->WorldBounds());
    }
    return shown;
}

void Volcano::LaunchCharge() {
    Spawn("volcanoAbsorb", GetVolcanoTopPos(), EffectScale());
    Sound::Play(m_soundCharge);
}

// Each call should be followed by LaunchFire before the next, since a second call would replace
// the kept effects and leave the first ones out of its reach.
void Volcano::LaunchReady() {
    m_rumble = Spawn("volcanoRumble", GetVolcanoTopPos(), EffectScale());
    if (Game::Instance() && Game::Quality().ShouldUseFluidVelocity()) {
        m_rumbleFollow = Spawn("volcanoRumbleFollow", GetVolcanoTopPos(), EffectScale());
    }
}

void Volcano::LaunchFire() {
    Sound::Play(m_soundLaunch);
    // Loops over pointers to the members so that they are cleared themselves. An effect may
    // already have despawned, hence the test, and clearing means that a second call ends nothing
    // twice.
    for (Ref<EntityParticle>* rumble : {&m_rumble, &m_rumbleFollow}) {
        if (EntityExtensions::NotNullOrDespawned(*rumble)) (*rumble)->Despawn();
        *rumble = nullptr;
    }
}
