#pragma once

#include <string>
#include <vector>

#include "ui/element/UIElement.h"

class Canvas;
class GraphicRaycaster;
class RectTransform;
class UIHint;
class UIHintsPanel;

/// Base of the game's screens. Each is made once by `UI::InitScreen`, and then shown and hidden by switching its
/// canvas: its objects stay active, and only the screen component itself stops updating.
class UiScreenLegacy : public UIElement {
public:
    static constexpr char UI_LAYER[] = "ForegroundUI";

    /// Leaves the screen hidden.
    virtual void Init();
    virtual void Show();
    virtual void Hide();
    virtual bool IsShowing() const;
    /// The owning game state has been entered.
    virtual void OnEnter() {}

    /// Puts an element that is anchored to the middle of the screen over a point of the world.
    void SetElementPositionFromWorldSpace(Ref<RectTransform> element, Vec2 worldPosition) const;
    /// Where an element of the screen would stand, by its anchored position, to be over that point of the world.
    Vec2 ElementPositionOfWorldPoint(Vec3 worldPosition) const;

    /// A hint's id is the name of its object. `highlight` is lifted above the darkness, where it can still be tapped.
    Ref<UIHint> ShowHint(const std::string& id, Ref<RectTransform> highlight = nullptr);
    void SetHintHighlight(const std::string& id, std::vector<Ref<RectTransform>> highlights);
    bool IsHintShowing(const std::string& id) const;
    /// The hint showing now, if any: a screen shows one at a time.
    Ref<UIHint> ShowingHint() const;
    void HideHint(const std::string& id);
    void HideAllHints();

protected:
    Ref<Canvas> m_canvas;
    Ref<RectTransform> m_rootRect;
    Ref<GraphicRaycaster> m_raycaster;
    Ref<UIHintsPanel> m_hints;

private:
    void SetCanvasShown(bool shown);
    bool RequireHints() const;
    void InitUICollectables();
    void HideUICollectables();
};
