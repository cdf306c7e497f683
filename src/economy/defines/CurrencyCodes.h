#pragma once

#include <string>

#include "level/generator/TemplatePickup.h"

/// The currencies: shells, gems, event tokens and league experience.
namespace CurrencyCodes {

inline constexpr const char* SOFT = "ST";
inline constexpr const char* PREMIUM = "GM";
inline constexpr const char* EVENT = "EV";
inline constexpr const char* XP = "XP";

/// The currency that a pickup pays: gems or shells. Any other pickup throws.
std::string ToCurrencyCode(TemplatePickup::PickupType pickup);
/// The term for shells or gems; empty for any other code.
std::string GetDisplayString(const std::string& code);
std::string GetDisplayStringLowercase(const std::string& code);

}  // namespace CurrencyCodes
