#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

class Canvas;
class GraphicRaycaster;
class RectTransform;
class UIHintsPanel;

/// A tutorial speech bubble, known by the name of its object. It can lift controls above the darkness so that only
/// they can be tapped. Show and hide it through its screen.
class UIHint : public Component {
public:
    enum class Insertion { NONE, EVENT_COLLECTIBLE };

    void Describe(Fields& fields) override;
    void LateUpdate() override;

    Ref<UIHint> Show(Ref<UIHintsPanel> panel);
    void Hide();
    bool IsShowing() const;
    void OnTap(Vec2 position);
    /// Whether a press at a screen position is this hint's to take: while a hint that any tap closes is up, a press
    /// only closes it, unless it lands on a control that the hint lifts or that its tail points at.
    bool TakesPressAt(Vec2 position) const;
    /// The control that the hint is about: the first that it lifts, or else the one under the tip of its tail, or
    /// the button whose lesson has risen over the home's scenery without its tail. None while it is hidden, or when
    /// its tail points at nothing of the interface.
    Ref<SceneObject> PointedAt() const;
    /// What the tip of the tail ends on: the first control that takes the pointer just past it. None while the tail is
    /// hidden, or when it points at nothing of the interface.
    Ref<SceneObject> PointedAtByTail() const;
    /// Whether a screen position lies on the bubble: a touch on its words is for the hint alone.
    bool BubbleContains(Vec2 position) const;

    bool ShowDarkness() const { return m_showDarkness; }
    /// For the next show.
    void SetShowDarkness(bool show) { m_showDarkness = show; }
    bool TapToContinue() const { return m_tapToContinue; }
    const std::vector<Ref<RectTransform>>& HighlightedObjects() const { return m_highlightedObjects; }
    void SetHighlightedObjects(std::vector<Ref<RectTransform>> objects) { m_highlightedObjects = std::move(objects); }

private:
    /// What was done to a control to lift it.
    struct Highlight {
        Ref<Canvas> canvas;
        bool isNewCanvas = false;
        bool originalOverrideSorting = false;
        int originalSortingLayer = 0;
        int originalSortingOrder = 0;
        Ref<GraphicRaycaster> tempRaycaster;
    };

    void FillInEventCollectible();
    void Lift(SceneObject& control, int order);
    void RestoreHighlights();
    void ListenForTaps();
    void KeepBubbleOnScreen();
    void KeepTargetClear(Rect onScreen);
    void KeepClamsFaceClear();
    void KeepSceneryClear();
    void KeepSceneryClearBeside();
    /// Raises the bubble to just above what of the scenery it covers or nearly touches, where the window leaves room:
    /// whether it did.
    bool RiseOver(const std::vector<Rect>& scenery);
    void KeepCardClear();
    /// The home's scenery that its lessons keep in sight, as boxes in screen pixels: the clam's shell and its name
    /// plaque, and each volcano with its row of prizes, and with `withDecorations` the decorations placed in the
    /// aquarium too. Empty on another screen.
    std::vector<Rect> HomeScenery(bool withDecorations = false) const;

    Ref<RectTransform> m_hint;                 ///< The bubble. Its parent is shown and hidden with it.
    std::optional<Vec2> m_bubbleAt, m_tailAt;  ///< Where the template puts the bubble and its tail.
    Vec2 m_tailAnchor{0.5f, 0};                ///< The template's anchor of the tail on the bubble,
    Vec3 m_tailTurn{};                         ///< and its turn, in degrees: a card's lesson may turn it sideways.
    Vec2 m_tailSize{},
        m_tailPivot{0.5f, 0.5f};  ///< and its size and pivot: a home lesson beside the clam draws it out.
    bool m_hasTail = true;        ///< Whether the template shows the tail.
    /// Where this hint last put the bubble, and for which window size in pixels: a screen that places its bubble
    /// itself moves it from there, and then follows the window on its own.
    std::optional<Vec2> m_placedAt;
    Vec2 m_placedFor{};
    Vec2 m_placedView{};  ///< Where the view looked from then, in world units: the scenery moves with the view.
    /// The button that a home lesson is about, while it has risen over the scenery without its tail.
    Ref<SceneObject> m_risenFrom;
    int m_settlingFrames = 0;  ///< Frames left to place the bubble again in, while a new window's layout settles.
    bool m_showDarkness = true;
    std::vector<Ref<RectTransform>> m_highlightedObjects;
    Insertion m_insertion = Insertion::NONE;
    bool m_tapToContinue = false;

    Ref<UIHintsPanel> m_parent;
    std::vector<Highlight> m_highlights;
};
