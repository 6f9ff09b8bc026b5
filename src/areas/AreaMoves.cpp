#include "areas/AreaMoves.h"

#include <algorithm>
#include <array>

namespace pyx {

namespace {

// s is the selected item, n the number of items, k the number of columns.
struct Move {
  char key;
  bool (*applies)(std::size_t s, std::size_t n, std::size_t k);
  std::size_t (*target)(std::size_t s, std::size_t n, std::size_t k);
};

constexpr bool always(std::size_t, std::size_t, std::size_t) { return true; }

std::size_t lowerLeft(std::size_t, std::size_t n, std::size_t k) {
  const std::size_t firstOfLastRow = n - n % k + 1;
  return firstOfLastRow > n ? n - k + 1 : firstOfLastRow;
}

constexpr std::array<Move, 8> kMoves{{
    {'7', always, [](std::size_t, std::size_t, std::size_t) -> std::size_t { return 1; }},
    {'8', [](std::size_t s, std::size_t, std::size_t k) { return s > k; },
     [](std::size_t s, std::size_t, std::size_t k) { return s - k; }},
    {'9', always, [](std::size_t, std::size_t, std::size_t k) { return k; }},
    {'4', [](std::size_t s, std::size_t, std::size_t) { return s > 1; },
     [](std::size_t s, std::size_t, std::size_t) { return s - 1; }},
    {'6', [](std::size_t s, std::size_t n, std::size_t) { return s < n; },
     [](std::size_t s, std::size_t, std::size_t) { return s + 1; }},
    {'1', always, lowerLeft},
    {'2', [](std::size_t s, std::size_t n, std::size_t k) { return s + k <= n; },
     [](std::size_t s, std::size_t, std::size_t k) { return s + k; }},
    {'3', always, [](std::size_t, std::size_t n, std::size_t k) { return n - n % k; }},
}};

const Move* findMove(char key) {
  const auto it = std::find_if(kMoves.begin(), kMoves.end(),
                               [key](const Move& move) { return move.key == key; });
  return it == kMoves.end() ? nullptr : &*it;
}

}  // namespace

bool isMoveKey(char key) { return findMove(key) != nullptr; }

std::optional<std::size_t> moveTarget(char key, std::size_t selected, std::size_t count,
                                      std::size_t columns) {
  const Move* move = findMove(key);
  if (move == nullptr || count == 0 || columns == 0) return std::nullopt;
  if (!move->applies(selected, count, columns)) return std::nullopt;
  // Start-up lowers the columns to the number of areas, so every target lies in
  // 1..count; should a menu ever hold fewer items than columns, "9" and "3"
  // land on the nearest item instead of outside the table.
  return std::clamp<std::size_t>(move->target(selected, count, columns), 1, count);
}

}  // namespace pyx
