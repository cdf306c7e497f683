#pragma once

#include <cstdint>

/// Names one life of a `Tracked` thing. It stays safe to ask after that life has ended.
struct LifeId {
    uint32_t slot = 0;
    uint32_t generation = 0;  ///< 0 names nothing.

    bool IsSet() const { return generation != 0; }
    bool IsAlive() const { return generation != 0 && s_generations[slot] == generation; }
    bool operator==(const LifeId&) const = default;

    static inline uint32_t* s_generations = nullptr;  ///< The living generation of each slot.
};

/// Base of whatever a `Ref` may point at or a `Delegate` may be bound to. Main thread only.
///
/// It also serves on its own as a scope: a local `Tracked scope;` in a sequence or a test owns callbacks that capture
/// other locals, and they fall silent when it goes.
class Tracked {
public:
    Tracked();
    /// A copy has a life of its own.
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked();

    LifeId Life() const { return m_life; }

protected:
    /// Ends the life ahead of the destructor: references test false and delegates fall silent from here on.
    void EndLife();

private:
    LifeId m_life;
};
