// The scripted moments of the prize machine: the dive into a wormhole, the switch between sections, and the win of a
// card. Most waits are in real time, so they go on while the world is slowed or held still.
#include <algorithm>
#include <cmath>

#include "aquarium/wormhole/Wormhole.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/defines/ColorDefines.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "level/GameStatePrize.h"
#include "level/entities/LevelEntPrize.h"
#include "level/prize/PrizeLevel.h"
#include "level/run/HapticExtentions.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/achievements/AchievementManager.h"
#include "services/gameservices/GameServicesFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidParams.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {
SlowMoControlPelluna& SlowMo() { return Game::Instance()->SlowMoEffect(); }

// Does nothing when no particle manager exists, so callers can use it without a check of their
// own.
void SpawnParticle(const std::string& name, Vec2 at) {
    if (const Ref<ParticleManager> particles = Game::Particles()) particles->Spawn(name, Vec3(at, 0));
}

/// A value in [min, max] on either side of zero, with even chance.
float SignedRange(float min, float max) {
    // With 2 and 4 the result lies in [2, 4] or [-4, -2], never near zero, so whatever is thrown
    // with it gets a clear sideways push of its own.
    const float value = Random::Range(min, max);
    return Random::Value() < 0.5f ? -value : value;
}
}  // namespace

// Runs as one coroutine with three parts: an optional bonus activation that stops the world, the
// dive itself, and then either the end of the run or the move to another section. A final exit
// stops after ToFinished. Otherwise BonusLevelSwitch swaps the section while the fish is hidden,
// and BonusWormholeEmerge brings it back and sets the substate to PLAYING again.
Sequence GameStatePrize::SequenceEnterWormhole(Ref<Wormhole> entranceWormhole, bool doBonusActivation, bool finalExit,
                                               Ref<Fish> waitForThisFish) {
    m_substate = SubState::EXITING;
    const Ref<GameCamera> camera = Game::Camera();
    if (!entranceWormhole) co_return;
    camera->SetTarget(entranceWormhole.Get(), finalExit ? -1.0f : 0.0f, 0.40000004f, true);
    if (doBonusActivation) co_await RealSeconds(0.6f);

    // The hand-over comes before the dive, while ToFinished waits until the player's fish, and a
    // won fish if there is one, has gone.
    if (finalExit) {
        AwardPrizes();
        m_ambientSound = Sound::PlayAndRemember("prizecanoBlackHoleAmb");
    }
    // Taken once, so the fish's move target and the distance test that ends the dive use the same
    // point.
    const Vec2 hole = entranceWormhole->Position();
    if (EntityExtensions::NotNullOrDespawned(m_player.Get())) {
        m_player->SetMoveTarget(hole, Fish::MovementType::WORMHOLE_EXIT, Fish::ReachTargetAction::HOLD);
        // Zero inward speed keeps the fish from being drawn in while the activation plays. The
        // dive below sets it to 2.
        if (auto* movement = m_player->GetWormholeMovement()) movement->SetInwardSpeed(0);
    }
    // Read once, before a section is selected, so that the glow and the choice of branch below
    // agree.
    const bool hasEventSection = m_level->HasEventBonusSection();

    if (doBonusActivation) {
        if (const Ref<MusicManager> music = Game::Music()) music->StopMusic();
        if (!hasEventSection) entranceWormhole->DoSuperglow();
        // Slows the world to a stop over a tenth of a second.
        for (float t = 0; t < 0.1f; t += Time::UnscaledDelta()) {
            // At t = 0.05 the scale is 0.5. The loop counts unscaled time because the scaled delta
            // shrinks along with the scale being lowered here, and the loop would slow itself
            // down.
            SlowMo().SetTimeScale(1 - std::min(t / 0.1f, 1.0f));
            co_await NextFrame();
        }
        // The loop's last pass has t below 0.1, so it leaves a scale a little above zero, and the
        // full stop is set here. The RealSeconds waits that follow still run out at scale 0.
        SlowMo().SetTimeScale(0);
        // The pause after the activation flash: 0.4 seconds after the roulette, 1.5 for an event
        // section, which has no roulette and has already waited 1.8 seconds before its wormhole
        // opens.
        float pause = 0.4f;
        if (hasEventSection) {
            co_await RealSeconds(1.8f);
            m_level->SelectEventSection();
            entranceWormhole->ActivateWormhole(true);
            if (Sound::Exists("liveEventWormholeActivate")) Sound::Play("liveEventWormholeActivate");
            pause = 1.5f;
        } else {
            Game::Stats().AdjustStat("warpGates", 1, true);
            const bool shopSeen = Game::Onboarding().HasTriggered(OnboardingTriggers::SHOP_AVAILABLE);
            // The section is selected before the roulette starts, and the sprites that come back
            // are handed over to the wormhole for its activation.
            std::vector<Ref<Sprite>> roulette = m_level->SelectBonusSection(shopSeen);
            if (const auto achievements = Game::Achievements())
                achievements->OnCustomUnlock(AchievementManager::ACHIEVEMENT_TYPE::CUSTOM_WARPGATE_ENTER, 1);
            co_await entranceWormhole->SequenceBonusActivation(std::move(roulette));
        }
        Sound::Play("artifactActivate");
        SpawnParticle("artifactActivate", entranceWormhole->Position());
        co_await RealSeconds(pause);
    }

    // The dive.
    if (auto* movement =
            EntityExtensions::NotNullOrDespawned(m_player.Get()) ? m_player->GetWormholeMovement() : nullptr)
        movement->SetInwardSpeed(2);
    // Starting at zero makes the first whoosh sound on the dive's first pass.
    float whooshTimer = 0;
    int whooshCount = 0;
    SoundHandle dive = Sound::PlayAndRemember("prizecanoBlackHoleDiveIn");
    // A fish that is gone counts as having arrived, so the dive cannot wait for it forever.
    // Capturing the hole by reference holds across the waits because the coroutine's frame keeps
    // it alive.
    const auto reached = [this, &hole] {
        return !EntityExtensions::NotNullOrDespawned(m_player.Get()) ||
               glm::distance(m_player->Position(), hole) <= 0.5f;
    };
    while (!reached()) {
        if (whooshTimer <= 0) {
            // Rises by an eighth with each whoosh and stays at 1 from the ninth on. The first
            // whoosh plays with 0.1 and 0.7 and is followed by a gap of 0.5 seconds; the fifth has
            // b = 0.5, which gives 0.15, 0.95 and a gap of 0.35; from the ninth it is 0.2, 1.2 and
            // 0.2.
            const float b = std::clamp(static_cast<float>(whooshCount) * 0.125f, 0.0f, 1.0f);
            Sound::Play("spiralWhoosh", 0.1f + 0.1f * b, 0.7f + 0.50000006f * b);
            whooshTimer = 0.5f - 0.3f * b;
            ++whooshCount;
        }
        // Counted in world time, so the whooshes lie further apart in real time while the world is
        // still slowed.
        whooshTimer -= Time::Delta();
        // Lifts the scale by 1 per real second, up to 1: a full second from the 0 of the bonus
        // activation, about 0.8 seconds from the 0.2 left by a won card.
        SlowMo().SetTimeScale(std::min(Time::Scale() + Time::UnscaledDelta(), 1.0f));
        co_await NextFrame();
    }
    // The fish can arrive before the ramp is finished, so normal speed is set outright.
    SlowMo().SetTimeScale(1);
    if (dive && dive.IsPlaying()) dive.Stop();
    dive = {};
    if (EntityExtensions::NotNullOrDespawned(m_player.Get())) HideFish(*m_player);

    // A won fish has HideFish as its arrival callback, which despawns it, and that ends this wait.
    // The run therefore does not finish while the won fish is still on its way.
    if (waitForThisFish) {
        while (EntityExtensions::NotNullOrDespawned(waitForThisFish.Get())) co_await NextFrame();
    }
    if (finalExit) {
        ToFinished();
        co_await NextFrame();
        co_return;
    }

    // Into the next section.
    if (EntityExtensions::NotNullOrDespawned(m_player.Get()))
        m_player->SetMovementType(Fish::MovementType::PRIZE, true);
    // The zoom's 0.4 seconds match the two waits of 0.2 around the flash, so the section is
    // swapped just as the zoom ends, with the flash spawned halfway through.
    camera->SetZoomMultiplier(4, 0.4f, EaseType::IN_EXPO);
    co_await RealSeconds(0.2f);
    Sound::Play("transition");
    SpawnParticle("whiteFlash", entranceWormhole->Position());
    co_await RealSeconds(0.2f);
    BonusLevelSwitch(entranceWormhole);
    // BonusLevelSwitch has already moved the level on, so this asks about the section just
    // entered. A bonus section gets its icon on both wormholes and a second's wait before and
    // after its start wormhole opens; the root section gets a single second.
    if (!m_level->IsAtRootSubsection()) {
        LiveEventPelluna* events = Game::LiveEvents();
        const Ref<Sprite> icon =
            m_level->HasEventBonusSection() && events ? events->GetEmblem() : m_level->GetCurrentIcon();
        const Ref<Wormhole> start = m_level->GetWormholeStart();
        if (start) start->SetDestinationIcon(icon);
        if (const Ref<Wormhole> end = m_level->GetWormholeEnd()) end->SetDestinationIcon(icon);
        co_await RealSeconds(1);
        if (start) {
            SpawnParticle("artifactActivate", start->Position());
            Sound::Play("artifactActivate");
            start->ActivateWormhole(false);
        }
        co_await RealSeconds(1);
    } else {
        co_await RealSeconds(1);
    }
    // Play resumes here: the fish becomes active again and the substate goes back to PLAYING.
    BonusWormholeEmerge();
    if (const Ref<MusicManager> music = Game::Music()) music->PlayMusic("songPrizeMachine");
    co_await NextFrame();
}

// Swaps the section while the player's fish is switched off, and leaves the fish at the new start
// with scale 0. BonusWormholeEmerge must follow, or the fish stays hidden.
void GameStatePrize::BonusLevelSwitch(Ref<Wormhole> target) {
    const Ref<GameCamera> camera = Game::Camera();
    camera->SetZoomMultiplier(1, 1, EaseType::OUT_EXPO);
    // Has to come first: the walls, the water's parameters and the root test below all read the
    // level's current section.
    const Ref<Wormhole> start = m_level->HitWormhole(target);
    StandWallsByTheMachine();
    if (const FluidParams* params = m_level->GetCurrentFluidParams(); params && Game::Fluid()) {
        // Set before ApplySectionWater, so that the flag already matches the new section when the
        // water is dressed. Zero seconds means the change is immediate.
        m_waterInFishColours = m_level->IsAtRootSubsection();
        ApplySectionWater(0);
        if (EntityExtensions::NotNullOrDespawned(m_player.Get())) {
            Game::Fluid()->GetInk().SetFishInk(m_player->Template());
        }
    }
    // Falls back to the fish's own position when the section gives no start wormhole, and to the
    // origin when there is no fish either.
    const Vec2 at = start ? start->Position() : (m_player ? m_player->Position() : Vec2(0));
    if (EntityExtensions::NotNullOrDespawned(m_player.Get())) {
        m_player->SetPosition(at);
        m_player->SetScaleMultiplier(0);
    }
    if (start) camera->SetTarget(start.Get(), 0, 0, false);
    camera->SetZoomMultiplier(1, 0.4f, EaseType::OUT_EXPO);
}

// Undoes what HideFish did to the player's fish: its trails are returned, its owner is switched on
// and it grows from nothing to 0.8 in half a second. The camera then follows the fish instead of
// the wormhole.
void GameStatePrize::BonusWormholeEmerge() {
    if (EntityExtensions::NotNullOrDespawned(m_player.Get())) {
        m_player->SetScaleMultiplier(0);
        m_player->ReturnTrails();
        m_player->Owner()->SetActive(true);
        m_player->TweenScale(0.8f, 0.5f, EaseType::OUT_CUBIC);
        // Within 30 degrees of straight up, at speed 10. At 60 degrees the velocity is about (5,
        // 8.7) and at 90 degrees (0, 10), so the fish always leaves upwards.
        const float angle = glm::radians(Random::Range(60.0f, 120.0f));
        const Vec2 velocity = Vec2(std::cos(angle), std::sin(angle)) * 10.0f;
        if (const Ref<Rigidbody2D> body = m_player->RigidBody()) body->SetVelocity(velocity);
        if (const Ref<Wormhole> start = m_level->GetWormholeStart()) start->ExitWormhole(velocity);
        Sound::Play("verySmallSplash");
        Game::Camera()->SetTarget(m_player.Get(), PLAYER_CAMERA_OFFSET, 0, true);
    }
    // Set even when the fish is gone, so the state does not stay in EXITING.
    m_substate = SubState::PLAYING;
}

// Serves both the player's fish at the end of its dive and a won fish through its arrival
// callback; the comparison at the end tells them apart.
void GameStatePrize::HideFish(Fish& fish) {
    if (const Ref<ParticleManager> particles = Game::Particles()) {
        const Ref<EntityParticle> puff = particles->Spawn("disappear", Vec3(fish.Position(), 0));
        if (puff && fish.Template()) puff->SetStartColour(fish.Template()->EffectsColor());
    }
    fish.ClearTrails();
    Sound::Play("prizecanoBlackHoleEnterDroplet");
    // The player's fish comes back in the next section; a won fish goes back to its pool.
    if (&fish == m_player.Get())
        fish.Owner()->SetActive(false);
    else if (fish.IsSpawned())
        fish.Despawn();
}

// Claims the prize and saves before the first wait, so the award does not depend on the show that
// follows. The show slows the world, throws the prize out of the card towards the exit and
// collects the card; with toExit set, the dive follows as part of this same sequence.
Sequence GameStatePrize::SequenceWinPrize(Ref<LevelEntPrize> prizeEntity, bool toExit) {
    m_substate = SubState::PRIZE_WIN;
    if (!EntityExtensions::NotNullOrDespawned(prizeEntity.Get())) co_return;
    const int slot = prizeEntity->SequenceNumber();
    const CatalogItemDefinition* item = nullptr;
    std::optional<AwardRecord> award;
    InventoryPelluna& inventory = *Game::Inventory();
    // A card with a negative number awards nothing: it still bursts and is collected, and the exit
    // still follows, but no prize is thrown.
    if (slot >= 0) {
        // The order matters: an event's machine takes precedence over the others, and a rare card
        // on the regular machine gives the minigame prize if there is one before turning to the
        // rare set.
        const bool rare = prizeEntity->IsRare();
        // The card is won from whatever filled it: the event's machine, or the regular one.
        LiveEventPelluna* events = m_level->EventOfMachine();
        OfferManager& offers = *Game::Offers();
        if (events)
            award = rare ? events->WinRarePrize() : events->WinSecondaryPrize(slot);
        else if (rare && offers.GetMinigamePrize())
            award = offers.WinMinigamePrize();
        else
            award = offers.WinPrize(slot, rare ? OfferManager::PrizeSet::RARE : OfferManager::PrizeSet::NORMAL);
        // Once a prize is the player's, the play has paid out: it is saved with the prize, and no longer given back.
        if (award) {
            inventory.ClearPaidPlay();
            if (events) events->ClearPaidPlay();
        }
        inventory.SaveCurrency();
        inventory.SaveItems();
        if (LiveEventPelluna* feature = Game::LiveEvents()) feature->SaveState();
        if (award) {
            switch (award->awardType) {
                case AwardType::ITEM:
                    item = inventory.GetCatalogItemById(award->identifier);
                    m_itemsWon.AddItemAward(*award);
                    if (auto* services = Game::GetFeature<GameServicesFeature>();
                        services && item && item->ItemClass == ItemClasses::ITEM_CLASS_FISH) {
                        services->SubmitScore(inventory.GetNumOwnedInClass(ItemClasses::ITEM_CLASS_FISH), "totalfish");
                    }
                    break;
                case AwardType::CURRENCY:
                    if (events) {
                        // The event's machine pays its currencies through the run's tallies.
                        if (award->identifier == CurrencyCodes::PREMIUM)
                            m_sessionGems += award->amount;
                        else if (award->identifier == CurrencyCodes::SOFT)
                            inventory.AddSessionCurrency(award->amount);
                    } else {
                        // The regular machine has already credited it: it is only shown at home, not credited again.
                        m_itemsWon.AddItemAward(*award);
                    }
                    break;
                default:
                    Logging::LogError("SequenceWinPrize doesnt currently support that type of award: " +
                                      EnumName(award->awardType));
                    // With no item and no award, neither branch of the show below throws anything,
                    // while the burst, the card and the exit go on as usual.
                    award.reset();
                    break;
            }
        }
    }
    // Copied now because it is needed after the half-second wait, by when the card may have
    // despawned.
    const Vec2 cardPos = prizeEntity->Position();
    const float s = prizeEntity->Owner()->LocalScale().x;
    if (const Ref<ParticleManager> particles = Game::Particles())
        particles->Spawn("prizeWin", Vec3(cardPos, 0), glm::identity<Quat>(), Vec3(s));
    // Half a real second at 0.05 lets only 0.025 seconds pass in the world, so the hit looks
    // almost frozen.
    SlowMo().SetTimeScale(0.05f);
    Sound::Play("prizeHit");
    co_await RealSeconds(0.5f);
    // Still slow while the prize flies out. When toExit is set, the dive brings the speed back up
    // from here.
    SlowMo().SetTimeScale(0.2f);

    Ref<Fish> waitFor;
    const Ref<Wormhole> exit = m_level->GetExitWormhole();
    // Added to the prize's own push so that it carries on with the fish's motion. With the fish
    // moving at 3 sideways, a push of 2 to 4 gives 5 to 7 one way, or -1 to 1 the other.
    const Vec2 fishVelocity = m_player && m_player->RigidBody() ? m_player->RigidBody()->Velocity() : Vec2(0);
    if (item) {
        HapticExtentions::PowerupPickup(Game::ZarnHaptic());
        if (item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO ||
            item->ItemClass == ItemClasses::ITEM_CLASS_POWERUP) {
            std::string text;
            // Powerups are labelled X5 and small common decorations X2; other decorations show no
            // label.
            if (item->ItemClass == ItemClasses::ITEM_CLASS_POWERUP)
                text = "X5";
            else if (ItemExtensions::GetPlacementType(item) == AquariumPlacementType::SMALL &&
                     ItemExtensions::GetRarity(item) == ItemDistribution::COMMON)
                text = "X2";
            const ItemSet* set = ItemExtensions::GetSet(item);
            const Vec2 velocity{SignedRange(2, 4) + fishVelocity.x, fishVelocity.y + Random::Range(-1.0f, 1.0f)};
            if (m_level->m_prizeToken)
                m_level->m_prizeToken->Show(ItemExtensions::GetCardSprite(item), cardPos, velocity,
                                            set ? set->GetPrimaryUIColor(0) : Color(1, 1, 1, 1), exit, text);
        } else if (item->ItemClass == ItemClasses::ITEM_CLASS_FISH) {
            // Without a template no fish is spawned, waitFor stays empty and the dive waits only
            // for the player's fish.
            const Ref<FishTemplate> tpl = inventory.GetFishTemplate(item->ItemId);
            const Ref<Fish> won = tpl ? Game::Entities()->Spawn<Fish>(tpl, Vec3(cardPos, 0)) : nullptr;
            if (won) {
                if (const Ref<Rigidbody2D> body = won->RigidBody())
                    body->SetVelocity({SignedRange(10, 20) + fishVelocity.x, fishVelocity.y});
                if (exit) {
                    // The callback holds a plain pointer to this state, so the state must outlive
                    // the won fish's flight.
                    won->SetMoveTarget(exit->Position(), Fish::MovementType::WORMHOLE_EXIT,
                                       Fish::ReachTargetAction::HOLD, [this](Fish& fish) { HideFish(fish); });
                }
                waitFor = won;
            }
        }
    } else if (award && award->awardType == AwardType::CURRENCY) {
        const Color color = award->identifier == "ST"   ? ColorDefines::ST_COLOR
                            : award->identifier == "GM" ? ColorDefines::GM_COLOR
                                                        : Color(1, 1, 1, 1);
        const Vec2 velocity{SignedRange(2, 4) + fishVelocity.x, fishVelocity.y + Random::Range(-1.0f, 1.0f)};
        // The picture is looked up by currency code, so "GM" loads "Cards/GM", and the label is
        // the amount won.
        if (m_level->m_prizeToken)
            m_level->m_prizeToken->Show(Resources::Load<Sprite>("Cards/" + award->identifier), cardPos, velocity, color,
                                        exit, std::to_string(award->amount));
    }
    // Checked again because the card can have gone during the wait above.
    if (EntityExtensions::NotNullOrDespawned(prizeEntity.Get())) prizeEntity->Collect();
    // The level decides whether this is the end of the run or a return to another section. No
    // bonus activation is played on the way out.
    if (toExit) co_await SequenceEnterWormhole(exit, false, m_level->ShouldWormholeDoFinalExit(), waitFor);
}
