#include "ui/dialogs/UIDialogWhatsNew.h"

#include "engine/canvas/graphics/Label.h"
#include "framework/host/GameOrvex.h"
#include "ui/localisation/TermDefines.h"

REGISTER_TYPE(UIDialogWhatsNew);

void UIDialogWhatsNew::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields("m_titleText", m_titleText);
    fields.Required("m_versionNumber", m_versionNumber);
}

void UIDialogWhatsNew::SetUpDialog() {
    m_setup->SetupButton(DialogResult::OK);
    if (m_titleText) m_titleText->SetTerm(TermDefines::VERSION_INTRO_TITLE);
    m_setup->body = TermDefines::VERSION_INTO_TEXT_ANDROID;
    UIDialogBasic::SetUpDialog();
    const GameOrvex& game = *GameOrvex::InstanceOrvex();
    m_versionNumber->SetText(fmt::format("{}.{}", game.VersionString(), game.Version()));
}
