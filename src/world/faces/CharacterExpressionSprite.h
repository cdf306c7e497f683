#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "world/faces/CharacterDisposition.h"

class CharacterExpressionSpriteFrames;
class SceneObject;
class SpriteRenderer;

/// Drives one renderer of an eye (pupil or lid) from a template renderer and its expression frames.
class CharacterExpressionSprite {
public:
    /// Copies the template's look onto the renderer and shows the transform's object; without a template, hides it.
    void InitTemplate(Ref<SceneObject> transform, Ref<SpriteRenderer> sprite, Ref<SpriteRenderer> templateSprite,
                      Ref<CharacterExpressionSpriteFrames> frames);
    bool HasExpression(CharacterDisposition::ExpressionType type) const;
    void SetExpression(CharacterDisposition::ExpressionType type);
    void SetLocalPos(Vec2 position);
    void SetRotation(Quat rotation);
    Ref<SceneObject> Transform() const { return m_transform; }

private:
    Ref<SpriteRenderer> m_sprite;
    Ref<CharacterExpressionSpriteFrames> m_expressions;
    Ref<SceneObject> m_transform;
};
