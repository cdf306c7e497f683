#include "live/events/LiveEventAssets.h"

#include <filesystem>

#include "engine/render/Sprite.h"
#include "engine/sequence/Scheduler.h"
#include "engine/text/Localisation.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/web/WebRequestOrvex.h"
#include "live/events/LiveEventDefinition.h"
#include "live/events/LiveEventFeature.h"
#include "platform/storage/Files.h"

namespace {

constexpr const char* STORE = LiveEventFeature::EVENT_BUNDLE_FILE_STORE;

/// The path of the bundle's file in the store; empty when its name is not one plain file name.
std::filesystem::path BundlePath(const LiveEventDefinition::AssetBundle& bundle) {
    return GameOrvex::FileManager().GetFilePath(STORE, bundle.hash);
}

bool EventIsCompleted() {
    const LiveEventFeature* feature = GameOrvex::InstanceOrvex() ? GameOrvex::GetFeature<LiveEventFeature>() : nullptr;
    return feature && feature->State().eventState == LiveEventState::EventStateType::COMPLETED;
}

}  // namespace

std::shared_ptr<AssetBundle> LiveEventExtensions::GetEventBundle(const Orvex::FileManager& fileManager,
                                                                 const std::string& bundleId) {
    return fileManager.LoadFile<AssetBundle>(STORE, bundleId);
}

LiveEventAssets::LiveEventAssets(std::shared_ptr<LiveEventDefinition> event, LiveEventState::EventStateType eventState)
    : m_currentEvent(std::move(event)) {
    // A running event whose bundle has gone from the device fetches it again, as one whose bundle no longer reads
    // does: the bundle came from the server, and the event's tokens are kept meanwhile. Where the server cannot give it
    // either, the download leaves BAD_DATA and the event ends, paying its tokens.
    if (m_currentEvent->AreAssetsDownloaded()) {
        m_downloadState = DownloadState::READY_TO_LOAD;
    } else {
        if (eventState == LiveEventState::EventStateType::ACTIVE) {
            Logging::LogWarning("LiveEventAssets: the stored bundle of the running event {} is gone; fetching it again",
                                m_currentEvent->id);
        }
        DownloadAssetBundle();
    }
}

LiveEventAssets::~LiveEventAssets() {
    m_download.Stop();
    RemoveStrings();
}

void LiveEventAssets::DownloadAssetBundle() {
    if (!GameOrvex::IsOnline()) {
        m_downloadState = DownloadState::NONE;
        return;
    }
    if (!m_downloadRetry.CanRetry()) return;
    m_downloadRetry.DoAttempt();
    m_download.Stop();
    // Nothing is loaded yet when the handler is new, and the game's part of it is not made yet either.
    const bool release = m_downloadState == DownloadState::LOADED || m_assetBundle;
    // Downloading from this moment, so that a caller never reads the state the download is about to leave.
    m_downloadState = DownloadState::DOWNLOADING;
    m_download = Scheduler::Run(SequenceDownloadAssetBundle(release));
}

Sequence LiveEventAssets::SequenceDownloadAssetBundle(bool releaseFirst) {
    m_downloadState = DownloadState::DOWNLOADING;
    if (releaseFirst) ReleaseAssets();

    const std::optional<LiveEventDefinition::AssetBundle>& bundle = m_currentEvent->GetAssetBundleInfo();
    const std::filesystem::path target = bundle ? BundlePath(*bundle) : std::filesystem::path();
    // A name from the server that is not a plain file name is as unusable as a missing one.
    if (!bundle || !bundle->IsComplete() || target.empty()) {
        m_downloadState = DownloadState::BAD_DATA;
        Logging::LogError("LiveEvents: Missing bundle info. Cancelling event " + m_currentEvent->id);
        co_return;
    }

    const WebRequestOrvex::Handle request = GameOrvex::WebRequest().Get(bundle->url);
    co_await request->CoWait();
    const WebRequestOrvex::Result& result = request->GetResult();
    if (!result.IsSuccessful()) {
        const std::string error =
            result.errorMessage.empty() ? fmt::format("status {}", result.statusCode) : result.errorMessage;
        Logging::LogWarning(error);
        m_downloadState = DownloadState::ERROR;
        Logging::LogError("LiveEvents: Error! Failed downloading assets. " + error);
        co_return;
    }
    m_downloadRetry.Success();

    // The file only takes the bundle's name once it is whole and opens, so a cut or broken download is never taken
    // for a downloaded bundle, and a retry fetches it afresh.
    std::filesystem::path partial = target;
    partial += DOWNLOAD_SUFFIX;
    std::error_code ignored;
    try {
        Files::Write(partial, result.content);
    } catch (const std::exception& failure) {
        std::filesystem::remove(partial, ignored);
        m_downloadState = DownloadState::ERROR;
        Logging::LogError("LiveEvents: Error! Failed downloading assets. {}", failure.what());
        co_return;
    }
    const auto* store = GameOrvex::FileManager().GetFileStore(STORE);
    const FileData loaded = store->Handler().LoadFile(partial.string());
    const auto* opened = std::get_if<std::shared_ptr<AssetBundle>>(&loaded);
    if (!opened || !*opened) {
        std::filesystem::remove(partial, ignored);
        m_downloadState = DownloadState::BAD_DATA;
        Logging::LogError("LiveEvents: Failed loading bundle from file " + m_currentEvent->id);
        co_return;
    }
    std::filesystem::rename(partial, target, ignored);
    if (ignored) {
        std::filesystem::remove(partial, ignored);
        m_downloadState = DownloadState::ERROR;
        Logging::LogError("LiveEvents: Error! Failed downloading assets. cannot store " + target.string());
        co_return;
    }
    if (EventIsCompleted()) co_return;  // The file stays for a later look; nothing is loaded.
    m_assetBundle = *opened;
    m_downloadState = DownloadState::READY_TO_LOAD;
}

std::shared_ptr<AssetBundle> LiveEventAssets::GetCachedAssetBundle() {
    const auto& info = m_currentEvent->GetAssetBundleInfo();
    const std::string hash = info ? info->hash : "";
    std::shared_ptr<AssetBundle> bundle = LiveEventExtensions::GetEventBundle(GameOrvex::FileManager(), hash);
    if (bundle) return bundle;
    Logging::LogError("LiveEventFeature: Had file but didnt get bundle. " + m_currentEvent->id);
    m_downloadState = DownloadState::BAD_DATA;
    return nullptr;
}

std::optional<std::string> LiveEventAssets::LoadAssets() {
    if (m_currentEvent->AreAssetsDownloaded() && m_currentEvent->NeedsAssetBundle() && !m_assetBundle) {
        m_assetBundle = GetCachedAssetBundle();
        if (!m_assetBundle) return std::string(ASSET_ERROR_FAILED_BUNDLE_FROM_FILE);
    }
    LoadStrings();
    m_icon = GetAsset<Sprite>(PATH_ICONS, m_currentEvent->icon);
    m_featureArt = GetAsset<Sprite>(PATH_FEATURE_ART, m_currentEvent->featureArt);
    LoadGameAssets();
    InitSound();
    m_downloadState = DownloadState::LOADED;
    if (GameOrvex::InstanceOrvex()) {
        GameOrvex::FeatureManager().BroadcastGameFeatureEvent(
            GameFeatureEventTypes::LiveEvents::OnLiveEventAssetBundleLoaded, this);
    }
    std::string from;
    if (const auto& info = m_currentEvent->GetAssetBundleInfo(); m_assetBundle && info) {
        from = fmt::format(" from bundle  {} [{}]", m_currentEvent->id, info->hash);
    }
    Logging::LogAlways("LiveEventAssets: Loaded all assets{} for {}", from, m_currentEvent->id);
    return std::nullopt;
}

void LiveEventAssets::LoadStrings() {
    RemoveStrings();
    const auto& table = m_currentEvent->stringTable;
    if (!table) return;
    m_languageSource = table->CreateLanguageSource();
    if (m_languageSource) Localisation::AddSource(m_languageSource);
}

void LiveEventAssets::RemoveStrings() {
    if (m_languageSource) Localisation::RemoveSource(m_languageSource);
    m_languageSource.reset();
}

void LiveEventAssets::ReleaseAssets() {
    RemoveStrings();
    m_emblem = nullptr;
    m_icon = nullptr;
    m_featureArt = nullptr;
    DoGameReleaseAssets();
    if (m_assetBundle) m_assetBundle->Unload();
    m_assetBundle.reset();
}

std::optional<std::string> LiveEventAssets::AssetPath(const std::string& folder, const std::string& fileId) const {
    if (fileId.empty()) return std::nullopt;
    std::string name = fileId;
    if (name.ends_with(EXTENSION_TEMPLATE)) name.resize(name.size() - std::string_view(EXTENSION_TEMPLATE).size());
    std::string path = EDITOR_BASE_PATH + folder + "/" + name;
    if (!m_assetBundle) {
        Logging::LogError("Get Asset: No asset bundle for " + m_currentEvent->id);
        return std::nullopt;
    }
    return path;
}

void LiveEventAssets::ReportMissing(const std::string& path) const {
    Logging::LogError("Get Asset: Missing asset " + path);
}
