/*
 * Fades a loading screen to white by tinting the backing and fading out the logo over the same 0.3
 * seconds; the caller gets that time back without waiting for the tweens.
 */
#include "game/splash/UILoadingScreen.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/tween/Tween.h"

REGISTER_TYPE(UILoadingScreen);

namespace {
constexpr float FADE_TIME = 0.3f;
}  // namespace

void UILoadingScreen::Describe(Fields& fields) {
    fields("m_bar", m_bar);
    fields.Required("m_backing", m_backing);
    fields.Required("m_logo", m_logo);
}

float UILoadingScreen::ToWhite() {
    Tween::Tint(m_backing, Color::WHITE, FADE_TIME);
    Tween::Alpha(m_logo, 0, FADE_TIME);
    return FADE_TIME;
}

void UILoadingScreen::Release() { DestroyImmediate(Owner()); }
