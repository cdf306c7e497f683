#pragma once

#include <typeinfo>

#include "foundation/extensions/ExtensionsSceneObject.h"
#include "level/LevelEntBase.h"
#include "world/entities/EntityTemplateBase.h"

/// A level entity configured at every spawn from a data template of class `T`, which may be swapped while it lives.
template <class T>
class EntityTemplated : public LevelEntBase {
public:
    bool IsTemplated() const override { return true; }
    const std::type_info* TemplateType() const override { return &typeid(T); }

    /// The base set-up, then the template of `templateObject`: false, keeping the template it had, when that object
    /// has no `T`; otherwise whatever `InitTemplate` gives.
    bool Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale) override {
        EntityBase::Init(templateObject, pos, rot, scale);
        if (!templateObject) return false;
        const Ref<EntityTemplateBase> found =
            ExtensionsSceneObject::GetComponentSafe<EntityTemplateBase>(templateObject);
        const Ref<T> typed = found.template As<T>();
        if (!typed) return false;
        m_template = typed;
        return InitTemplate();
    }

    /// Lets the old template's parts go and takes `tpl` without leaving the pool. Null does nothing.
    void SwitchTemplate(Ref<T> tpl) {
        if (!tpl) return;
        OnDespawn();
        m_template = tpl;
        InitTemplate();
    }

    /// The template it was last configured from; kept while it is parked.
    Ref<T> Template() const { return m_template; }

protected:
    /// Applies `m_template` to itself.
    virtual bool InitTemplate() = 0;

    Ref<T> m_template;
};
