#pragma once

// States of services that stand above the framework, kept here so that the generic layers can name them: the debug
// options force the first two, and the dialog queue shows the third. Their owners name them as their own:
// `ZarnowCentralClient::NewsState`, `ConsentFeature::SpecialRegions` and `ConsentSettings::Variations`.

/// The central client's news. `TOTAL` forces nothing.
enum class ZarnNewsState { NONE, OLD_NEWS, UNREAD_NEWS, IMMEDIATE_UNREAD_NEWS, TOTAL };

/// Where the player's consent is asked for under special rules.
enum class ConsentSpecialRegions { UNKNOWN = 0, GLOBAL = 1, GDPR = 2 };

/// Which consent dialog the dialog queue shows: `ConsentSettings::Variations`.
enum class ConsentVariations { SERVER_TRACKING_INITIAL = 0, TARGETTED_ADS_INTIIAL = 1, COMBINED_OPTIONS = 2 };
