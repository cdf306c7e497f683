/*
 * Collects a figure's star and line sprites from its child objects, stretches each line between
 * its two end points, and makes the stars flicker every frame.
 */
#include "aquarium/constellations/Constellation.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

REGISTER_TYPE(ConstellationStar);
REGISTER_TYPE(ConstellationLine);
REGISTER_TYPE(Constellation);

void ConstellationLine::Describe(Fields& fields) {
    fields("m_point1", m_point1);
    fields("m_point2", m_point2);
}

// Places the line at the first point, turns it towards the second and stretches it along x, so the
// sprite must extend from its pivot along +x. Points (0, 0) and (3, 4) give about 53 degrees and a
// scale of 200.
void ConstellationLine::UpdateLine() {
    if (!m_point1 || !m_point2) return;
    const Vec2 from = m_point1->Position2D(), to = m_point2->Position2D();
    const Vec2 d = to - from;
    Owner()->SetPosition({from, Owner()->Position().z});
    Owner()->SetEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
    Owner()->SetLocalScale(Vec3(40 * std::sqrt(d.x * d.x + d.y * d.y), 1, 1));
}

void Constellation::Describe(Fields& fields) {
    fields("m_stars", m_stars);
    fields("m_lines", m_lines);
}

void Constellation::UpdateConstellation() {
    m_stars.clear();
    m_lines.clear();
    for (SceneObject* child : Owner()->Children()) {
        const Ref<SpriteRenderer> sprite = child->GetComponentInChildren<SpriteRenderer>(true);
        if (!sprite) continue;
        if (child->GetComponent<ConstellationStar>()) m_stars.push_back(sprite);
        if (child->GetComponent<ConstellationLine>()) m_lines.push_back(sprite);
    }
    UpdateLines();
}

void Constellation::UpdateLines() {
    for (const Ref<SpriteRenderer>& line : m_lines) {
        if (!line) continue;
        // The sprite may sit on a descendant of the line's object, hence the search upwards.
        if (const Ref<ConstellationLine> laid = line->Owner()->GetComponentInParent<ConstellationLine>())
            laid->UpdateLine();
    }
}

void Constellation::Update() {
    for (const Ref<SpriteRenderer>& star : m_stars) {
        if (!star) continue;
        const Color c = star->Color();
        // Moves alpha a quarter of the way to a fresh random goal: 0.8 with a goal of 0.9 becomes
        // 0.825.
        star->SetColor(c.WithAlpha(c.a + (Random::Range(0.7f, 0.9f) - c.a) * 0.25f));
    }
}
