/*
 * Fills a panel with one button for each language code in the string table, cloned from a
 * template, and changes the game's language when one is tapped. Each clone is named after its
 * code, and that name is read back later to decide which button looks chosen. Init has to run
 * before the panel is used, and once only, because it adds to the button list without clearing it.
 * Choosing a language leaves the panel open; the back button hides it and hands control to the
 * options.
 */
#include "game/options/UILanguageSelect.h"

#include "economy/shop/UIShop.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "game/Game.h"
#include "game/options/UIOptions.h"
#include "game/states/GameStateEventCalendar.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateShop.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/events/ui/UIEventCalendar.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UILanguageSelect);

void UILanguageSelect::Describe(Fields& fields) {
    UIPanelBase::Describe(fields);
    fields.Required("m_buttonTemplate", m_buttonTemplate);
    fields.Required("m_buttonParent", m_buttonParent);
    fields("m_ko", m_ko);
    fields("m_ja", m_ja);
    fields("m_zhCN", m_zhCN);
    fields("m_zhTW", m_zhTW);
    fields("m_ru", m_ru);
    fields("m_chosenFace", m_chosenFace);
    fields.Callable("OnClickedBack", this, &UILanguageSelect::OnClickedBack);
}

void UILanguageSelect::Init(UIOptions& parent) {
    m_parent = &parent;
    for (const std::string& code : StringTable::GetAllLanguageCodes()) {
        const Ref<UIButtonPelluna> button = Instantiate(m_buttonTemplate, m_buttonParent);
        button->Owner()->SetName(code);
        button->Owner()->SetActive(true);
        SetUpLanguageButton(*button, code);
        // The code is captured by value, so the listener does not depend on the list of codes once
        // Init has returned.
        button->OnClick().Listeners() += {this, [this, code] { OnLanguageChosen(code); }};
        m_buttons.push_back(button);
    }
    // The template is hidden and not destroyed: MarkChosen still takes the face of an unchosen
    // button from it.
    m_buttonTemplate->Owner()->SetActive(false);
    MarkChosen();
}

void UILanguageSelect::Show() {
    MarkChosen();
    UIPanelBase::Show();
}

void UILanguageSelect::MarkChosen() {
    const std::string chosen = StringTable::GetLanguageCode();
    const Ref<Image> templateFace = m_buttonTemplate->Image();
    for (const Ref<UIButtonPelluna>& button : m_buttons) {
        if (!button) continue;
        const bool isChosen = button->Owner()->Name() == chosen;
        if (const Ref<Image> face = button->Image(); face && templateFace && m_chosenFace) {
            face->SetSprite(isChosen ? m_chosenFace : templateFace->Sprite());
        }
        // The tick is optional and looked up by name, so a button without a "chosen" child shows
        // its state by its face alone.
        if (const Ref<SceneObject> tick = button->Owner()->Find("chosen")) tick->SetActive(isChosen);
    }
}

std::string UILanguageSelect::LabelFor(const std::string& code) {
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"},
        {"fr", "Français"},
        {"it", "Italiano"},
        {"de", "Deutsch"},
        {"es", "Español"},
        {"pt", "Português"},
        // Shown only where no picture of the name is given.
        {"ko", "한국어"},
        {"ja", "日本語"},
        {"zh", "简体中文"},
        {"zh-TW", "繁體中文"},
        {"ru", "Русский"},
    };
    for (const auto& [known, name] : names) {
        if (code == known) return name;
    }
    return "?";
}

// A null result means that the name is written as text, either for a code without a picture or for
// a picture field left unset.
Ref<Sprite> UILanguageSelect::NameImageFor(const std::string& code) const {
    if (code == "ko") return m_ko;
    if (code == "ja") return m_ja;
    if (code == "zh") return m_zhCN;
    if (code == "zh-TW") return m_zhTW;
    if (code == "ru") return m_ru;
    return nullptr;
}

void UILanguageSelect::SetUpLanguageButton(UIButtonPelluna& button, const std::string& code) {
    const Ref<Label> text = button.GetComponentInChildren<Label>(true);
    const auto images = button.GetComponentsInChildren<Image>(true);
    // A picture needs a second image in the button, since the first is left alone. With fewer, the
    // clone stays as the template made it.
    if (!text || images.size() < 2) return;
    const std::string label = LabelFor(code);
    const Ref<Sprite> picture = NameImageFor(code);
    // Label and picture exclude each other: "fr" has no picture and shows "Français", while "ko"
    // with m_ko set hides its label.
    text->Owner()->SetActive(!picture);
    text->SetText(label);
    images[1]->Owner()->SetActive(static_cast<bool>(picture));
    if (picture) images[1]->SetSprite(picture);
}

void UILanguageSelect::OnLanguageChosen(std::string code) {
    // The language is set first, because MarkChosen asks the string table which one is current.
    StringTable::SetLanguage(code);
    MarkChosen();
    const Ref<GameStateMachine> states = Game::State();
    if (!states) return;
    if (const Ref<GameStateHome> home = states->StateHome(); home && home->UiHome()) {
        home->UiHome()->SetupGoButton(false, true);
    }
    // The shop and the calendar lay their texts out when they are next opened.
    if (const Ref<GameStateShop> shop = states->GetState<GameStateShop>(); shop && shop->UIShop())
        shop->UIShop()->SetDirty();
    if (const Ref<GameStateEventCalendar> calendar = states->GetState<GameStateEventCalendar>();
        calendar && calendar->Screen()) {
        calendar->Screen()->SetDirty();
    }
}

void UILanguageSelect::OnClickedBack() {
    Hide();
    if (m_parent) m_parent->FromLanguageSelect();
}
