#pragma once

#include <string>
#include <vector>

#include "ui/screens/UIPanelBase.h"

class Image;
class Sprite;
class UIButtonPelluna;
class UIOptions;

/// The list of languages inside the options, one button each, named in its own language. The names of scripts that
/// the interface font may lack are pictures. The language being spoken wears the chosen face and its tick.
class UILanguageSelect : public UIPanelBase {
public:
    void Describe(Fields& fields) override;
    void Init(UIOptions& parent);
    void Show() override;
    void OnClickedBack();
    /// The language's name in its own words, or "?" for a code that is not known.
    static std::string LabelFor(const std::string& code);

private:
    void SetUpLanguageButton(UIButtonPelluna& button, const std::string& code);
    Ref<Sprite> NameImageFor(const std::string& code) const;
    void OnLanguageChosen(std::string code);
    void MarkChosen();

    UIOptions* m_parent = nullptr;
    Ref<UIButtonPelluna> m_buttonTemplate;
    Ref<SceneObject> m_buttonParent;
    Ref<Sprite> m_ko, m_ja, m_zhCN, m_zhTW, m_ru;
    Ref<Sprite> m_chosenFace;
    std::vector<Ref<UIButtonPelluna>> m_buttons;
};
