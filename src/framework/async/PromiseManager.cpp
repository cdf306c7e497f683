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

    m_pendingTasks.Add(task);
    return *task;
}

void PromiseManager::ExecuteAllTasks() {
    for (PromiseTask* task : std::vector(m_tasks)) task->Run();
}

void PromiseManager::OnTaskReported(PromiseTask& task, bool result) {
    m_pendingTasks.DoForEach([&](PromiseTask* waiting) { waiting->CheckDependency(task.Id(), result); });

    // It stays pending until here, so that the manager cannot complete under a reporting thread. Once it is removed
    // the manager may be done and gone at any moment, so nothing of it is touched after: the check goes by a weak
    // reference taken before.
    std::weak_ptr<PromiseManager*> self = m_self;
    m_pendingTasks.Remove(&task);
    Tasks::Post([self = std::move(self)] {
        if (const auto manager = self.lock()) (*manager)->CheckForCompletion();
    });
}

void PromiseManager::CheckForCompletion() {
    if (m_completed || m_pendingTasks.Count() > 0) return;
    m_completed = true;
    bool passed = true;
    for (const PromiseTask* task : m_tasks) passed &= task->CheckResult();
    m_onComplete(passed);
}
