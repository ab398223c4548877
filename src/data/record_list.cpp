/*
 * Works out a sort order as positions, so the records themselves need not be known here.
 */
#include "data/record_list.h"

#include <numeric>

namespace torvane {

std::vector<size_t> OrderOfIds(const std::vector<int64_t>& ids) {
  std::vector<size_t> order(ids.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The position breaks ties because this sort is not stable: ids 7, 3, 7 give 1, 0, 2.
  std::ranges::sort(order, {},
                    [&ids](size_t position) { return std::pair(ids[position], position); });
  return order;
}

}  // namespace torvane
