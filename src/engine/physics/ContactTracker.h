#pragma once

#include <map>
#include <tuple>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactListener.h"

class SceneObject;

/// Turns the pairs of colliders that touch in each step into enter, stay and exit calls to their listeners.
class ContactTracker {
public:
    void NoteOverlap(ColliderProxy& a, ColliderProxy& b);
    /// The normal points at `a`, and the velocity is that of `b` as `a` sees it. A pair's first note in a step counts.
    void NoteCollision(ColliderProxy& a, ColliderProxy& b, Vec2 point, Vec2 normal, Vec2 relativeVelocity);

    /// After a step: what was not noted since the last one has parted.
    void DeliverAll();
    /// Between steps: tells only of pairs that have just met.
    void DeliverNew();

private:
    enum class Phase { ENTER, STAY, EXIT };

    struct Contact {
        Ref<ColliderProxy> own;
        Ref<ColliderProxy> other;
        bool isTrigger = false;
        Collision2D collision;

        Contact Reversed() const;
    };

    /// The two serials, lower first, and whether it is a trigger contact.
    using Key = std::tuple<uint64_t, uint64_t, bool>;

    void Note(const Contact& contact);
    static void TellBoth(const Contact& contact, Phase phase);
    static void TellObject(Ref<SceneObject> object, const Contact& contact, Phase phase);
    static void Tell(ContactListener& listener, const Contact& contact, Phase phase);

    std::map<Key, Contact> m_touching;
    std::map<Key, Contact> m_noted;
};
