#include "game/quality/OrientationChanger.h"

#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "ui/audio/Sound.h"

namespace {

float ScreenAspect() { return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(Screen::Height(), 1)); }

}  // namespace

void OrientationChanger::Init() {
    m_cachedAspect = ScreenAspect();
    m_landscapeAllowed = false;
}

void OrientationChanger::SetAllowLandscapeMode(bool allow) {
    Screen::SetLandscapeAllowed(allow);
    m_landscapeAllowed = allow;
}

void OrientationChanger::UpdateLandscapeAllowed(bool allow) {
    if (allow != m_landscapeAllowed) SetAllowLandscapeMode(allow);
}

void OrientationChanger::UpdateOrientation() {
    // PENDING: the current state from the state machine once it names its states; the aquarium's rotated layout and
    // the two achievements once the home, the aquarium and the achievements exist.
    const bool inHome = true;
    if (inHome) {
        m_timeRotated = 0;
        const float aspect = ScreenAspect();
        if (Screen::IsLandscapeAllowed() && std::abs(aspect - m_cachedAspect) > 0.1f) {
            m_cachedAspect = aspect;
            Game::Instance()->ReInitResolutionDependentItems(Screen::Width(), Screen::Height(), false);
            Sound::Play("uiWhoosh");
        }
    }
}
