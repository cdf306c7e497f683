/*
 * Picks items at random from a tree of weighted entries, built by Init from flat rows that name
 * their parents. A choice first refreshes the tree, which moves the available entries of a group
 * to its front and totals their chances. It then draws within the root group and, where the chosen
 * entry has a group, draws again inside that. A chosen entry leaves the front part, sits out its
 * ticks and restarts at a low chance, while the others still available grow.
 */
#include "foundation/random/ZarnSelector.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"

REGISTER_TYPE(ZarnSelector);

void FieldCodec<ZarnSelector::ItemRef>::Read(ZarnSelector::ItemRef& value, const Json& json, FieldReader& reader) {
    // A string that finds no resource is resolved as a scene object, and everything else except
    // null as an asset.
    const bool isTemplate = json.IsString() && !Resources::Find(Asset::RESOURCE_KIND, json.AsString());
    value =
        json.IsNull() ? nullptr : reader.Resolve(json, isTemplate ? RefTargetOf<SceneObject>() : RefTargetOf<Asset>());
}

void ZarnSelector::SelectionParams::Describe(Fields& fields) {
    RegrowthSelectionParams::Describe(fields);
    fields("m_item", m_item);
    fields("m_parentIndex", m_parentIndex);
    fields("m_label", m_label);
}

ZarnSelector::Selection::Selection(const SelectionParams& params) : m_params(params) {}
ZarnSelector::Selection::~Selection() = default;

std::string ZarnSelector::Selection::ToString() const {
    if (m_subSelections) return Label();
    if (const Ref<Asset> asset = Item().As<Asset>()) return asset->Name();
    if (const Ref<SceneObject> object = Item().As<SceneObject>()) return object->Name();
    return "Unknown Object";
}

bool ZarnSelector::Selection::IsAvailable() const {
    // Ticks count as over only below zero; at 0 the entry is still waiting for its next refresh.
    return !m_dynamicMasked && m_runtimeNonSelectTicks < 0 &&
           (!m_subSelections || m_subSelections->HasValidSelections());
}

ZarnSelector::Selection& ZarnSelector::Selection::GetSubSelection(int i) const {
    if (!m_subSelections) throw std::out_of_range("The entry has no group");
    return m_subSelections->GetSelection(i);
}

int ZarnSelector::Selection::GetNumSelectionsTopLevel() const {
    return m_subSelections ? m_subSelections->GetNumSelectionsTopLevel() : 1;
}

ZarnSelector::Selection& ZarnSelector::Selection::AddSelection(const SelectionParams& selectionParams) {
    // The group appears with the first child, so entries without children have none and yield
    // their own item.
    if (!m_subSelections) m_subSelections = std::make_unique<SelectionGroup>();
    return m_subSelections->AddSelection(selectionParams);
}

ZarnSelector::ItemRef ZarnSelector::Selection::Select() {
    return m_subSelections ? m_subSelections->SelectObject() : Item();
}

void ZarnSelector::Selection::InitSession() {
    m_currentChance = m_params.m_maxChance;
    m_chanceModifier = 1.0f;
    // Starting at 0 rather than below means the entry becomes available at the first
    // UpdateAvailability, which takes it to -1.
    m_runtimeNonSelectTicks = 0;
    m_dynamicMasked = false;
    if (m_subSelections) m_subSelections->InitSession();
}

bool ZarnSelector::Selection::UpdateAvailability(const MaskingFunction& isMasked) {
    // After a pick with 2 ticks, the next refreshes give 1, 0 and -1, so the entry misses two
    // choices and can return for the third.
    if (m_runtimeNonSelectTicks >= 0) --m_runtimeNonSelectTicks;
    // An entry needs an item of its own even when it holds a group. Returning here also leaves the
    // group below without a refresh, so its entries do not count down.
    if (m_runtimeNonSelectTicks >= 0 || !Item()) return false;
    if (isMasked) {
        m_dynamicMasked = m_manualMasked || isMasked(Item());
        if (m_dynamicMasked) return false;
    }
    if (!m_subSelections) return true;
    // The children must be refreshed first, because an entry whose group has nothing left to offer
    // is unavailable itself.
    m_subSelections->UpdateAvailability(isMasked);
    return m_subSelections->HasValidSelections();
}

void ZarnSelector::Selection::OnSelected() {
    m_runtimeNonSelectTicks = m_params.m_nonSelectTicks;
    // The chance restarts one growth step above zero: a full weight of 1 with a regrowth of 0.25
    // gives 0.25.
    m_currentChance = m_params.Regrown(0.0f);
}

ZarnSelector::Selection& ZarnSelector::SelectionGroup::AddSelection(const SelectionParams& params) {
    // The original-order list owns the entries and the other holds plain pointers to them, so
    // refreshes and draws can reorder those without moving an entry.
    m_selections.push_back(m_selectionsOriginalOrder.emplace_back(std::make_unique<Selection>(params)).get());
    ++m_availableSelections;
    return *m_selections.back();
}

void ZarnSelector::SelectionGroup::InitSession() {
    // Group totals and order stay as they are until the next UpdateAvailability works them out
    // again.
    for (Selection* selection : m_selections) selection->InitSession();
}

void ZarnSelector::SelectionGroup::UpdateAvailability(const MaskingFunction& isMasked) {
    m_totalChance = 0.0f;
    m_availableSelections = 0;
    for (Selection*& selection : m_selections) {
        if (!selection->UpdateAvailability(isMasked)) continue;
        m_totalChance += selection->CurrentChance();
        // Gathers the available entries at the front. The entry swapped back has already been
        // visited, since the count never passes the loop's position, so none is refreshed twice or
        // skipped.
        std::swap(selection, m_selections[m_availableSelections++]);
    }
}

void ZarnSelector::SelectionGroup::UpdateGrowth() {
    for (int slot = 0; slot < m_availableSelections; ++slot) m_selections[slot]->UpdateGrowth();
}

int ZarnSelector::SelectionGroup::SelectIndex() {
    const float draw = Random::Range(0.0f, m_totalChance);
    float sum = 0.0f;
    int chosen = -1;
    for (int slot = 0; slot < m_availableSelections && chosen < 0; ++slot) {
        sum += m_selections[slot]->CurrentChance();
        // With chances of 1, 2 and 1, a draw of 2.5 passes the first sum of 1 and stops at the
        // second, 3.
        if (draw > sum) continue;
        m_selections[slot]->OnSelected();
        // The chosen entry trades places with the last available one and the count drops: picking
        // slot 0 of three puts it in slot 2 and leaves two. It cannot be drawn again before a
        // refresh.
        chosen = --m_availableSelections;
        std::swap(m_selections[slot], m_selections[chosen]);
    }
    // Growth comes after the swap so that the chosen entry, now outside the front part, is left
    // out. It runs even when nothing was chosen.
    UpdateGrowth();
    return chosen;
}

ZarnSelector::Selection& ZarnSelector::SelectionGroup::SelectTopLevel() {
    // When nothing could be drawn, the -1 becomes 0 and the entry in the first slot is returned
    // without being marked as selected. An empty group throws here, which is why SelectObject
    // checks for one first.
    return *m_selections.at(std::max(SelectIndex(), 0));
}

ZarnSelector::ItemRef ZarnSelector::SelectionGroup::SelectObject() {
    return m_selections.empty() ? ItemRef() : SelectTopLevel().Select();
}

int ZarnSelector::SelectionGroup::GetNumSelections() const {
    int count = 0;
    for (const Selection* selection : m_selections) count += selection->GetNumSelectionsTopLevel();
    return count;
}

ZarnSelector::Selection* ZarnSelector::SelectionGroup::GetSelection(std::string_view label) const {
    // The original order is searched because the other list is shuffled by use; among equal
    // labels, the first one added is found.
    const auto found = std::ranges::find(m_selectionsOriginalOrder, label, &Selection::Label);
    return found != m_selectionsOriginalOrder.end() ? found->get() : nullptr;
}

void ZarnSelector::Describe(Fields& fields) {
    fields("m_selectionParams", m_selectionParams);
    fields("m_bigCoins", m_bigCoins);
    fields("m_bigCoinChance", m_bigCoinChance);
}

void ZarnSelector::Init() {
    // Null rows have to go before the build, which takes a reference to each row.
    std::erase(m_selectionParams, nullptr);
    // Replacing the root destroys the old entries, so references and pointers to them must not be
    // kept across this call.
    m_root = {};
    InitSelection(-1, nullptr);
}

ZarnSelector::ItemRef ZarnSelector::SelectObject() {
    // The draw relies on the total and the front part that this refresh sets up, so it must come
    // first.
    m_root.UpdateAvailability(m_maskingFunction);
    return m_root.SelectObject();
}

void ZarnSelector::AddSelection(const SelectionParams& selection) {
    // This adds a row only; the entry joins the tree when Init next builds it.
    m_selectionParams.push_back(std::make_shared<SelectionParams>(selection));
}

// Rows that are their own ancestors are never reached from the root, so they are simply left out.
void ZarnSelector::InitSelection(int index, Selection* parent) {
    for (int row = 0; row < GetNumSelectionsFlat(); ++row) {
        const SelectionParams& params = GetSelectionFlat(row);
        if (params.m_parentIndex != index) continue;
        // Recurses with the new entry as parent: for parent indices of -1, 0 and 0, row 0 goes
        // under the root and rows 1 and 2 form its group.
        InitSelection(row, parent ? &parent->AddSelection(params) : &m_root.AddSelection(params));
    }
}
