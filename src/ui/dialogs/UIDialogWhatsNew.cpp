/*
 * Fills a dialog with two terms that are kept for the whole program and with the running game's
 * version. UseTerms has to come before SetUpDialog, which reads the terms at that moment.
 */
#include "ui/dialogs/UIDialogWhatsNew.h"

#include "engine/canvas/graphics/Label.h"
#include "framework/host/GameOrvex.h"

REGISTER_TYPE(UIDialogWhatsNew);

namespace {
struct WhatsNewTerms {
    std::string title, body;
};
WhatsNewTerms& Terms() {
    // Built on first use, so UseTerms works however early it is called.
    static WhatsNewTerms terms;
    return terms;
}
}  // namespace

void UIDialogWhatsNew::UseTerms(std::string titleTerm, std::string bodyTerm) {
    Terms() = {std::move(titleTerm), std::move(bodyTerm)};
}

void UIDialogWhatsNew::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields("m_titleText", m_titleText);
    fields.Required("m_versionNumber", m_versionNumber);
}

void UIDialogWhatsNew::SetUpDialog() {
    m_setup->SetupButton(DialogResult::OK);
    if (m_titleText) m_titleText->SetTerm(Terms().title);
    // The button and body go into the setup before the base call, because that is what reads the
    // setup and shows the dialog.
    m_setup->body = Terms().body;
    UIDialogBasic::SetUpDialog();
    const GameOrvex& game = *GameOrvex::InstanceOrvex();
    // A version string of 1.2 and a version of 34 read as 1.2.34.
    m_versionNumber->SetText(fmt::format("{}.{}", game.VersionString(), game.Version()));
}
