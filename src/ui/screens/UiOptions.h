#pragma once

#include <vector>

#include "ui/screens/UiScreen.h"

class Label;
class UIButton;
class UIOptionToggle;

/// The framework's own options screen: privacy, support, language and credits, with the version and the player's id
/// for support. The game shows its own options instead; this one is here for games that need no more.
class UiOptions : public UiScreen {
public:
    void Describe(Fields& fields) override;
    void InitScreen(const std::string& id) override;
    void Show(UIElementEventCallback onComplete = {}) override;
    void Hide(UIElementEventCallback onComplete = {}) override;

    virtual void OnTapPrivacy();
    virtual void OnTapSupport();
    void OnTapLanguage();
    void OnTapCredits();
    void OnTapCloudSave();
    void SetUpToggles();
    /// The age question, and then the consent form for a grown-up where the law asks for one.
    Sequence CoPrivacySequence();

    /// The support page with the player's light support record, in Base64 JSON.
    static std::string SupportAddress(const std::string& supportUrl, const std::string& recordJson);

private:
    void OnTapBack() { TriggerDismissAction(); }

    std::vector<Ref<UIOptionToggle>> m_toggles;
    Ref<UIButton> m_backButton;
    Ref<Label> m_versionNumber;
    Ref<Label> m_playerID;
    Ref<UIButton> m_privacyButton;
    Ref<UIButton> m_supportButton;
    Ref<UIButton> m_languageButton;
    Ref<UIButton> m_creditsButton;
    Ref<SceneObject> m_notificationParent;
};
