#include "economy/inventory/CurrencyState.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/save/IGameSave.h"

void ServerCurrency::Describe(Fields& fields) {
    fields("m_code", m_code);
    fields("serverBal", serverBal);
    fields("localBal", localBal);
    fields("syncBal", syncBal);
}

int ServerCurrency::Balance() const { return std::max(0, serverBal + localBal + syncBal); }

void ServerCurrency::OnInitialSync(int currentServerBalance, bool clearUnsynced) {
    if (clearUnsynced) {
        localBal = 0;
    } else if (syncBal != 0 && currentServerBalance - serverBal == syncBal) {
        Logging::LogError("ServerCurrency OnInitialSync, Had vestigial sync balance, but matches server balance.");
    } else if (syncBal != 0) {
        Logging::LogError("ServerCurrency OnInitialSync, Had vestigial sync balance, moving to local.");
        localBal += syncBal;
    }
    syncBal = 0;
    serverBal = currentServerBalance;
}

void CurrencyState::Describe(Fields& fields) { fields("currencies", currencies); }

void CurrencyState::Init() {
    std::erase_if(currencies, [](const ServerCurrency& currency) { return currency.m_code.empty(); });
}

ServerCurrency* CurrencyState::Find(const std::string& code) {
    const auto found = std::ranges::find(currencies.rbegin(), currencies.rend(), code, &ServerCurrency::m_code);
    return found != currencies.rend() ? &*found : nullptr;
}

bool CurrencyState::InitCurrency(const std::string& code, int initialAmount, IGameSave& save) {
    if (Find(code)) return false;
    const bool migrated = save.HasKey(code);
    currencies.push_back(migrated ? save.TakeOldRecord<ServerCurrency>(code) : ServerCurrency{"", initialAmount});
    currencies.back().m_code = code;
    return migrated;
}

int CurrencyState::GetCurrency(const std::string& code) {
    if (const ServerCurrency* currency = Find(code)) return currency->Balance();
    Logging::LogError("Unknown currency " + code);
    return 0;
}

int CurrencyState::ModifyBalance(const std::string& code, int delta) {
    ServerCurrency* currency = Find(code);
    if (!currency) return 0;
    currency->ModifyBalance(delta);
    return currency->Balance();
}

void CurrencyState::InitialSync(const std::string& code, int amount) {
    if (ServerCurrency* currency = Find(code)) currency->OnInitialSync(amount, true);
}

void CurrencyState::ClearCurrencyValues() {
    for (ServerCurrency& currency : currencies) currency = {currency.m_code};
}
