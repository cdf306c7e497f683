/*
 * Turns the touches noted during physics steps into enter, stay and exit calls. Notes collect in
 * one map, and delivery compares them with the map of contacts already known to touch. DeliverAll
 * replaces the known set and can report all three phases, while DeliverNew only adds to it and
 * reports enters. Listeners run arbitrary code, so references are tested again before each call.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

ContactTracker::Contact ContactTracker::Contact::Reversed() const {
    return {
        other,
        own,
        isTrigger,
        {collision.ownCollider, collision.collider, collision.point, -collision.normal, -collision.relativeVelocity}};
}

void ContactTracker::NoteOverlap(ColliderProxy& a, ColliderProxy& b) { Note({&a, &b, true, {b.collider, a.collider}}); }

void ContactTracker::NoteCollision(ColliderProxy& a, ColliderProxy& b, Vec2 point, Vec2 normal, Vec2 relativeVelocity) {
    Note({&a, &b, false, {b.collider, a.collider, point, normal, relativeVelocity}});
}

void ContactTracker::Note(const Contact& contact) {
    // Storing the lower serial first gives a pair one key, whichever way round it was noted.
    if (contact.own->serial > contact.other->serial) return Note(contact.Reversed());
    // The first note of a pair wins and later ones are ignored. The trigger flag is part of the
    // key, so a pair that turns from solid to trigger exits as one and enters as the other.
    m_noted.try_emplace({contact.own->serial, contact.other->serial, contact.isTrigger}, contact);
}

void ContactTracker::DeliverAll() {
    // Both maps are swapped before any listener runs, so what is noted meanwhile goes into a fresh
    // map. Exits are told before stays and enters.
    const auto before = std::exchange(m_touching, std::exchange(m_noted, {}));
    for (const auto& [key, contact] : before) {
        if (!m_touching.contains(key)) TellBoth(contact, Phase::EXIT);
    }
    for (const auto& [key, contact] : m_touching) TellBoth(contact, before.contains(key) ? Phase::STAY : Phase::ENTER);
}

void ContactTracker::DeliverNew() {
    for (const auto& [key, contact] : std::exchange(m_noted, {})) {
        if (m_touching.try_emplace(key, contact).second) TellBoth(contact, Phase::ENTER);
    }
}

void ContactTracker::TellBoth(const Contact& contact, Phase phase) {
    for (const Contact& side : {contact, contact.Reversed()}) {
        // A collider without its proxy is not told, but the other side still is.
        if (!side.own) continue;
        const Ref<SceneObject> object = side.own->collider->Owner();
        const Ref<SceneObject> bodyObject = side.own->body ? side.own->body->Owner() : nullptr;
        TellObject(object, side, phase);
        // A collider on the body's own object would otherwise be told twice.
        if (bodyObject != object) TellObject(bodyObject, side, phase);
    }
}

void ContactTracker::TellObject(Ref<SceneObject> object, const Contact& contact, Phase phase) {
    if (!object) return;
    // Gathered beforehand, since a listener may add or remove components during the calls.
    std::vector<Ref<Component>> listeners;
    for (const auto& component : object->Components()) {
        if (dynamic_cast<ContactListener*>(component.get())) listeners.emplace_back(component.get());
    }

    for (const Ref<Component>& listener : listeners) {
        // Asked anew each time, because the listener before may have switched either collider off.
        const bool otherIsThere = phase == Phase::EXIT ? bool(contact.collision.collider) : bool(contact.other);
        if (!listener || !contact.own || !otherIsThere) continue;
        // An exception from one listener is logged and does not keep the others from hearing.
        try {
            Tell(dynamic_cast<ContactListener&>(*listener), contact, phase);
        } catch (...) {
            // The listener may have destroyed the object before throwing.
            Log::CurrentException(object ? object->Path() : "a contact listener");
        }
    }
}

void ContactTracker::Tell(ContactListener& listener, const Contact& contact, Phase phase) {
    const Collision2D& hit = contact.collision;
    switch (phase) {
        case Phase::ENTER:
            return contact.isTrigger ? listener.OnTriggerEnter(hit.collider) : listener.OnCollisionEnter(hit);
        case Phase::STAY:
            return contact.isTrigger ? listener.OnTriggerStay(hit.collider) : listener.OnCollisionStay(hit);
        case Phase::EXIT:
            return contact.isTrigger ? listener.OnTriggerExit(hit.collider) : listener.OnCollisionExit(hit);
    }
}
