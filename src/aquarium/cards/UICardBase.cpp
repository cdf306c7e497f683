/*
 * Moves a big item card between its poses: standing in the collection, flying in as an award,
 * resting there, and leaving. The holder carries place, size and roll, while the spinner turns the
 * card and decides which face is drawn. Two flags, m_inCollection and m_awardResting, tell Update
 * which resting pose to keep up; ShowCard sets the first, ShowAward sets the second once it has
 * landed, and hiding clears both. SetInfo fills the parts common to the cards. Init must run
 * before anything is shown, since it finds the holder's transform.
 */
#include "aquarium/cards/UICardBase.h"
#include "engine/canvas/pointer/GraphicRaycaster.h"

#include "aquarium/collection/UICollectionPanel.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKindTerms.h"
#include "economy/defines/ColorDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/TextInput.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/TermDefines.h"
#include "game/camera/GameCamera.h"
#include "game/names/CustomNameManager.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/ExtensionsStyledText.h"

void UICardBase::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    // The three required objects are used below without a null check, whereas a plain field such
    // as m_cardBack is tested before use.
    fields.Required("m_mainCanvas", m_mainCanvas);
    fields.Required("m_holder", m_holder);
    fields.Required("m_spinner", m_spinner);
    fields("m_cardFront", m_cardFront);
    fields("m_cardBack", m_cardBack);
    fields("m_border", m_border);
    fields("m_rarityTextBorder", m_rarityTextBorder);
    fields("m_cardBaseImage", m_cardBaseImage);
    fields("m_rarityBaseImage", m_rarityBaseImage);
    fields("m_strip", m_strip);
    fields("m_chevron", m_chevron);
    fields("m_frames", m_frames);
    fields("m_patterns", m_patterns);
    fields("m_rarePatterns", m_rarePatterns);
    fields("m_name", m_name);
    fields("m_rarity", m_rarity);
    fields("m_set", m_set);
    fields("m_order", m_order);
    fields("m_description", m_description);
    fields("m_inputfield", m_inputfield);
    fields("m_textInputPlaceholder", m_textInputPlaceholder);
    fields("m_particle", m_particle);
    fields("m_rareEffectsParentObject", m_rareEffectsParentObject);
    fields("m_rareShing", m_rareShing);
    fields("m_rareSparkleParticles", m_rareSparkleParticles);
    fields("m_commonTopPattern", m_commonTopPattern);
    fields("m_commonBottomPattern", m_commonBottomPattern);
    fields("m_commonBorder", m_commonBorder);
}

void UICardBase::Init() {
    UiScreenLegacy::Init();
    m_holderTransform = RectTransform::Of(m_holder);
    m_mainCanvas->SetOverrideSorting(true);
    m_mainCanvas->SetSortingLayerName(UI_LAYER);
    m_mainCanvas->SetSortingOrder(2);
}

void UICardBase::Update() {
    // Counted down ahead of the early return, so the delay also runs out while a tween moves the
    // card.
    if (m_hideDelayTimer > 0) m_hideDelayTimer -= Time::Delta();
    // A running tween owns the holder's scale and position, and writing them here would fight it.
    // Once it ends, the resting pose is worked out afresh each frame, so a change of window shape
    // needs no event of its own.
    if (!m_holderTransform || Tween::IsTweening(m_holder)) return;
    if (m_awardResting) {
        m_holder->SetLocalScale(Vec3(AwardEnlargement()));
        m_holderTransform->SetAnchoredPosition(AwardRestPos());
    } else if (m_inCollection && !IsHiding()) {
        // A card of the collection follows the window as it turns, at the size it has there.
        m_holder->SetLocalScale(Vec3(CollectionEnlargement()));
        m_holderTransform->SetAnchoredPosition(CollectionRestPos());
    }
}

namespace {

constexpr float DESIGN_SHAPE = 720.0f / 1280.0f;  ///< Width over height of the upright design.
constexpr float MOST_ENLARGEMENT = 1.45f;
constexpr float ROOM_BELOW = 170;  ///< Canvas units the prompt under an award takes at the screen's foot.
constexpr float ROOM_ABOVE = 10;   ///< Canvas units kept clear at the screen's top.
/// How many times its size a card can grow in a window wider than the upright design, leaving `below` canvas units
/// free at the screen's foot: as far as the window's shape and height allow, up to the most, never less than 1.
float Enlargement(const RectTransform* screen, const RectTransform* holder, float below) {
    if (!screen || !holder || holder->Height() <= 0) return 1;
    const Rect canvas = screen->Rect();
    if (canvas.height <= 0) return 1;
    const float byShape = canvas.width / canvas.height / DESIGN_SHAPE;
    const float byHeight = (canvas.height - below - ROOM_ABOVE) / holder->Height();
    // On a 1280 by 1280 canvas, with a holder 800 high and 170 left below, the shape allows 1.78
    // and the height (1280 - 170 - 10) / 800 = 1.375, so the card grows by 1.375. The floor of 1
    // wins even when the height allows less: a card is never shrunk to clear the room below.
    return std::max(1.0f, std::min({byShape, byHeight, MOST_ENLARGEMENT}));
}

/// Where a card at `named` rests once grown by `enlargement`: as low as it must be to stay whole under the top.
Vec2 Lowered(const RectTransform* screen, const RectTransform* holder, Vec2 named, float enlargement) {
    if (!screen || !holder || enlargement <= 1) return named;
    const float halfHeight = holder->Height() / 2 * enlargement;
    // Heights count upwards from the middle of the screen. On a canvas 1280 high, a holder of 800
    // grown by 1.375 has a half height of 550, so it may stand at 640 - 10 - 550 = 80 at most: a
    // card named at 330 comes down to 80, and one named lower stays put.
    const float highest = screen->Rect().height / 2 - ROOM_ABOVE - halfHeight;
    return {named.x, std::min(named.y, highest)};
}

}  // namespace

float UICardBase::AwardEnlargement() const {
    return Enlargement(RectTransform::Of(Owner()).Get(), m_holderTransform.Get(), ROOM_BELOW);
}

Vec2 UICardBase::AwardRestPos() const {
    return Lowered(RectTransform::Of(Owner()).Get(), m_holderTransform.Get(), GetAwardPos(), AwardEnlargement());
}

float UICardBase::EnlargementLeaving(float below) const {
    return Enlargement(RectTransform::Of(Owner()).Get(), m_holderTransform.Get(), below);
}

float UICardBase::CollectionEnlargement() const { return EnlargementLeaving(CollectionRoomBelow()); }

float UICardBase::CollectionRoomBelow() const {
    constexpr float ABOVE_THE_TABS = 20;  // canvas units
    constexpr float WITHOUT_THE_BAND = 340;
    const Ref<RectTransform> screen = RectTransform::Of(Owner());
    const Ref<GameStateMachine> machine = Game::Instance() ? Game::State() : nullptr;
    const Ref<GameStateHome> home = machine ? machine->StateHome() : nullptr;
    const Ref<UIHome> ui = home ? home->UiHome() : nullptr;
    // A missing link anywhere in this chain ends in a null panel and a tab height of 0, which
    // selects the fixed room below.
    const Ref<UICollectionPanel> panel = ui ? ui->CollectionPanel() : nullptr;
    const float tabs = panel ? panel->TabsTop() : 0;
    if (!screen || tabs <= 0 || Screen::Height() <= 0) return WITHOUT_THE_BAND;
    // The tabs' top is scaled from screen pixels to canvas units: 300 pixels on a screen 2560
    // high, with a canvas of 1280, make 150, and the margin brings it to 170.
    return tabs * screen->Rect().height / float(Screen::Height()) + ABOVE_THE_TABS;
}

Vec2 UICardBase::CollectionRestPos() const {
    return Lowered(RectTransform::Of(Owner()).Get(), m_holderTransform.Get(), GetCollectionPos(),
                   CollectionEnlargement());
}

// The spinner's tweens turn it after the updates, so the face is chosen late, for the pose that is drawn: chosen
// earlier, the card would show its front mirrored for a frame at every half turn.
void UICardBase::LateUpdate() { FaceTheCamera(); }

void UICardBase::FaceTheCamera() {
    const Ref<GameCamera> camera = Game::Camera();
    if (!camera || !camera->GetCamera()) return;
    const Vec3 toCamera = camera->GetCamera()->Owner()->Position() - m_spinner->Position();
    const float length = glm::length(toCamera);
    const Vec3 direction = length > 1e-5f ? toCamera / length : Vec3(0);
    // The front looks against the spinner's forward axis: with forward along +z and the camera on
    // the -z side the product is -1, which shows the front. Edge on, or with the camera at the
    // spinner's own place, it is 0 and the back is shown.
    SetCardFacing(glm::dot(direction, m_spinner->Forward()) < 0);
}

Vec3 UICardBase::RandomSpinAxis() {
    // Both components are zero or more and z is 0, so the axis lies in the spinner's own xy plane
    // and the card tumbles over instead of rolling flat.
    return m_spinRandom.Draw([] { return Vec3(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0); });
}

void UICardBase::SetCardFacing(bool front) {
    if (m_cardFront) m_cardFront->SetEnabled(front);
    if (m_cardBack) m_cardBack->SetEnabled(!front);
}

// The wait is what makes this body a coroutine. ShowAward awaits it after the landing, so an
// override can play its own flourish there.
Sequence UICardBase::DoWinSequence() { co_await NextFrame(); }

// Does nothing here; a kind of card that displays copies overrides it.
void UICardBase::SetCount(OwnedItemPtr, int, bool) {}

// --- Showing
// ----------------------------------------------------------------------------------------------------------

void UICardBase::ShowCard(OwnedItemPtr item, bool setHideDelay) {
    if (!item) return;
    // Read before the base class shows the screen, so that the test below knows whether the card
    // was already on.
    const bool wasOn = Enabled();
    UiScreenLegacy::Show();
    // A card on its way out has already dropped its item, so asking for the same one again gets
    // past this test and brings it back.
    if (wasOn && item == m_currentItem) return;
    if (setHideDelay) m_hideDelayTimer = HIDE_DELAY_TIME;
    m_awardResting = false;
    // Left running, the old hide would reach TurnOff and switch off the card just shown.
    if (m_hideRoutine.IsRunning()) m_hideRoutine.Stop();
    m_hideRoutine = {};
    if (m_holderTransform) m_holderTransform->SetAnchoredPosition(CollectionRestPos());
    m_inCollection = true;
    // This comes before SetInfo, so m_currentItem still holds the former item here: an override
    // has to work from its arguments.
    SetCount(item, item->RemainingUses, true);
    SetInfo(item);
    Tween::CancelAll(m_holder);
    // A flight that was cut short must not go on turning the card that replaces it.
    Tween::CancelAll(m_spinner);
    const float grown = CollectionEnlargement();
    // Starts at 0.6 of the final size, so a card that grows to 1.2 springs from 0.72, a little
    // past 1.2, and back.
    m_holder->SetLocalScale(Vec3(0.6f * grown));
    Tween::Scale(m_holder, Vec3(grown), 0.2f).Ease(EaseType::OUT_BACK);
    Sound::Play("uiCardAppear");
    m_holder->SetLocalRotation(Quat(1, 0, 0, 0));
    m_spinner->SetLocalRotation(Quat(1, 0, 0, 0));
    SetEnabled(true);
    // Chosen at once for the reset rotation, as the last flight may have left the back showing.
    FaceTheCamera();
}

Sequence UICardBase::ShowAward(OwnedItemPtr item, Vec2 worldPosition, int count) {
    // With both flags off, Update leaves the holder alone for the whole flight, including the
    // short gaps between one tween's end and the next step.
    m_inCollection = false;
    m_awardResting = false;
    m_mainCanvas->SetEnabled(true);
    // An awarded card waits for a tap, and its name is there to be typed into meanwhile: the card takes taps on it
    // as the collection's card does, not only while a lesson lifts it.
    if (m_raycaster) m_raycaster->SetEnabled(true);
    SetEnabled(true);
    SetInfo(item);
    // Zero size before the object is activated keeps the card from flashing up at its former size.
    m_holder->SetLocalScale(Vec3(0));
    Owner()->SetActive(true);
    Sound::Play("uiAwardCard");
    // The count is filled in but kept hidden; ShowCount reveals it after the landing.
    if (item && (item->ItemClass == "aquariumDeco" || item->ItemClass == "powerup")) SetCount(item, count, false);

    m_holder->SetLocalRotation(Quat(1, 0, 0, 0));
    m_spinner->SetLocalRotation(Quat(1, 0, 0, 0));
    SetElementPositionFromWorldSpace(m_holderTransform, worldPosition);
    FaceTheCamera();

    // 1440 degrees are four whole turns, and the holder rolls once through 360, so the card lands
    // upright with its front showing.
    Tween::RotateAroundLocal(m_spinner, RandomSpinAxis(), 1440, 1.5f).Ease(EaseType::OUT_CUBIC);
    Tween::Rotate(m_holder, Vec3(0, 0, 360), 1.5f).Ease(EaseType::OUT_CUBIC);
    const float grown = AwardEnlargement();
    Tween::Scale(m_holder, Vec3(0.9f * grown, 0.9f * grown, grown), 1.5f).Ease(EaseType::OUT_CUBIC);
    // The delay makes this the last tween to end, at 1.55 seconds, which the wait of 1.6 covers.
    m_holderTransform->TweenAnchoredPosition(AwardRestPos(), 1.5f).Delay(0.05f).Ease(EaseType::OUT_CUBIC);
    co_await Seconds(1.6f);

    // The flight ends at 0.9 of the width and height; the jump to 1.1 and the half second of
    // settling to 1 make the landing felt.
    m_holder->SetLocalScale(Vec3(1.1f * grown));
    if (m_particle) m_particle->Play();
    Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::MEDIUM);
    Tween::Scale(m_holder, Vec3(grown), 0.5f);
    co_await Seconds(0.5f);
    // Set after the settling, so that Update takes over the pose from here and corrects it if the
    // window changed shape during the flight.
    m_awardResting = true;

    if (count > 1) ShowCount();
    co_await DoWinSequence();
    co_await NextFrame();
}

// --- Hiding
// -----------------------------------------------------------------------------------------------------------

Sequence UICardBase::SequenceHide(Ref<RectTransform> target) {
    // Cleared at the start, not the end, so that for the length of the animation the card already
    // counts as showing nothing.
    m_currentItem = nullptr;
    m_inCollection = false;
    m_awardResting = false;
    if (target) {
        const Vec3 to = target->Owner()->Position();
        Sound::Play("pearlWhoosh");
        Tween::Scale(m_holder, Vec3(0), 1.4f);
        Tween::MoveX(m_holder, to.x, 1.4f);
        // The rise of 2 world units slows towards its top, and the second half falls to the target
        // with growing speed; with x moving throughout, the path is an arc.
        Tween::MoveY(m_holder, m_holder->Position().y + 2, 0.7f).Ease(EaseType::OUT_QUAD);
        // 1000 degrees leave the spinner short of a whole turn, which goes unseen because the card
        // has shrunk to nothing; the next showing resets the rotation.
        Tween::RotateAroundLocal(m_spinner, RandomSpinAxis(), 1000, 1.4f).Ease(EaseType::IN_CUBIC);
        Tween::Rotate(m_holder, Vec3(0, 0, 360), 1.4f).Ease(EaseType::IN_CUBIC);
        co_await Seconds(0.7f);
        Tween::MoveY(m_holder, to.y, 0.7f).Ease(EaseType::IN_QUAD);
        co_await Seconds(0.7f);
    } else {
        Tween::Scale(m_holder, Vec3(0), 0.3f).Ease(EaseType::IN_BACK);
        Sound::Play("uiCardAppear", 1, 0.6f);
        co_await Seconds(0.3f);
    }
    TurnOff();
    m_hideRoutine = {};
    co_await NextFrame();
}

void UICardBase::HideCard() {
    if (m_hideRoutine.IsRunning() || !Enabled()) return;
    // Started on the game and not on the card, because TurnOff disables the card before the
    // sequence has finished.
    m_hideRoutine = Game::Instance()->StartSequence(SequenceHide(nullptr));
}

// The item is not forgotten here. ShowCard can still show the same one again, since it skips a
// repeat only while the card is on.
void UICardBase::TurnOff() {
    m_inCollection = false;
    m_awardResting = false;
    ResetDressing();
    SetEnabled(false);
    UiScreenLegacy::Hide();
}

void UICardBase::ResetDressing() {
    if (m_rareEffectsParentObject) m_rareEffectsParentObject->SetActive(false);
    if (m_rareShing) m_rareShing->SetActive(false);
    if (m_commonTopPattern) m_commonTopPattern->SetActive(true);
    if (m_commonBottomPattern) m_commonBottomPattern->SetActive(true);
    if (m_commonBorder) m_commonBorder->SetActive(true);
}

// --- Filling
// ----------------------------------------------------------------------------------------------------------

std::string UICardBase::GetItemName() const { return m_currentItem ? m_currentItem->DisplayName() : ""; }

std::string UICardBase::GetItemNameLocalised() const {
    return m_currentItem ? StringTable::Localise(m_currentItem->DisplayName()) : "";
}

void UICardBase::SetInfo(OwnedItemPtr item) {
    m_currentItem = item;
    // Runs ahead of the null test, so an empty card loses its rare look too, though its texts stay
    // as they were.
    ResetDressing();
    if (!item) return;

    if (m_inputfield) {
        m_inputfield->Owner()->SetActive(true);
        // Set without notifying, so that filling the field is not taken for the player typing a
        // name.
        m_inputfield->SetTextWithoutNotify(Game::CustomNameManager().GetCustomSetNameIfExists(item->DisplayName()));
    }
    SetTierMarks(item);

    const ItemDistribution rarity = ItemExtensions::GetRarity(item);
    if (m_rarity) ExtentionsLocalisation::SetLocalisionTerm(m_rarity.Get(), TermDefines::ToLocalisationTerm(rarity));
    const bool rare = rarity == ItemDistribution::RARE || rarity == ItemDistribution::SEASONAL ||
                      rarity == ItemDistribution::MINIGAME || rarity == ItemDistribution::LEAGUE;
    // White is written as well as the highlight, since the same card is reused and would otherwise
    // keep the tint of a rare item.
    const Color tint = rare ? ColorDefines::HIGHLIGHT_COLOR : Color::WHITE;
    if (m_rarityTextBorder) m_rarityTextBorder->SetColor(tint);
    if (m_border) m_border->SetColor(tint);
    if (m_rarity) m_rarity->SetColor(tint);
    if (m_name) m_name->SetColor(tint);
    // No branch for common items is needed: ResetDressing has already put their look back.
    if (rare) {
        if (m_rareEffectsParentObject) m_rareEffectsParentObject->SetActive(true);
        if (m_rareShing) m_rareShing->SetActive(true);
        if (m_commonBottomPattern) m_commonBottomPattern->SetActive(false);
        if (m_commonTopPattern) m_commonTopPattern->SetActive(false);
        if (m_commonBorder) m_commonBorder->SetActive(false);
    }

    if (m_set) ExtentionsLocalisation::SetLocalisionTerm(m_set.Get(), ItemExtensions::GetSetDisplayName(item));
    if (m_description) ExtentionsLocalisation::SetLocalisionTerm(m_description.Get(), item->Description());
}

void UICardBase::SetTierMarks(const OwnedItemPtr& item) {
    for (const Ref<Image>& mark : m_chevron) mark->Owner()->SetActive(false);
    if (ItemExtensions::GetNumTiers(item) <= 1) return;
    const ItemSet* set = ItemExtensions::GetSet(item);
    const int tier = item->Tier();
    // Tiers count from 0, so tier 2 lights three marks, as far as the card has that many. They all
    // take the colour of the item's own tier.
    for (int i = 0; i <= tier && i < std::ssize(m_chevron); ++i) {
        const Ref<Image>& mark = m_chevron[static_cast<size_t>(i)];
        mark->Owner()->SetActive(true);
        if (set) mark->SetColor(set->GetSecondaryUIColor(tier).WithAlpha(0.2f));
    }
}

void UICardBase::SetOrderText(const OwnedItemPtr& item, bool unknownTotal) {
    const ItemSet* set = ItemExtensions::GetSet(item);
    if (!m_order || !set) return;
    // Catalog slots count from 0 and the text from 1. Without a set the method has already
    // returned, leaving the old text.
    const int slot = set->GetCatalogSlotByItem(item->GetCatalogItem()) + 1;
    const std::string total = unknownTotal ? std::string("?") : std::to_string(set->GetNumItemsInSet());
    ExtentionsLocalisation::SetTextNonLocalised(
        m_order.Get(), StringTable::LocaliseWithInsertions("GAME/DECOCARD_SET_NUMBER", slot, total));
}

void UICardBase::DressName(bool rare, Color primary) {
    using ExtensionsStyledText::TextStyle;
    const TextStyle style = rare ? TextStyle::RARE : TextStyle::COLORED;
    const std::optional<Color> outline = rare ? std::nullopt : std::optional(primary);
    if (m_name) ExtensionsStyledText::SetStyle(m_name.Get(), style, outline, 0.4f);
    // The placeholder gets the same style, so the name looks alike whether it is typed or still
    // the default.
    if (m_textInputPlaceholder) ExtensionsStyledText::SetStyle(m_textInputPlaceholder.Get(), style, outline, 0.4f);
    if (rare && m_rareSparkleParticles) {
        // The colour goes in before Play, so that the first sparkles already have it.
        m_rareSparkleParticles->Emitter().startColor = primary;
        m_rareSparkleParticles->Play();
    }
}

void UICardBase::ColourCount(Label& number, const OwnedItemPtr& item) {
    const ItemSet* set = item ? ItemExtensions::GetSet(item) : nullptr;
    // Without an item or a set the label keeps the colours it had.
    if (!set) return;
    number.SetOutlineColor(set->GetPrimaryUIColor(item->Tier()));
    number.SetColor(InventoryPelluna::UseRareDressing(ItemExtensions::GetRarity(item)) ? ColorDefines::RARE
                                                                                       : Color::WHITE);
}

void UICardBase::PopCount(Ref<SceneObject> group, Ref<Label> number) {
    group->SetActive(true);
    // Shrunk to nothing before the tween starts, so the number springs up from zero each time.
    // Both group and number must exist.
    number->Owner()->SetLocalScale(Vec3(0));
    Tween::Scale(number->Owner(), Vec3(1), 1).Ease(EaseType::OUT_ELASTIC);
    Sound::Play("clamTap", 1);
}
