#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Tracked.h"

class FeatureManager;
class Fields;

/// A record whose fields the server may replace at run time. It names its key, and overwrites its described fields
/// from the JSON that arrives for that key; data that fails `Validate` (or is not JSON) puts the defaults back. It
/// is a mix-in, so that an asset can be one too.
class RemoteConfigData {
public:
    static constexpr const char* POSTFIX_DEBUG = "_debug";

    virtual ~RemoteConfigData() = default;

    virtual void Describe(Fields& fields) = 0;
    virtual void OnBeforeNewDataApplied() {}
    virtual void OnAfterNewDataApplied() {}
    virtual std::string RemoteConfigKey() const = 0;
    /// Applies new data as soon as it arrives.
    virtual bool AutoApply() const = 0;
    virtual bool Validate() const = 0;

    /// Keeps the record's present values as its defaults, and listens for its key.
    void InitRemoteConfig(FeatureManager& featureManager);
    bool ApplyNewData();
    bool HasFreshData() const { return !m_freshData.empty(); }
    int32_t GetHash() const { return m_currentHash; }
    bool IsDifferentToDefault() const { return m_defaultHash != m_currentHash; }

    static int32_t HashOf(const std::string& text);

private:
    void OnItemUpdated(const struct StringEventArgs& args);
    /// False if the text is not a JSON object.
    bool Overwrite(const std::string& json);

    Tracked m_listening;  ///< Owns the listener of the record's key; a copy listens for nothing.
    std::string m_defaultData;
    std::string m_freshData;
    int32_t m_defaultHash = 0;
    int32_t m_currentHash = 0;
};
