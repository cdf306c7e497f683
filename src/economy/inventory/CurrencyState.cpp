/*
 * Keeps each balance as a server part, a local part and a leftover sync part, and shows their sum.
 * Play changes the local part alone; a sync replaces the server part. CurrencyState finds the
 * entry by its code and passes the work on, so InitCurrency must have made the entry first.
 */
#include "economy/inventory/CurrencyState.h"

#include <algorithm>
#include <limits>

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/save/IGameSave.h"

void ServerCurrency::Describe(Fields& fields) {
    fields("m_code", m_code);
    fields("serverBal", serverBal);
    fields("localBal", localBal);
    fields("syncBal", syncBal);
}

// Clamps what is shown, not what is stored: 5 from the server and -8 local show 0, and winning 2
// more still shows 0, as the sum is -1.
int ServerCurrency::Balance() const {
    return static_cast<int>(std::clamp<int64_t>(Sum(), 0, std::numeric_limits<int>::max()));
}

void ServerCurrency::ModifyBalance(int delta) {
    localBal = static_cast<int>(std::clamp<int64_t>(int64_t(localBal) + delta, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

// If the server's balance rose by just the sync part, that part is already counted and is dropped:
// 100 to 120 with 20 in sync. Otherwise it moves to the local part, so that it isn't lost.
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

// Drops entries without a code, which no lookup by a real code could reach.
void CurrencyState::Init() {
    std::erase_if(currencies, [](const ServerCurrency& currency) { return currency.m_code.empty(); });
}

// Searches from the back, so the newest of two entries with one code wins. The pointer lasts only
// until the list grows or shrinks.
ServerCurrency* CurrencyState::Find(const std::string& code) {
    const auto found = std::ranges::find(currencies.rbegin(), currencies.rend(), code, &ServerCurrency::m_code);
    return found != currencies.rend() ? &*found : nullptr;
}

bool CurrencyState::InitCurrency(const std::string& code, int initialAmount, IGameSave& save) {
    if (Find(code)) return false;
    const bool migrated = save.HasKey(code);
    // A new balance starts with its amount in the server part. The code is set afterwards on both
    // paths, replacing whatever the old record held.
    currencies.push_back(migrated ? save.TakeOldRecord<ServerCurrency>(code) : ServerCurrency{"", initialAmount});
    currencies.back().m_code = code;
    return migrated;
}

int CurrencyState::GetCurrency(const std::string& code) {
    if (const ServerCurrency* currency = Find(code)) return currency->Balance();
    Logging::LogError("Unknown currency " + code);
    return 0;
}

// An unknown code gives 0 too, so the result alone doesn't tell it from an empty balance.
int CurrencyState::ModifyBalance(const std::string& code, int delta) {
    ServerCurrency* currency = Find(code);
    if (!currency) return 0;
    currency->ModifyBalance(delta);
    return currency->Balance();
}

void CurrencyState::InitialSync(const std::string& code, int amount) {
    ServerCurrency* currency = Find(code);
    if (!currency) return;
    // A copy from elsewhere that says less than nothing would swallow every shell won after it, unseen.
    if (amount < 0) Logging::LogError("CurrencyState: a balance of {} {} was taken as 0", amount, code);
    // Passing true throws away local changes, so the balance becomes exactly the amount given.
    currency->OnInitialSync(std::max(amount, 0), true);
}

void CurrencyState::ClearCurrencyValues() {
    // Keeps the code and zeroes all three parts, so the entry can still be found.
    for (ServerCurrency& currency : currencies) currency = {currency.m_code};
}

std::vector<ServerCurrency> CurrencyState::TakeBalancesBelowZero() {
    std::vector<ServerCurrency> taken;
    for (ServerCurrency& currency : currencies) {
        if (currency.Sum() >= 0) continue;
        // Copied before the reset, so the caller sees the parts as they were.
        taken.push_back(currency);
        currency = {currency.m_code};
    }
    return taken;
}
