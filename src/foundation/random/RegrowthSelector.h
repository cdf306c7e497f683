#pragma once

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/random/MTRandom.h"
#include "foundation/random/RegrowthSelectionParams.h"

/// A weighted random choice that avoids repeating itself: a chosen entry loses its chance, sits out its cooldown and
/// then grows back tick by tick. For each choice, set the masks, call `Update`, then `SelectObject`.
template <class T>
class RegrowthSelector {
public:
    class Selection {
    public:
        Selection(const RegrowthSelectionParams& param, T item) : m_item(std::move(item)) { InitParams(param); }

        void InitParams(const RegrowthSelectionParams& param) {
            m_params = param;
            Init();
        }

        void Init() {
            m_masked = false;
            m_nonSelectionTicks = 0;
            RegrowFull();
        }

        const T& Item() const { return m_item; }
        float CurrentChance() const { return m_currentChance; }
        bool IsSelectable() const { return !m_masked && m_nonSelectionTicks < 0; }

        void Update() {
            if (m_nonSelectionTicks >= 0) --m_nonSelectionTicks;
            if (m_nonSelectionTicks <= 0) m_currentChance = m_params.Regrown(m_currentChance);
        }

        void Selected() {
            ClearRegrowth();
            m_nonSelectionTicks = m_params.m_nonSelectTicks;
        }

        void SetMasked(bool masked) { m_masked = masked; }
        void ClearRegrowth() { m_currentChance = 0.0f; }
        void RegrowFull() { m_currentChance = m_params.m_maxChance; }

    private:
        RegrowthSelectionParams m_params;
        float m_currentChance = 0.0f;
        T m_item;
        bool m_masked = false;
        int m_nonSelectionTicks = 0;  ///< The entry can be chosen only while this is negative.
    };

    RegrowthSelector() = default;
    explicit RegrowthSelector(int capacity) { m_selections.reserve(capacity); }

    /// Without one, the selector draws from the game's shared generator.
    void SetGenny(std::shared_ptr<MTRandom> genny) { m_randomGenny = std::move(genny); }
    /// The entry can be chosen after the next `Update`.
    void AddSelection(T item, const RegrowthSelectionParams& param) {
        m_selections.emplace_back(param, std::move(item));
    }

    void Init() {
        for (Selection& selection : m_selections) selection.Init();
    }

    void Clear() {
        m_selections.clear();
        Update();
    }

    /// One tick. Masked entries grow like the others.
    void Update() {
        m_totalChance = 0.0f;
        m_validSelections = 0;
        for (Selection& selection : m_selections) {
            selection.Update();
            if (!selection.IsSelectable()) continue;
            ++m_validSelections;
            m_totalChance += selection.CurrentChance();
        }
    }

    /// The chosen position. When nothing can be chosen it is 0, masked or not, and nothing changes.
    int Select() {
        const float draw = GetRandom(m_totalChance);
        float sum = 0.0f;
        for (int index = 0; index < GetNumSelections(); ++index) {
            if (!m_selections[index].IsSelectable()) continue;
            sum += m_selections[index].CurrentChance();
            if (draw <= sum) return ForceSelect(index);
        }
        return 0;
    }

    int ForceSelect(int index) {
        GetSelection(index).Selected();
        return index;
    }

    // These give a default value when there are no entries.
    T SelectObject() { return m_selections.empty() ? T{} : GetObject(Select()); }
    T ForceSelectObject(int index) { return m_selections.empty() ? T{} : GetObject(ForceSelect(index)); }
    T SelectObjectAndMask() {
        if (m_selections.empty()) return T{};
        const int index = Select();
        SetMaskedByIndex(index, true);
        return GetObject(index);
    }

    float GetRandom(float total) {
        return m_randomGenny ? m_randomGenny->value(false) * total : Random::Range(0.0f, total);
    }

    void SetMaskedByIndex(int index, bool masked) {
        if (Has(index)) m_selections[index].SetMasked(masked);
    }

    void ClearMasks() {
        for (Selection& selection : m_selections) selection.SetMasked(false);
    }

    T GetObject(int index) const { return Has(index) ? m_selections[index].Item() : T{}; }
    Selection& GetSelection(int i) { return m_selections.at(i); }
    int GetNumSelections() const { return static_cast<int>(m_selections.size()); }
    /// As the last `Update` counted them.
    int GetNumValidSelections() const { return m_validSelections; }

private:
    bool Has(int index) const { return index >= 0 && index < GetNumSelections(); }

    std::vector<Selection> m_selections;
    float m_totalChance = 0.0f;
    int m_validSelections = 0;
    std::shared_ptr<MTRandom> m_randomGenny;
};

namespace Orvex::ProcGen {
using ::RegrowthSelector;
}
