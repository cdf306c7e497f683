#pragma once

#include <vector>

#include "economy/catalog/CurrencyAmount.h"
#include "engine/core/Delegate.h"

struct CatalogItemDefinition;

/// How a purchase ended, and what was charged or asked for.
struct PurchaseResult {
    enum class ResultType { NONE, SUCCESS, INSUFFICIENT_VIRTUAL_CURRENCY, ERROR };

    void AddTransaction(CurrencyRecord record) { m_transactions.push_back(std::move(record)); }
    const CurrencyRecord& GetLastTransaction() const { return m_transactions.at(m_transactions.size() - 1); }
    bool IsSuccessful() const { return m_result == ResultType::SUCCESS; }

    ResultType m_result = ResultType::NONE;
    std::vector<CurrencyRecord> m_transactions;
};

/// Called exactly once for each purchase that is asked for.
using PurchaseCallback = Action<const PurchaseResult&, const CatalogItemDefinition*>;
