#pragma once

#include <functional>

/// Whether the analytics, crash-reporting and remote-configuration back ends can run here. The answer comes on a
/// worker thread: 0 when they are available.
namespace DependencyCheck {

enum class Status { AVAILABLE = 0, UNAVAILABLE_DISABLED = 1, UNAVAILABLE_MISSING = 2 };

void CheckAndFix(std::function<void(Status)> done);
/// For tests: the answer that later checks give, or none at all.
void SetAnswer(Status status);
void SetSilent(bool silent);

}  // namespace DependencyCheck
