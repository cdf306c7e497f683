/*
 * Shows the rating prompt in its generic or custom form and routes the result, through Apply, to
 * AppRatingFeature and then to the caller. Settings that fail validation take the same route
 * without a dialog.
 */
#include "services/rating/AppRatingDialogExtentions.h"

#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "services/rating/AppRatingFeature.h"
#include "ui/dialogs/UIDialogManager.h"

namespace AppRatingDialogExtentions {

namespace {

void Apply(DialogResult result, const Action<DialogResult>& callback) {
    AppRatingFeature* rating = GameOrvex::FeatureManager().GetFeature<AppRatingFeature>();
    if (rating) {
        // Reported before the answer changes the state.
        rating->ReportRatingOffered();
        switch (result) {
            case DialogResult::OTHER: {
                const StatsFeature* stats = GameOrvex::FeatureManager().GetFeature<StatsFeature>();
                // The reminder is counted from the current value of the tracked stat; without a
                // stats feature it is counted from 0.
                rating->SetRateUsReminder(stats ? stats->GetStatPersistent(rating->Settings()->trackedStat) : 0);
                break;
            }
            case DialogResult::NO: rating->DeclineRating(); break;
            case DialogResult::OK: rating->AcceptAppRating(); break;
            // Other results leave the rating state as it was, though the offer has been reported
            // and the callback still runs.
            default: break;
        }
    }
    if (callback) callback(result);
}

}  // namespace

void ShowRateAppDialog(UIDialogManager& dialogs, Action<DialogResult> callback) {
    AppRatingFeature* rating = GameOrvex::FeatureManager().GetRequiredFeature<AppRatingFeature>();
    // Here the callback is not called at all, so a caller must not wait for it.
    if (!rating) return;
    const AppRatingSettings& settings = *rating->Settings();
    // The callback is captured by copy because the dialog is answered after this function has
    // returned.
    const Action<DialogResult> answered(&dialogs, [callback](DialogResult result) { Apply(result, callback); });
    if (settings.rateUsDialogMode == AppRatingSettings::DialogMode::GENERIC) {
        // OTHER sets a reminder, so a faulty text puts the prompt off by one interval instead of
        // ending it for good.
        if (!settings.rateUsStrings.IsValid()) return answered(DialogResult::OTHER);
        const AppRatingSettings::RateUsStrings& strings = settings.rateUsStrings;
        dialogs.ShowDialogGeneric(strings.title, strings.message, answered, strings.buttonOk, strings.buttonNo,
                                  strings.buttonLater);
        return;
    }
    if (!settings.rateUsCustomDialog.IsValid()) return answered(DialogResult::OTHER);
    dialogs.ShowCustomDialog(settings.rateUsCustomDialog.dialogAsset, settings.rateUsCustomDialog.title, answered);
}

}  // namespace AppRatingDialogExtentions
