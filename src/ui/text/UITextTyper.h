#pragma once

#include "engine/core/Format.h"
#include "engine/scene/Component.h"

class Label;

/// Reveals a text one character at a time, to the clam's chatter.
class UITextTyper : public Component {
public:
    void Describe(Fields& fields) override;
    void TypeText(const std::string& term, const std::vector<FormatArg>& insertions = {});
    void Skip();
    bool IsTyping() const;
    /// No line at all, and so no arrow to go on.
    void Clear();

private:
    void Update() override;
    void CompleteSentence();

    Ref<Label> m_text;
    Ref<SceneObject> m_tapToContinue;
    float m_typeTimer = 0;
};
