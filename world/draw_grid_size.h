#pragma once
// The draw grid's dimensions: 64 by 64 cells, and the traversal's capacity and length.
constexpr int kDrawGridSize = 64;
constexpr int kDrawOrderCapacity = 2050;
constexpr int kDrawOrderCells = 1977;
