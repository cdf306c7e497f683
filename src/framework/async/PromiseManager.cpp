#include "framework/async/PromiseManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Tasks.h"

PromiseTask& PromiseManager::RegisterTask(const std::string& id, bool required, PromiseTask::Method taskMethod,
                                          std::function<void(bool)> onTaskComplete) {
    const auto onReported = [this, onTaskComplete = std::move(onTaskComplete)](bool result, PromiseTask& task) {
        if (onTaskComplete) onTaskComplete(result);
        OnTaskReported(task, result);
    };
    m_owned.push_back(std::make_unique<PromiseTask>(id, required, std::move(taskMethod), onReported));
    PromiseTask* task = m_owned.back().get();
    const auto namesake = std::ranges::find(m_tasks, id, &PromiseTask::Id);
    (namesake == m_tasks.end() ? m_tasks.emplace_back() : *namesake) = task;

    const std::scoped_lock lock(m_mutex);
    m_pendingTasks.push_back(task);
    return *task;
}

void PromiseManager::ExecuteAllTasks() {
    for (PromiseTask* task : std::vector(m_tasks)) task->Run();
}

std::vector<PromiseTask*> PromiseManager::PendingTasks() {
    const std::scoped_lock lock(m_mutex);
    return m_pendingTasks;
}

void PromiseManager::OnTaskReported(PromiseTask& task, bool result) {
    for (PromiseTask* waiting : PendingTasks()) waiting->CheckDependency(task.Id(), result);

    // It stays pending until here, so that the manager cannot complete, and be dropped, under a reporting thread.
    const std::scoped_lock lock(m_mutex);
    std::erase(m_pendingTasks, &task);
    if (std::exchange(m_isCheckingCompletion, true)) return;
    Tasks::Post([self = std::weak_ptr(m_self)] {
        if (const auto manager = self.lock()) (*manager)->CheckForCompletion();
    });
}

void PromiseManager::CheckForCompletion() {
    {
        const std::scoped_lock lock(m_mutex);
        m_isCheckingCompletion = false;
        if (!m_pendingTasks.empty()) return;
    }
    bool passed = true;
    for (const PromiseTask* task : m_tasks) passed &= task->CheckResult();
    m_onComplete(passed);
}
