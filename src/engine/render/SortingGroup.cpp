/*
 * Registers the group with SceneRenderer while it is enabled; its serial is taken once, at
 * construction, and survives disabling.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/SceneRenderer.h"

REGISTER_TYPE(SortingGroup);

SortingGroup::SortingGroup() : m_serial(SceneRenderer::NextSerial()) {}

void SortingGroup::Describe(Fields& fields) { m_sorting.Describe(fields); }

void SortingGroup::OnEnabled() { SceneRenderer::Add(*this); }
void SortingGroup::OnDisabled() { SceneRenderer::Remove(*this); }
