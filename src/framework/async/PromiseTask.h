#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

/// A named piece of work that starts once those it depends on have reported. It runs once and reports once, from any
/// thread, which is why its callbacks are plain functions and not delegates.
class PromiseTask {
public:
    /// Must lead to a call of ReportResult.
    using Method = std::function<void(PromiseTask&)>;
    using OnComplete = std::function<void(bool, PromiseTask&)>;

    /// A method that carries the name of the task it stands for.
    struct NamedMethod {
        std::string name;
        Method method;
    };

    /// Without a method it passes as soon as it runs.
    PromiseTask(std::string id, bool required, Method taskMethod, OnComplete onComplete);

    /// Naming a dependency again keeps its first flag.
    PromiseTask& AddDependency(const std::string& id, bool requiresSuccess);
    PromiseTask& AddDependency(const PromiseTask& task, bool requiresSuccess);
    PromiseTask& AddDependency(const NamedMethod& method, bool requiresSuccess);

    /// Does nothing while a dependency is open, or once it has started or reported.
    void Run();
    void ReportResult(bool success, std::string message = "");
    /// Tells it that another task has reported.
    void CheckDependency(const std::string& id, bool result);
    /// Logs the outcome. False only for a required task that failed.
    bool CheckResult() const;

    const std::string& Id() const { return m_id; }
    bool Result() const;
    std::string Message() const;

private:
    const std::string m_id;
    const bool m_required;
    const Method m_taskMethod;
    const OnComplete m_onComplete;

    mutable std::mutex m_mutex;
    std::map<std::string, bool> m_dependentTasks;
    bool m_started = false;
    bool m_reported = false;
    bool m_result = false;
    std::string m_message;
};
