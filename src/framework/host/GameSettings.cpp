/*
 * Binds the settings' members to the names their stored data uses, with the nested structs
 * described by their own Describe. A string here must match the data, so it cannot be renamed
 * along with its member.
 */
#include "framework/host/GameSettings.h"

REGISTER_TYPE(GameSettings);

void GameSettings::PlatformSettings::Describe(Fields& fields) {
    fields("m_appId", m_appId);
    fields("m_directStoreLink", m_directStoreLink);
    fields("m_cloudSaveHelpLink", m_cloudSaveHelpLink);
}

void GameSettings::SocialSites::Describe(Fields& fields) {
    fields("twitter", twitter);
    fields("facebook", facebook);
    fields("instagram", instagram);
    fields("weChat", weChat);
}

void GameSettings::Describe(Fields& fields) {
    fields("m_version", m_version);
    fields("m_versionString", m_versionString);
    fields("m_buildNumber", m_buildNumber);
    // With a cutoff of 12 and a version of 15, EditorShowVersionCutoffWarning gives true; with a
    // cutoff of 15 it gives false.
    fields("m_whatsNewCutoffVersion", m_whatsNewCutoffVersion);
    fields("m_gameId", m_gameId);
    fields("m_gameLink", m_gameLink);
    fields("m_supportUrl", m_supportUrl);
    fields("m_privacyUrl", m_privacyUrl);
    fields("m_privacyUrlAppleArcade", m_privacyUrlAppleArcade);
    fields("m_termsOfUseUrl", m_termsOfUseUrl);
    fields("m_feedbackUrl", m_feedbackUrl);
    fields("m_feedbackEmail", m_feedbackEmail);
    fields("m_supportEmail", m_supportEmail);
    fields("m_socialSites", m_socialSites);
    // StringObfucator uses this until another key is set. Text scrambled under one value does not
    // decode properly under another.
    fields("m_scramblerKey", m_scramblerKey);
    fields("m_centralServerUrl", m_centralServerUrl);
    fields("m_remoteImageUrl", m_remoteImageUrl);
    fields("android", android);
    fields("ios", ios);
    fields("other", other);
}
