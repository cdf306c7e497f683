/*
 * Fills in the score card for the results photo and switches its canvas on and off. Init hands the
 * canvas to the screenshot camera, SetInfo writes the score and colours, and Enable turns the
 * canvas on for the capture. Both Init and SetInfo leave the canvas off, so Enable(true) has to
 * come after them.
 */
#include "level/results/UIResultsScreenshot.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ScreenShot.h"
#include "ui/text/ExtensionsStyledText.h"

REGISTER_TYPE(UIResultsScreenshot);

using ExtensionsStyledText::TextStyle;

void UIResultsScreenshot::Describe(Fields& fields) {
    fields.Required("m_canvas", m_canvas);
    fields("m_backings", m_backings);
    fields.Required("m_score", m_score);
    fields("m_scoreTitle", m_scoreTitle);
    fields("m_pelluna", m_pelluna);
    fields("m_starObjects", m_starObjects);
}

void UIResultsScreenshot::Init() {
    m_canvas->SetEnabled(false);
    const Ref<GameCamera> camera = Game::Camera();
    const Ref<ScreenShot> capture = camera ? camera->ScreenCapture() : nullptr;
    if (capture) m_canvas->SetWorldCamera(capture->ScreenshotCam());
}

void UIResultsScreenshot::SetInfo(int score, Color outlineColor, Ref<Sprite> fish) {
    // Half the outline colour at 0.8 alpha: (1, 0.6, 0.2) gives (0.5, 0.3, 0.1, 0.8).
    const Color c(outlineColor.r * 0.5f, outlineColor.g * 0.5f, outlineColor.b * 0.5f, 0.8f);
    for (const Ref<Image>& backing : m_backings)
        if (backing) backing->SetColor(c);
    m_score->SetText(std::to_string(score));
    ExtensionsStyledText::SetStyle(m_score.Get(), TextStyle::COLORED, c, 0.04f);
    if (m_scoreTitle) ExtensionsStyledText::SetStyle(m_scoreTitle.Get(), TextStyle::COLORED, c, 0.4f);
    m_canvas->SetEnabled(false);
    if (!m_pelluna) return;
    if (fish) m_pelluna->SetSprite(fish);
    // Without a fish picture the image is hidden, so one from an earlier call can't show.
    m_pelluna->Owner()->SetActive(fish != nullptr);
}

void UIResultsScreenshot::Enable(bool value) { m_canvas->SetEnabled(value); }
