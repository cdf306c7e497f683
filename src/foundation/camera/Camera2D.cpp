/*
 * Measures an orthographic view and tints its background for flashes. `OnCreated` must run first,
 * as it finds the camera that the other methods read and keeps the colour that flashes return to.
 * `BackgroundFlash` only sets up the values; `Update` counts them down and writes the colour.
 */
#include "foundation/camera/Camera2D.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"

REGISTER_TYPE(Camera2D);

void Camera2D::BackgroundFlash(float time, Color col, float amount) {
    m_flashCol = col;
    m_flashTime = time;
    m_flashAmount = amount;
    m_flashTicker = time;
}

float Camera2D::Width() const { return Height() * m_camera->Aspect(); }
// The orthographic size is half the height of the view.
float Camera2D::Height() const { return 2.0f * m_camera->OrthographicSize(); }

bool Camera2D::InBoundsPadded2D(Vec2 pos, float padding) const {
    return BoundWest() - padding < pos.x && pos.x < BoundEast() + padding && BoundSouth() - padding < pos.y &&
           pos.y < BoundNorth() + padding;
}

bool Camera2D::InBounds2D(Vec2 pos, MapDirection::Bits& violatingDir) const {
    using namespace MapDirection;
    // Each edge is tested by itself, so a point past a corner reports two directions.
    violatingDir = Bits::NONE;
    if (pos.x < BoundWest()) violatingDir = AddBit(violatingDir, Id::WEST);
    if (pos.x > BoundEast()) violatingDir = AddBit(violatingDir, Id::EAST);
    if (pos.y < BoundSouth()) violatingDir = AddBit(violatingDir, Id::SOUTH);
    if (pos.y > BoundNorth()) violatingDir = AddBit(violatingDir, Id::NORTH);
    return violatingDir == Bits::NONE;
}

Vec2 Camera2D::RandomPosOnScreen() const {
    const float x = Random::Range(BoundWest(), BoundEast());
    return {x, Random::Range(BoundSouth(), BoundNorth())};
}

void Camera2D::OnCreated() {
    m_camera = GetComponent<Camera>();
    m_baseBgCol = m_camera->BackgroundColor();
}

void Camera2D::Update() {
    m_flashTicker = Math::MoveTowards(m_flashTicker, 0.0f, Time::Delta());
    // Fades linearly: with a time of 0.5 and an amount of 0.8, 0.25 seconds left give 0.4.
    const float flash = m_flashAmount * Math::InverseLerp(0.0f, m_flashTime, m_flashTicker);
    m_camera->SetBackgroundColor(Math::Lerp(m_baseBgCol, m_flashCol, flash));
}
