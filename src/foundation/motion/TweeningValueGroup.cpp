/*
 * Steps a list of running values by the frame's time until each reaches its target. Tween puts a
 * value on the list, while completion, InitValue and destruction take it off. The list holds plain
 * pointers and owns none of the values.
 */
#include "foundation/motion/TweeningValueGroup.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {

bool IsThereAlready(float start, float target) { return start == target; }
// Compares the squared distance, so vectors within about 0.00001 of the target count as arrived,
// while floats must match exactly.
bool IsThereAlready(auto start, auto target) { return glm::dot(target - start, target - start) < 9.9999994e-11f; }

}  // namespace

void TweeningValueGroup::AddToRunning(TweeningValueBase& value) {
    // A value can be tweened again while it is running; a second entry would step it twice a
    // frame.
    if (std::ranges::find(m_tweens, &value) == m_tweens.end()) m_tweens.push_back(&value);
}

void TweeningValueGroup::RemoveFromRunning(TweeningValueBase& value) {
    const auto slot = std::ranges::find(m_tweens, &value);
    // Values that are not running get here too, for instance when they are destroyed after
    // finishing.
    if (slot == m_tweens.end()) return;
    *slot = m_tweens.back();
    m_tweens.pop_back();
}

void TweeningValueGroup::UpdateRunning() {
    // By index, because updates start and stop tweens.
    for (size_t slot = 0; slot < m_tweens.size(); ++slot) m_tweens[slot]->Update();
}

template <class T>
TweeningValueGroup::TweeningValue<T>::TweeningValue(T initial, Action<T> onUpdate, TweeningValueGroup& group)
    : TweeningValueBase(group),
      m_starting(initial),
      m_target(initial),
      m_current(initial),
      m_onUpdate(std::move(onUpdate)) {}

template <class T>
void TweeningValueGroup::TweeningValue<T>::Tween(std::optional<T> starting, T target, float time) {
    m_prog = 0.0f;
    m_time = time;
    m_starting = starting.value_or(m_current);
    m_target = target;
    // Finishing here also keeps a zero time out of the division in Update.
    if (time <= 0.0f || IsThereAlready(m_starting, m_target)) return Complete();
    m_group.AddToRunning(*this);
    Update();
}

template <class T>
void TweeningValueGroup::TweeningValue<T>::Update() {
    m_prog += Time::Delta();
    if (m_prog > m_time) return Complete();
    // From 0 to 8 over 2 seconds, a progress of 0.5 gives 2.
    m_current = m_starting + (m_target - m_starting) * m_prog / m_time;
    m_onUpdate(m_current);
}

template <class T>
void TweeningValueGroup::TweeningValue<T>::Complete() {
    m_current = m_target;
    m_onUpdate(m_current);
    m_group.RemoveFromRunning(*this);
}

template <class T>
void TweeningValueGroup::TweeningValue<T>::InitValue(T value) {
    // The next Tween without a starting value sets off from here.
    m_current = value;
    m_group.RemoveFromRunning(*this);
}

// The template's members are defined in this file, so another value type needs its own line here.
template class TweeningValueGroup::TweeningValue<float>;
template class TweeningValueGroup::TweeningValue<Vec2>;
template class TweeningValueGroup::TweeningValue<Vec4>;
