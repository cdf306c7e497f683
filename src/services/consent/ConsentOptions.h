/*
 * Holds the consent rules as bits that can be combined, with a test for them.
 */
#pragma once

/// Which consent rules apply, as flags.
enum class ConsentOptions {
    NONE = 0,
    AGE_GATE_ONLY_REQUIRED_IN_GDPR = 1,
    DISABLE_ALL_CONSENT = 2,
    NO_AGE_GATE_ADULT_TREATED = 4,
    DEFAULT_OPTIONS_ANDROID = 0,
    DEFAULT_OPTIONS_IOS = 1,
};

// Options of 3 contain both 1 and 2; asking for NONE gives false, since 0 shares no bit.
inline bool HasOption(ConsentOptions options, ConsentOptions option) {
    return (static_cast<int>(options) & static_cast<int>(option)) != 0;
}
