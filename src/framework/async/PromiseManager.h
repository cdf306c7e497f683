#pragma once

#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "foundation/util/ConcurrentHashSet.h"
#include "framework/async/PromiseTask.h"

/// Runs tasks that depend on one another, and says on the main thread whether every required one passed. It owns its
/// tasks, so it must outlive any thread that is still to report. Register them all before executing.
class PromiseManager {
public:
    explicit PromiseManager(Action<bool> onComplete) : m_onComplete(std::move(onComplete)) {}

    /// Names should be unique. `onTaskComplete` runs on the thread that reports.
    PromiseTask& RegisterTask(const std::string& id, bool required, PromiseTask::Method taskMethod = {},
                              std::function<void(bool)> onTaskComplete = {});
    void ExecuteAllTasks();
    void CheckForCompletion();

private:
    void OnTaskReported(PromiseTask& task, bool result);

    Action<bool> m_onComplete;
    std::vector<std::unique_ptr<PromiseTask>> m_owned;
    std::vector<PromiseTask*> m_tasks;  ///< The latest of each name, in the order the names were registered.
    ConcurrentHashSet<PromiseTask*> m_pendingTasks;
    bool m_completed =
        false;  ///< Main thread only: each report queues a check, and only the first that finds none says.
    /// Queued checks hold this weakly: unlike a Tracked life, any thread may copy it.
    const std::shared_ptr<PromiseManager*> m_self = std::make_shared<PromiseManager*>(this);
};
