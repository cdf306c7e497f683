#pragma once

#include <string>

#include "engine/scene/Component.h"

/// The data on a template object from which an entity of a templated kind is configured at spawn.
class EntityTemplateBase : public Component {
public:
    void Describe(Fields& fields) override;

    /// The id set in the data, or else the object's name, which is then kept so that a later rename changes nothing.
    const std::string& Id();
    /// Runs once, as the entity class that owns it is set up.
    virtual void Init() {}

protected:
    std::string m_id;
};
