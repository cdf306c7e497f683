#pragma once

#include "framework/host/HostNeighbours.h"
#include "ui/dialogs/ToolkitConsent.h"

/// What the consent feature does for the layers below it, which the game hands over to them: the host's start-up flow
/// (`GameOrvex::CoHandleConsent`, from the splash and the home: the age gate, the consent information and the consent
/// form) and the toolkit's consent dialogs and privacy questions. Each part does nothing without a consent feature.
namespace ConsentHandOver {

HostConsentFlow ForHost();
ToolkitConsent ForToolkit();

}  // namespace ConsentHandOver
