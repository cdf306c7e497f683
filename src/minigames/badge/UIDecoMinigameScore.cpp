/*
 * Shows a score at a world point as a timed pop, or as a final number that flies to the minigame.
 * Draw and DrawFinal set the text, place the owner and start a sequence in m_routine, stopping the
 * one before so that two do not drive the same label.
 */
#include "minigames/badge/UIDecoMinigameScore.h"

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "minigames/Minigame.h"

REGISTER_TYPE(UIDecoMinigameScore);

void UIDecoMinigameScore::Describe(Fields& fields) {
    fields.Required("m_canvas", m_canvas);
    fields.Required("m_score", m_score);
}

void UIDecoMinigameScore::OnCreated() {
    // Instances start with the label hidden, and a sequence turns it on; a template is left as it
    // is.
    if (!Owner()->IsTemplate()) m_score->Owner()->SetActive(false);
}

void UIDecoMinigameScore::Init() { m_canvas->SetSortingOrder(4); }

Ref<CanvasGroup> UIDecoMinigameScore::Body() const { return m_score->GetComponent<CanvasGroup>(); }

// Zero and negative scores give an empty label.
void UIDecoMinigameScore::SetText(int score) { m_score->SetText(score > 0 ? std::to_string(score) : ""); }

void UIDecoMinigameScore::Draw(int score, Vec2 point) {
    SetText(score);
    Owner()->SetPosition({point, 0});
    m_routine.Stop();
    m_routine = StartSequence(CoPop());
}

Sequence UIDecoMinigameScore::CoPop() {
    const Ref<SceneObject> body = m_score->Owner();
    body->SetActive(true);
    // Undoes what CoFinal leaves behind, which is a body moved to the minigame at a quarter of its
    // size.
    body->SetLocalPosition(Vec3(0));
    body->SetLocalScale(1);
    if (const Ref<CanvasGroup> group = Body()) {
        group->SetAlpha(0);
        Tween::Alpha(group, 1, 0.3f);
        // Counts from the start of the fade in: 0.3 seconds fading, then 0.7 solid. With the
        // closing 0.3 the pop lasts 1.3 seconds, with or without a group.
        co_await Seconds(1);
        Tween::Alpha(group, 0, 0.3f);
    } else {
        co_await Seconds(1);
    }
    co_await Seconds(0.3f);
    body->SetActive(false);
}

void UIDecoMinigameScore::DrawFinal(int score, Vec2 point, Minigame& minigame, Action<> onComplete) {
    SetText(score);
    if (score <= 0) {
        if (onComplete) onComplete();
        return;
    }
    Owner()->SetPosition({point, 0});
    m_routine.Stop();
    // The target is read now, so the sequence holds a plain point and no reference to the
    // minigame.
    m_routine = StartSequence(CoFinal(minigame.Owner()->Position2D(), std::move(onComplete)));
}

Sequence UIDecoMinigameScore::CoFinal(Vec2 target, Action<> onComplete) {
    const Ref<SceneObject> body = m_score->Owner();
    const Ref<CanvasGroup> group = Body();
    body->SetActive(true);
    body->SetLocalScale(2.5f);
    if (group) {
        group->SetAlpha(0);
        Tween::Alpha(group, 1, 0.5f);
    }
    Tween::Scale(body, Vec3(3), 1.3f);
    // Waits for the growth from 2.5 to 3 to end before the flight starts to shrink the same body.
    co_await Seconds(1.3f);
    if (group) Tween::Alpha(group, 0, 1.0f);
    Tween::MoveX(body, target.x, 0.5f).Ease(EaseType::IN_BACK);
    Tween::MoveY(body, target.y, 0.5f).Ease(EaseType::IN_BACK);
    Tween::Scale(body, Vec3(0.25f), 0.5f);
    co_await Seconds(0.5f);
    body->SetActive(false);
    if (onComplete) onComplete();
}
