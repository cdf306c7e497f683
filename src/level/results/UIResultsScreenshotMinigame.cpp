/*
 * Prepares the card for a minigame's photo, with title, fish picture and dark backings, on a
 * canvas that stays off until Enable(true). Init ties the canvas to the capture camera if there is
 * one; SetInfo fills the card and switches the canvas off again, so Enable has to follow it.
 */
#include "level/results/UIResultsScreenshotMinigame.h"

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Utf.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ScreenShot.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIResultsScreenshotMinigame);

void UIResultsScreenshotMinigame::Describe(Fields& fields) {
    fields.Required("m_canvas", m_canvas);
    fields("m_backings", m_backings);
    fields("m_bestScore", m_bestScore);
    fields.Required("m_minigameTitle", m_minigameTitle);
    fields("m_pelluna", m_pelluna);
    fields("m_starObjects", m_starObjects);
}

void UIResultsScreenshotMinigame::Init() {
    m_canvas->SetEnabled(false);
    // Without a Game instance or a camera the canvas just keeps the camera it has.
    const Ref<GameCamera> camera = Game::Instance() ? Game::Camera() : nullptr;
    const Ref<ScreenShot> capture = camera ? camera->ScreenCapture() : nullptr;
    if (capture) m_canvas->SetWorldCamera(capture->ScreenshotCam());
}

void UIResultsScreenshotMinigame::SetInfo(const std::string& minigameName, int score, Color outlineColor,
                                          Ref<Sprite> fish) {
    const Color backing(outlineColor.r * 0.5f, outlineColor.g * 0.5f, outlineColor.b * 0.5f, 0.8f);
    for (const Ref<Image>& each : m_backings) {
        if (each) each->SetColor(backing);
    }
    if (m_bestScore) {
        m_bestScore->SetText(Utf::ToUpper(StringTable::LocaliseWithInsertions("GAME/BEST", score)));
        // The best score is written but hidden, as are the star objects below, so neither shows on
        // the card.
        m_bestScore->Owner()->SetActive(false);
    }
    const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(minigameName);
    // An id that the catalogue doesn't know becomes the title as it stands.
    m_minigameTitle->SetText(item ? StringTable::Localise(item->DisplayName) : minigameName);
    m_canvas->SetEnabled(false);
    if (m_pelluna) {
        if (fish) m_pelluna->SetSprite(fish);
        m_pelluna->Owner()->SetActive(fish != nullptr);
    }
    if (m_starObjects) m_starObjects->SetActive(false);
}

void UIResultsScreenshotMinigame::Enable(bool value) { m_canvas->SetEnabled(value); }
