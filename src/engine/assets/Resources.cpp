/*
 * Keeps the entries of mounted manifests in slots by kind and name, and loads a slot when it is
 * first asked for. LoadObject finds the slot and passes it to EnsureLoaded, which picks the
 * template builder, the data asset reader or a registered loader by its kind. Loading can re-enter
 * itself, since reading one asset may load others through ContentReader. Unloading empties slots
 * so that they can load again, while unmounting removes them.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/ResourceSlot.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/scene/Component.h"

namespace {

constexpr std::string_view TEMPLATE_KIND = "template";
constexpr int MAX_EXTENSION_DEPTH = 16;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;
using Loader = std::unique_ptr<Asset> (*)(const ResourceEntry&);
using Slots = std::vector<std::unique_ptr<ResourceSlot>>;

// Inside a function so that the map exists by the time a ResourceKind in another .cpp file
// registers before main.
ByName<Loader>& Loaders() {
    static ByName<Loader> loaders;
    return loaders;
}

/// By kind and name; the last slot of a name hides the others.
[[clang::no_destroy]] ByName<ByName<Slots>> s_slots;

bool s_holdingFaults = false;
[[clang::no_destroy]] std::optional<std::string> s_firstFault;
/// The sources mounted behind the others.
[[clang::no_destroy]] std::set<const ContentSource*> s_behind;

// Leaves the slot ready to load again. The parsed JSON stays, so a reload builds from it without
// reading the file a second time, and pointers into it keep their target.
void Unload(ResourceSlot& slot) {
    DestroyImmediate(slot.root);
    slot.asset.reset();
    slot.inlineAssets.clear();
    slot.loadTried = false;
    slot.failure.clear();
}

template <class Test>
void UnloadWhere(Test test) {
    for (auto& [kind, byName] : s_slots) {
        for (auto& [name, slots] : byName) {
            for (const auto& slot : slots) {
                if (test(slot->entry)) Unload(*slot);
            }
        }
    }
}

/// The slot's file and those it extends, the most basic first.
std::vector<ResourceSlot*> ExtensionChain(ResourceSlot& slot) {
    std::vector<ResourceSlot*> chain = {&slot};
    // The front is the most basic file so far: if C extends B and B extends A, the chain grows
    // from {C} to {B, C} to {A, B, C}. The size limit allows 16 bases and also ends a circle of
    // files.
    while (const Json* base = chain.front()->Parsed().Find("extends")) {
        ResourceSlot* next = ResourceSlot::Find(Asset::RESOURCE_KIND, base->AsString());
        if (!next || chain.size() > MAX_EXTENSION_DEPTH) throw std::runtime_error("cannot extend " + base->Dump());
        chain.insert(chain.begin(), next);
    }
    return chain;
}

void LoadDataAsset(ResourceSlot& slot) {
    // Parsed has already reported the fault, so this returns without throwing, which would report
    // it again.
    if (slot.Parsed().IsNull()) return;
    const std::vector<ResourceSlot*> chain = ExtensionChain(slot);
    std::string typeName;
    for (ResourceSlot* layer : chain) {
        // The last layer that names a type wins, so a file may leave it out and take that of its
        // base.
        if (const Json* named = layer->Parsed().Find("type")) typeName = named->AsString();
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    std::unique_ptr<Object> object = type ? type->Create() : nullptr;
    if (!dynamic_cast<Asset*>(object.get())) throw std::runtime_error("type \"" + typeName + "\" is not a known asset");

    // In its slot before it is read, so that assets can refer to one another.
    slot.asset.reset(static_cast<Asset*>(object.release()));
    slot.asset->SetName(slot.ShortName());
    // Bases are read first, so that the values of the files extending them replace theirs.
    // "extends" is erased from a copy, because the cached JSON is needed whole for later loads.
    for (ResourceSlot* layer : chain) {
        Json json = layer->Parsed();
        json.Erase("extends");
        // One reader for each layer, so that an error names the file that holds the field.
        ContentReader reader(slot, layer->entry.file, "");
        Fields::Of(*slot.asset).Read(json, reader, "type");
    }
    ContentReader reader(slot, slot.entry.file, "");
    // Checked once after the last layer, since a field missing from one file may be set by
    // another.
    Fields::Of(*slot.asset).Verify(reader);
    slot.asset->OnLoaded();
}

void EnsureLoaded(ResourceSlot& slot) {
    // The flag is set before the loading starts. Two assets that refer to each other thus meet
    // here instead of recursing without end, and the second gets the first while it is still being
    // read. A failed load is not tried again until the slot is unloaded.
    if (std::exchange(slot.loadTried, true)) return;
    try {
        if (slot.entry.kind == TEMPLATE_KIND) {
            TemplateBuilder(slot).Build();
        } else if (slot.entry.kind == Asset::RESOURCE_KIND) {
            LoadDataAsset(slot);
        } else if (const auto loader = Loaders().find(slot.entry.kind); loader != Loaders().end()) {
            slot.asset = loader->second(slot.entry);
            if (slot.asset) slot.asset->SetName(slot.ShortName());
        }
    } catch (const std::exception& exception) {
        // Kept for WhyMissing, which can then explain a later request for the same name.
        slot.failure = exception.what();
        Resources::ReportFault(fmt::format("{}: the {} \"{}\" cannot be read: {}", slot.entry.file, slot.entry.kind,
                                           slot.entry.name, slot.failure),
                               slot.entry.source.get());
    }
}

}  // namespace

std::string ResourceEntry::Read() const {
    std::optional<std::string> bytes = source->Read(file);
    if (!bytes) throw std::runtime_error("cannot read " + file);
    // The move is needed because *bytes is part of a local, not a local itself, and would
    // otherwise be copied.
    return std::move(*bytes);
}

// The first loader registered for a kind stays; emplace ignores a later one.
ResourceKind::ResourceKind(std::string_view kind, Loader load) { Loaders().emplace(kind, load); }

ResourceSlot* ResourceSlot::Find(std::string_view kind, std::string_view name, const ContentSource* from) {
    const auto byName = s_slots.find(kind);
    if (byName == s_slots.end()) return nullptr;
    const auto slots = byName->second.find(name);
    // Unmount erases slots but leaves their names in the map, so a known name may have an empty
    // list.
    if (slots == byName->second.end() || slots->second.empty()) return nullptr;
    if (!from) return slots->second.back().get();
    const auto own = std::ranges::find(slots->second, from, [](const auto& slot) { return slot->entry.source.get(); });
    return own == slots->second.end() ? nullptr : own->get();
}

// The result is cached once the file parses. If it parses to something other than an object, the
// preset error text is the one reported. An unreadable file makes entry.Read throw instead, which
// EnsureLoaded catches.
const Json& ResourceSlot::Parsed() {
    static const Json none;
    std::string error = "should hold an object";
    if (!json) json = Json::Parse(entry.Read(), &error);
    if (json && json->IsObject()) return *json;
    failure = error;
    Resources::ReportFault(
        fmt::format("{}: the {} \"{}\" cannot be read: {}", entry.file, entry.kind, entry.name, error),
        entry.source.get());
    return none;
}

namespace Resources {

bool Mount(std::shared_ptr<const ContentSource> source, bool behind) {
    const std::optional<Json> manifest = Json::Parse(source->Read("manifest.json").value_or(""));
    // Nothing has been changed yet, so a failed mount leaves the other sources as they were.
    if (!manifest || !manifest->IsObject()) return false;
    if (behind) s_behind.insert(source.get());
    for (const auto& [kind, entries] : manifest->Members()) {
        for (const auto& [name, details] : entries.Members()) {
            Slots& slots = s_slots[kind][name];
            // The back of the list is what Find gives by default. Mounting A and then B gives {A,
            // B}, so B is seen; adding C behind them gives {C, A, B}, and C is seen just for names
            // that neither of the others has.
            auto& slot = *slots.insert(behind ? slots.begin() : slots.end(), std::make_unique<ResourceSlot>());
            slot->entry = {kind, name, details["file"].AsString(), details, source};
        }
    }
    return true;
}

void Unmount(const ContentSource* source) {
    s_behind.erase(source);
    // Done before the slots are erased, because a slot does not own its template root, and the
    // root has to be destroyed explicitly.
    UnloadWhere([source](const ResourceEntry& entry) { return entry.source.get() == source; });
    for (auto& [kind, byName] : s_slots) {
        for (auto& [name, slots] : byName) {
            std::erase_if(slots, [source](const auto& slot) { return slot->entry.source.get() == source; });
        }
    }
}

const ResourceEntry* Find(std::string_view kind, std::string_view name, const ContentSource* from) {
    const ResourceSlot* slot = ResourceSlot::Find(kind, name, from);
    return slot ? &slot->entry : nullptr;
}

std::vector<std::string> Names(std::string_view kind, std::string_view prefix) {
    std::vector<std::string> names;
    const auto byName = s_slots.find(kind);
    if (byName == s_slots.end()) return names;
    for (const auto& [name, slots] : byName->second) {
        if (name.starts_with(prefix) && !slots.empty()) names.push_back(name);
    }
    return names;
}

Object* LoadObject(std::string_view name, const RefTarget& target, const ContentSource* from) {
    // A target without a resource kind is a scene object or a component, and both are looked for
    // in templates.
    ResourceSlot* slot =
        ResourceSlot::Find(target.resourceKind.empty() ? TEMPLATE_KIND : target.resourceKind, name, from);
    if (!slot) return nullptr;
    EnsureLoaded(*slot);
    if (slot->root) return ContentReader::Pick(*slot->root, target);
    return target.accepts(slot->asset.get()) ? slot->asset.get() : nullptr;
}

// This does not load anything, so ask after a load was tried: an entry that has not been tried yet
// also gives an empty reason.
std::string WhyMissing(std::string_view kind, std::string_view name) {
    const ResourceSlot* slot = ResourceSlot::Find(kind, name);
    if (!slot) return fmt::format("there is no {} of that name", kind);
    if (!slot->failure.empty()) return fmt::format("{} cannot be read: {}", slot->entry.file, slot->failure);
    return {};
}

// Forgets the first fault whichever way it is called, so read FirstFault before ending the hold.
void HoldFaults(bool hold) {
    s_holdingFaults = hold;
    s_firstFault.reset();
}

void ReportFault(std::string message, const ContentSource* in) {
    // During a content check faults are logged at once, because the check gathers its problems
    // from the log.
    if (!s_holdingFaults || s_behind.contains(in) || ContentCheck::IsRunning()) return Log::Error("{}", message);
    // Later faults are dropped without being logged.
    if (!s_firstFault) s_firstFault = std::move(message);
}

std::optional<std::string> FirstFault() { return s_firstFault; }

void LoadEverything() {
    for (const auto& [kind, byName] : s_slots) {
        // Loads the visible entry of a name; those it hides stay unloaded.
        for (const std::string& name : Names(kind)) EnsureLoaded(*ResourceSlot::Find(kind, name));
    }
}

void UnloadChangeable() {
    UnloadWhere(
        [](const ResourceEntry& entry) { return entry.kind == TEMPLATE_KIND || entry.kind == Asset::RESOURCE_KIND; });
}

void UnmountAll() {
    // Templates and data assets may refer to assets of the other kinds, so they go first.
    UnloadChangeable();
    UnloadWhere([](const ResourceEntry&) { return true; });
    s_slots.clear();
    s_behind.clear();
    HoldFaults(false);
}

}  // namespace Resources
