#pragma once

#include "engine/scene/Component.h"
#include "ui/text/TextSpriteManager.h"

class Label;
class TextBlock;

/// Where one animated icon of a text has got to.
struct TextSpriteController {
    std::string GetCurrentSprite() const;
    void Update();

    const TextSpriteDefinition* m_spriteDefinition = nullptr;
    size_t m_currentFrame = 0;
    int m_spriteTimer = 0;
};

/// Turns the `TextSpriteManager` tokens in its label's text into animated icons. The label is a `Label` of a screen
/// or a `WorldLabel` of the aquarium, on the same object.
class AdvancedTextSprite : public Component {
public:
    void Describe(Fields& fields) override;
    /// The screen label; none on a world label.
    Ref<Label> Text() const;
    /// Holds the first picture for this many more frames, so that rows do not glint in step.
    void SetTimeOffset(int frames);

protected:
    void OnCreated() override;

private:
    void LateUpdate() override;
    void SetUp();
    TextBlock* Block() const;

    std::vector<TextSpriteController> m_spriteList;
    std::string m_baseString;  ///< As it was written, with its tokens.
    std::string m_currentString;
    bool m_initialized = false;
};
