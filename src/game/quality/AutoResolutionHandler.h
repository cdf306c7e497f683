#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Tracked.h"
#include "framework/save/StateSaveBase.h"

template <class T>
class StateSaveContainer;

enum class ResolutionSettingDefines { TO_BE_DETERMINED = 0, MANUAL_LOW = 1, MANUAL_HIGH = 2 };
enum class ResolutionTestState { TEST_NONE = 0, TEST_RUNNING = 1, TEST_FAILED = 2, TEST_SUCCEEDED = 3 };

/// The render resolution chosen for this device. Saved under "RESOLUTION_STATE".
struct AutoResolutionStateData : StateSaveBase {
    ResolutionSettingDefines currentResolutionState = ResolutionSettingDefines::TO_BE_DETERMINED;

    void Describe(Fields& fields) override;
};

/// Renders the game below the screen's own resolution on dense screens, where every pixel of water costs: high is at
/// most 326 dots an inch and 1440 pixels wide, low 163 dots an inch but never under 480 pixels wide. Which applies
/// comes from its record, which the options and a frame-rate test write. Every change, and every change of the
/// window's size, is announced so that the camera and the water can be rebuilt for it.
class AutoResolutionHandler : public Tracked {
public:
    static constexpr const char* SAVE_KEY = "RESOLUTION_STATE";
    static constexpr int RESOLUTION_MAX_WIDTH = 1440;
    static constexpr int RESOLUTION_MIN_WIDTH = 480;
    static constexpr float DPI_HIGH = 326;
    static constexpr float DPI_LOW = 163;
    static constexpr float DPI_SANITY_MIN = 96;
    static constexpr float DPI_SANITY_MAX = 454;

    AutoResolutionHandler();
    ~AutoResolutionHandler();

    /// Reads the screen and the record, and applies the stored setting.
    void Init();
    /// False when nothing was applied: an undecided setting, or a screen that is not dense enough to bother.
    bool ApplyResolution(ResolutionSettingDefines setting, bool onInit);
    /// The options' choice. It is applied and stored, so that the next start renders as the toggle shows.
    void SetResolutionOption(ResolutionSettingDefines setting);
    /// Pixels for a setting on a screen of this size and density.
    static Vec2Int ResolutionFor(ResolutionSettingDefines setting, Vec2Int native, float nativeDpi);

    /// Nothing calls for a test at start-up.
    void BeginTestIfRequired() {}
    void StartTest();
    /// Every frame, for the frame-rate test.
    void Update();
    bool IsResolutionTestFailed() const { return m_testState == ResolutionTestState::TEST_FAILED; }
    bool IsResolutionTestSucceeded() const { return m_testState == ResolutionTestState::TEST_SUCCEEDED; }
    /// After a failed test the low setting is applied and stored; after a pass the high one is stored.
    void ApplyTestResult();
    ResolutionTestState TestState() const { return m_testState; }

    /// Full screen and denser than 163 dots an inch, as the screen is now.
    bool IsAutoResAvailable() const;
    float GetNativeAspect() const;
    /// Inches.
    float GetPhysicalWidth() const { return m_nativeDpi > 0 ? static_cast<float>(m_nativeRes.x) / m_nativeDpi : 0; }
    float GetScaledDpi() const { return Math::Clamp(m_nativeDpi, DPI_SANITY_MIN, DPI_SANITY_MAX) * m_currentScale; }
    float CurrentScale() const { return m_currentScale; }
    AutoResolutionStateData& State();

    /// Render width and height in pixels, and whether this is the first resolution of the launch.
    static Event<int, int, bool>& OnResolutionChanged();

private:
    void OnWindowResized();
    void StoreSetting(ResolutionSettingDefines setting);

    int m_fpsThreshold = 58;
    int m_framesAllowedBelowThreshold = 15;
    float m_startupGracePeriod = 10;  ///< Seconds of a running test that are not measured.
    int m_numFramesToTest = 2000;
    Vec2Int m_nativeRes{1, 1};
    float m_nativeDpi = 160;
    bool m_autoResAvailable = false;
    int m_framesUnderThreshold = 0;
    int m_framesMeasured = 0;
    float m_currentScale = 1;
    /// What was last applied, or would have been on a screen that allowed it: a window of another size takes it anew.
    ResolutionSettingDefines m_setting = ResolutionSettingDefines::MANUAL_HIGH;
    ResolutionTestState m_testState = ResolutionTestState::TEST_NONE;
    std::unique_ptr<StateSaveContainer<AutoResolutionStateData>> m_stateSaveContainer;
};
