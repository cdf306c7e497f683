/*
 * Shows the aquarium's level, its fish count and a bar, either at rest or as a timed scene that
 * counts one new fish in. SetUpStatic reads the state from the inventory, while ShowProgress takes
 * its numbers from the caller and waits for a tap before it closes. Both write through
 * SetCountText and SetProgressBar, so the two looks stay alike. ShowProgress uses the award panel
 * given to Init, so Init must come first; SetUpStatic does without it.
 */
#include "home/ui/UIExpansionPanel.h"

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/input/InputControl.h"
#include "game/Game.h"
#include "home/ui/UIAwardPanel.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/localisation/StringTable.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIExpansionPanel);

void UIExpansionPanel::Describe(Fields& fields) {
    fields.Required("m_progressBar", m_progressBar);
    fields.Required("m_progText", m_progText);
    fields.Required("m_levelText", m_levelText);
    fields.Required("m_maxFish", m_maxFish);
}

// The fill is the bar's right anchor, a share of its parent's width, so 0.4 covers two fifths at
// any screen size. No separate copy of the value is kept: ProgressBar reads the same anchor back.
void UIExpansionPanel::SetProgressBar(float progress) { m_progressBar->SetAnchorMax(Vec2(progress, 1)); }

float UIExpansionPanel::ProgressBar() const { return m_progressBar->AnchorMax().x; }

// At the last level there is no further target to name, so `target` is left out of the text.
void UIExpansionPanel::SetCountText(int fish, int target, bool lastLevel) {
    const std::string text = lastLevel ? StringTable::LocaliseWithInsertions("GAME/FISH", fish)
                                       : StringTable::LocaliseWithInsertions("GAME/FISH_X_OF_Y", fish, target);
    ExtentionsLocalisation::SetTextNonLocalised(m_progText.Get(), text);
}

void UIExpansionPanel::SetUpStatic() {
    int current = 0, previous = 0, next = 0;
    const int level = Game::Inventory()->GetAquariumExpansionStatus(false, current, previous, next);
    ExtentionsLocalisation::SetTextNonLocalised(m_levelText.Get(), std::to_string(level));
    // With 14 fish between targets 10 and 20 the bar stands at 0.4. Once the count has reached the
    // next target the bar is simply full, and Map is not asked to divide up a range that may be
    // empty.
    const bool lastLevel = current >= next;
    m_maxFish->SetActive(lastLevel);
    SetCountText(current, next, lastLevel);
    SetProgressBar(lastLevel ? 1 : ExtensionsFloat::Map(float(current), float(previous), float(next), 0, 1));
}

// `previousAmount` leaves the new fish out; the method adds it itself. Equal targets mean that the
// last level is reached: the bar stays full and only the number changes.
Sequence UIExpansionPanel::ShowProgress(int level, int previousAmount, int targetFish, int previousTarget) {
    const int count = previousAmount + 1;
    const bool lastLevel = previousTarget == targetFish;
    ExtentionsLocalisation::SetTextNonLocalised(m_levelText.Get(), std::to_string(level));
    m_maxFish->SetActive(lastLevel);
    SetCountText(previousAmount, targetFish, lastLevel);
    const float startFill =
        lastLevel ? 1 : ExtensionsFloat::Map(float(previousAmount), float(previousTarget), float(targetFish), 0, 1);
    SetProgressBar(startFill);
    // Shrunk to nothing before Show, so that the panel grows from zero and is not seen at full
    // size first. The old count and fill are already in place by then.
    Owner()->SetLocalScale(0);
    Show();
    Tween::Scale(Owner(), Vec3(1), 0.5f).Ease(EaseType::OUT_BACK);
    co_await Seconds(1);

    SetCountText(count, targetFish, lastLevel);
    Sound::Play("winCardItem");
    Tween::Scale(m_progText->Owner(), Vec3(1), 0.5f).From(Vec3(0.8f, 0.8f, 1)).Ease(EaseType::OUT_ELASTIC).Overshoot(3);
    co_await Seconds(0.6f);

    if (!lastLevel) {
        // The divisor cannot be zero here, since equal targets were ruled out above. From 19 to 20
        // fish, between targets 10 and 20, the bar runs from 0.9 to 1 and the level-up follows.
        const float endFill = float(count - previousTarget) / float(targetFish - previousTarget);
        Tween::Value(this, startFill, endFill, 0.5f, {this, &UIExpansionPanel::SetProgressBar})
            .Ease(EaseType::IN_OUT_CUBIC);
        Sound::Play("timewarpUp");
        co_await Seconds(0.6f);
        if (count == targetFish) {
            const ItemEffects::EffectsSet* effects = Game::ItemEffects()->GetEffectsExpand();
            Tween::Scale(m_levelText->Owner(), Vec3(1.4f), 0.5f).Ease(EaseType::OUT_EXPO);
            co_await Seconds(0.5f);
            // The number changes when the label has finished swelling, so the wait above must
            // match that tween's 0.5 seconds.
            ExtentionsLocalisation::SetTextNonLocalised(m_levelText.Get(), std::to_string(level + 1));
            if (!effects->cardParticleAward.empty())
                Game::Particles()->Spawn(effects->cardParticleAward, m_levelText->Owner()->Position());
            effects->PlaySoundAward();
            Tween::Scale(m_levelText->Owner(), Vec3(1), 0.6f).Ease(EaseType::OUT_BOUNCE);
        }
    }

    m_parent->SetTapToContinue(true);
    co_await Game::InputControl().WaitForClick(false);
    Sound::Play("uiButtonClick");
    m_parent->SetTapToContinue(false);
    Tween::Scale(Owner(), Vec3(0), 0.5f).Ease(EaseType::IN_BACK).OnComplete({this, &UIExpansionPanel::Hide});
    // As long as the shrinking tween, whose end hides the panel; the burst then comes where the
    // panel vanished. The last wait gives it half a second before the caller goes on.
    co_await Seconds(0.5f);
    const Vec3 at = Owner()->Position();
    Game::Particles()->Spawn("uiBling", at);
    Game::Particles()->Spawn("velocityBreakUp", at);
    Sound::Play("ding");
    Sound::Play("verySmallSplash");
    co_await Seconds(0.5f);
}
