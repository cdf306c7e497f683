/*
 * Builds option definitions in code through Create, which checks the handler's type, or from
 * content through Describe, with ReadShorthand taking a bare id.
 */
#include "framework/player/OptionDefine.h"

#include "engine/core/Fields.h"
#include "framework/player/UIOptionHandler.h"

OptionDefine OptionDefine::Create(std::string id, const std::string& handlerClass, int min, int max) {
    OptionDefine define(std::move(id));
    // An empty name skips the check and leaves the default handler in place.
    if (!handlerClass.empty()) {
        const TypeInfo* type = TypeRegistry::Find(handlerClass);
        if (!type || !type->Is<UIOptionHandler>()) {
            throw std::invalid_argument("Type " + handlerClass + " is not a valid UIOptionHandler");
        }
        define.m_handlerClass = handlerClass;
    }
    define.m_min = min;
    define.m_max = max;
    return define;
}

void OptionDefine::Describe(Fields& fields) {
    fields("m_id", m_id);
    fields("m_handlerClass", m_handlerClass);
    fields("m_min", m_min);
    fields("m_max", m_max);
}

bool OptionDefine::ReadShorthand(const Json& json) {
    if (json.IsString()) m_id = json.AsString();
    return json.IsString();
}

// With a range of 0 to 10, a value of 5 gives 0.5.
float OptionDefine::GetAsProgress(int value) const {
    return Math::InverseLerp(static_cast<float>(m_min), static_cast<float>(m_max), static_cast<float>(value));
}
