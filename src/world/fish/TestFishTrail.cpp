/*
 * Allocates the assigned trail if it is inactive, then applies the props, shows it and throws it,
 * in that order.
 */
#include "world/fish/TestFishTrail.h"

REGISTER_TYPE(TestFishTrail);

void TestFishTrail::Describe(Fields& fields) {
    fields("m_trail", m_trail);
    fields("m_trailProps", m_trailProps);
}

void TestFishTrail::OnStart() {
    if (!m_trail) return;
    if (!m_trail->IsActive()) m_trail->OnAllocate();
    m_trail->InitTemplate(&m_trailProps);
    m_trail->SetVisible(true);
    m_trail->ThrowTrail(1.0f);
}
