/*
 * Keeps the player's id and version history in one saved record. Init loads it and must come
 * before the getters, since State() throws until the record is loaded or replaced.
 */
#include "framework/player/UserInfo.h"

#include "engine/core/Fields.h"
#include "framework/host/FeatureManager.h"
#include "platform/Platform.h"
#include "platform/encoding/Digest.h"

void UserInfoData::Describe(Fields& fields) {
    fields("guid", guid);
    fields("firstPlayedVersion", firstPlayedVersion);
    fields("lastPlayedVersion", lastPlayedVersion);
    fields("lastViewedWhatsNew", lastViewedWhatsNew);
}

void UserInfoData::InitFirstPlay(int version) {
    guid = Platform::NewUuid();
    firstPlayedVersion = lastViewedWhatsNew = version;
}

UserInfo::UserInfo(FeatureManager& featureManager)
    : m_stateSaveContainer(StateSaveContainer<UserInfoData>::CreateWithKey("userInfo", featureManager)),
      m_featureManager(featureManager) {}

void UserInfo::Init(int currentVersion) {
    m_stateSaveContainer->LoadState();
    // An empty id is what marks a new player.
    if (State().guid.empty()) {
        State().InitFirstPlay(currentVersion);
        m_prevLastPlayedVersion = NEVER_PLAYED;
        m_featureManager.BroadcastGameFeatureEvent(GameFeatureEventTypes::OnFirstPlay, this);
    } else {
        m_prevLastPlayedVersion = State().lastPlayedVersion;
    }
    // Comes last, as it overwrites the version that the branch above has just remembered as the
    // previous one.
    State().UpdateLastPlayedVersion(currentVersion);
}

int UserInfo::GetUserSeed() {
    // Computed once and kept, so a later ChangeUser alters the id but not the seed.
    if (!m_seed) m_seed = static_cast<int>(Digest::Crc32(GetUserId()));
    return *m_seed;
}

bool UserInfo::ShouldShowWhatsNew(int cutoffVersion) const {
    return !IsFirstPlay() && State().lastViewedWhatsNew < cutoffVersion;
}

void UserInfo::AcknowledgeWhatsNewShown(int version) {
    State().UpdateWhatsNewShown(version);
    m_stateSaveContainer->SaveState();
}
