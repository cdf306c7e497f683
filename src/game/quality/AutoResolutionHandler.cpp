/*
 * Picks a render size from the native size, the density and a low or high setting, applies it and
 * tells listeners. Init must come first, since it creates the save container that State and the
 * storing methods dereference. Start-up, the options, a window resize and a failed test all go
 * through ApplyResolution. The frame-rate test is a small state machine: StartTest arms it, Update
 * decides it, and ApplyTestResult stores the outcome and disarms it.
 */
#include "game/quality/AutoResolutionHandler.h"

#include "engine/core/Fields.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/StateSaveContainer.h"

namespace {

// Shared by all handlers and not tied to the life of one, so the hook below clears its listeners
// on a reset.
Event<int, int, bool> s_onResolutionChanged;
const ResetHook s_reset([] { s_onResolutionChanged.Clear(); });

}  // namespace

void AutoResolutionStateData::Describe(Fields& fields) { fields("currentResolutionState", currentResolutionState); }

AutoResolutionHandler::AutoResolutionHandler() = default;
// The screen's event would otherwise keep a listener that points at a destroyed handler.
AutoResolutionHandler::~AutoResolutionHandler() { Screen::OnResized().RemoveAllOf(this); }

Event<int, int, bool>& AutoResolutionHandler::OnResolutionChanged() { return s_onResolutionChanged; }

void AutoResolutionHandler::Init() {
    m_nativeRes = {Screen::NativeWidth(), Screen::NativeHeight()};
    m_nativeDpi = Screen::Dpi();
    m_currentScale = 1;
    Logging::LogIfDebug("AutoRes Init: Native Res {} x {} DPI {}", m_nativeRes.x, m_nativeRes.y, m_nativeDpi);
    // Must be known before ApplyResolution below, which refuses to change anything without it.
    m_autoResAvailable = IsAutoResAvailable();
    Logging::LogIfDebug("AutoResolution available: {}", m_autoResAvailable);
    m_testState = ResolutionTestState::TEST_NONE;
    m_stateSaveContainer =
        StateSaveContainer<AutoResolutionStateData>::CreateWithKey(SAVE_KEY, GameOrvex::FeatureManager());
    m_stateSaveContainer->LoadState();
    const ResolutionSettingDefines stored = State().currentResolutionState;
    // A stored low is ignored on a screen that does not qualify; high is then remembered as the
    // setting for later resizes.
    const bool useStored = stored != ResolutionSettingDefines::TO_BE_DETERMINED && m_autoResAvailable;
    ApplyResolution(useStored ? stored : ResolutionSettingDefines::MANUAL_HIGH, true);
    // Removing first keeps a second Init from subscribing twice.
    Screen::OnResized().RemoveAllOf(this);
    Screen::OnResized() += {this, &AutoResolutionHandler::OnWindowResized};
}

AutoResolutionStateData& AutoResolutionHandler::State() { return m_stateSaveContainer->State(); }

bool AutoResolutionHandler::IsAutoResAvailable() const { return Screen::IsFullScreen() && Screen::Dpi() > DPI_LOW; }

float AutoResolutionHandler::GetNativeAspect() const {
    return static_cast<float>(m_nativeRes.x) / static_cast<float>(std::max(m_nativeRes.y, 1));
}

Vec2Int AutoResolutionHandler::ResolutionFor(ResolutionSettingDefines setting, Vec2Int native, float nativeDpi) {
    const float width = static_cast<float>(native.x), height = static_cast<float>(native.y);
    if (setting == ResolutionSettingDefines::MANUAL_LOW) {
        // The factor is capped at 1, so density alone never enlarges. A 1080 x 1920 screen at 326
        // dpi gives 0.5 and 540 x 960. A 640 x 1136 one would give 320 wide, so it takes the
        // minimum of 480 and a height of 480 * 1136 / 640 = 852.
        const float d = std::min(DPI_LOW / nativeDpi, 1.0f);
        const int w = Math::TruncateToInt(d * width);
        const Vec2Int low =
            w >= RESOLUTION_MIN_WIDTH
                ? Vec2Int(w, Math::TruncateToInt(d * height))
                : Vec2Int(RESOLUTION_MIN_WIDTH, Math::TruncateToInt(RESOLUTION_MIN_WIDTH * height / width));
        Logging::LogIfDebug("AutoResolution: LOW - Using {} x {}", low.x, low.y);
        return low;
    }
    const float d = std::min(DPI_HIGH / nativeDpi, 1.0f);
    const int w = Math::TruncateToInt(d * width);
    Vec2Int high(w, Math::TruncateToInt(d * height));
    // Both sides shrink by the same ratio to keep the shape: 3200 x 2000 at 326 dpi becomes 1440 x
    // 900.
    if (w > RESOLUTION_MAX_WIDTH) {
        high = {Math::TruncateToInt(RESOLUTION_MAX_WIDTH * d * width / static_cast<float>(w)),
                Math::TruncateToInt(RESOLUTION_MAX_WIDTH * d * height / static_cast<float>(w))};
    }
    Logging::LogIfDebug("AutoResolution: HIGH - Reduced to Max Resolution {} x {}", high.x, high.y);
    return high;
}

bool AutoResolutionHandler::ApplyResolution(ResolutionSettingDefines setting, bool onInit) {
    if (setting == ResolutionSettingDefines::TO_BE_DETERMINED) return false;
    // Recorded before the availability check, so that OnWindowResized can apply it once the screen
    // qualifies.
    m_setting = setting;
    if (!m_autoResAvailable) return false;
    const Vec2Int size = ResolutionFor(setting, m_nativeRes, m_nativeDpi);
    Screen::SetResolution(size.x, size.y);
    m_currentScale = static_cast<float>(size.x) / static_cast<float>(std::max(m_nativeRes.x, 1));
    Logging::LogIfDebug("AutoRes: Setting scale to {} dpi is {}", m_currentScale, Screen::Dpi());
    s_onResolutionChanged(size.x, size.y, onInit);
    m_framesUnderThreshold = 0;
    return true;
}

void AutoResolutionHandler::SetResolutionOption(ResolutionSettingDefines setting) {
    if (setting == ResolutionSettingDefines::TO_BE_DETERMINED) {
        Logging::LogError("AutoRes: invalid resolution setting");
        return;
    }
    // The result is ignored on purpose of storage: the choice is saved even where the screen does
    // not qualify and nothing was applied.
    ApplyResolution(setting, false);
    StoreSetting(setting);
}

void AutoResolutionHandler::StoreSetting(ResolutionSettingDefines setting) {
    State().currentResolutionState = setting;
    m_stateSaveContainer->SaveState();
}

void AutoResolutionHandler::OnWindowResized() {
    // A window changes its shape at the player's hand: whatever the setting, the world must be framed anew.
    // The window's density follows its size, so that a slide across it steers alike at any size, and a window grown
    // dense renders at the setting's density as a dense phone does.
    m_nativeRes = {Screen::NativeWidth(), Screen::NativeHeight()};
    m_nativeDpi = Screen::Dpi();
    m_autoResAvailable = IsAutoResAvailable();
    // On false, the window may still hold a reduced size from before, so the native size is set
    // and announced here instead.
    if (ApplyResolution(m_setting, false)) return;
    Screen::SetResolution(m_nativeRes.x, m_nativeRes.y);
    m_currentScale = 1;
    s_onResolutionChanged(Screen::Width(), Screen::Height(), false);
}

void AutoResolutionHandler::StartTest() {
    m_testState = ResolutionTestState::TEST_RUNNING;
    m_framesUnderThreshold = 0;
    m_framesMeasured = 0;
}

void AutoResolutionHandler::Update() {
    if (m_testState != ResolutionTestState::TEST_RUNNING) return;
    // The grace period runs down only while a test is running.
    m_startupGracePeriod -= Time::Delta();
    if (m_startupGracePeriod > 0 || !m_autoResAvailable) return;
    ++m_framesMeasured;
    const float frame = Time::Delta();
    // A frame of zero length counts as infinitely fast instead of dividing by zero.
    const int fps = frame > 0 ? Math::RoundToInt(1.0 / frame) : std::numeric_limits<int>::max();
    // The counter rises on slow frames alone, which need not be consecutive. With 15 allowed, the
    // 16th fails the test; a 0.02 s frame is 50 fps and counts as slow against 58.
    if (fps < m_fpsThreshold && ++m_framesUnderThreshold > m_framesAllowedBelowThreshold) {
        m_testState = ResolutionTestState::TEST_FAILED;
        Logging::LogIfDebug("AutoResolution: Resolution Test: FAIL");
        m_framesUnderThreshold = 0;
    }
    // The state is checked again so that a failure on this same frame is not overwritten by a
    // pass.
    if (m_testState == ResolutionTestState::TEST_RUNNING && m_framesMeasured > m_numFramesToTest) {
        m_testState = ResolutionTestState::TEST_SUCCEEDED;
        Logging::LogIfDebug("AutoResolution: Resolution Test: PASS :-)");
    }
}

void AutoResolutionHandler::ApplyTestResult() {
    Logging::LogIfDebug("AutoResolution: Apply test results.");
    // Any state but TEST_FAILED takes the else branch, even a test still running, so call this
    // once a result is in.
    if (IsResolutionTestFailed()) {
        ApplyResolution(ResolutionSettingDefines::MANUAL_LOW, false);
        State().currentResolutionState = ResolutionSettingDefines::MANUAL_LOW;
    } else {
        State().currentResolutionState = ResolutionSettingDefines::MANUAL_HIGH;
    }
    m_stateSaveContainer->SaveState();
    m_testState = ResolutionTestState::TEST_NONE;
}
