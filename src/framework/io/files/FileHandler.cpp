#include "framework/io/files/FileHandler.h"

#include <future>
#include <map>

#include "engine/core/Tasks.h"
#include "engine/core/TypeRegistry.h"
#include "framework/diagnostics/Logging.h"

namespace {

/// The saves of one path that are not on disk yet. Each runs once the one before it has, so their order holds however
/// the workers are scheduled; and as workers take tasks in order, the earliest never waits for a worker.
struct PendingSaves {
    std::shared_future<void> latest;

    bool AreWritten() const { return latest.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
};

/// Main thread only. Not per handler, because a save outlives its handler.
std::map<std::string, PendingSaves> s_pendingSaves;

/// Invalid if there is nothing to wait for.
std::shared_future<void> LatestSaveOf(const std::string& filepath) {
    std::erase_if(s_pendingSaves, [](const auto& entry) { return entry.second.AreWritten(); });
    const auto found = s_pendingSaves.find(filepath);
    return found == s_pendingSaves.end() ? std::shared_future<void>() : found->second.latest;
}

}  // namespace

std::string FileHandler::TypeName() const { return TypeRegistry::NameOf(typeid(*this)); }

void FileHandler::SetupForSharedHandling(FileStoreType storeType) {
    if (storeType != FileStoreType::Shared) return;
    if (!SupportsSharedData()) {
        return Logging::LogError(
            "{} doesn't support shared file handling. If you want to use shared handling, please setup support for "
            "this handler",
            TypeName());
    }
    m_useSharedContainer = true;
    OnSetupForSharedHandling();
}

bool FileHandler::CheckPendingSaves(const std::string& filepath) { return !LatestSaveOf(filepath).valid(); }

void FileHandler::QueueAndRunPendingSave(const std::string& filepath, Work write, OnSaved onComplete) const {
    const auto written = std::make_shared<std::promise<void>>();
    const auto writeAndSignal = [write = std::move(write), written] {
        try {
            write();
        } catch (...) {
            written->set_value();
            throw;
        }
        written->set_value();
    };
    const std::shared_future<void> signal = written->get_future();
    RunAfterPendingSaves(filepath, writeAndSignal,
                         [filepath, onComplete, handler = TypeName()](const std::string& error) {
                             if (error.empty()) Logging::LogIfDebug("Saved {} to {}", handler, filepath);
                             onComplete(error);
                         });
    s_pendingSaves[filepath].latest = signal;
}

void FileHandler::RunAfterPendingSaves(const std::string& filepath, Work work, OnDone onDone) {
    const auto waitAndWork = [earlier = LatestSaveOf(filepath), work = std::move(work)] {
        if (earlier.valid()) earlier.wait();
        work();
    };
    RunInBackground(waitAndWork, std::move(onDone));
}

void FileHandler::RunInBackground(Work work, OnDone onDone) {
    const auto error = std::make_shared<std::string>();
    const auto guarded = [work = std::move(work), error] {
        try {
            work();
        } catch (const std::exception& failure) {
            *error = *failure.what() ? failure.what() : "unknown error";
        }
    };
    // The completion owns itself, so that it does not depend on the handler; the caller's callback has its own owner.
    const auto owner = std::make_shared<Tracked>();
    Tasks::Run(guarded, {owner.get(), [owner, error, onDone = std::move(onDone)] { onDone(*error); }});
}
