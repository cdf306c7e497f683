#pragma once

#include "engine/canvas/layout/LayoutGroup.h"

/// Children in cells of one size, row by row: in as many "columns" as are given or as fit. Given "rows" instead, it
/// fills column by column and grows sideways.
class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() : LayoutGroup(Alignment::TOP) {}
    void Describe(Fields& fields) override;

    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size) { m_cellSize = size; }
    Vec2 Spacing() const { return m_spacing; }
    void SetColumns(int columns) { m_columns = columns; }

protected:
    float ContentSize(const Children& children, int axis) const override;
    void Slots(const Children& children, int axis, std::vector<Slot>& slots) const override;

private:
    /// Columns and rows.
    Vec2Int Dimensions(int count) const;

    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing;
    int m_columns = 0;
    int m_rows = 0;
};
