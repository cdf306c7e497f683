/*
 * Plays the entry's closing sound after the base class has reported completion; the starting sound
 * is played from the header.
 */
#include "ui/transitions/UIStateSounds.h"

REGISTER_TYPE(UIStateSounds);

void UISoundEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("soundOnStart", soundOnStart);
    fields("soundOnComplete", soundOnComplete);
}

void UIStateSounds::TransitionComplete() {
    UIStateTransition::TransitionComplete();
    Sound::Play(Current().soundOnComplete);
}
