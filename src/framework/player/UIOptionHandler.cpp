/*
 * Looks up the handler class that an option's define names, and binds the handler to the control
 * it serves, clearing the reference to the other kind.
 */
#include "framework/player/UIOptionHandler.h"

#include "engine/core/TypeRegistry.h"

std::unique_ptr<UIOptionHandler> UIOptionHandler::CreateFor(const OptionDefine& define) {
    const TypeInfo* type = TypeRegistry::Find(define.HandlerClass());
    if (!type || !type->Is<UIOptionHandler>()) return nullptr;
    // The type check above makes this downcast valid; ownership passes straight into the returned
    // pointer.
    return std::unique_ptr<UIOptionHandler>(static_cast<UIOptionHandler*>(type->Create().release()));
}

void UIOptionHandler::Init(const OptionDefine& define, Ref<UIOptionToggle> toggle) {
    m_optionBinding = define;
    m_toggle = toggle;
    m_slider = nullptr;
}

void UIOptionHandler::Init(const OptionDefine& define, Ref<UIOptionSlider> slider) {
    m_optionBinding = define;
    m_toggle = nullptr;
    m_slider = slider;
}
