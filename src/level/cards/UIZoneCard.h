#pragma once

#include <memory>

#include "aquarium/cards/UICardBase.h"

class LevelZone;
class RawImage;
class Texture;

/// The card of a zone: the photo taken when the fish first swam into it, its name, its number among the zones, and
/// frames tinted with the zone's own water.
class UIZoneCard : public UICardBase {
public:
    static constexpr Vec2 AWARD_POS{0, 370};

    void Describe(Fields& fields) override;

    Vec2 GetAwardPos() const override { return AWARD_POS; }
    void SetCardFacing(bool front) override { UICardBase::SetCardFacing(front); }
    void SetInfo(OwnedItemPtr item) override;

    /// The colour of the frames for a zone's water: the hue of its inks B and C together, bright, half seen.
    static Color FrameColor(const LevelZone& zone);
    /// The 1-based place of the id among the catalogue's zones; 0 when it is none of them.
    static int ZoneNumber(const std::string& itemId);

private:
    void SetPhoto(const OwnedItemPtr& item);

    Ref<RawImage> m_zoneImage;
    std::shared_ptr<Texture> m_photo;  ///< Shown by `m_zoneImage`.
};
