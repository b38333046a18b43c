#pragma once
// Space (and the Select key) ticks the current row of a grid with a tick column, whichever
// cell of the row is current: a grid of whole-row selection shows no current column, so the
// tick must not depend on it. The tick goes through the item, as a mouse click does.
class QTableWidget;

namespace tolvek {

void TickRowsWithSpace(QTableWidget* grid, int tick_column);

}  // namespace tolvek
