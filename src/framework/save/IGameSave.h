#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/save/SavedText.h"

/// The key-value store behind every saved record. An absent key reads as 0 or as the empty text. Values reach the disk
/// at the next ForceWrite, when the game loses focus, and when it ends.
class IGameSave {
public:
    virtual ~IGameSave() = default;

    /// The record under `key`, or a new one when there is none yet. A text that does not read, or that is not what
    /// was written, is kept aside and told of as a damaged record, and the newest backup's copy that reads is taken
    /// in its place, or else a new record.
    template <class T>
    T LoadFromJsonOrNewString(const std::string& key) {
        T record{};
        const std::string text = GetStringValue(key);
        // An empty text is a record not yet saved, unless it was not empty when written.
        const bool intact = IsIntact(key);
        if ((!text.empty() || !intact) && !(intact && SavedText::ReadsWhole(text, record))) {
            const auto reads = [&record](const std::string& copy) {
                record = T{};
                return SavedText::ReadsWhole(copy, record);
            };
            if (!SetDamagedAside(key, reads)) record = T{};
        }
        return record;
    }
    /// Moves an old version's record out from under `key`, read as LoadFromJsonOrNewString reads it.
    template <class T>
    T TakeOldRecord(const std::string& key) {
        T record = LoadFromJsonOrNewString<T>(key);
        DeleteKey(key);
        return record;
    }
    template <class T>
    void SetJsonStringValue(const std::string& key, const T& record) {
        SetStringValue(key, Records::ToJson(record));
    }

    virtual void Init() = 0;
    virtual void ForceWrite() = 0;
    /// Deletes every key. Containers keep their live records until they load again.
    virtual void ClearSave() = 0;
    virtual int GetIntValue(const std::string& key) const = 0;
    virtual void SetIntValue(const std::string& key, int val) = 0;
    virtual float GetFloatValue(const std::string& key) const = 0;
    virtual void SetFloatValue(const std::string& key, float val) = 0;
    virtual std::string GetStringValue(const std::string& key) const = 0;
    virtual void SetStringValue(const std::string& key, const std::string& val) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;

    /// False for a text that is not what the game wrote there.
    virtual bool IsIntact(const std::string& /*key*/) const { return true; }
    /// For a record whose text does not read: keeps the text aside whole under a key of its own, logs it, tells the
    /// player, and gives the newest backup's text of the record that `reads`, if there is one. Until the player has
    /// been told, the key is held.
    virtual std::optional<std::string> SetDamagedAside(const std::string& /*key*/,
                                                       const std::function<bool(const std::string&)>& /*reads*/) {
        return std::nullopt;
    }
    /// Whether nothing may be written under the key yet.
    virtual bool IsHeld(const std::string& /*key*/) const { return false; }
};
