#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/TypeRegistry.h"

/// Finds pluggable parts among the registered types. Only concrete classes are registered, and lists are in order of
/// name, so they are the same in every run.
namespace ReflectionUtils {

/// The base itself is left out.
template <class Base>
std::vector<const TypeInfo*> GetAllConcreteDerivedTypes() {
    std::vector<const TypeInfo*> types = TypeRegistry::DerivedFrom<Base>();
    std::erase(types, TypeRegistry::Find(typeid(Base)));
    return types;
}

template <class Interface>
std::vector<const TypeInfo*> GetTypesWithInterface() {
    return TypeRegistry::DerivedFrom<Interface>();
}

/// The framework and the game are one program, so both look in the same list. Null for an unknown name.
inline const TypeInfo* FindTypeInGameAssembly(std::string_view typeName) { return TypeRegistry::Find(typeName); }
inline const TypeInfo* FindTypeInOrvexAssembly(std::string_view typeName) { return TypeRegistry::Find(typeName); }

}  // namespace ReflectionUtils
