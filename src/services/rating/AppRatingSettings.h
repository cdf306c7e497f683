#pragma once

#include <string>

#include "framework/save/StateSaveFeatureSettings.h"

/// The "appRatingSettings" asset: when to ask for a rating (counted in a persistent statistic) and what to ask with.
class AppRatingSettings : public StateSaveFeatureSettings {
public:
    static constexpr const char* RESOURCE_PATH = "appRatingSettings";

    enum class DialogMode { GENERIC = 0, CUSTOM = 1 };

    /// Terms of the generic dialog; only the title, the message and the three buttons are used.
    struct RateUsStrings {
        void Describe(Fields& fields);
        /// Logs what is missing.
        bool IsValid() const;

        std::string buttonOk, buttonLater, buttonNo, title, negativeTitle, message, message_nagative,
            message_feedback_button;
    };
    struct RateUsCustom {
        void Describe(Fields& fields);
        bool IsValid() const;

        std::string title = "GAME/RATE_TITLE";
        std::string dialogAsset = "Ui/uiDialogAppRating";
    };

    void Describe(Fields& fields) override;

    std::string trackedStat;
    int numToInitialPrompt = 20;
    int numToPromptInterval = 20;
    int numToInitialPromptArcade = 10;
    int numToPromptIntervalArcade = 20;
    std::string iosAppId;
    DialogMode rateUsDialogMode = DialogMode::GENERIC;
    RateUsStrings rateUsStrings;
    RateUsCustom rateUsCustomDialog;
};
