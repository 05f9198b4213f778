// Column tables of lists and grids: one entry a column, in the order of the list's column enum,
// each with its `id`, its `header` and a `value` function that reads the column's value from a
// row. A table that passes inStep() in a static_assert is in step with its enum by construction:
// an entry out of place, or one left out (value-initialised: id 0, no header, no reader), stops
// the build instead of reaching a null reader at run time.
#pragma once

#include <array>
#include <cstddef>

namespace ColumnTable {

template<typename Column, std::size_t Count>
consteval bool inStep(const std::array<Column, Count>& table)
{
    for (std::size_t i = 0; i < Count; ++i) {
        const Column& column = table[i];
        if (std::size_t(column.id) != i || column.header.isEmpty() || !column.value)
            return false;
    }
    return true;
}

} // namespace ColumnTable
