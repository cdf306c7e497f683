#include "game/ui/UIPrize.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "ui/localisation/ExtentionsLocalisation.h"

REGISTER_TYPE(UIPrize);

namespace {

/// The card's size as it starts to arrive, before its overshoot.
constexpr float RESULT_ARRIVING_SCALE = 0.6f;

}  // namespace

void UIPrize::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_tapToContinue", m_tapToContinue);
    fields.Required("m_result", m_result);
    fields.Required("m_won", m_won);
    fields.Required("m_pickedUp", m_pickedUp);
    fields.Required("m_prize", m_prize);
}

void UIPrize::Show() {
    UiScreenLegacy::Show();
    Tween::CancelAll(m_tapToContinue);
    // It pulses but never fades from sight: over the rising ink, a prompt that is away half the time reads as none,
    // and the player waits on the portal for nothing.
    Tween::Alpha(m_tapToContinue, 1, 0.8f).From(MIN_PROMPT_ALPHA).PingPong().Unscaled();
    Tween::CancelAll(m_result);
    m_result->SetLocalScale(Vec3(RESULT_ARRIVING_SCALE, RESULT_ARRIVING_SCALE, 1));
    Tween::Scale(m_result, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Unscaled();
}

void UIPrize::Hide() {
    UiScreenLegacy::Hide();
    Tween::CancelAll(m_tapToContinue);
    Tween::CancelAll(m_result);
}

void UIPrize::SetResult(const std::string& won, const std::string& pickedUp, Ref<Sprite> prize) {
    ExtentionsLocalisation::SetTextNonLocalised(m_won.Get(), won);
    ExtentionsLocalisation::SetTextNonLocalised(m_pickedUp.Get(), pickedUp);
    m_pickedUp->Owner()->SetActive(!pickedUp.empty());
    m_prize->Owner()->SetActive(prize != nullptr);
    if (prize) m_prize->SetSprite(prize);
}
