#pragma once

#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class Canvas;
class CanvasGroup;
class Label;
class Minigame;

/// A number drawn on a canvas at a point of the world: a short pop that fades, or a longer final pop that flies back
/// into its minigame's decoration.
class UIDecoMinigameScore : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void Draw(int score, Vec2 point);
    /// With no score the action runs at once.
    void DrawFinal(int score, Vec2 point, Minigame& minigame, Action<> onComplete);

protected:
    void OnCreated() override;

private:
    Sequence CoPop();
    Sequence CoFinal(Vec2 target, Action<> onComplete);
    void SetText(int score);
    Ref<CanvasGroup> Body() const;

    Ref<Canvas> m_canvas;
    Ref<Label> m_score;
    SequenceHandle m_routine;
};
