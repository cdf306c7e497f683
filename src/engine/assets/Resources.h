#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/ContentSource.h"

/// One line of a manifest.
struct ResourceEntry {
    std::string kind, name, file;
    Json details;  ///< The whole line, with whatever else the baker recorded.
    std::shared_ptr<const ContentSource> source;

    /// The file's bytes. Throws if it cannot be read.
    std::string Read() const;
};

/// Tells `Resources` how to load one kind. Declare one in the asset's .cpp file. The loader throws on bad data, which
/// is logged with the file's name. Assets of these kinds stay loaded over a restart.
class ResourceKind {
public:
    ResourceKind(std::string_view kind, std::unique_ptr<Asset> (*load)(const ResourceEntry& entry));
};

/// Finds content by name, loads it on first use and keeps it. Names are only ever looked up in a manifest, so one that
/// came from outside can reach nothing else.
namespace Resources {

/// A later source hides an earlier one's entries of the same name, unless it is mounted `behind` them: then it only
/// adds names, and its own hidden entries are reached with `from`. False if it has no readable manifest.
bool Mount(std::shared_ptr<const ContentSource> source, bool behind = false);
/// Also destroys what was loaded from it.
void Unmount(const ContentSource* source);

/// With `from`, only that source's entry.
const ResourceEntry* Find(std::string_view kind, std::string_view name, const ContentSource* from = nullptr);
/// In alphabetical order.
std::vector<std::string> Names(std::string_view kind, std::string_view prefix = "");
Object* LoadObject(std::string_view name, const RefTarget& target, const ContentSource* from = nullptr);

/// Why the resource of that kind and name is not to be had, in a few words: none of that name, or its file could not
/// be read. Empty if it loaded.
std::string WhyMissing(std::string_view kind, std::string_view name);

/// An asset; or for a `SceneObject` the root of a template, and for a component the one on a template's root. Gives
/// nothing, quietly, when there is no such resource of that type; mistakes inside one are logged.
template <class T>
Ref<T> Load(std::string_view name) {
    return dynamic_cast<T*>(LoadObject(name, RefTargetOf<T>()));
}

/// Like `Load`, but throws when it is missing.
template <class T>
Ref<T> Require(std::string_view name) {
    const Ref<T> loaded = Load<T>(name);
    if (!loaded) {
        const std::string_view kind = RefTargetOf<T>().resourceKind;
        const std::string why = WhyMissing(kind.empty() ? "template" : kind, name);
        throw std::runtime_error(
            fmt::format("No {} named \"{}\"{}{}", TypeRegistry::NameOf(typeid(T)), name, why.empty() ? "" : ": ", why));
    }
    return loaded;
}

template <class T>
std::vector<Ref<T>> LoadAll(std::string_view prefix) {
    const std::string_view kind = RefTargetOf<T>().resourceKind;
    std::vector<Ref<T>> all;
    for (const std::string& name : Names(kind.empty() ? "template" : kind, prefix)) {
        if (const Ref<T> loaded = Load<T>(name)) all.push_back(loaded);
    }
    return all;
}

/// While faults are held (as they are while the game loads), content that names something that is missing or cannot
/// be read is not logged but kept, so that whoever holds them can stop with the first and say why. Otherwise a fault
/// is logged as an error, and so is always one in content mounted `behind` (a downloaded bundle), which the game can
/// do without.
void HoldFaults(bool hold);
void ReportFault(std::string message, const ContentSource* in);
/// The first fault held since `HoldFaults(true)`, if any.
std::optional<std::string> FirstFault();

/// Loads every entry of every kind that has a loader.
void LoadEverything();
/// Forgets templates and data assets, which the game may have changed.
void UnloadChangeable();
void UnmountAll();

}  // namespace Resources
