#pragma once

#include "engine/assets/ResourceSlot.h"

/// Reads the fields of a template's component or a data asset: follows references, and logs each mistake with its
/// file and field.
class ContentReader : public FieldReader {
public:
    /// `holder` is the object whose component is read, and `scope` the root of the template that wrote the values.
    ContentReader(ResourceSlot& slot, const std::string& file, const std::string& subject,
                  SceneObject* holder = nullptr, SceneObject* scope = nullptr);

    /// The object itself, or its first component, that `target` accepts.
    static Object* Pick(SceneObject& object, const RefTarget& target);

    bool IsContent() const override { return true; }
    void Fail(std::string_view problem) override;
    Object* Resolve(const Json& json, const RefTarget& target) override;
    Object* ResolveMethodOwner(std::string_view path, std::string_view method) override;
    void NoteName(std::string_view domain, const std::string& name) override;

private:
    std::string Where() const;
    SceneObject* FindObject(std::string_view path) const;
    Object* MakeInlineAsset(const Json& json, const RefTarget& target);

    ResourceSlot& m_slot;
    std::string m_file;
    SceneObject* m_holder;
    SceneObject* m_scope;
};
