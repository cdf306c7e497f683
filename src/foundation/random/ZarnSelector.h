#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "foundation/random/RegrowthSelectionParams.h"

/// An authored tree of weighted items, picked from at random with variety: a chosen entry's chance drops and grows back
/// as others are picked, it can sit out some picks, and it can be masked. Call `Init` once, `InitSession` at the start
/// of each run, and `Select` for each pick.
class ZarnSelector : public Asset {
public:
    /// Content names a data asset or, when there is none of that name, a template.
    struct ItemRef : Ref<Object> {
        using Ref::Ref;

        /// The item as a `T`; for a template, the component on its root.
        template <class T>
        Ref<T> As() const {
            if constexpr (std::is_base_of_v<Component, T>) {
                if (const Ref<SceneObject> root = Ref::As<SceneObject>()) return root->GetComponent<T>();
            }
            return Ref::As<T>();
        }
    };

    /// True keeps the item out of the pick.
    using MaskingFunction = Delegate<bool(ItemRef)>;

    /// One authored row.
    struct SelectionParams : RegrowthSelectionParams {
        ItemRef m_item;          ///< An entry without one is never available, not even as a group.
        int m_parentIndex = -1;  ///< The row whose group holds this one.
        std::string m_label;

        void Describe(Fields& fields);
    };

    class SelectionGroup;

    /// A row's entry in the tree.
    class Selection {
    public:
        explicit Selection(const SelectionParams& params);
        ~Selection();

        ItemRef Item() const { return m_params.m_item; }
        const std::string& Label() const { return m_params.m_label; }
        std::string ToString() const;
        float CurrentChance() const { return m_currentChance * m_chanceModifier; }
        float ChanceModifier() const { return m_chanceModifier; }
        void SetChanceModifier(float modifier) { m_chanceModifier = modifier; }
        /// Lasts through sessions, but counts only while the selector has a masking function.
        void SetManualMasked(bool masked) { m_manualMasked = masked; }
        bool ManualMasked() const { return m_manualMasked; }
        bool IsAvailable() const;

        bool HasSubSelections() const { return m_subSelections != nullptr; }
        Selection& GetSubSelection(int i) const;
        int GetNumSelectionsTopLevel() const;
        Selection& AddSelection(const SelectionParams& selectionParams);
        /// A pick from its group, or else its item.
        ItemRef Select();

        void InitSession();
        bool UpdateAvailability(const MaskingFunction& isMasked);
        void OnSelected();
        void UpdateGrowth() { m_currentChance = m_params.Regrown(m_currentChance); }

    private:
        const SelectionParams& m_params;
        std::unique_ptr<SelectionGroup> m_subSelections;
        float m_chanceModifier = 1.0f;
        bool m_manualMasked = false;
        bool m_dynamicMasked = false;
        int m_runtimeNonSelectTicks = 0;  ///< The entry can be available only while this is negative.
        float m_currentChance = 0.0f;
    };

    /// The entries that share a parent.
    class SelectionGroup {
    public:
        Selection& AddSelection(const SelectionParams& params);
        void InitSession();
        void UpdateAvailability(const MaskingFunction& isMasked);
        void UpdateGrowth();

        /// The chosen entry's new working position, or -1.
        int SelectIndex();
        int SelectIndexTopLevel() { return SelectIndex(); }
        /// When nothing is available, the first entry in working order, masked or not.
        Selection& SelectTopLevel();
        ItemRef SelectObject();

        bool HasValidSelections() const { return m_availableSelections > 0; }
        int GetNumAvailableSelections() const { return m_availableSelections; }
        int GetNumSelectionsTopLevel() const { return static_cast<int>(m_selections.size()); }
        /// Counts a group entry as the number of its children.
        int GetNumSelections() const;
        /// In authored order.
        Selection& GetSelection(int i) const { return *m_selectionsOriginalOrder.at(i); }
        Selection* GetSelection(std::string_view label) const;

    private:
        std::vector<Selection*> m_selections;  ///< Working order: the available ones first.
        std::vector<std::unique_ptr<Selection>> m_selectionsOriginalOrder;
        float m_totalChance = 0.0f;
        int m_availableSelections = 0;
    };

    void Describe(Fields& fields) override;

    /// Builds the tree afresh from the rows.
    void Init();
    /// Restores every chance and cooldown.
    void InitSession() { m_root.InitSession(); }
    void SetMaskingFunction(MaskingFunction func) { m_maskingFunction = std::move(func); }

    ItemRef SelectObject();
    /// Nothing when the pick is not a `T`; it still counts.
    template <class T>
    Ref<T> Select() {
        return SelectObject().template As<T>();
    }
    // These two go by the availability that the last pick left, and do not descend.
    Selection& SelectTopLevel() { return m_root.SelectTopLevel(); }
    int SelectIndexTopLevel() { return m_root.SelectIndexTopLevel(); }

    int GetNumValidSelections() const { return m_root.GetNumAvailableSelections(); }
    int GetNumSelectionsTopLevel() const { return m_root.GetNumSelections(); }
    Selection& GetSelectionTopLevel(int i) const { return m_root.GetSelection(i); }
    Selection* GetSelectionTopLevel(std::string_view label) const { return m_root.GetSelection(label); }
    int GetNumSelectionsFlat() const { return static_cast<int>(m_selectionParams.size()); }
    const SelectionParams& GetSelectionFlat(int i) const { return *m_selectionParams.at(i); }
    /// Joins the tree at the next `Init`.
    void AddSelection(const SelectionParams& selection);

    /// In percent. The selector itself uses neither of these.
    float BigCoinChance() const { return m_bigCoinChance; }
    ItemRef GetBigCoins() const { return m_bigCoins; }

private:
    void InitSelection(int index, Selection* parent);

    std::vector<std::shared_ptr<SelectionParams>> m_selectionParams;  ///< Behind pointers, since entries refer to them.
    ItemRef m_bigCoins;
    float m_bigCoinChance = 20.0f;
    MaskingFunction m_maskingFunction;
    SelectionGroup m_root;
};

template <>
struct FieldCodec<ZarnSelector::ItemRef> : FieldCodec<Ref<Object>> {
    static void Read(ZarnSelector::ItemRef& value, const Json& json, FieldReader& reader);
};

namespace Orvex::ProcGen {
using ::ZarnSelector;
}
