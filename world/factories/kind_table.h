// kind_table.h -- the per-kind tables of the factories: rows found by their kind.
#pragma once

#include <cstddef>
#include <cstdint>

// The row of the kind; null when the table has none.
template <typename Row, size_t N>
const Row* FindKind(const Row (&rows)[N], int32_t kind) {
  for (const Row& r : rows)
    if (r.kind == kind) return &r;
  return nullptr;
}
