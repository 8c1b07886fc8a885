#pragma once
// The sort behind Array.sort and sortOn. Equal elements end up where the
// reference player leaves them, because it partitions the same way: a
// quicksort whose pivot is the first element of each range.
//
// Any comparator is safe. One that contradicts itself (random results,
// scripts that change the array) only scrambles the order: every index is
// bounded and every step removes a pivot. Input the pivot rule handles
// badly (already sorted) would cost n² comparisons; once a sort has spent
// far more than n·log n of them it finishes with a merge sort instead, and
// equal elements keep the order they had reached.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace swf::avm1 {

namespace pivot_sort_detail {

// Comparisons a sort may spend before it gives up on the pivot rule: room
// for unlucky pivots, but not for the n²/2 of sorted input beyond about a
// hundred elements (a script compare function makes each one costly).
inline std::uint64_t comparisonBudget(std::size_t n) {
    std::uint64_t log2 = 1;
    while ((std::size_t{1} << log2) < n && log2 < 63)
        ++log2;
    return 1024 + 8 * static_cast<std::uint64_t>(n) * log2;
}

struct BudgetSpent {};

template <typename T, typename Compare> class PivotSorter {
  public:
    PivotSorter(std::vector<T>& items, Compare& compare)
        : items_(items), compare_(compare), budget_(comparisonBudget(items.size())) {}

    void sort(std::size_t begin, std::size_t end) {
        // The smaller side recurses, the larger one loops: the stack stays
        // logarithmic whatever the comparator says.
        while (end - begin > 1) {
            const std::size_t pivot = partition(begin, end);
            if (pivot - begin < end - pivot - 1) {
                sort(begin, pivot);
                begin = pivot + 1;
            } else {
                sort(pivot + 1, end);
                end = pivot;
            }
        }
    }

  private:
    int compare(const T& a, const T& b) {
        if (++spent_ > budget_)
            throw BudgetSpent{};
        return compare_(a, b);
    }

    // Puts the elements below items[begin] before it and the rest after;
    // returns where the pivot ends.
    std::size_t partition(std::size_t begin, std::size_t end) {
        if (end - begin == 2) {
            if (compare(items_[begin], items_[begin + 1]) > 0)
                std::swap(items_[begin], items_[begin + 1]);
            return begin; // both halves are single elements or empty
        }
        std::size_t left = begin + 1;
        std::size_t right = end - 1;
        for (;;) {
            while (left < end - 1 && compare(items_[begin], items_[left]) > 0)
                ++left;
            while (right > begin && compare(items_[begin], items_[right]) <= 0)
                --right;
            if (left >= right)
                break;
            std::swap(items_[left], items_[right]);
        }
        std::swap(items_[begin], items_[right]);
        return right;
    }

    std::vector<T>& items_;
    Compare& compare_;
    std::uint64_t budget_;
    std::uint64_t spent_ = 0;
};

// A stable top-down merge sort; each step only reads indices it owns.
template <typename T, typename Compare>
void mergeSort(std::vector<T>& items, std::vector<T>& scratch, std::size_t begin, std::size_t end,
               Compare& compare) {
    if (end - begin < 2)
        return;
    const std::size_t middle = begin + (end - begin) / 2;
    mergeSort(items, scratch, begin, middle, compare);
    mergeSort(items, scratch, middle, end, compare);
    std::size_t left = begin;
    std::size_t right = middle;
    std::size_t out = begin;
    while (left < middle && right < end)
        scratch[out++] = compare(items[right], items[left]) < 0 ? std::move(items[right++])
                                                                : std::move(items[left++]);
    while (left < middle)
        scratch[out++] = std::move(items[left++]);
    while (right < end)
        scratch[out++] = std::move(items[right++]);
    for (std::size_t i = begin; i < end; ++i)
        items[i] = std::move(scratch[i]);
}

} // namespace pivot_sort_detail

// Sorts `items` by `compare(a, b)`, which returns below, at or above zero.
// Exceptions from `compare` propagate and leave `items` unspecified, so
// callers sort a copy.
template <typename T, typename Compare> void pivotSort(std::vector<T>& items, Compare compare) {
    using namespace pivot_sort_detail;
    try {
        PivotSorter<T, Compare>(items, compare).sort(0, items.size());
    } catch (const BudgetSpent&) {
        std::vector<T> scratch(items.size());
        mergeSort(items, scratch, 0, items.size(), compare);
    }
}

} // namespace swf::avm1
