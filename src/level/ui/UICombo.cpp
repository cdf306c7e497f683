/*
 * Shows the combo beside the fish, with the canvas's enabled flag telling whether a combo is on
 * screen. SetComboCounter turns the canvas on and refreshes it for a new count, SetComboFillAmount
 * drains the bar and brings up the glow, and FinishCombo hands the total to the pop-up manager and
 * turns the canvas off.
 */
#include "level/ui/UICombo.h"

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIInGame.h"
#include "level/ui/UIPopup.h"
#include "ui/audio/Sound.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(UICombo);

void UICombo::Describe(Fields& fields) {
    fields.Required("m_canvas", m_canvas);
    fields.Required("m_comboCounter", m_comboCounter);
    fields.Required("m_comboLevel", m_comboLevel);
    fields.Required("m_comboBar", m_comboBar);
    fields.Required("m_comboCrown", m_comboCrown);
    fields.Required("m_comboBarObject", m_comboBarObject);
    fields.Required("m_comboGlow", m_comboGlow);
    fields("m_comboColors", m_comboColors);
    fields("m_comboTextColors", m_comboTextColors);
}

void UICombo::Init() {
    if (Game::Instance() && Game::Camera()) m_canvas->SetWorldCamera(Game::Camera()->GetCamera());
    m_canvas->SetEnabled(false);
}

void UICombo::LateUpdate() {
    if (!m_canvas->Enabled() || !Game::Instance()) return;
    if (const Ref<Fish> fish = Game::Player()) Owner()->SetPosition(Vec3(fish->GetCenteredPos() + COMBO_OFFSET, 0));
}

void UICombo::SetComboCounter(int previousLevel, int level, int count) {
    m_canvas->SetEnabled(true);
    Tween::CancelAll(m_comboGlow);
    Tween::CancelAll(m_comboCounter);
    if (previousLevel != level) {
        Tween::CancelAll(Owner());
        // Level 2 is where the combo first appears, so it grows from nothing. Other levels start
        // at one and a half times the normal size and shrink back.
        if (level == 2) {
            Owner()->SetLocalScale(Vec3(0, 0, 1));
            Tween::Scale(Owner(), ORIGINAL_SCALE, 1.0f).Ease(EaseType::OUT_BACK);
        } else {
            Owner()->SetLocalScale(ORIGINAL_SCALE * Vec3(1.5f, 1.5f, 1));
            Tween::Scale(Owner(), ORIGINAL_SCALE, 0.5f).Ease(EaseType::IN_BACK);
        }
        m_comboLevel->SetText(std::to_string(level) + MULTI);
        Sound::Play("comboUp");
        // The colour lists start at level 2: level 2 takes index 0 and level 5 takes index 3.
        SetComboColor(level - 2);
    }
    Tween::CancelAll(m_comboBarObject);
    m_comboCounter->SetText(std::to_string(count));
    m_comboBarObject->SetActive(true);
    m_comboBar->SetFillAmount(1);
    if (Game::Instance()) {
        if (const Ref<Fish> fish = Game::Player()) Owner()->SetPosition(Vec3(fish->GetCenteredPos() + COMBO_OFFSET, 0));
    }
    m_comboGlow->Owner()->SetLocalScale(Vec3(0.5f, 0.5f, 1));
    m_comboGlow->SetColor(m_comboGlow->GetColor().WithAlpha(0));
}

void UICombo::SetComboColor(int index) {
    // An index outside the list leaves the colours of the level before in place.
    if (index < 0 || index >= static_cast<int>(m_comboColors.size())) return;
    const Color colour = m_comboColors[static_cast<size_t>(index)];
    const float hue = colour.ToHsv().x;
    m_comboBar->SetColor(colour);
    m_comboCrown->SetColor(colour);
    if (index < static_cast<int>(m_comboTextColors.size()))
        m_comboCounter->SetColor(m_comboTextColors[static_cast<size_t>(index)]);
    m_comboLevel->SetColor(Color::FromHsv(hue, 1, 0.7f));
    const Color deep = Color::FromHsv(hue, 1, 0.5f);
    m_comboCounter->SetOutlineColor(deep);
    // Keeps the glow's present alpha, which belongs to SetComboFillAmount, and changes the hue
    // alone.
    m_comboGlow->SetColor(deep.WithAlpha(m_comboGlow->GetColor().a));
}

void UICombo::SetComboFillAmount(float value) {
    // The bar looks empty slightly before the value reaches 0: 1 fills it, 0.5 gives 0.45, and
    // about 0.09 or less gives 0. The glow runs the other way, without that offset.
    m_comboBar->SetFillAmount(Math::Clamp01(-0.1f + value * 1.1f));
    m_comboGlow->SetColor(m_comboGlow->GetColor().WithAlpha(1 - Math::Clamp01(value)));
}

void UICombo::FinishCombo(int total) {
    // Scales the pop-up by the total: 10 or less gives 0.6, 255 gives 0.9, and 500 or more gives
    // 1.2.
    const float scale = 0.6f + 0.6f * Math::Clamp01((static_cast<float>(total) - 10.0f) / 490.0f);
    Sound::Play("comboResolve");
    const Ref<GameStateNormalGame> run = Game::Instance() && Game::State() ? Game::State()->StateNormal() : nullptr;
    const Ref<UIInGame> hud = run ? run->UiInGame() : nullptr;
    if (hud && hud->PopupManager()) {
        // Position and colours are passed along, since the combo's own canvas is turned off right
        // after.
        hud->PopupManager()->DoPopup(Vec2(Owner()->Position()), PLUS + std::to_string(total), scale,
                                     m_comboCounter->GetColor(), m_comboGlow->GetColor());
    }
    m_canvas->SetEnabled(false);
}
