/*
 * Holds a task back until its dependencies have reported, then runs its method and passes on a
 * single result. CheckDependency strikes off a reported name and calls Run, which starts the
 * method only when no name is left. The mutex guards the changing state, and is released before
 * the method or the callback runs, since either may call back into this task.
 */
#include "framework/async/PromiseTask.h"

#include <utility>

#include "framework/diagnostics/Logging.h"

PromiseTask::PromiseTask(std::string id, bool required, Method taskMethod, OnComplete onComplete)
    : m_id(std::move(id)),
      m_required(required),
      m_taskMethod(std::move(taskMethod)),
      m_onComplete(std::move(onComplete)) {}

PromiseTask& PromiseTask::AddDependency(const std::string& id, bool requiresSuccess) {
    const std::scoped_lock lock(m_mutex);
    m_dependentTasks.emplace(id, requiresSuccess);
    return *this;
}

PromiseTask& PromiseTask::AddDependency(const PromiseTask& task, bool requiresSuccess) {
    return AddDependency(task.m_id, requiresSuccess);
}

PromiseTask& PromiseTask::AddDependency(const NamedMethod& method, bool requiresSuccess) {
    // An empty method adds no dependency, so the task does not wait for that name.
    return method.method ? AddDependency(method.name, requiresSuccess) : *this;
}

void PromiseTask::Run() {
    {
        const std::scoped_lock lock(m_mutex);
        // The exchange is reached only when no dependency is open, so a call that comes too early
        // does not use up the one start.
        if (!m_dependentTasks.empty() || std::exchange(m_started, true)) return;
    }
    m_taskMethod ? m_taskMethod(*this) : ReportResult(true);
}

void PromiseTask::ReportResult(bool success, std::string message) {
    {
        const std::scoped_lock lock(m_mutex);
        // The first report wins; a later one is dropped along with its message.
        if (std::exchange(m_reported, true)) return;
        // A task can be reported without having run, and this keeps a later Run from starting it.
        m_started = true;
        m_result = success;
        m_message = std::move(message);
    }
    if (m_onComplete) m_onComplete(success, *this);
}

void PromiseTask::CheckDependency(const std::string& id, bool result) {
    bool failed = false;
    {
        const std::scoped_lock lock(m_mutex);
        // Removes the name and yields its flag in one step. A name that is unknown or already
        // closed gives an empty node.
        const auto dependency = m_dependentTasks.extract(id);
        if (!dependency) return;
        failed = dependency.mapped() && !result;
        // Under the lock, so that another thread closing the last dependency cannot start it meanwhile.
        if (failed) m_started = true;
    }
    failed ? ReportResult(false, "Required successful dependency " + id + " failed") : Run();
}

bool PromiseTask::CheckResult() const {
    const std::string message = Message();
    const auto with = [&](const char* what) {
        return message.empty() ? "" : fmt::format(" with {} {}", what, message);
    };
    if (Result()) {
        Logging::LogIfDebug("PromiseTask {} passed{}", m_id, with("message"));
    } else if (m_required) {
        Logging::LogError("Required PromiseTask {} failed{}", m_id, with("error"));
        return false;
    } else if (message.empty()) {
        Logging::LogIfDebug("Optional PromiseTask {} did not pass", m_id);
    } else {
        Logging::LogWarning("Optional PromiseTask {} did not pass{}", m_id, with("message"));
    }
    return true;
}

bool PromiseTask::Result() const {
    const std::scoped_lock lock(m_mutex);
    return m_result;
}

std::string PromiseTask::Message() const {
    const std::scoped_lock lock(m_mutex);
    return m_message;
}
