#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

class Image;
class Label;
class TallyProps;

/// A number that counts to its target in audible ticks: a fast middle that skips values, then single steps that slow
/// down and land exactly. It ends with a pulse. Negative values show as 0.
class UITallyText : public Component {
public:
    enum class State { NONE, TALLYING, END_DELAY };

    void Describe(Fields& fields) override;
    /// Takes the icon's scale and the backing's colour as their resting ones.
    void Init();

    /// Counts from `start`, or else from the value shown: by itself with "autoTally", otherwise at `StartTally`.
    void SetTargetValue(int target, std::optional<int> start = {}, Action<> onComplete = {});
    void SetTargetValueImmediate(int value) { SetTargetValue(value, value); }
    /// Only writes the text, without its prefix.
    void SetValueImmediate(int value);
    void SetTallyProps(Ref<TallyProps> props) { m_tallyProps = props; }
    void StartTally(Action<> onComplete = {});
    Sequence WaitForTally();
    Sequence CoFakeTally(int startAmount, int reward);

    bool NeedsToTally() const { return m_targetValue != m_startValue; }
    /// Also during the delay at the end.
    bool IsTallying() const { return m_state != State::NONE; }
    void Complete();
    /// Lands on the target at once, for a player who has seen enough of the count.
    void FinishNow();
    /// The number stays where it is.
    void SkipToCompletion();
    void SetBackingColor(float highlight);
    Ref<Label> Text() const { return m_text; }

protected:
    void OnDisabled() override;

private:
    void Update() override;
    void Tick();
    void Finish(bool withSound);
    void ShowValue(int value);
    void FadeBacking(float from, float to, float time);

    Ref<SceneObject> m_icon;
    bool m_dontScaleIcon = false;
    bool m_dontScaleText = false;
    Ref<Label> m_text;
    std::string m_prefix;
    Ref<Image> m_backing;
    Color m_backingColorHighlight = Color::WHITE;
    bool m_autoTally = false;
    int m_autoTallyMinimumForEffects = 0;  ///< A smaller difference is shown at once.
    Ref<TallyProps> m_defaultProps;

    int m_startValue = 0;
    int m_currentValue = -1;
    int m_targetValue = 0;
    float m_tallyTimer = 1;
    Vec3 m_iconScaleBase{1};
    Color m_originalBackingColor = Color::WHITE;
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    Action<> OnComplete;
    State m_state = State::NONE;
    Ref<TallyProps> m_tallyProps;
    int m_tickCount = 0;
    int m_ticksTotal = 0;
    float m_tickTime = 0;
    int m_ticksDownRamp = 0;  ///< The tick at which the fast middle begins.
    int m_ticksUpRamp = 0;    ///< The tick at which the slow end begins.
    int m_tickDirection = 1;
};
