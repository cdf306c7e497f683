#pragma once

#include <vector>

#include "economy/inventory/AwardRecord.h"

/// Rewards that wait to be shown and granted one by one.
class RewardList {
public:
    void AddItemAward(AwardRecord record) { m_itemsToAward.push_back(std::move(record)); }
    /// Takes the first. Throws when there is none.
    AwardRecord Pop();
    AwardRecord GetByIndex(int index) const { return m_itemsToAward.at(index); }
    bool HasAwards() const { return !m_itemsToAward.empty(); }
    int GetNumRewards() const { return static_cast<int>(m_itemsToAward.size()); }
    void SwapAwards(int a, int b);
    /// Puts the items last, so that currencies are counted up before anything is revealed.
    void SortForAwarding();
    void ShuffleItems();
    void Clear() { m_itemsToAward.clear(); }

private:
    std::vector<AwardRecord> m_itemsToAward;
};
