/*
 * Each physics step feeds the horizontal distance to the reference into the fuzzy system and turns
 * its two outputs into forces on the body found at start.
 */
#include "game/dev/FuzzyTest.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fuzzy/FuzzySystem.h"

REGISTER_TYPE(FuzzyTest);

void FuzzyTest::Describe(Fields& fields) {
    fields.Required("m_fuzzy", m_fuzzy);
    fields.Required("m_referenceObj", m_referenceObj);
}

void FuzzyTest::OnStart() { m_body = GetComponent<Rigidbody2D>(); }

void FuzzyTest::FixedUpdate() {
    m_fuzzy->SetInput("distance", std::abs(m_referenceObj->LocalPosition().x - Owner()->LocalPosition().x));
    // The rules run after the input is set and before the outputs are read, so both forces answer
    // to this step's distance.
    m_fuzzy->UpdateSystem();
    if (!m_body) return;
    const float against = m_body->Velocity().x > 0 ? -1.0f : 1.0f;
    m_body->AddForce({m_fuzzy->GetOutput("accel"), 0});
    m_body->AddForce({m_fuzzy->GetOutput("dampen") * against, 0});
}
