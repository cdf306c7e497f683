/*
 * Leaves a game to supply its version numbers and text, and joins them into one identifier.
 */
#pragma once

#include <string>

#include "engine/scene/Component.h"

/// A game that knows its version.
class ZarnBuildGame : public Component {
public:
    virtual int Version() const = 0;
    virtual std::string VersionString() const = 0;
    virtual int Build() const = 0;

    // With "1.4.2", version 142 and build 7 this gives "1.4.2 142-7".
    std::string CompleteVersionId() const { return fmt::format("{} {}-{}", VersionString(), Version(), Build()); }
};
