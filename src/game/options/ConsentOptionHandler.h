#pragma once

#include "framework/player/UIOptionHandler.h"

/// The options' handler of a consent tickbox: the option "CONSENT_SERVER" is the player's leave for the game to talk
/// to its servers, "CONSENT_ADVERTISING" the leave for adverts chosen for them. Ticking one gives that leave and
/// clearing it takes it back, as the switches of the options' privacy panel do.
class ConsentOptionHandler : public UIOptionHandler {
public:
    static constexpr const char* SERVER = "CONSENT_SERVER";
    static constexpr const char* ADVERTISING = "CONSENT_ADVERTISING";

    bool IsToggleType() const override { return true; }
    int GetOptionState() const override;
    bool OnUIValueChanged(int value) override;
};
