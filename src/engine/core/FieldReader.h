#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Object.h"

class Json;

/// Each object of a tree that is being cloned, and its clone.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// What a reference field accepts.
struct RefTarget {
    const std::type_info& type;
    std::string_view resourceKind;  ///< Empty for scene objects and components.
    bool (*accepts)(const Object* candidate);
};

/// The setting in which fields are read. This base is the forgiving one for saves and wire records; content is read
/// through a subclass that reports every mistake and can follow references.
class FieldReader {
public:
    virtual ~FieldReader() = default;

    virtual bool IsContent() const { return false; }
    /// Reports a mistake in the field being read.
    virtual void Fail(std::string_view) {}
    virtual Object* Resolve(const Json&, const RefTarget&) { return nullptr; }
    /// The component that a "path:Method" reaches; without a path, the nearest one with that method.
    virtual Object* ResolveMethodOwner(std::string_view /*path*/, std::string_view /*method*/) { return nullptr; }
    virtual void NoteName(std::string_view /*domain*/, const std::string& /*name*/) {}

    /// Adds a key or an index to the name of the field being read, while it exists.
    class Step {
    public:
        Step(FieldReader& reader, std::string_view key);
        Step(FieldReader& reader, size_t index);
        ~Step() { m_reader.m_field.resize(m_length); }

    private:
        FieldReader& m_reader;
        size_t m_length;
    };

protected:
    std::string m_field;
};
