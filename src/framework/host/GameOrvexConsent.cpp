#include "framework/host/GameOrvex.h"

Sequence GameOrvex::CoHandleConsent() {
    const GameOrvex* host = InstanceOrvex();
    if (!host || !host->m_consentFlow.run) co_return;
    // A copy, so that the flow runs on even if the host goes first.
    const Delegate<Sequence()> run = host->m_consentFlow.run;
    co_await run();
}

void GameOrvex::ShowConsentWaitBlocker() {
    if (const GameOrvex* host = InstanceOrvex()) host->m_consentFlow.showWaitBlocker();
}
