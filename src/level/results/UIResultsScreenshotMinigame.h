#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Canvas;
class Image;
class Label;
class Sprite;

/// The shareable card that the capture camera lays over a minigame's photo: the game's name, the fish's card picture
/// and dark backings. Its canvas is on only for the capture.
class UIResultsScreenshotMinigame : public Component {
public:
    void Describe(Fields& fields) override;

    /// Switches the card off and makes the capture camera its camera.
    void Init();
    /// `minigameName` is the catalogue id of the decoration, whose display name becomes the title.
    void SetInfo(const std::string& minigameName, int score, Color outlineColor, Ref<Sprite> fish);
    void Enable(bool value);

private:
    Ref<Canvas> m_canvas;
    std::vector<Ref<Image>> m_backings;
    Ref<Label> m_bestScore;
    Ref<Label> m_minigameTitle;
    Ref<Image> m_pelluna;
    Ref<SceneObject> m_starObjects;
};
