#pragma once

#include "framework/host/HostNeighbours.h"

/// The toolkit's answers to the host: the string table, the sound facade, the UI root and the option toggles.
class OrvexUIToolkit : public HostToolkit {
public:
    void InitStrings() override;
    void InitSound() override;
    void SetSFXEnabled(bool enabled) override;
    void SetMusicEnabled(bool enabled) override;
    void InitUI(OrvexUI& ui) override;
    Ref<SceneObject> UIObject(OrvexUI& ui) override;
    void PlaySoundCheck(UIOptionToggle& toggle) override;
};
