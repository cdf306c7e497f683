#pragma once

#include <optional>

#include "aquarium/cards/UICardBase.h"

class AnimationMove;
class UIToggleSlider;

/// The card of a fish: its card art, our drawing of the real creature it is descended from, the ancestor's name and
/// the drawing's credit. The changeable fish carries a switch on its card that lets it change or keeps it as it is.
class UIFishCard : public UICardBase {
public:
    static constexpr Vec2 AWARD_POS{0, 120};
    static constexpr char COLOR_TAG_OPEN[] = "<color=#FFFFFF>";
    static constexpr char COLOR_TAG_CLOSE[] = "</color>";
    /// The fish whose card carries the changee switch.
    static constexpr char CHANGEE_ITEM[] = "magicRandom";

    void Describe(Fields& fields) override;

    Vec2 GetAwardPos() const override { return AWARD_POS; }
    /// Over the fish page's formation in an upright window; in a wide one, beside it, so that the card stands clear
    /// of the fish it describes.
    Vec2 GetCollectionPos() const override;
    /// Beside the formation, as large as the room there leaves it; over it, at its own size, as upright, so that the
    /// fish below it stay in sight.
    float CollectionEnlargement() const override;
    void SetInfo(OwnedItemPtr item) override;

    void OnChangeeToggle();

    Ref<Image> GetChangeeBackground() const { return m_background; }
    /// Whether this card, as it is filled now, shows the changee's switch and its backing: only the changeable fish's
    /// card does, whether or not the card itself is on screen yet.
    bool HasChangeeBackground() const;
    const std::vector<Ref<RectTransform>>& GetChangeeHintItems() const { return m_hintItems; }

protected:
    /// Keeps the collection's card beside the formation, or over it, as the window changes shape.
    void Update() override;

private:
    /// Where a window leaves room for the card left of the formation: how far left of the middle it stands there, and
    /// how many times its size it has room for.
    struct Beside {
        float x, enlargement;
    };
    std::optional<Beside> BesideTheFormation() const;
    void SetTemplateInfo(const OwnedItemPtr& item, const class FishTemplate& fish);
    void SetPictures(const std::string& id);
    void SetToggleText(bool on);

    Ref<Image> m_image, m_photo, m_photoCreditIcon;
    Ref<Label> m_ancestorName, m_credit;
    Ref<AnimationMove> m_rareFishAnimation;
    Ref<SceneObject> m_changeeItems;
    Ref<UIToggleSlider> m_changeeToggle;
    Ref<Image> m_background;
    Ref<Label> m_changeeDesc, m_changeeToggleText;
    std::vector<Ref<RectTransform>> m_hintItems;
    std::string m_ancestorBuilder, m_creditBuilder;  ///< Kept between cards, so that filling one allocates little.
};
