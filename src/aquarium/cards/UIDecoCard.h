#pragma once

#include <array>

#include "aquarium/cards/UICardBase.h"

class AquariumDecorationBase;
class Sprite;

/// The card of a decoration. A live model of the decoration stands on its front, with its interaction named below it,
/// and a count tells how many copies the player has.
class UIDecoCard : public UICardBase {
public:
    static constexpr Vec2 AWARD_POS{0, 300};

    void Describe(Fields& fields) override;

    Vec2 GetAwardPos() const override { return AWARD_POS; }
    void SetCardFacing(bool front) override;
    void TurnOff() override;
    void ShowCount() override;
    void SetCount(OwnedItemPtr item, int count, bool visible) override;
    void SetInfo(OwnedItemPtr item) override;

    Ref<AquariumDecorationBase> DecoObject() const { return m_decoObject; }
    /// Canvas units per world unit for a model `height` units tall, and the height it stands at on the card.
    static float ModelScale(float height);
    static float ModelHeight(float height);

private:
    void MakeModel(const OwnedItemPtr& item);
    void DestroyModel();
    void SetFeature(const OwnedItemPtr& item, bool rare, Color primary);

    Ref<AquariumDecorationBase> m_decoObject;
    Ref<Label> m_countNumber;
    Ref<SceneObject> m_countObjects;
    Ref<Image> m_featureIcon;
    Ref<Label> m_featureText;
    Ref<Image> m_featureBacking;
    std::vector<Ref<Sprite>> m_featureIcons;  ///< In the order of `DecoFeatures::IDS`.
};
