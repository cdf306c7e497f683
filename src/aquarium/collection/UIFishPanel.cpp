/*
 * Runs two pages. The fish page shows the picked fish's card and a hint line, and keeps a pool of
 * dots for empty slots: slots are handed in one by one, Update fades their dots in later, and
 * clearing fades the whole pool out for reuse. The slot count, the delay and the dots' fading
 * flags are shared by these steps, and a new set of slots needs a clear first, or it is added to
 * the old one. The evolve page fills its cards and cost from one item.
 */
#include "aquarium/collection/UIFishPanel.h"

#include "aquarium/cards/UIFishCard.h"

#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(UIFishPanel);
REGISTER_TYPE(UIEvolve);

namespace {

Ref<UIHome> HomeScreen() {
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    return home ? home->UiHome() : nullptr;
}

}  // namespace

void UIFishPanel::Describe(Fields& fields) {
    fields.Required("m_dotTemplate", m_dotTemplate);
    fields.Required("m_hintText", m_hintText);
}

void UIFishPanel::Show() {
    UIPanelBase::Show();
    m_hintText->SetColor(Color(1, 1, 1, 0));
    ShowHint();
}

void UIFishPanel::ShowHint() {
    Tween::CancelAll(m_hintText->Owner());
    m_hintText->SetColor(Color(1, 1, 1, 0));
    m_hintText->Owner()->SetActive(true);
    Tween::Value(m_hintText->Owner(), Color(1, 1, 1, 0), Color(1, 1, 1, 1), 0.5f, {this, &UIFishPanel::SetHintColor})
        .Delay(0.4f)
        .Unscaled();
}

void UIFishPanel::SetHintColor(Color color) { m_hintText->SetColor(color); }

// A null fish also puts the hint line away, then hides the card and leaves the onboarding points
// alone.
void UIFishPanel::SetInfo(Ref<Fish> fish) {
    m_hintText->Owner()->SetActive(false);
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    if (!card) return;
    if (!fish) {
        card->HideCard();
        return;
    }
    // Comes before the hints, which take their targets from this card.
    card->ShowCard(fish->GetItem(), false);
    const Ref<UIHome> home = HomeScreen();
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (onboarding.ShouldTrigger(OnboardingTriggers::FISH_NICKNAME)) {
        if (home && card->NameText()) home->ShowHint("fishNickname", RectTransform::Of(card->NameText()->Owner()));
        onboarding.AcknowledgePoint(OnboardingTriggers::FISH_NICKNAME, true, true);
    }
    if (onboarding.ShouldTrigger(OnboardingTriggers::FISH_CHANGEE)) {
        if (home && card->HasChangeeBackground()) {
            home->SetHintHighlight("fishChangee", card->GetChangeeHintItems());
            home->ShowHint("fishChangee");
        }
        onboarding.AcknowledgePoint(OnboardingTriggers::FISH_CHANGEE, true, true);
    }
}

// Takes the next dot of the pool and creates one only when all are in use: after 5 slots are
// cleared, a set of 7 reuses 5 dots and adds 2. Each slot puts the delay back to 1, so the wait
// counts from the last one.
void UIFishPanel::SetFishPanelSetSlot(Vec2 worldPosition) {
    if (m_numEmptySlots >= std::ssize(m_emptyFishSlotDots)) {
        FishSlotDot dot;
        dot.m_image = Instantiate(m_dotTemplate, Owner());
        dot.m_dotAlpha = m_dotTemplate->GetColor().a;
        dot.m_image->SetColor(dot.m_image->GetColor().WithAlpha(0));
        dot.m_image->Owner()->SetActive(false);
        m_emptyFishSlotDots.push_back(dot);
    }
    m_emptyFishSlotDots[static_cast<size_t>(m_numEmptySlots)].m_worldPos = worldPosition;
    m_appearDelay = 1;
    ++m_numEmptySlots;
}

void UIFishPanel::SetFishPanelSlotClear() {
    m_numEmptySlots = 0;
    for (size_t i = 0; i < m_emptyFishSlotDots.size(); ++i) {
        FishSlotDot& dot = m_emptyFishSlotDots[i];
        // Keeps Update off the dot until the fade-out has ended, even if the dot was inactive
        // already.
        dot.m_fading = true;
        Tween::CancelAll(dot.m_image->Owner());
        // Captures the index, not the reference: a slot added during the fade can grow the vector
        // and move its dots.
        Tween::Alpha(dot.m_image, 0, DOT_FADE_TIME).Unscaled().OnComplete({this, [this, i] {
                                                                               FishSlotDot& done =
                                                                                   m_emptyFishSlotDots[i];
                                                                               done.m_image->Owner()->SetActive(false);
                                                                               done.m_fading = false;
                                                                           }});
    }
}

void UIFishPanel::Update() {
    m_appearDelay -= Time::Delta();
    const Ref<GameCamera> camera = Game::Camera();
    if (!camera || !camera->IsOnTarget() || m_appearDelay >= 0) return;
    for (int i = 0; i < m_numEmptySlots && i < std::ssize(m_emptyFishSlotDots); ++i) {
        FishSlotDot& dot = m_emptyFishSlotDots[static_cast<size_t>(i)];
        // A dot that is already up is skipped, so it is placed once, as it appears, and does not
        // follow the camera afterwards.
        if (dot.m_fading || dot.m_image->Owner()->ActiveSelf()) continue;
        dot.m_fading = true;
        dot.m_image->Owner()->SetActive(true);
        // Over its place in the aquarium, wherever the page stands on the screen.
        const Ref<RectTransform> rect = dot.m_image->Owner()->GetComponent<RectTransform>();
        const Ref<Camera> camera = Camera::Main();
        const Rect now = rect ? rect->ScreenRect() : Rect{};
        if (camera && now.width > 0) {
            const Vec2 place = camera->WorldToScreenPoint(Vec3(dot.m_worldPos, 0));
            // Turns a gap on the screen into the rect's own units: a rect 40 wide that covers 80
            // on the screen gives a factor of 0.5, so a gap of 100 moves it by 50. The width check
            // above prevents a division by zero.
            rect->SetAnchoredPosition(rect->AnchoredPosition() +
                                      (place - now.Center()) * (rect->Rect().width / now.width));
        }
        Tween::Alpha(dot.m_image, dot.m_dotAlpha, DOT_FADE_TIME)
            .Unscaled()
            .OnComplete({this, [this, i] { m_emptyFishSlotDots[static_cast<size_t>(i)].m_fading = false; }});
    }
}

// The evolve page.

void UIEvolve::Describe(Fields& fields) {
    fields.Required("currentSprite", currentSprite);
    fields.Required("upgradedSprite", upgradedSprite);
    fields.Required("m_cost", m_cost);
    fields("m_consumeAmountText", m_consumeAmountText);
    fields("m_addedAmountText", m_addedAmountText);
    fields("buttons", buttons);
}

void UIEvolve::OnStart() {
    // The cards sit on the interface's top layer.
    for (const Ref<Image>& image : currentSprite) {
        if (!image) continue;
        if (const Ref<Canvas> canvas = image->Owner()->GetComponent<Canvas>()) canvas->SetOverrideSorting(true);
    }
}

// Null clears the target but leaves the cards and the cost as they were. For a tier 0 item the
// three copies show tier 0, the upgraded card shows tier 1, and the cost is looked up with 0.
void UIEvolve::SetEvolveInfo(OwnedItemPtr item) {
    m_target = std::move(item);
    if (!m_target) return;
    const CatalogItemDefinition* catalog = m_target->GetCatalogItem();
    for (size_t i = 0; i < currentSprite.size(); ++i) {
        currentSprite[i]->Owner()->SetActive(i < 3);
        currentSprite[i]->SetSprite(ItemExtensions::GetCardSprite(catalog, m_target->Tier()));
    }
    if (m_consumeAmountText) m_consumeAmountText->SetEnabled(false);
    if (m_addedAmountText) m_addedAmountText->SetEnabled(false);
    upgradedSprite->SetSprite(ItemExtensions::GetCardSprite(catalog, m_target->Tier() + 1));
    m_cost->SetText("<sprite=0>" + std::to_string(Game::Inventory()->GetEvolveCost(m_target->Tier())));
}

void UIEvolve::ToggleButtons(bool state) {
    for (const Ref<UIButtonPelluna>& button : buttons) {
        // The qualified name calls Component's own SetEnabled, even if the button class overrides
        // it.
        if (button) button->Component::SetEnabled(state);
    }
}
