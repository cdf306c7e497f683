#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Delegate.h"

class AssetBundle;
class Texture;

enum class FileStoreType {
    // NOLINTBEGIN(readability-identifier-naming): names the design fixes
    Persistent,
    Temporary,
    Shared,  ///< A container shared between apps. No platform of ours has one.
    // NOLINTEND(readability-identifier-naming)
    COUNT,
};

/// Nothing, or what one of the handlers loads and saves.
using FileData = std::variant<std::monostate, std::string, std::shared_ptr<Texture>, std::shared_ptr<AssetBundle>>;

/// Loads and saves one format for a file store. Callbacks come on the main thread, exactly once, with an error text
/// that is empty on success: in a later frame, or at once for a failure found before any work began.
///
/// The background saves of one path are written in the order they were asked for. They are finished even if the
/// handler goes, the game restarts or the program ends.
class FileHandler {
public:
    using OnLoaded = Action<const FileData&, const std::string&>;
    using OnSaved = Action<const std::string&>;

    virtual ~FileHandler() = default;

    virtual bool SupportsSharedData() const { return false; }
    virtual bool UseSharedContainer() const { return m_useSharedContainer; }
    void SetupForSharedHandling(FileStoreType storeType);

    virtual FileData LoadFile(const std::string& filepath) = 0;
    virtual void LoadFileAsync(const std::string& filepath, OnLoaded onComplete) = 0;
    virtual bool SaveFile(const std::string& filepath, const FileData& data) = 0;
    virtual void SaveFileAsync(const std::string& filepath, const FileData& data, OnSaved onComplete) = 0;

    /// True if no background save of the path is waiting or being written.
    static bool CheckPendingSaves(const std::string& filepath);
    std::string TypeName() const;

protected:
    /// Work for another thread, which reports failure by throwing.
    using Work = std::function<void()>;
    using OnDone = std::function<void(const std::string& error)>;

    virtual void OnSetupForSharedHandling() {}

    void QueueAndRunPendingSave(const std::string& filepath, Work write, OnSaved onComplete) const;
    static void RunAfterPendingSaves(const std::string& filepath, Work work, OnDone onDone);
    static void RunInBackground(Work work, OnDone onDone);

private:
    bool m_useSharedContainer = false;
};
