#pragma once

#include <string>
#include <utility>

#include "engine/core/Fields.h"

/// A named look of a UI element, compared by name. Content writes it as its name. The empty name is no state at all.
class UIElementState {
public:
    UIElementState() = default;
    UIElementState(const char* key) : m_key(key) {}
    UIElementState(std::string key) : m_key(std::move(key)) {}
    static UIElementState Create(std::string key) { return std::move(key); }

    const std::string& Name() const { return m_key; }
    bool IsSet() const { return !m_key.empty(); }
    bool operator==(const UIElementState&) const = default;

private:
    std::string m_key;
};

DECLARE_FIELD_CODEC(UIElementState);

namespace UIElementStateDefines {
inline const UIElementState PRESSED = "PRESSED";
inline const UIElementState RELEASED = "RELEASED";
inline const UIElementState SHOWN = "SHOWN";
inline const UIElementState HIDDEN = "HIDDEN";
inline const UIElementState ENABLED = "ENABLED";
inline const UIElementState SELECTED = "SELECTED";
inline const UIElementState DISABLED = "DISABLED";
inline const UIElementState EXPANDED = "EXPANDED";
inline const UIElementState COLLAPSED = "COLLAPSED";
inline const UIElementState NON_INTERACTIVE = "NON_INTERACTIVE";
}  // namespace UIElementStateDefines
