#pragma once

/// Marks what the home's tap test may hit in the aquarium; the home tells them apart by their type.
class IAquariumTappable {
public:
    virtual ~IAquariumTappable() = default;
};
