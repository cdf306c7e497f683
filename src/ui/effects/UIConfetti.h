#pragma once

#include <vector>

#include "engine/canvas/graphics/Graphic.h"

class Sprite;

/// A burst of paper that is thrown up from its object and flutters down, in unscaled time. Lengths are canvas units.
class UIConfetti : public Graphic {
public:
    UIConfetti() : Graphic(false) {}
    void Describe(Fields& fields) override;

    void Play();
    bool IsPlaying() const { return !m_pieces.empty(); }

protected:
    void BuildMesh(QuadMesh& mesh, const Rect& rect) const override;

private:
    struct Piece {
        Vec2 position;
        Vec2 velocity;
        float phase = 0;     ///< Radians.
        float spin = 0;      ///< Radians a second.
        float timeLeft = 0;  ///< Seconds.
        size_t look = 0;     ///< Picks its sprite and its colour.
    };

    void Update() override;

    std::vector<Ref<Sprite>> m_sprites;
    std::vector<::Color> m_colors;
    int m_count = 90;
    std::vector<Piece> m_pieces;
};
