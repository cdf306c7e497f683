/*
 * Implements the save interface over the platform's preferences, adding two helpers of its own.
 * Callers that get the save from the factory see only IGameSave, so GetJson and AdjustIntValue
 * need a GameSave itself.
 */
#pragma once

#include <memory>
#include <optional>

#include "framework/save/IGameSave.h"

/// The save, kept in the platform's preference store. It has no state of its own.
class GameSave : public IGameSave {
public:
    // Unlike LoadFromJsonOrNewString, this neither checks that the text is intact nor sets a bad
    // one aside; the caller must handle an empty result.
    template <class T>
    std::optional<T> GetJson(const std::string& key) const {
        return Records::FromJson<T>(GetStringValue(key));
    }
    // An absent key counts as 0, so a delta of -3 on it stores -3; nothing clamps the sum.
    void AdjustIntValue(const std::string& key, int delta) { SetIntValue(key, GetIntValue(key) + delta); }

    void Init() override {}
    void ForceWrite() override;
    void ClearSave() override;
    int GetIntValue(const std::string& key) const override;
    void SetIntValue(const std::string& key, int val) override;
    float GetFloatValue(const std::string& key) const override;
    void SetFloatValue(const std::string& key, float val) override;
    std::string GetStringValue(const std::string& key) const override;
    void SetStringValue(const std::string& key, const std::string& val) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    bool IsIntact(const std::string& key) const override;
    std::optional<std::string> SetDamagedAside(const std::string& key,
                                               const std::function<bool(const std::string&)>& reads) override;
    bool IsHeld(const std::string& key) const override;

    /// The key under which a damaged record's text is kept.
    static std::string DamagedKey(const std::string& key, int number);
};

namespace GameSaveFactory {
inline std::unique_ptr<IGameSave> CreateGameSave() { return std::make_unique<GameSave>(); }
}  // namespace GameSaveFactory
