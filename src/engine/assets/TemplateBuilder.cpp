/*
 * Builds a template's object tree in two passes. ApplyFile and ApplyNode first walk the file and
 * those it extends, bases first, making objects and components and queueing the JSON of the
 * components in m_values. Build then reads the queued fields in that order, so that a reference
 * can name an object which is made later in the walk. A queued entry keeps its layer, which is the
 * file that wrote it and the object its paths start from.
 */
#include "engine/assets/TemplateBuilder.h"

#include <charconv>

#include "engine/assets/ContentReader.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneState.h"

namespace {

constexpr int MAX_DEPTH = 32;

/// The component that a key such as "CircleCollider2D" or "CircleCollider2D#2" means.
Component* FindByKey(const SceneObject& object, std::string_view key) {
    // A key without "#" means the first component of its type. For "#2" the ordinal starts at 2,
    // the first match lowers it to 1 and the second to 0, which is returned. Types must match
    // exactly, so a subclass is not counted.
    const size_t mark = key.find('#');
    int ordinal = 1;
    if (mark != key.npos) std::from_chars(key.data() + mark + 1, key.data() + key.size(), ordinal);
    const TypeInfo* type = TypeRegistry::Find(key.substr(0, mark));
    for (const auto& component : object.Components()) {
        const Component& candidate = *component;
        if (TypeRegistry::Find(typeid(candidate)) == type && --ordinal == 0) return component.get();
    }
    return nullptr;
}

// The codec starts from the given value, so what it does not set stays as it was passed in.
template <class T>
T ReadOver(T value, const Json& json, FieldReader& reader) {
    FieldCodec<T>::Read(value, json, reader);
    return value;
}

}  // namespace

void TemplateBuilder::Build() {
    if (m_slot.Parsed().IsNull()) return;
    SceneObject* root = SceneState::Get().NewObject(m_slot.ShortName(), nullptr, true);
    // In its slot before anything is applied, so that a template whose fields refer to itself
    // finds this root instead of nothing.
    m_slot.root = root;
    ApplyFile(m_slot, *root);
    for (size_t i = 0; i < m_values.size(); ++i) ReadFields(i);

    // Looks at the template's own file, not its bases, so one that extends an abstract template is
    // still verified.
    if (m_slot.Parsed()["abstract"].AsBool()) return;
    for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(true)) {
        ContentReader reader(m_slot, m_slot.entry.file, component->TypeName(), component->Owner(), root);
        Fields::Of(*component).Verify(reader);
    }
}

void TemplateBuilder::ApplyFile(ResourceSlot& file, SceneObject& object) {
    // Counts files applied within one another, including those that children extend, so a circle
    // ends in an error instead of endless recursion.
    if (++m_depth > MAX_DEPTH) throw std::runtime_error("extends itself through " + file.entry.name);
    // The object becomes the scope of this file, so a path with a leading "/" starts here even
    // when the file is used deep inside another template.
    ApplyNode(file.Parsed(), object, {&file, &object});
    --m_depth;
}

void TemplateBuilder::ApplyNode(const Json& node, SceneObject& object, const Layer& layer) {
    ContentReader reader(m_slot, layer.file->entry.file, "", &object, layer.scope);
    if (!node.IsObject()) return reader.Fail("should be an object");

    if (const Json* base = node.Find("extends")) {
        // The base may set a name of its own. The object's present name is put back afterwards,
        // and a "name" key in this node can still change it below.
        const std::string name = object.Name();
        ResourceSlot* file = ResourceSlot::Find("template", base->AsString());
        if (!file) reader.Fail("extends the missing template " + base->Dump());
        if (file) ApplyFile(*file, object);
        object.SetName(name);
    }
    // The node's own keys come after its base, so they win. A key with a leading capital names a
    // component type; the cast is needed because isupper is undefined for negative characters.
    for (const auto& [key, value] : node.Members()) {
        const FieldReader::Step step(reader, key);
        if (key == "children") {
            ApplyChildren(value, object, layer, reader);
        } else if (!key.empty() && std::isupper(static_cast<unsigned char>(key[0]))) {
            ApplyComponent(key, value, object, layer, reader);
        } else if (key != "extends" && key != "abstract") {
            ApplyProperty(key, value, object, reader);
        }
    }
}

void TemplateBuilder::ApplyProperty(const std::string& key, const Json& value, SceneObject& object,
                                    FieldReader& reader) {
    if (key == "name") return object.SetName(ReadOver(object.Name(), value, reader));
    if (key == "active") return object.SetActive(ReadOver(true, value, reader));
    if (key == "pos") return object.SetLocalPosition(ReadOver(object.LocalPosition(), value, reader));
    // Unlike "pos", which starts from the present position, "rot" and "scale" start from their
    // defaults and not from what a base has set.
    if (key == "rot") return object.SetLocalRotation(ReadOver(Quat(), value, reader));
    if (key == "scale") return object.SetLocalScale(ReadOver(Vec3(1), value, reader));
    if (key == "index") return object.SetSiblingIndex(ReadOver(0, value, reader));
    if (key == "tag") {
        if (!LayerNames::IsTag(value.AsString())) reader.Fail(value.Dump() + " is not in the table of tags");
        return object.SetTag(value.AsString());
    }
    if (key != "layer") return reader.Fail("is not a known key");

    const int layer = value.IsInteger() ? value.AsInt() : LayerNames::Find(value.AsString());
    if (layer < 0) return reader.Fail(value.Dump() + " is not a layer");
    // Children that had no layer of their own follow, as those made later will.
    const int previous = object.Layer();
    const auto spread = [&](const auto& self, SceneObject& each) -> void {
        // A child on another layer ends the spread for its whole branch. With the object and child
        // A on 0 and child B on 3, setting 5 moves the object and A, while B and what is below it
        // stay.
        if (each.Layer() != previous) return;
        each.SetLayer(layer);
        for (SceneObject* child : each.Children()) self(self, *child);
    };
    spread(spread, object);
}

void TemplateBuilder::ApplyChildren(const Json& children, SceneObject& parent, const Layer& layer,
                                    FieldReader& reader) {
    if (!children.IsObject()) return reader.Fail("should be an object with a key for each child");
    for (const auto& [path, node] : children.Members()) {
        const size_t slash = path.rfind('/');
        Ref<SceneObject> child = path.starts_with('#') ? parent.FindDescendant(path.substr(1)) : parent.Find(path);
        // A missing child is made if its holder exists: "arm/hand" makes hand but needs arm. For
        // plain "hand" the slash is npos, and npos + 1 wraps to 0, so the whole key is the name. A
        // "#" key can just find what is there.
        if (!child && !node.IsNull() && !path.starts_with('#')) {
            if (const Ref<SceneObject> holder = parent.Find(slash != path.npos ? path.substr(0, slash) : ".")) {
                child = SceneObject::Create(path.substr(slash + 1), holder);
                // Starting on the holder's layer makes the child follow when the holder's layer is
                // changed later.
                child->SetLayer(holder->Layer());
            }
        }
        // A path may lead to the parent itself or out of its branch, and a node may change just
        // what is below it. Removing a child that is not there is also an error.
        if (!child || child == &parent || !child->IsChildOf(&parent)) {
            reader.Fail("has no place for \"" + path + "\"");
        } else if (node.IsNull()) {
            DestroyImmediate(child);
        } else {
            // The layer is passed on unchanged, so paths in the child's fields still start from
            // the root of the file that wrote them.
            ApplyNode(node, *child, layer);
        }
    }
}

void TemplateBuilder::ApplyComponent(std::string_view key, const Json& json, SceneObject& object, const Layer& layer,
                                     FieldReader& reader) {
    const TypeInfo* type = TypeRegistry::Find(key.substr(0, key.find('#')));
    if (!type) return reader.Fail("is not a known type");
    Component* component = FindByKey(object, key);
    if (json.IsNull()) return DestroyImmediate(component);
    if (!json.IsObject()) return reader.Fail("should be an object");

    if (!component) {
        std::unique_ptr<Object> made = type->Create();
        // Tested before release, so that an object of the wrong type is still freed by its
        // unique_ptr.
        if (!dynamic_cast<Component*>(made.get())) return reader.Fail("is not a component");
        component = object.Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    }
    if (const Json* replaces = json.Find("replaces")) {
        Component* replaced = FindByKey(object, replaces->AsString());
        if (!replaced || replaced == component) return reader.Fail("replaces a component that is not there");
        // Values queued for the old component pass to the new one, so fields set by base layers
        // carry over. This has to come before the old one is destroyed.
        for (FieldValues& values : m_values) {
            if (values.component == replaced) values.component = component;
        }
        DestroyImmediate(replaced);
    }
    // The pointer leads into JSON that its slot keeps cached, so it still holds when the fields
    // are read.
    m_values.push_back({component, &json, layer});
}

void TemplateBuilder::ReadFields(size_t index) {
    const FieldValues& values = m_values[index];
    Component* component = values.component;
    // A later layer may have removed the component after its values were queued.
    if (!component) return;

    // A reference that a later layer overrides is not followed: its target may have been removed.
    Json json = *values.json;
    for (size_t later = index + 1; later < m_values.size(); ++later) {
        if (m_values[later].component != component) continue;
        for (const auto& [key, value] : m_values[later].json->Members()) {
            // A string, or a list that starts with one, may be a reference. If a base sets a field
            // to "#hand" and a later layer removes hand and sets "#hook", just "#hook" is
            // followed.
            if (json[key].IsString() || json[key].At(0).IsString()) json.Erase(key);
        }
    }

    ContentReader reader(m_slot, values.layer.file->entry.file, component->TypeName(), component->Owner(),
                         values.layer.scope);
    // Bound to a local that starts from the present state, so a layer without "enabled" changes
    // nothing. SetEnabled is called after the read, when the component already has this layer's
    // values.
    bool enabled = component->Enabled();
    Fields fields = Fields::Of(*component);
    fields("enabled", enabled);
    fields.Read(json, reader, "replaces");
    component->SetEnabled(enabled);
}
