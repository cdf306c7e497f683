#pragma once

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <unordered_set>
#include <vector>

/// A hash set that any number of threads may use at once: readers share the lock, writers take it alone, and no
/// caller's code ever runs while it is held. `Dispose` lets the lock go before the set itself; nothing may use the set
/// after that.
template <class T>
class ConcurrentHashSet {
public:
    ConcurrentHashSet() = default;
    ConcurrentHashSet(const ConcurrentHashSet&) = delete;
    ConcurrentHashSet& operator=(const ConcurrentHashSet&) = delete;
    virtual ~ConcurrentHashSet() = default;

    /// False when the item was there already.
    bool Add(const T& item) {
        const std::unique_lock lock(Lock());
        return _hashSet.insert(item).second;
    }

    /// False when the item was not there.
    bool Remove(const T& item) {
        const std::unique_lock lock(Lock());
        return _hashSet.erase(item) > 0;
    }

    void Clear() {
        const std::unique_lock lock(Lock());
        _hashSet.clear();
    }

    bool Contains(const T& item) const {
        const std::shared_lock lock(Lock());
        return _hashSet.contains(item);
    }

    int Count() const {
        const std::shared_lock lock(Lock());
        return static_cast<int>(_hashSet.size());
    }

    /// Walks a copy with no lock held, so the action may change the set; what it removes is still visited.
    void DoForEach(auto action) const {
        for (const T& item : Snapshot()) action(item);
    }

    void Dispose() { Dispose(true); }

protected:
    /// Without `disposing` there is nothing to do: the lock goes with the set.
    virtual void Dispose(bool disposing) {
        if (disposing && _lock) _lock.reset();
    }

private:
    std::shared_mutex& Lock() const {
        if (!_lock) throw std::logic_error("The set has been disposed of");
        return *_lock;
    }

    std::vector<T> Snapshot() const {
        const std::shared_lock lock(Lock());
        return std::vector<T>(_hashSet.begin(), _hashSet.end());
    }

    // NOLINTBEGIN(readability-identifier-naming): names the design fixes
    std::unique_ptr<std::shared_mutex> _lock = std::make_unique<std::shared_mutex>();
    std::unordered_set<T> _hashSet;
    // NOLINTEND(readability-identifier-naming)
};
