#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/save/MergeType.h"
#include "framework/save/StateSaveBase.h"

template <class T>
class StateSaveContainer;

/// One name that the player gave, keyed by the term of the thing's default name.
struct CustomNameEntry {
    std::string m_defaultName;
    std::string m_customName;

    void Describe(Fields& fields);
    bool operator==(const CustomNameEntry&) const = default;
};

/// The player's names, in the order they were first given. Saved under "customNames", and part of the cloud record.
struct CustomNameSaves : StateSaveBase {
    std::vector<CustomNameEntry> m_savedNames;

    void Describe(Fields& fields) override;
    std::vector<CustomNameEntry>& GetSaveNames() { return m_savedNames; }
    /// Empty when there is none.
    std::string GetCustomName(const std::string& defaultName) const;
    /// Appends a new key; an empty name leaves a known key as it is.
    void SetCustomName(const std::string& defaultName, const std::string& customName);
    void RemoveCustomName(const std::string& defaultName);
};

/// The names that players give to item sets, fish and decorations. A name is kept for the term of the thing's
/// default name and shown wherever that name would be. The name being edited belongs to the current key.
class CustomNameManager {
public:
    static constexpr const char* SAVE_KEY = "customNames";

    CustomNameManager();
    ~CustomNameManager();

    void Init();
    /// Without zero-width and no-break spaces and line breaks, and trimmed.
    static std::string CleanString(const std::string& value);

    /// The term of the thing whose name is being edited.
    void SetCurrentKey(const std::string& defaultName) { m_defaultName = defaultName; }
    const std::string& CurrentKey() const { return m_defaultName; }
    /// A blank name clears the current key's; one equal to the localised default changes nothing. Always writes.
    void SetCustomSetName(const std::string& customName);
    /// The player's name, the localised default when that is blank, or nothing for an empty key.
    std::string GetCustomSetNameIfExists(const std::string& defaultName);
    CustomNameSaves& GetCustomNames();
    void MergeStateFromCloud(const CustomNameSaves* state, MergeType mergeType);

private:
    std::string m_defaultName;
    std::unique_ptr<StateSaveContainer<CustomNameSaves>> m_stateSaveContainer;
};
