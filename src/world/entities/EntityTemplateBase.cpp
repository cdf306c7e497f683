/*
 * Serialises a template's id and fills a missing one from the object name on first read.
 */
#include "world/entities/EntityTemplateBase.h"

REGISTER_TYPE(EntityTemplateBase);

void EntityTemplateBase::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_id", m_id);
}

const std::string& EntityTemplateBase::Id() {
    if (m_id.empty()) m_id = Name();
    return m_id;
}
