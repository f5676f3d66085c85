#pragma once
// The balance of three sliders held at a fixed total: when one moves, the other two take up the
// difference between them, inside their limits, and a sum left below the floor is topped up. The
// statistics (total and floor 80, each 10 to 60) and the starting skills (100, each 0 to 50) of
// character creation use it.
#include <array>
#include <cstdint>

struct BalancedValue {
  int32_t value = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
};

// Balances the group after slider `moved` (0 to 2) took its new value.
void BalanceGroup(std::array<BalancedValue, 3>& group, int moved, int32_t total, int32_t floor);
