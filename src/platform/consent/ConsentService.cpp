/*
 * Walks the player through consent in three steps: RequestInfoUpdate settles whether consent is
 * needed, LoadForm makes a form ready, and ShowForm lets the presenter ask and stores the reply.
 * The answers live in the shared preferences and so outlast the run, while the status and the
 * loaded form are held in memory. Each outcome is posted through Answer after the state has
 * changed, so a callback sees the new status.
 */
#include "platform/consent/ConsentService.h"

#include <array>
#include <string_view>

#include "engine/core/ResetHook.h"
#include "engine/core/Tasks.h"
#include "platform/Platform.h"
#include "platform/encoding/Base64.h"
#include "platform/storage/PreferenceStore.h"

namespace {

constexpr const char* GDPR_APPLIES = "IABTCF_gdprApplies";
constexpr const char* TC_STRING = "IABTCF_TCString";
constexpr const char* PURPOSE_CONSENTS = "IABTCF_PurposeConsents";

/// The regions where the privacy rules of the European economic area apply.
constexpr std::array<std::string_view, 31> GDPR_REGIONS = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB"};

const ResetHook s_reset([] { ConsentService::Instance().ResetForTests(); }, ResetScope::SHUTDOWN);

}  // namespace

ConsentService& ConsentService::Instance() {
    static ConsentService service;
    return service;
}

// A fresh object replaces the fields, the presenter and test behaviours included. Stored
// preferences are not touched.
void ConsentService::ResetForTests() { *this = ConsentService(); }

void ConsentService::Answer(std::function<void()> answer) { Tasks::Post(std::move(answer)); }

void ConsentService::SetGdprOverride(std::optional<bool> gdpr) {
    if (gdpr) {
        Platform::SharedPreferences().SetString(REGION_SETTING, *gdpr ? "GDPR" : "GLOBAL");
    } else {
        // Without the key, AppliesGdpr goes back to the device's region. The status follows only
        // at the next RequestInfoUpdate.
        Platform::SharedPreferences().DeleteKey(REGION_SETTING);
    }
}

bool ConsentService::AppliesGdpr() const {
    const std::string setting = Platform::SharedPreferences().GetString(REGION_SETTING);
    if (setting == "GDPR") return true;
    if (setting == "GLOBAL") return false;
    const std::string& region = Platform::Device().Region();
    for (const std::string_view gdpr : GDPR_REGIONS) {
        // The match is exact, so the region must be a code in capitals: "DE" applies, "de" does
        // not.
        if (region == gdpr) return true;
    }
    return false;
}

void ConsentService::RequestInfoUpdate(bool underAgeOfConsent, std::function<void(std::optional<Error>)> done) {
    if (m_updateBehaviour == Behaviour::SILENT) return;
    // A failed update leaves the status, the age flag and the stored values as they were.
    if (m_updateBehaviour == Behaviour::FAIL) {
        Answer([done] { done(Error{2, "The consent service could not be reached"}); });
        return;
    }
    m_underAge = underAgeOfConsent;
    const bool gdpr = AppliesGdpr();
    PreferenceStore& shared = Platform::SharedPreferences();
    shared.SetInt(GDPR_APPLIES, gdpr ? 1 : 0);
    if (!gdpr) {
        m_status = Status::NOT_REQUIRED;
    } else {
        // An answer stored in an earlier run counts, so the player is not asked again until Reset
        // removes it.
        m_status = shared.HasKey(PURPOSE_CONSENTS) ? Status::OBTAINED : Status::REQUIRED;
    }
    Answer([done] { done(std::nullopt); });
}

void ConsentService::Reset() {
    PreferenceStore& shared = Platform::SharedPreferences();
    shared.DeleteKey(TC_STRING);
    shared.DeleteKey(PURPOSE_CONSENTS);
    shared.DeleteKey(GDPR_APPLIES);
    // The region setting is not among the deleted keys, so a chosen region survives.
    m_status = Status::UNKNOWN;
    m_formLoaded = false;
}

void ConsentService::LoadForm(std::function<void(bool, std::optional<Error>)> done) {
    if (m_loadBehaviour == Behaviour::SILENT) return;
    // Without a presenter nothing could draw the form, so loading fails here and not at ShowForm.
    if (m_loadBehaviour == Behaviour::FAIL || !m_presenter) {
        Answer([done] { done(false, Error{1, "The consent form could not be loaded"}); });
        return;
    }
    // The flag comes from the last successful RequestInfoUpdate, so that call has to come first.
    if (m_underAge) {
        Answer([done] { done(false, Error{ERROR_FORM_UNAVAILABLE, "No form for a child"}); });
        return;
    }
    m_formLoaded = true;
    Answer([done] { done(true, std::nullopt); });
}

void ConsentService::ShowForm(std::function<void(std::optional<Error>)> done) {
    if (!m_formLoaded || !m_presenter) {
        Answer([done] { done(Error{4, "No form is loaded"}); });
        return;
    }
    // A loaded form serves one showing; the next needs LoadForm again.
    m_formLoaded = false;
    ++m_formsShown;
    // The presenter may answer much later. Until it does, nothing is stored and `done` is not
    // called.
    m_presenter([this, done](std::string purposes) {
        PreferenceStore& shared = Platform::SharedPreferences();
        shared.SetString(PURPOSE_CONSENTS, purposes);
        // For purposes "101" this encodes "pelluna-tcf:101".
        shared.SetString(TC_STRING, Base64::Encode("pelluna-tcf:" + purposes));
        m_status = Status::OBTAINED;
        Answer([done] { done(std::nullopt); });
    });
}
