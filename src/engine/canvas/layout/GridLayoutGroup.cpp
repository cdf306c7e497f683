/*
 * Places children in equal cells, one axis at a time, with `Dimensions` deciding the grid for both
 * size and slots.
 */
#include "engine/canvas/layout/GridLayoutGroup.h"

REGISTER_TYPE(GridLayoutGroup);

void GridLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("m_cellSize", m_cellSize);
    fields("m_spacing", m_spacing);
    fields("m_columns", m_columns);
    fields("m_rows", m_rows);
}

Vec2Int GridLayoutGroup::Dimensions(int count) const {
    // Rounds up: 7 children in 3 rows need 3 columns.
    if (m_rows > 0) return {(count + m_rows - 1) / m_rows, m_rows};
    // One spacing is added because n columns have n - 1 gaps: a room of 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.01 keeps an exact fit from rounding down to 2.
    const int fitting = Math::FloorToInt((Room(0) + m_spacing.x + 0.01f) / (m_cellSize.x + m_spacing.x));
    const int columns = m_columns > 0 ? m_columns : Math::Clamp(fitting, 1, 1000);
    return {columns, (count + columns - 1) / columns};
}

float GridLayoutGroup::ContentSize(const Children& children, int axis) const {
    const int cells = Dimensions(int(children.size()))[axis];
    return cells > 0 ? float(cells) * (m_cellSize + m_spacing)[axis] - m_spacing[axis] : 0;
}

void GridLayoutGroup::Slots(const Children& children, int axis, std::vector<Slot>& slots) const {
    const Vec2Int grid = Dimensions(int(children.size()));
    const float start = AlignedStart(axis, ContentSize(children, axis));
    for (int i = 0; i < int(children.size()); ++i) {
        // Child 4 of a grid with 3 rows goes to column 1, row 1.
        const Vec2Int cell = m_rows > 0 ? Vec2Int(i / grid.y, i % grid.y) : Vec2Int(i % grid.x, i / grid.x);
        slots.push_back({start + float(cell[axis]) * (m_cellSize + m_spacing)[axis], m_cellSize[axis]});
    }
}
