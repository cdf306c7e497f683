/*
 * Hands each pair of bus and parent from the component's fields to the mixer, leaving volume and
 * muting alone.
 */
#include "engine/audio/AudioBuses.h"

#include "engine/audio/AudioManager.h"

REGISTER_TYPE(AudioBuses);

void AudioBuses::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_parents", m_parents);
}

void AudioBuses::OnCreated() {
    for (const auto& [bus, parent] : m_parents) AudioManager::SetBusParent(bus, parent);
}
