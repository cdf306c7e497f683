#pragma once

#include "ui/dialogs/UIDialogBasic.h"

/// Shown once after an update.
class UIDialogWhatsNew : public UIDialogBasic {
public:
    void Describe(Fields& fields) override;
    void SetUpDialog() override;

private:
    Ref<Label> m_titleText;
    Ref<Label> m_versionNumber;
};
