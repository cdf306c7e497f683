#pragma once

#include "engine/assets/ResourceSlot.h"

/// Turns a template file into a tree of objects; docs/engine.md has the notation.
///
/// The whole tree is made first, each file laid over the one it extends, and the fields are read afterwards. So a
/// reference can point anywhere in the tree, and two templates can refer to each other.
class TemplateBuilder {
public:
    explicit TemplateBuilder(ResourceSlot& slot) : m_slot(slot) {}

    void Build();

private:
    /// The file that is being laid on, and the object that its root became.
    struct Layer {
        const ResourceSlot* file;
        SceneObject* scope;
    };

    struct FieldValues {
        Ref<Component> component;
        const Json* json;
        Layer layer;
    };

    void ApplyFile(ResourceSlot& file, SceneObject& object);
    void ApplyNode(const Json& node, SceneObject& object, const Layer& layer);
    void ApplyProperty(const std::string& key, const Json& value, SceneObject& object, FieldReader& reader);
    void ApplyChildren(const Json& children, SceneObject& parent, const Layer& layer, FieldReader& reader);
    void ApplyComponent(std::string_view key, const Json& json, SceneObject& object, const Layer& layer,
                        FieldReader& reader);
    void ReadFields(size_t index);

    ResourceSlot& m_slot;
    std::vector<FieldValues> m_values;
    int m_depth = 0;
};
