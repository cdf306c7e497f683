#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "world/faces/CharacterDisposition.h"

class Sprite;

/// Which sprite a pupil, lid or shine shows for each expression.
class CharacterExpressionSpriteFrames : public Asset {
public:
    struct ExpressionSpriteMap {
        void Describe(Fields& fields);

        CharacterDisposition::ExpressionType m_expression = CharacterDisposition::ExpressionType::IDLE;
        Ref<Sprite> m_sprite;
    };

    void Describe(Fields& fields) override;
    bool HasExpression(CharacterDisposition::ExpressionType type) const;
    /// The first entry of that type, else the default.
    Ref<Sprite> GetExpression(CharacterDisposition::ExpressionType type) const;

    Ref<Sprite> m_default;
    std::vector<ExpressionSpriteMap> m_expressions;
};
