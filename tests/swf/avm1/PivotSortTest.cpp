// The sort under Array.sort: the reference player's order for equal
// elements, safety under comparators that contradict themselves, and the
// switch to a merge sort when the pivot rule would go quadratic.

#include "swf/avm1/PivotSort.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using swf::avm1::pivotSort;

int compareInts(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

TEST(PivotSort, SortsAndLeavesEqualElementsWhereThePivotRuleDoes) {
    // Letters compared without case: "b A c B a" gives "a A b B c", where a
    // stable sort would give "A a b B c".
    std::vector<std::string> letters = {"b", "A", "c", "B", "a"};
    pivotSort(letters, [](const std::string& x, const std::string& y) {
        const char lx = static_cast<char>(std::tolower(x[0]));
        const char ly = static_cast<char>(std::tolower(y[0]));
        return lx < ly ? -1 : lx > ly ? 1 : 0;
    });
    EXPECT_EQ(letters, (std::vector<std::string>{"a", "A", "b", "B", "c"}));
}

TEST(PivotSort, SortsSmallAndRandomInput) {
    std::mt19937 random(7);
    for (std::size_t size : {0u, 1u, 2u, 3u, 10u, 257u, 5000u}) {
        std::vector<int> values(size);
        for (int& v : values)
            v = static_cast<int>(random() % 100);
        std::vector<int> expected = values;
        std::sort(expected.begin(), expected.end());
        pivotSort(values, compareInts);
        EXPECT_EQ(values, expected) << size;
    }
}

TEST(PivotSort, AComparatorThatContradictsItselfOnlyScramblesTheOrder) {
    std::mt19937 random(11);
    std::vector<int> values(20000);
    std::iota(values.begin(), values.end(), 0);
    std::size_t calls = 0;
    pivotSort(values, [&](int, int) {
        ++calls;
        return static_cast<int>(random() % 3) - 1;
    });
    std::sort(values.begin(), values.end());
    std::vector<int> all(20000);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(values, all);
    EXPECT_GT(calls, 0u);
}

TEST(PivotSort, SortedInputFallsBackInsteadOfGoingQuadratic) {
    // 200 000 sorted elements would take 2·10¹⁰ comparisons with the first
    // element as pivot; the budget stops that and the merge sort finishes.
    std::vector<int> values(200000);
    std::iota(values.begin(), values.end(), 0);
    std::uint64_t calls = 0;
    pivotSort(values, [&](int a, int b) {
        ++calls;
        return compareInts(a, b);
    });
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    const std::uint64_t budget = swf::avm1::pivot_sort_detail::comparisonBudget(values.size());
    EXPECT_LE(calls, budget + 200000ull * 20);
}

TEST(PivotSort, AThrowingComparatorPropagates) {
    std::vector<int> values = {3, 1, 2};
    EXPECT_THROW(pivotSort(values, [](int, int) -> int { throw std::runtime_error("stop"); }),
                 std::runtime_error);
}

} // namespace
