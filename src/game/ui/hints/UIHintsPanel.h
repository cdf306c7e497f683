#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Image;
class RectTransform;
class UIHint;

/// Holds a screen's tutorial hints and the darkness behind them. One hint shows at a time, and while it does the back
/// key does nothing.
class UIHintsPanel : public Component {
public:
    // Sorting orders: the bubbles lie over the highlighted controls, and those over the darkness.
    static constexpr int DARKNESS_ORDER = 2;
    static constexpr int FIRST_HIGHLIGHT_ORDER = 3;
    static constexpr int PANEL_ORDER = 10;

    void Describe(Fields& fields) override;
    void Init();

    const std::vector<Ref<UIHint>>& Hints() const { return m_hints; }
    Ref<UIHint> Find(const std::string& id) const;
    Ref<UIHint> ShowHint(const std::string& id, Ref<RectTransform> highlight = nullptr);
    void HideHint(const std::string& id);
    void HideAllHints();
    void SetHintHighlight(const std::string& id, std::vector<Ref<RectTransform>> highlights);

private:
    Ref<UIHint> Require(const std::string& id) const;

    std::vector<Ref<UIHint>> m_hints;
    Ref<Image> m_darkness;
};
