#pragma once

/// Truth values as factors.
namespace ExtensionsBool {

constexpr float ToPlusMinusFloat(bool me) { return me ? 1.0f : -1.0f; }
constexpr int ToPlusMinusInt(bool me) { return me ? 1 : -1; }
constexpr int ToIntOrZero(bool me) { return me ? 1 : 0; }

}  // namespace ExtensionsBool
