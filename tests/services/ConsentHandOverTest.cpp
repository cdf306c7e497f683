#include "services/consent/ConsentHandOver.h"

#include "support/EngineTest.h"
#include "ui/dialogs/UIDialogSetup.h"

namespace {

using ConsentHandOverTest = EngineTest;

// Without a consent feature the toolkit's dialogs and questions come to nothing; the dialog queue once dereferenced
// the missing feature's settings here.
TEST_F(ConsentHandOverTest, WithoutAConsentFeatureNoDialogIsMadeAndThePlayerIsOutsideTheGdpr) {
    const ToolkitConsent consent = ConsentHandOver::ForToolkit();
    EXPECT_EQ(consent.consentDialog(ConsentVariations::COMBINED_OPTIONS, {}), nullptr);
    EXPECT_EQ(consent.ageGateDialog(true, {}), nullptr);
    EXPECT_TRUE(TookError("Required feature ConsentFeature has not been registered"));
    EXPECT_FALSE(consent.isUserInGDPR());
    EXPECT_FALSE(consent.isChildTreated());
    bool answered = false;
    consent.showConsentForm({&m_scope, [&answered](bool) { answered = true; }});
    EXPECT_FALSE(answered);
}

}  // namespace
