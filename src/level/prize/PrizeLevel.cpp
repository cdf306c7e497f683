/*
 * Runs the prize machine as a chain of sections, each linked to the one above it. Init prepares
 * the shared token, InitSession chooses and enters the root section, and SelectBonusSection or
 * SelectEventSection marks the section that HitWormhole enters next. The current section is the
 * one in play, while the deepest one is remembered so that Release can clear the whole chain. The
 * token spirals into a wormhole and enters it on arrival, and the walls pass collisions on to the
 * fish.
 */
#include "level/prize/PrizeLevel.h"

#include <algorithm>
#include <stdexcept>

#include "aquarium/wormhole/Wormhole.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "foundation/extensions/ExtensionsList.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/text/ExtensionsStyledText.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/FluidParams.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(PrizeLevel);
REGISTER_TYPE(PrizeLevelToken);
REGISTER_TYPE(PrizeMachineWall);

void PrizeLevel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_wormholeBlueprints", m_wormholeBlueprints);
    // The required sections are used later without a null test, by InitSession for the main one
    // and by SelectBonusSection for the icons of the other two.
    fields.Required("m_mainSectionBlueprint", m_mainSectionBlueprint);
    fields.Required("m_rareBonusSection", m_rareBonusSection);
    fields.Required("m_minigameBonusSection", m_minigameBonusSection);
    fields("m_bonusSectionsPostShopAvailable", m_bonusSectionsPostShopAvailable);
    fields("m_numBonusSectionsPreShopAvailable", m_numBonusSectionsPreShopAvailable);
    fields.Required("m_prizeTokenBlueprint", m_prizeTokenBlueprint);
}

void PrizeLevel::Init() {
    m_cameraTarget.SetPosition(Owner()->Position().x, Owner()->Position().y);
    // One token is made here and kept; it is shown and hidden again for each use.
    m_prizeToken = Instantiate(m_prizeTokenBlueprint);
    if (m_prizeToken) m_prizeToken->Owner()->SetActive(false);
    // The root section is laid out at the first play rather than at the load, when the entity templates it names
    // may not all be there yet.
    m_mainSection = nullptr;
    m_selectedBonusSection = nullptr;
}

void PrizeLevel::InitSession(float xPos, bool isEventVolcano) {
    if (m_prizeToken) m_prizeToken->Hide();
    m_mainSection = nullptr;
    m_eventBonusSection = nullptr;
    m_isEventPrizecano = isEventVolcano;
    // The event's machine plays the event's own sections, when its assets bring them; the bonus one only while its
    // rare prize is still to be won.
    if (LiveEventPelluna* events = EventOfMachine()) {
        if (const Ref<PrizeLevelSection> main = SectionOf(events->GetMainPrizeSection())) {
            m_mainSection = main.Get();
            // A section that already has its object was laid out in an earlier session and is used
            // again as it is.
            if (!m_mainSection->m_gameObject) m_mainSection->Init(*this);
        }
        if (const Ref<PrizeLevelSection> bonus = SectionOf(events->GetBonusPrizeSection())) {
            // The bonus section is only remembered here; PushBonusSection initialises it when it
            // is entered.
            m_eventBonusSection = bonus.Get();
        }
    }
    // Reached for the ordinary machine, and also for an event's machine if the event has ended or
    // brings no main section.
    if (!m_mainSection) {
        m_mainSection = m_mainSectionBlueprint.Get();
        if (!m_mainSection->m_gameObject) m_mainSection->Init(*this);
    }
    // The null parent marks this as the root, which is where PopBonusSection stops. The height
    // comes from the standard blueprint even when an event's section is played.
    m_mainSection->InitSession(nullptr, {xPos, m_mainSectionBlueprint->Owner()->Position().y});
    if (EventOfMachine() && m_mainSection->m_wormholeStart) m_mainSection->m_wormholeStart->SetEventTheme();
    m_cameraTarget.SetPositionY(m_mainSection->GetPrizeCameraPosY());
    m_cameraTarget.SetPositionX(xPos);
    m_currentSection = m_deepestSection = m_mainSection;
    m_currentSection->m_gameObject->SetActive(true);
    m_currentSection->EnterSection();
}

// Asks for the event anew at each call, so an event machine whose event is no longer active is
// treated as an ordinary one.
LiveEventPelluna* PrizeLevel::EventOfMachine() const {
    if (!m_isEventPrizecano) return nullptr;
    LiveEventPelluna* events = Game::LiveEvents();
    return events && events->IsEventActive() ? events : nullptr;
}

Ref<PrizeLevelSection> PrizeLevel::SectionOf(Ref<SceneObject> object) {
    return object ? object->GetComponent<PrizeLevelSection>() : nullptr;
}

void PrizeLevel::UpdateLevel() {
    if (m_currentSection) m_currentSection->UpdateLevel();
}

void PrizeLevel::SetActive(bool on) {
    if (m_currentSection && m_currentSection->m_gameObject) m_currentSection->m_gameObject->SetActive(on);
}

// Starts at the deepest section, not the current one: after leaving a bonus section the current
// one is the root again, yet the bonus section still has to be released. The link upwards is read
// after each release, so a section's Release must leave it in place. The root itself is kept for
// the next session.
void PrizeLevel::Release() {
    if (m_prizeToken) m_prizeToken->Hide();
    for (PrizeLevelSection* section = m_deepestSection; section && section != m_mainSection;
         section = section->m_subSectionAbove) {
        section->Release();
    }
    m_deepestSection = m_currentSection = m_mainSection;
}

// Needs a current section, unlike the getters below, so call it only after InitSession.
float PrizeLevel::GetPrizePosY() const { return m_currentSection->GetPrizePosY(); }
bool PrizeLevel::HasPrizePlacements() const { return m_currentSection && m_currentSection->m_hasPrizePlacements; }
Ref<Wormhole> PrizeLevel::GetExitWormhole() const {
    return m_currentSection ? m_currentSection->m_wormholeEnd : nullptr;
}
Ref<Wormhole> PrizeLevel::GetWormholeStart() const {
    return m_currentSection ? m_currentSection->m_wormholeStart : nullptr;
}
Ref<Sprite> PrizeLevel::GetCurrentIcon() const { return m_currentSection ? m_currentSection->m_icon : nullptr; }

// The pointer leads into the section's own parameters; null means that there is no section or that
// it sets no water.
const FluidParams* PrizeLevel::GetCurrentFluidParams() const {
    return m_currentSection && m_currentSection->m_fluidParams ? &m_currentSection->m_fluidParams->Params() : nullptr;
}

bool PrizeLevel::ShouldWormholeDoFinalExit() const { return IsAtRootSubsection() || HasPrizePlacements(); }
float PrizeLevel::GetPrizeDramaDistance() const { return IsAtRootSubsection() ? 5.0f : 11.0f; }

// Chooses the next bonus section and returns the icons of all the candidates with the chosen one
// last. The order of the tests is the order of precedence: a waiting minigame prize, then the rare
// section by chance, then an ordinary one.
std::vector<Ref<Sprite>> PrizeLevel::SelectBonusSection(bool hasDoneShopOnboarding) {
    std::vector<Ref<Sprite>> icons;
    icons.reserve(m_bonusSectionsPostShopAvailable.size() + 2);
    for (const Ref<PrizeLevelSection>& section : m_bonusSectionsPostShopAvailable) icons.push_back(section->m_icon);

    // True while at least one rare fish or decoration is not unlocked. It searches the catalogue,
    // so the condition below calls it last, after the cheap tests have passed.
    const auto hasUnownedRare = [] {
        const InventoryPelluna& stock = *Game::Inventory();
        return !stock
                    .GetCatalogItemsDelegate([&stock](const CatalogItemDefinition* item) {
                        const bool kind = item->ItemClass == ItemClasses::ITEM_CLASS_FISH ||
                                          item->ItemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO;
                        return kind && ItemExtensions::GetRarity(item) == ItemDistribution::RARE &&
                               !stock.IsUnlocked(item->ItemId);
                    })
                    .empty();
    };
    if (Game::Offers()->GetMinigamePrize()) {
        m_selectedBonusSection = m_minigameBonusSection.Get();
        icons.push_back(m_rareBonusSection->m_icon);
        icons.push_back(m_minigameBonusSection->m_icon);
    } else if (hasDoneShopOnboarding && Random::Value() < RARE_SECTION_CHANCE && hasUnownedRare()) {
        m_selectedBonusSection = m_rareBonusSection.Get();
        icons.push_back(m_minigameBonusSection->m_icon);
        icons.push_back(m_rareBonusSection->m_icon);
    } else {
        const int length = static_cast<int>(m_bonusSectionsPostShopAvailable.size());
        if (length == 0) throw std::runtime_error("No bonus sections in m_bonusSectionsPostShopAvailable");
        // Before the shop onboarding at least the last section is held back: with 5 sections, a
        // setting of 9 is cut to 4, so only the first four can be drawn.
        const int candidates =
            hasDoneShopOnboarding ? length : std::clamp(m_numBonusSectionsPreShopAvailable, 0, length - 1);
        const int i = Random::Range(0, candidates);
        m_selectedBonusSection = m_bonusSectionsPostShopAvailable[i].Get();
        icons.push_back(m_rareBonusSection->m_icon);
        icons.push_back(m_minigameBonusSection->m_icon);
        // The icons were filled in the order of the sections, so i fits both lists. With A, B, C,
        // the rare R and the minigame M, choosing B turns A B C R M into A M C R B.
        std::swap(icons[i], icons.back());
    }
    // The count leaves out the last icon, which keeps the chosen one at the end.
    ExtensionsList::ShuffleFront(icons, static_cast<int>(icons.size()) - 1);
    return icons;
}

// Needs an InitSession that found an event bonus section; otherwise it logs and leaves the earlier
// selection as it was.
void PrizeLevel::SelectEventSection() {
    if (!m_eventBonusSection) {
        Logging::LogError("Trying to select Event bonus section, but it is not set.");
        return;
    }
    m_selectedBonusSection = m_eventBonusSection;
}

// The current section's end hole leads back up, and any other hole leads into the selected
// section. The start hole returned belongs to the section that is current after the move; with
// nothing selected, that is still the old one.
Ref<Wormhole> PrizeLevel::HitWormhole(Ref<Wormhole> targetWormhole) {
    if (targetWormhole == m_currentSection->m_wormholeEnd)
        PopBonusSection();
    else if (m_selectedBonusSection)
        PushBonusSection(m_selectedBonusSection, targetWormhole->Position());
    return m_currentSection->m_wormholeStart;
}

void PrizeLevel::PushBonusSection(PrizeLevelSection* newSection, Vec2 offset) {
    m_deepestSection = newSection;
    newSection->Init(*this);
    if (m_currentSection->m_gameObject) m_currentSection->m_gameObject->SetActive(false);
    // The old section is passed as the parent, so m_currentSection may only be replaced after this
    // call.
    newSection->InitSession(m_currentSection, offset);
    newSection->EnterSection();
    m_currentSection = newSection;
    if (const Ref<Wormhole> start = newSection->m_wormholeStart) {
        start->Owner()->SetLocalPosition(Vec3(0));
        start->Owner()->SetActive(true);
        start->Show();
    }
    m_cameraTarget.SetPositionY(newSection->GetPrizeCameraPosY());
    newSection->m_gameObject->SetActive(true);
    if (m_prizeToken) m_prizeToken->Hide();
}

// Does nothing at the root, which has no section above. The section left behind is only switched
// off, and m_deepestSection still points at it for Release.
void PrizeLevel::PopBonusSection() {
    if (!m_currentSection->m_subSectionAbove) return;
    m_currentSection->m_gameObject->SetActive(false);
    m_currentSection = m_currentSection->m_subSectionAbove;
    m_cameraTarget.SetPositionY(m_currentSection->GetPrizeCameraPosY());
    m_currentSection->m_gameObject->SetActive(true);
    // Entering runs again on the way back, so EnterSection has to cope with more than one call per
    // session.
    m_currentSection->EnterSection();
    if (m_prizeToken) m_prizeToken->Hide();
}

Ref<Wormhole> PrizeLevel::GetWormholeBlueprint(const std::string& name) const {
    for (const Ref<Wormhole>& hole : m_wormholeBlueprints)
        if (hole && hole->Owner()->Name() == name) return hole;
    return nullptr;
}

// The token.

void PrizeLevelToken::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_image", m_image);
    fields.Required("m_frame", m_frame);
    fields.Required("m_text", m_text);
}

void PrizeLevelToken::Show(Ref<Sprite> spr, Vec2 pos, Vec2 vel, Color color, Ref<Wormhole> target,
                           const std::string& text) {
    // Kept for Update, which enters this wormhole on arrival; without a target the spiral is given
    // the token's own start position instead.
    m_wormhole = target;
    Owner()->SetPosition(Vec3(pos, 0));
    if (spr && m_image) m_image->SetSprite(spr);
    m_frame->SetColor(ExtensionsColor::GetGlowColor(color));
    m_text->SetEnabled(!text.empty());
    if (!text.empty()) {
        m_text->SetText(text);
        ExtensionsStyledText::SetStyle(m_text.Get(), ExtensionsStyledText::TextStyle::COLORED, color, 0.12f);
        m_text->SetColor(ExtensionsColor::GetHighlight(color));
    }
    m_spiral.Init(target ? target->Position() : pos, vel, Owner(), Owner());
    Owner()->SetLocalScale(0.25f);
    Owner()->SetActive(true);
    // Grows from a quarter to 1.3 times its size, unaffected by the game's time scale. Update
    // leaves the scale alone until this tween is over.
    Tween::Scale(Owner(), Vec3(1.3f, 1.3f, 1), 0.5f).Ease(EaseType::OUT_BACK).Unscaled();
}

void PrizeLevelToken::Hide() { Owner()->SetActive(false); }

void PrizeLevelToken::Update() {
    m_spiral.Update();
    const float distance = m_spiral.GetDistance();
    // Afterwards the size follows the distance: 3 units give 0.6, anything from 5 upwards gives 1,
    // and below 1 unit it stays at 0.2.
    if (!Tween::IsTweening(Owner())) Owner()->SetLocalScale(std::clamp(distance / 5, 0.2f, 1.0f));
    // Within 0.4 units the token counts as arrived; the steps below then run once, because Hide
    // switches it off.
    if (distance >= 0.4f) return;
    if (const Ref<ParticleManager> particles = Game::Particles()) {
        const Ref<EntityParticle> puff = particles->Spawn("disappear", Owner()->Position());
        const Ref<FishTemplate> last = Game::Inventory()->LastUsedCharacter();
        if (puff && last) puff->SetStartColour(last->EffectsColor());
    }
    if (m_wormhole) m_wormhole->EnterWormhole();
    Hide();
}

// The walls.

void PrizeMachineWall::OnCollisionEnter(const Collision2D& collision) {
    if (!collision.collider) return;
    // The collider may sit on a child of the fish, so the parents are searched too.
    const Ref<Fish> fish = collision.collider->Owner()->GetComponentInParent<Fish>();
    if (!EntityExtensions::NotNullOrDespawned(fish.Get())) return;
    // The collision is told from the wall's side, so the normal is turned round for the fish: (0,
    // 1) becomes (0, -1).
    fish->BumpWall(-collision.normal, collision.relativeVelocity);
}
