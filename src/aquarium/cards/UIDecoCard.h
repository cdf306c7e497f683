#pragma once

#include <optional>

#include <array>

#include "aquarium/cards/UICardBase.h"

class AquariumDecorationBase;
class Sprite;

/// The card of a decoration. A live model of the decoration stands on its front, with its interaction named below it,
/// and a count tells how many copies the player has.
class UIDecoCard : public UICardBase {
    /// Where the slots in sight stand on the screen: the leftmost one's x and the highest one's y, in canvas units
    /// from the screen's middle; none without a slot in sight.
    struct SlotsInSight {
        float left, top;
    };
    std::optional<SlotsInSight> FindSlotsInSight() const;
    /// Whether the grown card has room left of the slots in sight, and how far left of the middle it then stands.
    std::optional<float> BesideTheSlots() const;

public:
    static constexpr Vec2 AWARD_POS{0, 300};

    void Describe(Fields& fields) override;

    Vec2 GetAwardPos() const override { return AWARD_POS; }
    /// The decorations' page is for setting them in the aquarium, and its card keeps the slots in sight. Where a wide
    /// window leaves room for the grown card left of the slots in sight, it stands there, as the fish's card stands
    /// beside the constellation; otherwise, as upright, it stands above them in the middle, grown no lower than they.
    Vec2 GetCollectionPos() const override;
    float CollectionRoomBelow() const override;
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
