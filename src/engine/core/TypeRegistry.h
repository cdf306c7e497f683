#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

/// A concrete class that can be made by name.
struct TypeInfo {
    std::string name;
    Object* (*construct)();
    void (*throwPointer)();  ///< Catching what it throws is the one way to ask about bases without an instance.

    std::unique_ptr<Object> Create() const { return std::unique_ptr<Object>(construct()); }

    template <class Base>
    bool Is() const {
        try {
            throwPointer();
        } catch (Base*) {
            return true;
        } catch (...) {
            return false;
        }
        return false;
    }
};

namespace TypeRegistry {

bool Add(const std::type_info& type, TypeInfo info);
const TypeInfo* Find(std::string_view name);
const TypeInfo* Find(const std::type_info& type);
/// In order of name.
std::vector<const TypeInfo*> All();
/// A class's name as the source writes it.
std::string NameOf(const std::type_info& type);

template <class Base>
std::vector<const TypeInfo*> DerivedFrom() {
    std::vector<const TypeInfo*> types = All();
    std::erase_if(types, [](const TypeInfo* type) { return !type->Is<Base>(); });
    return types;
}

}  // namespace TypeRegistry

#define REGISTER_TYPE_JOIN(a, b) a##b
// Type names a class for new and static_cast, where it cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define REGISTER_TYPE_AT(Type, line)                                                               \
    [[maybe_unused]] static const bool REGISTER_TYPE_JOIN(s_registered, line) = TypeRegistry::Add( \
        typeid(Type), {#Type, []() -> Object* { return new Type; }, [] { throw static_cast<Type*>(nullptr); }})
// NOLINTEND(bugprone-macro-parentheses)

/// Goes in the .cpp file of every concrete component, data asset and polymorphic record.
#define REGISTER_TYPE(Type) REGISTER_TYPE_AT(Type, __LINE__)
