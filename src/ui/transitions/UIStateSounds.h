#pragma once

#include "ui/audio/Sound.h"
#include "ui/transitions/UIStateTransition.h"

struct UISoundEntry : UITransitionEntry {
    void Describe(Fields& fields) override;
    bool UsesTween() const override { return false; }

    PlaySoundConfigAdvanced soundOnStart;
    PlaySoundConfigAdvanced soundOnComplete;
};

/// Plays a sound as an entry starts and another as it ends.
class UIStateSounds : public UIStateTransitionOf<UISoundEntry> {
public:
    /// The running entry, or null.
    const UISoundEntry* CurrentSoundTransition() const { return CurrentEntry(); }

protected:
    void StartTransition() override { Sound::Play(Current().soundOnStart); }
    void TransitionComplete() override;
};
