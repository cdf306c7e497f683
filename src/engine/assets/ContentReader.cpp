/*
 * Turns the values in content JSON into object pointers, and puts the file, the holder's path and
 * the field in front of an error. Resolve sends asset names to Resources, objects written in place
 * to MakeInlineAsset, and other strings through FindObject and Pick. Assets made here belong to
 * the slot being loaded, not to the reader.
 */
#include "engine/assets/ContentReader.h"

#include "engine/assets/ContentCheck.h"
#include "engine/scene/Component.h"

ContentReader::ContentReader(ResourceSlot& slot, const std::string& file, const std::string& subject,
                             SceneObject* holder, SceneObject* scope)
    : m_slot(slot), m_file(file), m_holder(holder), m_scope(scope) {
    m_field = subject;
}

std::string ContentReader::Where() const {
    return m_holder ? fmt::format("{}: {}: {}", m_file, m_holder->Path(), m_field) : m_file + ": " + m_field;
}

void ContentReader::Fail(std::string_view problem) { Log::Error("{} {}", Where(), problem); }

void ContentReader::NoteName(std::string_view domain, const std::string& name) {
    if (ContentCheck::IsRunning()) ContentCheck::NoteName(domain, name, Where());
}

Object* ContentReader::Pick(SceneObject& object, const RefTarget& target) {
    if (target.accepts(&object)) return &object;
    for (const auto& component : object.Components()) {
        if (target.accepts(component.get())) return component.get();
    }
    return nullptr;
}

// With a holder, "hand" starts at the holder, "/hand" at the scope and "#hand/glove" at the
// descendant called hand. "@ui/menu:panel" loads the template ui/menu and looks for panel from its
// root; without a colon the root itself is meant. Without a holder, the string is read as a
// template name even if it has no "@".
SceneObject* ContentReader::FindObject(std::string_view path) const {
    if (path.starts_with('@') || !m_holder) {
        if (path.starts_with('@')) path.remove_prefix(1);
        const size_t colon = path.find(':');
        const Ref<SceneObject> root = Resources::Load<SceneObject>(path.substr(0, colon));
        if (!root || colon == path.npos) return root;
        // The loaded root is both holder and scope here, so the rest of the path may again start
        // with "/" or "#".
        return ContentReader(m_slot, m_file, "", root, root).FindObject(path.substr(colon + 1));
    }
    if (path.starts_with('#')) {
        // In "#hand/glove" the slash is at 5, so 4 characters are taken. Without a slash, npos - 1
        // is a count past the end, which substr cuts short.
        const std::string_view name = path.substr(1, path.find('/') - 1);
        Ref<SceneObject> start = m_holder->FindDescendant(name);
        // A match below the holder goes before one elsewhere in the template.
        if (!start) start = m_scope->FindDescendant(name);
        return start ? start->Find(path.substr(name.size() + 1)) : nullptr;
    }
    return (path.starts_with('/') ? m_scope : m_holder)->Find(path);
}

Object* ContentReader::Resolve(const Json& json, const RefTarget& target) {
    const bool isAsset = !target.resourceKind.empty();
    if (isAsset && json.IsObject()) return MakeInlineAsset(json, target);

    std::string_view name = json.AsString();
    Object* found = nullptr;
    if (isAsset) {
        found = Resources::LoadObject(name.substr(name.starts_with('@') ? 1 : 0), target);
    } else if (SceneObject* object = name.empty() ? nullptr : FindObject(name)) {
        found = Pick(*object, target);
    }
    if (found) return found;
    const std::string problem = fmt::format("finds no {} at {}", TypeRegistry::NameOf(target.type), json.Dump());
    // A reference into a template names it before any colon.
    const std::string_view resource = name.substr(name.starts_with('@') ? 1 : 0, isAsset ? name.npos : name.find(':'));
    std::string why;
    if (isAsset) {
        why = Resources::WhyMissing(target.resourceKind, resource);
    } else if (name.starts_with('@') || !m_holder) {
        why = Resources::WhyMissing("template", resource);
    }
    if (why.empty()) {
        Fail(problem);
    } else {
        Resources::ReportFault(fmt::format("{} {}: {}", Where(), problem, why), m_slot.entry.source.get());
    }
    return nullptr;
}

Object* ContentReader::MakeInlineAsset(const Json& json, const RefTarget& target) {
    std::unique_ptr<Object> object = CreateNamedType(json, *this, target);
    // Without a "type", the type of the field itself is made.
    if (const TypeInfo* type = TypeRegistry::Find(target.type); type && !json.Find("type")) object = type->Create();
    if (!object) {
        Fail("cannot be written in place without a known \"type\"");
        return nullptr;
    }
    // The slot owns it before its fields are read. Nested inline assets may make the vector grow,
    // but that does not move the object itself.
    auto* asset = static_cast<Asset*>(m_slot.inlineAssets.emplace_back(std::move(object)).get());
    const Fields fields = Fields::Of(*asset);
    fields.Read(json, *this, "type");
    fields.Verify(*this);
    asset->OnLoaded();
    return asset;
}

Object* ContentReader::ResolveMethodOwner(std::string_view path, std::string_view method) {
    SceneObject* object = path.empty() ? m_holder : FindObject(path);
    // Without a path the search climbs from the holder through its parents to the first component
    // that lists the method; with one, just the object found is tried.
    for (; object; object = path.empty() ? object->Parent().Get() : nullptr) {
        for (const auto& component : object->Components()) {
            if (Fields::FindMethod(*component, method)) return component.get();
        }
    }
    Fail(fmt::format("finds no component that lists \"{}\" as callable", method));
    return nullptr;
}
