#pragma once

#include <string>

#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/ItemEffects.h"
#include "ui/screens/UIPanelBase.h"

struct CatalogItemDefinition;
class Image;
class Label;
class UIButtonPelluna;
class UICardBase;
class UIExpansionPanel;
class UIHome;
class UIOffer;

/// Presents one award at a time over the home: a currency amount that pops up where it came from, an item (its card
/// flies in and away to its button), an advert offer, the go-online notice, the community invitation, and the
/// aquarium's growth. The home screen's hooks start its sequences, wait for them and hide it afterwards.
class UIAwardPanel : public UIPanelBase {
public:
    enum class ShowAddResult { NONE = 0, ACCEPTED = 1, DECLINED = 2, COMPLETE_SUCCESS = 3, COMPLETE_FAIL = 4 };
    enum class AD_WATCH_STATE { OPT_IN = 0, SUCCESS = 1, FAIL = 2 };
    /// Seconds after an advert offer has appeared.
    static constexpr float POP_TIME = 0.3f;
    /// Seconds before the interstitial that plays without asking.
    static constexpr float POP_TIME_FORCED_INTERSTITIAL = 1.0f;

    void Describe(Fields& fields) override;
    void Init(UIHome& home);

    Sequence ShowAward(AwardRecord award, const CatalogItemDefinition* offer, Vec2 position, Action<bool> advertResult);
    Sequence ShowAquariumExpansion();
    Sequence ShowSecondClamOffer(Action<bool> advertResult);
    Sequence ShowDiscordOffer();

    void OnAcceptAdOffer();
    void OnDeclineOffer() { m_adResult = ShowAddResult::DECLINED; }
    void OnFailedOffer() { m_adResult = ShowAddResult::NONE; }
    void OnAcceptDiscordOffer();
    void OnDeclineDiscordOffer();
    void OnClickShare();

    Vec2 GetCardPos() const;
    void SetTapToContinue(bool shown);
    /// Takes down what an award that was cut short left up: its prompt, its lesson, its card and the panel.
    void Abandon();
    void UpdateBonusCoins(int bonus);

    ShowAddResult AdResult() const { return m_adResult; }
    const AwardRecord& Award() const { return m_award; }
    /// The card of the current award, from its entry until the next award.
    Ref<UICardBase> ItemCard() const { return m_itemCard; }

private:
    /// The card that shows items of that class, or none.
    static Ref<UICardBase> CardFor(const std::string& itemClass);
    /// Flies the card to the button where its item is found again.
    Sequence SendCardHome();
    Sequence ShowFishCardOnboarding(const CatalogItemDefinition* fish);
    /// The player has begun to type a nickname, as the lesson asked.
    void OnNicknameStarted(const std::string& name);
    Sequence ShowAwardCurrency(AwardRecord award, Vec3 position, const ItemEffects::EffectsSet* effects);
    /// How far the award, placed where it is to rise to, must go up for its amount to clear "Tap to continue".
    float LiftAboveTapToContinue() const;
    /// How far the award, placed where it is to rise to, must go up to stand clear of the clam's pearls that were not
    /// picked, whose prizes show through them beside it.
    float LiftAboveThePearlsBeside() const;
    /// What the award shows, its name's and amount's lines and its icon, at full size, in the units of its panel.
    Rect AwardBody() const;
    /// Puts the currency award over the point it came out of, as far up as it has risen.
    void PlaceCurrencyAward();
    Sequence DoAwardEffects(const ItemEffects::EffectsSet* effects);
    Sequence ShowAdOffer(const CatalogItemDefinition* offer, Action<bool> result);
    /// The advert was watched: the success state, then the bonus. The forced interstitial pays only shells.
    Sequence CompleteAdOffer(const CatalogItemDefinition* offer, Action<bool> result, bool shellsOnly);
    Sequence ShowForcedInterstitialAdOffer(const CatalogItemDefinition* offer, Action<bool> result);
    Sequence ShowAdvert();
    void LogAdAnalytic(AD_WATCH_STATE state) const;
    void ListenForForcedReward();
    void OnForceRewardGiven() { m_forcedReward = true; }

protected:
    /// A currency award stays over the point it came out of, as the view moves or the window changes shape.
    void LateUpdate() override;

private:
    UIHome* m_parent = nullptr;
    AwardRecord m_award;
    Ref<UICardBase> m_itemCard;
    Vec2 m_awardPoint{0};            ///< In the world: where the award being shown comes out.
    Vec2 m_currencyAwardPoint{0};    ///< In the world: where the currency award came out.
    float m_currencyAwardRisen = 0;  ///< Of the way from that point to its place above it, 0 to 1.
    bool m_currencyAwardShown = false;
    ShowAddResult m_adResult = ShowAddResult::NONE;
    bool m_forcedReward = false;  ///< Of the current offer only.
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    bool discordChoiceMade = false;

    Ref<Label> m_infoText;
    Ref<Label> m_amount;
    Ref<Image> m_currencyIcon;
    Ref<SceneObject> m_awardTransform;
    Ref<SceneObject> m_tapToContinue;
    Ref<UIExpansionPanel> m_expansionPanel;
    Ref<UIButtonPelluna> m_shareButton;
    Ref<UIOffer> m_adOffer;
    std::string m_communityInviteUrl;  ///< Where the community offer leads.
};
