#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/save/StateSaveBase.h"

class IGameSave;

/// One balance, kept in three parts whose sum it is.
struct ServerCurrency {
    void Describe(Fields& fields);
    const std::string& Code() const { return m_code; }
    /// Never below zero, although the sum may be; nor past the largest int.
    int Balance() const;
    /// The three parts added, as they stand, without wrapping round.
    int64_t Sum() const { return int64_t(serverBal) + localBal + syncBal; }
    /// Stops at the largest and smallest int rather than wrapping round.
    void ModifyBalance(int delta);
    void OnInitialSync(int currentServerBalance, bool clearUnsynced);

    std::string m_code;
    int serverBal = 0;  ///< What the last cloud restore or migration set.
    int localBal = 0;   ///< All changes on this device since.
    int syncBal = 0;    ///< Only ever non-zero in old saves.
};

/// The saved record of the player's shells and gems.
class CurrencyState : public StateSaveBase {
public:
    static constexpr const char* SAVE_KEY = "currencies";

    void Describe(Fields& fields) override;
    void Init();
    /// Makes sure that the balance exists. True if it was taken over from an old save's own key, which is deleted.
    bool InitCurrency(const std::string& code, int initialAmount, IGameSave& save);

    int GetCurrency(const std::string& code);
    /// Gives the new balance; a code that has none changes nothing.
    int ModifyBalance(const std::string& code, int delta);
    void InitialSync(const std::string& code, int amount);
    void ClearCurrencyValues();
    /// Balances whose parts add up to less than nothing, which no play can leave, start again from 0; gives each such
    /// balance as it was.
    std::vector<ServerCurrency> TakeBalancesBelowZero();
    const std::vector<ServerCurrency>& GetCurrencyList() const { return currencies; }

private:
    ServerCurrency* Find(const std::string& code);

    // NOLINTNEXTLINE(readability-identifier-naming): named as templates and saves name it
    std::vector<ServerCurrency> currencies;
};
