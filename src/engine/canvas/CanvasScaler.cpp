/*
 * Turns a size in pixels into pixels per canvas unit, and has the canvas on the same object fit
 * itself again when a setting changes.
 */
#include "engine/canvas/CanvasScaler.h"

#include "engine/canvas/Canvas.h"

REGISTER_TYPE(CanvasScaler);

void CanvasScaler::Describe(Fields& fields) {
    fields("m_referenceResolution", m_referenceResolution);
    fields("m_matchWidthOrHeight", m_matchWidthOrHeight);
}

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    m_referenceResolution = resolution;
    Refit();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = match;
    Refit();
}

float CanvasScaler::ScaleFor(Vec2 pixels) const {
    if (!m_matchWidthOrHeight) return ScaleToContain(m_referenceResolution, pixels);
    const Vec2 ratios = pixels / m_referenceResolution;
    // A weighted geometric mean: 1440 x 1280 pixels against 720 x 1280 give ratios of 2 and 1, and
    // a match of 0.5 makes about 1.41.
    return std::pow(ratios.x, 1 - *m_matchWidthOrHeight) * std::pow(ratios.y, *m_matchWidthOrHeight);
}

float CanvasScaler::ScaleToContain(Vec2 reference, Vec2 pixels) {
    return std::min(pixels.x / reference.x, pixels.y / reference.y);
}

void CanvasScaler::Refit() {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->FitToCamera();
}
