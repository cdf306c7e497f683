/*
 * Implements the small functions that several of the defines headers declare, covering currency
 * codes and their terms, advert readiness, the server's game id and musical tones. They keep no
 * state of their own; the advert check and the game id query the running game when called.
 */
#include <cmath>
#include <stdexcept>

#include "economy/defines/AdsDefines.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/MiscGameDefines.h"
#include "economy/defines/SoundDefinesPelluna.h"
#include "engine/render/Screen.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "level/generator/TemplatePickup.h"

std::string CurrencyCodes::ToCurrencyCode(TemplatePickup::PickupType pickup) {
    switch (pickup) {
        case TemplatePickup::PickupType::PREMIUM: return PREMIUM;
        case TemplatePickup::PickupType::COIN: return SOFT;
        // Throwing keeps a pickup that pays nothing from being booked under a wrong currency.
        default: throw std::invalid_argument("NoCurrencyDefined");
    }
}

std::string CurrencyCodes::GetDisplayString(const std::string& code) {
    // Event tokens and experience have no term here, so "EV" and "XP" give an empty string.
    return code == SOFT ? "GAME/SOFT_CURRENCY" : code == PREMIUM ? "GAME/PREMIUM_CURRENCY" : "";
}

std::string CurrencyCodes::GetDisplayStringLowercase(const std::string& code) {
    return code == SOFT ? "GAME/SOFT_CURRENCY_LOWER" : code == PREMIUM ? "GAME/PREMIUM_CURRENCY_LOWER" : "";
}

bool AdsDefines::ReadyToShowAds() {
    const DeviceOrientation orientation = Screen::Orientation();
    // Either upright direction counts. Every other orientation value, including one that is not
    // known, gives false.
    return orientation == DeviceOrientation::PORTRAIT || orientation == DeviceOrientation::PORTRAIT_UPSIDE_DOWN;
}

std::string MiscGameDefines::GetServerGameId() { return GameOrvex::GameSettings().GameId(); }

float SoundDefinesPelluna::GetMusicalTone(int majorNoteNumber) {
    constexpr int SEMITONES[] = {0, 2, 4, 5, 7, 9, 11};
    const int step = majorNoteNumber % 7;  // with the sign of the note
    const int octave = majorNoteNumber / 7;
    const int semitone = step > 0 ? SEMITONES[step] : step;
    return std::pow(2.0f, static_cast<float>(semitone) / 12) * static_cast<float>(octave + 1);
}
