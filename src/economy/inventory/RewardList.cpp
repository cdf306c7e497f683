/*
 * Keeps a queue of rewards that is taken from the front and reordered in place.
 */
#include "economy/inventory/RewardList.h"

#include <algorithm>

#include "engine/core/Random.h"

AwardRecord RewardList::Pop() {
    if (!HasAwards()) throw std::logic_error("Check HasAwards before popping");
    AwardRecord first = std::move(m_itemsToAward.front());
    m_itemsToAward.erase(m_itemsToAward.begin());
    return first;
}

void RewardList::SwapAwards(int a, int b) {
    if (std::min(a, b) >= 0 && std::max(a, b) < GetNumRewards()) std::swap(m_itemsToAward[a], m_itemsToAward[b]);
}

void RewardList::SortForAwarding() {
    // Stable, so currencies and items each keep their own order.
    std::ranges::stable_partition(m_itemsToAward,
                                  [](const AwardRecord& each) { return each.awardType != AwardType::ITEM; });
}

void RewardList::ShuffleItems() {
    // A reward just swapped forward can move again at the next step. With three rewards, each swap
    // has a chance of two in three.
    for (int i = 0; i < GetNumRewards() - 1; ++i) {
        if (Random::Value() > 1.0f / static_cast<float>(GetNumRewards())) SwapAwards(i, i + 1);
    }
}
