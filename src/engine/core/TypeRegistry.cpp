/*
 * Keeps one table of types by name, which owns the entries, and one by type_index that points into
 * it. Registration fills both during static initialisation; lookups by either key give null when
 * nothing matches.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>
#include <unordered_map>

namespace {

struct Registry {
    std::map<std::string, TypeInfo, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Built on first use, since static initialisers in other files may register before this file's own
// statics are set up.
Registry& Types() {
    static Registry registry;
    return registry;
}

}  // namespace

std::string Object::TypeName() const { return TypeRegistry::NameOf(typeid(*this)); }

namespace TypeRegistry {

bool Add(const std::type_info& type, TypeInfo info) {
    const std::string name = info.name;
    // The pointers stay valid because map nodes never move. For a name already present, emplace
    // keeps the first entry and the new type points to that.
    Types().byType[type] = &Types().byName.emplace(name, std::move(info)).first->second;
    return true;
}

const TypeInfo* Find(std::string_view name) {
    const auto found = Types().byName.find(name);
    return found != Types().byName.end() ? &found->second : nullptr;
}

const TypeInfo* Find(const std::type_info& type) {
    const auto found = Types().byType.find(type);
    return found != Types().byType.end() ? found->second : nullptr;
}

std::vector<const TypeInfo*> All() {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, info] : Types().byName) types.push_back(&info);
    return types;
}

std::string NameOf(const std::type_info& type) {
    if (const TypeInfo* info = Find(type)) return info->name;
    // __cxa_demangle allocates with malloc, hence std::free; on failure it gives null and the
    // mangled name is returned.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

}  // namespace TypeRegistry
