#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "framework/player/OptionDefine.h"

class UIOptionSlider;
class UIOptionToggle;

/// Reads and writes one option for one toggle or slider. Register a subclass with REGISTER_TYPE, so that an
/// OptionDefine can name it.
class UIOptionHandler : public Object {
public:
    /// The handler that the define names, not yet initialised; null if there is no such handler.
    static std::unique_ptr<UIOptionHandler> CreateFor(const OptionDefine& define);

    virtual void Init(const OptionDefine& define, Ref<UIOptionToggle> toggle);
    virtual void Init(const OptionDefine& define, Ref<UIOptionSlider> slider);
    virtual bool IsToggleType() const = 0;
    virtual int GetOptionState() const = 0;
    /// Whether the option changed.
    virtual bool OnUIValueChanged(int value) = 0;

    int MinValue() const { return m_optionBinding.MinValue(); }
    int MaxValue() const { return m_optionBinding.MaxValue(); }
    float GetOptionSliderScale() const { return m_optionBinding.GetAsProgress(GetOptionState()); }

protected:
    OptionDefine m_optionBinding;
    Ref<UIOptionToggle> m_toggle;
    Ref<UIOptionSlider> m_slider;
};
