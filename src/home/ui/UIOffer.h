#pragma once

#include <string>

#include "engine/scene/Component.h"

struct CatalogItemDefinition;
class Label;
class UIButtonPelluna;
class UITallyText;

/// The advert offer card in the home screen's advert band: extra shells or gems for watching an advert, the clam's
/// second pearl, or the notice to go online. It moves from the offer to loading, then to success or failure.
class UIOffer : public Component {
public:
    void Describe(Fields& fields) override;

    void SetItem(const CatalogItemDefinition* item);
    void ShowLoadingState();
    void ShowSucessState(bool forcedReward);
    void ShowFailState(const CatalogItemDefinition* item);
    void ShowTick();
    void Show() { Owner()->SetActive(true); }
    void Hide() { Owner()->SetActive(false); }
    void PlayCoinParticleEffects();
    const std::string& OfferID() const { return m_offerID; }

private:
    void Update() override;

    Ref<Label> m_description;
    Ref<UITallyText> m_rewardAmount;
    Ref<Label> m_rewardAmountIconText;
    Ref<SceneObject> m_rewardAmountIcon;
    Ref<SceneObject> m_yesText;
    Ref<SceneObject> m_currenyRewardObject;
    Ref<SceneObject> m_yesButton;
    Ref<SceneObject> m_noButton;
    Ref<SceneObject> m_backButton;
    Ref<SceneObject> m_loadingIcon;
    Ref<SceneObject> m_tickIcon;
    Ref<SceneObject> m_tapToContinueAd;
    Ref<SceneObject> m_radioDish;
    Ref<UIButtonPelluna> m_yesButtonButtonComponent;
    Ref<Label> m_NoButtonText;
    Ref<Label> m_adTimerText;
    Color m_textColorNormalAward = Color::WHITE;
    Color m_textColorMediumAward = Color::WHITE;
    Color m_textColorLargeAward = Color::WHITE;
    Color m_textColorGemAward = Color::WHITE;
    std::string m_offerID;
};
