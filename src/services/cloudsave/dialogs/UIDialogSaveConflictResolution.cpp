/*
 * Describes the local and the cloud copy of a save in two labels, so the player can compare them.
 * The wording is obtained through a game data query, which keeps knowledge of a record's contents
 * out of the dialog. Closing it is noted in the cloud save's state.
 */
#include "services/cloudsave/dialogs/UIDialogSaveConflictResolution.h"

#include "engine/canvas/graphics/Label.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"

REGISTER_TYPE(UIDialogSaveConflictResolution);

void UIDialogSaveConflictResolution::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields("m_localDescription", m_localDescription);
    fields("m_cloudDescription", m_cloudDescription);
}

std::string UIDialogSaveConflictResolution::GetDecription(const std::shared_ptr<CloudSaveData>& record) {
    // Lives only for this call, so whatever answers the query must not keep the pointer.
    CloudSaveDataArgs args(record);
    return GameOrvex::FeatureManager().QueryCustomGameData<std::string>(GameQueryKeys::Cloud::ConflictDescription, "",
                                                                        &args);
}

void UIDialogSaveConflictResolution::SetUpDialog() {
    if (const auto* setup = SetupAs<Setup>()) {
        // Each label is tested by itself, so a layout may leave out either one.
        if (m_localDescription) m_localDescription->SetText(GetDecription(setup->conflict.localSave));
        if (m_cloudDescription) m_cloudDescription->SetText(GetDecription(setup->conflict.cloudSave));
    }
    UIDialogBasic::SetUpDialog();
}

void UIDialogSaveConflictResolution::OnSaveSelected(std::shared_ptr<CloudSaveData>) { Dismiss(); }

void UIDialogSaveConflictResolution::OnClosed() {
    UIDialogBasic::OnClosed();
    // Runs however the dialog was closed, so dismissing it without a choice also counts as having
    // been prompted.
    if (auto* feature = GameOrvex::GetFeature<CloudSaveFeature>()) feature->State().RegisterRestorePrompt();
}
