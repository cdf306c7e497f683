#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Tracked.h"
#include "engine/sequence/Sequence.h"
#include "framework/io/web/ExponentialRetry.h"
#include "live/events/LiveEventState.h"
#include "platform/bundles/AssetBundle.h"

struct LanguageSource;
namespace Orvex {
class FileManager;
}
class LiveEventDefinition;
class Sprite;

/// The current live event's assets: it downloads the event's bundle into the store "eventBundles", loads it, takes out
/// the icon, the feature art and the event's texts, lets the game's subclass take the rest, and releases it all again.
/// The live-event feature makes one for each current event and reads its download state.
class LiveEventAssets : public Tracked {
public:
    enum class DownloadState { NONE = 0, DOWNLOADING = 1, READY_TO_LOAD = 2, LOADED = 3, ERROR = 4, BAD_DATA = 5 };

    static constexpr const char* EDITOR_BASE_PATH = "Assets/Events/Assets/";
    static constexpr const char* PATH_ICONS = "Icons";
    static constexpr const char* PATH_FEATURE_ART = "FeatureArt";
    static constexpr const char* PATH_EMBLEM = "Emblems";
    /// Marks an object template among the bundle's assets.
    static constexpr const char* EXTENSION_TEMPLATE = ".template";
    static constexpr const char* ASSET_ERROR_FAILED_BUNDLE_FROM_FILE = "bundleFailedToLoad";
    static constexpr const char* ASSET_ERROR_FAILED_BUNDLE_ON_DOWNLOAD = "bundleFailedOnDownload";
    static constexpr const char* ASSET_ERROR_INCOMPLETE_BUNDLE_INFO = "incompleteBundleInfo";
    static constexpr const char* EVENT_FAILED_TITLE = "GAME/EVENT_FAILED_TITLE";
    static constexpr const char* EVENT_FAILED_BODY_RETRY = "GAME/EVENT_FAILED_BODY_RETRY";
    static constexpr const char* EVENT_FAILED_BODY_DONTRETRY = "GAME/EVENT_FAILED_BODY_DONTRETRY";
    /// Beside the bundle's file while it downloads; renamed onto it once it is whole and opens.
    static constexpr const char* DOWNLOAD_SUFFIX = ".download";

    /// Marks the bundle ready when it is on the device already, else starts its download unless the event is
    /// active (an active event whose file is gone has bad data).
    LiveEventAssets(std::shared_ptr<LiveEventDefinition> event, LiveEventState::EventStateType eventState);
    virtual ~LiveEventAssets();

    virtual void LoadStrings();
    /// An error text, or nothing when all loaded.
    virtual std::optional<std::string> LoadAssets();
    virtual void LoadGameAssets() = 0;
    virtual void DoGameReleaseAssets() = 0;
    virtual void InitSound() = 0;

    /// Offline it only notes NONE; otherwise it starts, as the back-off allows.
    void DownloadAssetBundle();
    void ReleaseAssets();
    std::shared_ptr<AssetBundle> GetCachedAssetBundle();

    /// One asset of the bundle, by folder and name; nothing, with an error, when it is not there.
    template <class T>
    Ref<T> GetAsset(const std::string& folder, const std::string& fileId) {
        const std::optional<std::string> path = AssetPath(folder, fileId);
        if (!path) return nullptr;
        Ref<T> asset = m_assetBundle->LoadAsset<T>(*path);
        if (!asset) ReportMissing(*path);
        return asset;
    }

    const std::shared_ptr<LiveEventDefinition>& CurrentEvent() const { return m_currentEvent; }
    DownloadState CurrentDownloadState() const { return m_downloadState; }
    bool HasBadData() const { return m_downloadState == DownloadState::BAD_DATA; }
    Ref<Sprite> Icon() const { return m_icon; }
    Ref<Sprite> FeatureArt() const { return m_featureArt; }
    Ref<Sprite> Emblem() const { return m_emblem; }

protected:
    DownloadState m_downloadState = DownloadState::NONE;
    std::shared_ptr<LiveEventDefinition> m_currentEvent;
    std::shared_ptr<AssetBundle> m_assetBundle;
    Ref<Sprite> m_emblem;
    Ref<Sprite> m_icon;
    Ref<Sprite> m_featureArt;
    std::shared_ptr<LanguageSource> m_languageSource;
    ExponentialRetry m_downloadRetry{30, 180};

private:
    Sequence SequenceDownloadAssetBundle(bool releaseFirst);
    /// The asset's path in the bundle, or nothing (and an error without a bundle).
    std::optional<std::string> AssetPath(const std::string& folder, const std::string& fileId) const;
    void ReportMissing(const std::string& path) const;
    void RemoveStrings();

    SequenceHandle m_download;
};

namespace LiveEventExtensions {

/// The bundle of that id in "eventBundles", opened; null when it is not there or does not open.
std::shared_ptr<AssetBundle> GetEventBundle(const Orvex::FileManager& fileManager, const std::string& bundleId);

}  // namespace LiveEventExtensions
