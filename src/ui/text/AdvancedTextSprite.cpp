/*
 * Animates icons inside a label by rewriting its text each LateUpdate. SetUp takes the label's
 * text as the base and makes a controller for each definition whose token occurs in it; LateUpdate
 * then puts each controller's current sprite tag in place of its token and steps the controller.
 * Text that differs from what was last written here must come from outside, and it becomes the new
 * base.
 */
#include "ui/text/AdvancedTextSprite.h"

#include "engine/canvas/graphics/Label.h"
#include "engine/text/SpriteSheet.h"
#include "engine/text/WorldLabel.h"

REGISTER_TYPE(AdvancedTextSprite);

void AdvancedTextSprite::Describe(Fields& fields) { Component::Describe(fields); }

std::string TextSpriteController::GetCurrentSprite() const {
    // An id "xp" at sprite index 3 gives "<sprite name=xp_3>".
    return fmt::format("<sprite name={}_{}>", m_spriteDefinition->m_id,
                       m_spriteDefinition->m_keys[m_currentFrame].m_spriteIndex);
}

void TextSpriteController::Update() {
    if (m_spriteTimer-- > 0) return;
    // Wraps from the last key to the first. The key list must not be empty, as its size is the
    // divisor.
    m_currentFrame = (m_currentFrame + 1) % m_spriteDefinition->m_keys.size();
    m_spriteTimer = m_spriteDefinition->m_keys[m_currentFrame].m_frames;
}

Ref<Label> AdvancedTextSprite::Text() const { return GetComponent<Label>(); }

TextBlock* AdvancedTextSprite::Block() const {
    if (const Ref<Label> label = Text()) return label.Get();
    if (const Ref<WorldLabel> label = GetComponent<WorldLabel>()) return label.Get();
    throw std::runtime_error("AdvancedTextSprite needs a Label or a WorldLabel beside it");
}

void AdvancedTextSprite::OnCreated() {
    if (m_initialized) return;
    const Ref<SpriteSheet> sheet = TextSpriteManager::Load()->BaseSpriteAsset();
    if (sheet) Block()->SetSpriteSheet(sheet);
    SetUp();
    m_initialized = true;
}

void AdvancedTextSprite::SetUp() {
    m_spriteList.clear();
    m_baseString = m_currentString = Block()->Text();
    for (const TextSpriteDefinition& definition : TextSpriteManager::Load()->TextSprites()) {
        // Points into the manager's own list, which must stay unchanged while the controllers
        // live.
        if (m_baseString.find(definition.m_substitution) != std::string::npos) m_spriteList.push_back({&definition});
    }
}

void AdvancedTextSprite::LateUpdate() {
    TextBlock& text = *Block();
    if (text.Text() != m_currentString) SetUp();
    if (m_spriteList.empty()) return;
    // Starts from the base again, since the last text written has tags where its tokens were.
    m_currentString = m_baseString;
    for (TextSpriteController& controller : m_spriteList) {
        const std::string& token = controller.m_spriteDefinition->m_substitution;
        const std::string tag = controller.GetCurrentSprite();
        // The search resumes after the inserted tag, so a token that also occurs inside its tag is
        // not replaced forever.
        for (size_t at = 0; (at = m_currentString.find(token, at)) != std::string::npos; at += tag.size()) {
            m_currentString.replace(at, token.size(), tag);
        }
        controller.Update();
    }
    text.SetText(m_currentString);
}

void AdvancedTextSprite::SetTimeOffset(int frames) {
    // Brings the controller list up to date with the label's text before the timers are set.
    LateUpdate();
    for (TextSpriteController& controller : m_spriteList) controller = {controller.m_spriteDefinition, 0, frames};
}
