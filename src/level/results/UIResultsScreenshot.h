#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Canvas;
class Image;
class Label;
class Sprite;

/// The score card that the screenshot camera lays over the results photo: the score, the fish's card picture, and
/// backings tinted in the colour of the zone where the run ended. Its canvas is on only for the capture.
class UIResultsScreenshot : public Component {
public:
    void Describe(Fields& fields) override;

    /// Switches the card off and makes the screenshot camera its camera.
    void Init();
    void SetInfo(int score, Color outlineColor, Ref<Sprite> fish);
    void Enable(bool value);

private:
    Ref<Canvas> m_canvas;
    std::vector<Ref<Image>> m_backings;
    Ref<Label> m_score;
    Ref<Label> m_scoreTitle;
    Ref<Image> m_pelluna;
    Ref<SceneObject> m_starObjects;
};
