#include "framework/save/GameSave.h"

#include "platform/Platform.h"
#include "platform/storage/PreferenceStore.h"

void GameSave::ForceWrite() { Platform::Flush(); }
void GameSave::ClearSave() { Platform::Preferences().DeleteAll(); }
int GameSave::GetIntValue(const std::string& key) const { return Platform::Preferences().GetInt(key); }
void GameSave::SetIntValue(const std::string& key, int val) { Platform::Preferences().SetInt(key, val); }
float GameSave::GetFloatValue(const std::string& key) const { return Platform::Preferences().GetFloat(key); }
void GameSave::SetFloatValue(const std::string& key, float val) { Platform::Preferences().SetFloat(key, val); }
std::string GameSave::GetStringValue(const std::string& key) const { return Platform::Preferences().GetString(key); }

void GameSave::SetStringValue(const std::string& key, const std::string& val) {
    Platform::Preferences().SetString(key, val);
}

bool GameSave::HasKey(const std::string& key) const { return Platform::Preferences().HasKey(key); }
void GameSave::DeleteKey(const std::string& key) { Platform::Preferences().DeleteKey(key); }
