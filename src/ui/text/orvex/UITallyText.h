#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "ui/text/TallyPace.h"

class Image;
class Label;

namespace Orvex {

class UITallyProps;

/// How the framework's counter writes a number: grouped thousands and a fixed count of decimals, as a culture would.
struct NumberFormat {
    void Describe(Fields& fields);
    std::string Format(int value) const;

    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    int decimalDigits = 2;
};

/// The framework's counting text: the game's `UITallyText` with a culture's number format, a choice of unscaled time,
/// and a last tick that is the completion sound. The game's screens use the game's copy.
class UITallyText : public Component {
public:
    enum class State { NONE, TALLYING, END_DELAY };

    void Describe(Fields& fields) override;
    void Init(NumberFormat format) { m_format = std::move(format); }

    void SetTargetValue(int target, std::optional<int> start = {}, Action<> onComplete = {},
                        bool ignoreTimeScale = false);
    void SetTargetValueImmediate(int value) { SetTargetValue(value, value); }
    void SetTallyProps(Ref<UITallyProps> props) { m_tallyProps = props; }
    void StartTally(Action<> onComplete = {});
    Sequence WaitForTally();

    bool NeedsToTally() const { return m_targetValue != m_startValue; }
    /// Not during the delay at the end.
    bool IsTallying() const { return m_state == State::TALLYING; }
    void Complete();
    void SkipToCompletion();
    void SetBackingColor(float highlight);
    int GetCurrentValue() const { return m_currentValue; }
    /// 0 at the start, 1 at the target.
    float GetProgress() const;
    Ref<Label> CoinVisual() const { return m_text; }

protected:
    void OnDisabled() override;

private:
    void Update() override;
    void Tick();
    void Finish();
    void ShowValue(int value);
    void FadeBacking(float from, float to, float time);
    const UITallyProps& Props() const;

    Ref<SceneObject> m_icon;
    bool m_dontScaleIcon = false;
    bool m_dontScaleText = false;
    Ref<Label> m_text;
    std::string m_prefix;
    Ref<Image> m_backing;
    Color m_backingColorHighlight = Color::WHITE;
    bool m_autoTally = false;
    int m_autoTallyMinimumForEffects = 0;
    Ref<UITallyProps> m_defaultProps;

    int m_startValue = 0;
    int m_currentValue = -1;
    int m_targetValue = -1;
    float m_tallyTimer = 1;
    Vec3 m_iconScaleBase{1};
    Vec3 m_scaleBase{1};
    bool m_ignoreTimeScale = false;
    Color m_originalBackingColor = Color::CLEAR;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    Action<> OnComplete;
    State m_state = State::NONE;
    NumberFormat m_format;
    Ref<UITallyProps> m_tallyProps;
    int m_tickCount = 0;
    TallyPace::Count m_count;
    float m_tickTime = 0;
};

}  // namespace Orvex
