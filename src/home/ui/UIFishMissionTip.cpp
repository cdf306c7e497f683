/*
 * Keeps a bubble with a mission's objective over a fish's badge for a limited time. Show fills and
 * places it, then Update counts the time down and calls Follow each frame while it is up. The tip
 * object's own active flag is the record of whether it shows, and Hide also forgets the fish, so
 * ShownFor is null afterwards.
 */
#include "home/ui/UIFishMissionTip.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(UIFishMissionTip);

void UIFishMissionTip::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_tip", m_tip);
    fields.Required("m_text", m_text);
    fields("m_showFor", m_showFor);
    fields("m_topMargin", m_topMargin);
}

void UIFishMissionTip::OnStart() { m_tip->Owner()->SetActive(false); }

void UIFishMissionTip::OnDisabled() { Hide(); }

bool UIFishMissionTip::IsShowing() const { return m_tip->Owner()->ActiveSelf(); }

void UIFishMissionTip::Show(Ref<Fish> fish) {
    const Ref<MissionManager> missions = Game::Missions();
    // When any of this is missing the call does nothing at all: a bubble already up for another
    // fish stays and keeps its time.
    if (!fish || !fish->HasMissionBadge() || !fish->GetItem() || !missions) return;
    const MissionManager::MissionPtr mission = missions->GetMissionByFish(fish->GetItem()->ItemId);
    if (!mission) return;
    m_text->SetText(
        StringTable::LocaliseWithInsertions("GAME/FISH_MISSION_TIP", mission->Definition().LocalisedObjective()));
    // Must be worked out before `m_fish` is replaced. A second tap on the same fish renews the
    // text and the time but plays neither the sound nor the pop again.
    const bool again = IsShowing() && m_fish == fish;
    m_fish = fish;
    m_left = m_showFor;
    SceneObject* tip = m_tip->Owner();
    tip->SetActive(true);
    // Follow may hide the bubble at once when the badge is off the screen, which is why the line
    // below asks IsShowing again before any sound or tween.
    Follow();
    if (again || !IsShowing()) return;
    Sound::Play("showHint", 0.5f);
    Tween::CancelAll(tip);
    tip->SetLocalScale(0);
    Tween::Scale(tip, Vec3(1), 0.25f).Ease(EaseType::OUT_BACK).Unscaled();
}

void UIFishMissionTip::Hide() {
    m_fish = nullptr;
    if (!m_tip) return;
    Tween::CancelAll(m_tip->Owner());
    m_tip->Owner()->SetActive(false);
}

void UIFishMissionTip::Update() {
    if (!IsShowing()) return;
    // Unscaled, like the tween that opens the bubble, so a slowed or paused game does not hold it
    // up longer.
    m_left -= Time::UnscaledDelta();
    if (m_left <= 0 || !m_fish || !m_fish->Owner()->ActiveInHierarchy() || !m_fish->HasMissionBadge()) {
        Hide();
        return;
    }
    Follow();
}

void UIFishMissionTip::Follow() {
    const Ref<GameCamera> camera = Game::Camera();
    const Ref<RectTransform> area =
        m_tip->Owner()->Parent() ? m_tip->Owner()->Parent()->GetComponent<RectTransform>() : nullptr;
    // Without a camera, a parent rectangle or a badge the bubble keeps its last place; Update
    // decides when it goes.
    if (!camera || !camera->GetCamera() || !area || !m_fish || !m_fish->MissionBadge()) return;
    const Vec3 screen = camera->GetCamera()->WorldToScreenPoint(m_fish->MissionBadge()->Position());
    const std::optional<Vec2> local = area->ScreenToLocal(Vec2(screen));
    if (!local) return;
    const Vec2 half = area->Size() * 0.5f;
    // A fish that swims out of sight takes its words with it.
    if (std::abs(local->x) > half.x || std::abs(local->y) > half.y) {
        Hide();
        return;
    }
    // Above the badge, by half the badge; the whole bubble stays on the screen.
    const Vec2 size = m_tip->Size();
    Vec2 at = *local + Vec2(0, 40);
    // Half the bubble's width is kept free on either side: with a half-width of 300 and a bubble
    // 200 wide, x stays within -200 to 200. std::clamp needs its upper bound not below the lower,
    // which std::max ensures for a bubble wider than the screen; it then lines up with the left
    // edge.
    at.x = std::clamp(at.x, -half.x + size.x * 0.5f, std::max(-half.x + size.x * 0.5f, half.x - size.x * 0.5f));
    // The position is the bubble's lower edge, so its whole height comes off the top: with a
    // half-height of 600, a margin of 140 and a height of 120, y goes no higher than 340.
    at.y = std::clamp(at.y, -half.y, std::max(-half.y, half.y - m_topMargin - size.y));
    m_tip->SetAnchoredPosition(at);
}
