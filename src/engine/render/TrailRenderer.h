#pragma once

#include <deque>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Ribbon.h"

/// A ribbon along the way that its object has come. Width and colour run from 0 at the object to 1 at the far end.
class TrailRenderer : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Draw(Batcher& batcher) override;
    Bounds WorldBounds() const override;

    /// Call it after moving the object in a jump.
    void Clear() { m_marks.clear(); }

    /// How long a part of the trail lasts, in scaled seconds.
    float Duration() const { return m_time; }
    void SetDuration(float seconds) { m_time = seconds; }
    float WidthMultiplier() const { return m_widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { m_widthMultiplier = multiplier; }
    void SetColorGradient(Gradient gradient) { m_color = std::move(gradient); }

protected:
    void LateUpdate() override;
    void OnDisabled() override;

private:
    struct Mark {
        Vec3 position;
        double time = 0.0;
    };

    std::span<const Ribbon::Point> LayOut() const;

    float m_time = 1.0f;
    float m_minVertexDistance = 0.1f;
    float m_widthMultiplier = 0.2f;  ///< World units.
    Curve m_width = Curve::Constant(1.0f);
    Gradient m_color;

    std::deque<Mark> m_marks;                     ///< Newest first.
    mutable std::vector<Ribbon::Point> m_ribbon;  ///< Kept only for its memory.
};
