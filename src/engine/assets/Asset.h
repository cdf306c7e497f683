#pragma once

#include <string>
#include <string_view>

#include "engine/core/Fields.h"

/// Something loaded by resource name and shared. `Resources` owns those it loads; one made in code belongs to its
/// maker.
///
/// A data asset is a registered subclass read from content/data: {"type": "ItsClass", "extends": "other", fields...}.
/// A class with files of its own kind hides `RESOURCE_KIND` and declares a `ResourceKind`.
class Asset : public Object {
public:
    static constexpr std::string_view RESOURCE_KIND = "data";

    /// The last part of the resource name.
    const std::string& Name() const { return m_assetName; }
    void SetName(std::string name) { m_assetName = std::move(name); }

    /// A data asset's fields have been read.
    virtual void OnLoaded() {}

private:
    std::string m_assetName;
};
