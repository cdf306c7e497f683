#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "world/faces/CharacterDisposition.h"

class SceneObject;

/// What a face needs of the character that wears it. Fish and the home characters implement it; the face reads the
/// first three, and the owners pass the two look-target calls on to their face.
class IFaced {
public:
    /// Degrees, 0 pointing up the screen.
    virtual float GetFacing() = 0;
    virtual Vec2 GetPosition() = 0;
    virtual Ref<SceneObject> GetGameObj() = 0;
    /// Without a time the gaze holds for the disposition's fix time; without a type the expression is a random one.
    virtual void SetLookTarget(Ref<SceneObject> target, std::optional<float> time = {},
                               std::optional<CharacterDisposition::ExpressionType> type = {}) = 0;
    virtual void SetLookTarget(Vec2 point, std::optional<float> time = {},
                               std::optional<CharacterDisposition::ExpressionType> type = {}) = 0;

protected:
    ~IFaced() = default;
};
