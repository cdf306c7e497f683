#pragma once

#include "services/cloudsave/CloudSaveFeature.h"
#include "ui/dialogs/UIDialogBasic.h"
#include "ui/dialogs/UIDialogManager.h"

/// Shows this device's copy and the cloud copy of one record side by side, so the player keeps one: OK keeps this
/// device's, OTHER the cloud's.
class UIDialogSaveConflictResolution : public UIDialogBasic {
public:
    struct Setup : UIDialogManager::UIDialogSetup {
        CloudSaveFeature::CloudSaveConflict conflict;
    };

    void Describe(Fields& fields) override;
    void SetUpDialog() override;
    void OnSaveSelected(std::shared_ptr<CloudSaveData> record);

protected:
    void OnClosed() override;

private:
    static std::string GetDecription(const std::shared_ptr<CloudSaveData>& record);

    Ref<Label> m_localDescription;
    Ref<Label> m_cloudDescription;
};
