#pragma once

#include <string>

#include "engine/assets/Asset.h"

/// The game's version numbers, id and addresses.
class GameSettings : public Asset {
public:
    static constexpr const char* RESOURCE_PATH = "gameSettings";

    struct PlatformSettings {
        void Describe(Fields& fields);

        std::string m_appId;
        std::string m_directStoreLink;
        std::string m_cloudSaveHelpLink;
    };

    /// A profile's address is one of these followed by the account's name, except on WeChat.
    struct SocialSites {
        void Describe(Fields& fields);

        std::string twitter = "https://twitter.example.com/";
        std::string facebook = "https://facebook.example.com/";
        std::string instagram = "https://instagram.example.com/";
        std::string weChat = "https://wechat.example.com/";
    };

    void Describe(Fields& fields) override;

    int Version() const { return m_version; }
    const std::string& VersionString() const { return m_versionString; }
    int Build() const { return m_buildNumber; }
    /// A returning player whose last what's-new notice is older than this is shown the current one.
    int WhatsNewCutoffVersion() const { return m_whatsNewCutoffVersion; }
    bool EditorShowVersionCutoffWarning() const { return m_whatsNewCutoffVersion < m_version; }

    const std::string& GameId() const { return m_gameId; }
    const std::string& GameLink() const { return m_gameLink; }
    const std::string& SupportUrl() const { return m_supportUrl; }
    const std::string& SupportEmail() const { return m_supportEmail; }
    const std::string& PrivacyUrl() const { return m_privacyUrl; }
    const std::string& TermsOfUseUrl() const { return m_termsOfUseUrl; }
    const std::string& FeedbackUrl() const { return m_feedbackUrl; }
    const std::string& FeedbackEmail() const { return m_feedbackEmail; }
    const SocialSites& Social() const { return m_socialSites; }
    const std::string& ScramblerKey() const { return m_scramblerKey; }
    /// The central content server, without a slash at the end.
    const std::string& CentralServerUrl() const { return m_centralServerUrl; }
    /// Remote images: a bucket's name is appended to this directly.
    const std::string& RemoteImageUrl() const { return m_remoteImageUrl; }
    /// For a test's own server on a port of its own.
    void SetServerUrls(std::string central, std::string remoteImages) {
        m_centralServerUrl = std::move(central);
        m_remoteImageUrl = std::move(remoteImages);
    }

    const PlatformSettings& GetPlatformSettings() const { return android; }
    const std::string& AppId() const { return android.m_appId; }
    const std::string& CloudSaveHelpLink() const { return android.m_cloudSaveHelpLink; }

private:
    int m_version = 0;
    std::string m_versionString = "0.0.1";
    int m_buildNumber = 0;
    int m_whatsNewCutoffVersion = 0;
    std::string m_gameId;
    std::string m_gameLink;
    std::string m_supportUrl;
    std::string m_privacyUrl = "https://www.example.com/privacy";
    std::string m_privacyUrlAppleArcade = "https://www.example.com/privacy-arcade";
    std::string m_termsOfUseUrl = "https://www.example.com/terms";
    std::string m_feedbackUrl = "https://www.example.com/feedback";
    std::string m_feedbackEmail = "feedback@example.com";
    std::string m_supportEmail = "support@example.com";
    SocialSites m_socialSites;
    std::string m_scramblerKey;
    std::string m_centralServerUrl = "http://127.0.0.1:47310";
    std::string m_remoteImageUrl = "http://127.0.0.1:47310/images/";
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    PlatformSettings android;
    PlatformSettings ios;
    PlatformSettings other;
    // NOLINTEND(readability-identifier-naming)
};
