#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Tracked.h"

class Fields;

/// Base of everything that content can name by its type: components, assets, and records that come in several kinds.
class Object : public Tracked {
public:
    virtual ~Object() = default;

    /// Names the fields, once, for loading, saving and copying. An override calls its base's first.
    virtual void Describe(Fields&) {}

    /// The name of the most derived class.
    std::string TypeName() const;
};
