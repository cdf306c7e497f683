#pragma once

#include <string>

#include "ui/dialogs/UIDialogBasic.h"

/// Shown once after an update.
class UIDialogWhatsNew : public UIDialogBasic {
public:
    /// The title and the body are the game's terms; it hands them over at start-up.
    static void UseTerms(std::string titleTerm, std::string bodyTerm);

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

private:
    Ref<Label> m_titleText;
    Ref<Label> m_versionNumber;
};
