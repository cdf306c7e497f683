#pragma once

#include <mutex>
#include <shared_mutex>
#include <unordered_set>
#include <vector>

/// A hash set that any number of threads may use at once.
template <class T>
class ConcurrentHashSet {
public:
    /// False when the item was there already.
    bool Add(const T& item) {
        const std::unique_lock lock(m_lock);
        return m_hashSet.insert(item).second;
    }

    /// False when the item was not there.
    bool Remove(const T& item) {
        const std::unique_lock lock(m_lock);
        return m_hashSet.erase(item) > 0;
    }

    void Clear() {
        const std::unique_lock lock(m_lock);
        m_hashSet.clear();
    }

    bool Contains(const T& item) const {
        const std::shared_lock lock(m_lock);
        return m_hashSet.contains(item);
    }

    int Count() const {
        const std::shared_lock lock(m_lock);
        return static_cast<int>(m_hashSet.size());
    }

    /// Walks a copy with no lock held, so the action may change the set.
    void DoForEach(auto action) const {
        for (const T& item : Snapshot()) action(item);
    }

private:
    std::vector<T> Snapshot() const {
        const std::shared_lock lock(m_lock);
        return std::vector<T>(m_hashSet.begin(), m_hashSet.end());
    }

    mutable std::shared_mutex m_lock;
    std::unordered_set<T> m_hashSet;
};
