/*
 * Simulates a burst of paper pieces and draws each as a turning quad. Play fills the list, Update
 * moves the pieces and drops those whose time is up, and BuildMesh draws what is left. An empty
 * list means that nothing is playing, and Update then does nothing.
 */
#include "ui/effects/UIConfetti.h"

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

REGISTER_TYPE(UIConfetti);

namespace {

constexpr float PIECE_SIZE = 30;
constexpr float GRAVITY = 900;
constexpr float DRAG = 3;
constexpr float FADE_TIME = 0.5f;

}  // namespace

void UIConfetti::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Required("m_sprites", m_sprites);
    fields.Required("m_colors", m_colors);
    fields("m_count", m_count);
}

void UIConfetti::Play() {
    // Replaces any pieces still in flight, so playing again restarts the burst.
    m_pieces.assign(m_count, {});
    size_t look = 0;
    for (Piece& piece : m_pieces) {
        // The upward push shifts the whole circle, so vertical speeds run from -450 to 1950 and
        // most pieces start upwards.
        piece.velocity = Random::InsideUnitCircle() * 1200.0f + Vec2(0, 750);
        piece.phase = Random::Range(0.0f, Math::TWO_PI);
        piece.spin = Random::Range(-7.0f, 7.0f);
        piece.timeLeft = Random::Range(1.6f, 2.8f);
        piece.look = look++;
    }
}

void UIConfetti::Update() {
    if (!IsPlaying()) return;
    const float dt = std::min(Time::UnscaledDelta(), Time::MAX_DELTA);
    for (Piece& piece : m_pieces) {
        // Exponential drag slows pieces alike at any frame rate. Against gravity it settles the
        // fall at about 900 / 3 = 300 units a second.
        piece.velocity = (piece.velocity - Vec2(0, GRAVITY * dt)) * std::exp(-DRAG * dt);
        // The sideways sway is added to the position only, so it neither builds up in the velocity
        // nor is damped by the drag.
        piece.position += (piece.velocity + Vec2(60 * std::sin(piece.phase), 0)) * dt;
        piece.phase += piece.spin * dt;
        piece.timeLeft -= dt;
    }
    std::erase_if(m_pieces, [](const Piece& piece) { return piece.timeLeft <= 0; });
    // Also needed when the last piece has just gone, as later updates return early and would leave
    // it drawn.
    SetMeshDirty();
}

void UIConfetti::BuildMesh(QuadMesh& mesh, const Rect&) const {
    for (const Piece& piece : m_pieces) {
        const Sprite& sprite = *m_sprites[piece.look % m_sprites.size()];
        // Opaque until the last half second: with 0.25 seconds left the alpha is 0.5. The look
        // number is stored in the piece, so erasing others does not change its colour or sprite.
        const ::Color color =
            m_colors[piece.look % m_colors.size()].WithAlpha(Math::Clamp01(piece.timeLeft / FADE_TIME));
        // Squeezing one side makes it seem to tumble.
        const Vec2 half = Vec2(1, 0.65f + 0.35f * std::cos(piece.phase * 2.3f)) * (PIECE_SIZE / 2);
        const Quat turn = Math::RotationZ(piece.phase * Math::RAD_TO_DEG);
        // Corners are built around the origin and turned there before the piece's position is
        // added, so each piece spins about its own centre.
        for (auto& corner : mesh.Add(Rect::FromMinMax(-half, half), sprite.Uv(), color, sprite.Texture()).corners) {
            corner.position = piece.position + Vec2(turn * Vec3(corner.position, 0));
        }
    }
}
