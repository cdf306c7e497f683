/*
 * Follows the screen's shape at home and rebuilds what depends on it when the shape changes. The
 * cached aspect is the last one adopted, so a turn made in another state is picked up on the next
 * update at home. During play it instead watches for a device held upside down or face down.
 */
#include "game/quality/OrientationChanger.h"
#include "minigames/achievements/AchievementManager.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "ui/audio/Sound.h"

namespace {

float ScreenAspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1)); }

}  // namespace

// Needs both the shape last adopted at home and the device's present hold, so it can lag behind
// the screen elsewhere.
bool OrientationChanger::IsInLandscapeMode() const { return m_cachedAspect > 1 && Screen::IsHeldSideways(); }

void OrientationChanger::Init() {
    m_cachedAspect = ScreenAspect();
    m_landscapeAllowed = false;
}

void OrientationChanger::SetAllowLandscapeMode(bool allow) {
    Screen::SetLandscapeAllowed(allow);
    m_landscapeAllowed = allow;
}

void OrientationChanger::UpdateLandscapeAllowed(bool allow) {
    // Passes on changes only, so it can be called repeatedly with the same value.
    if (allow != m_landscapeAllowed) SetAllowLandscapeMode(allow);
}

void OrientationChanger::UpdateOrientation() {
    const Ref<GameStateMachine> states = Game::State();
    const std::string state = states ? states->CurrentStateID() : "";
    if (state == "HOME") {
        m_timeRotated = 0;
        const float aspect = ScreenAspect();
        // Upright is always allowed, so a screen that turns back upright is followed even while landscape is refused.
        const bool allowed = Screen::IsLandscapeAllowed() || aspect <= 1;
        // The margin ignores small changes of shape: 0.50 to 0.55 does nothing, while 0.5 to 2.0
        // is a turn.
        if (allowed && std::abs(aspect - m_cachedAspect) > 0.1f) {
            // Without this the same turn would be handled again on every update.
            m_cachedAspect = aspect;
            Game::Instance()->ReInitResolutionDependentItems(Screen::Width(), Screen::Height(), false);
            if (const Ref<GameStateHome> home = states->StateHome()) {
                home->SetAquariumRotated(Screen::Width() >= Screen::Height());
            }
            if (aspect > 1 && Game::Achievements())
                Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::SANCTUARY_LANDSCAPE, 1);
            Sound::Play("uiWhoosh");
        }
    } else if (state == "IN_GAME") {
        // Counts time spent in IN_GAME however the device is held; passing through HOME resets it.
        m_timeRotated += Time::Delta();
        const DeviceOrientation held = Screen::Orientation();
        if (m_timeRotated > TIME_ROTATED_THRESHOLD &&
            (held == DeviceOrientation::PORTRAIT_UPSIDE_DOWN || held == DeviceOrientation::FACE_DOWN)) {
            if (Game::Achievements())
                Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::PLAY_UPSIDE_DOWN, 1);
        }
    }
}
