#pragma once

#include <string>

#include "engine/scene/Component.h"

/// A spot on a screen where a hidden creature may sit, named after the creature. While the running event wants that
/// creature the spot holds its sticker, made from the interface's collectable template when it has none of its own;
/// otherwise the spot stays empty and hidden.
class UICollectablePlacement : public Component {
public:
    void Describe(Fields& fields) override;

    const std::string& Id() const { return Owner()->Name(); }
    void Init();
    void RandomiseOrientation();
    /// Every child goes, and the spot hides.
    void Clear();

private:
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    float zMinRotation = -20;
    float zMaxRotation = 20;
    // NOLINTEND(readability-identifier-naming)
};
