/*
 * Checks adding, finding, removing, sorting and moving in the pointer lists by comparing the whole
 * content after each operation. Fill appends values and Values reads them back through GetAt, so
 * one vector comparison covers both order and count. Plain integers cast to pointers serve as
 * elements and are never dereferenced; the stability test stores real items instead, because equal
 * keys must be told apart.
 */
#include "PtrListCtrl.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <vector>

namespace {

// V(0) is a null pointer, which the removal cases use for "nothing removed".
void* V(intptr_t n) { return reinterpret_cast<void*>(n); }

std::vector<intptr_t> Values(const CPtrArrayCtrl& list)
{
    std::vector<intptr_t> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(reinterpret_cast<intptr_t>(list.GetAt(i)));
    return out;
}

void Fill(CPtrArrayCtrl& list, std::initializer_list<intptr_t> values)
{
    for (intptr_t v : values)
        list.AddData(V(v), -1);
}

int MatchValue(void* element, void* key) { return element == key; }
// Compares instead of subtracting, because a pointer-sized difference may not fit the int result.
int CompareValue(void* a, void* b)
{
    intptr_t x = reinterpret_cast<intptr_t>(a), y = reinterpret_cast<intptr_t>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

TEST(PtrList, AddAtIndexAppendsOrInserts)
{
    CPtrListCtrl list;
    // The list grows as {2}, {1, 2}, {1, 2, 4}, {1, 2, 3, 4} and then {1, 2, 3, 4, 5}.
    list.AddData(V(2), -1);
    list.AddData(V(1), 0);     // first
    list.AddData(V(4), -1);    // append
    list.AddData(V(3), 2);     // before the 4
    list.AddData(V(5), 99);    // past the end appends
    EXPECT_EQ(Values(list), (std::vector<intptr_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(5), nullptr);
}

TEST(PtrList, GrowsPastManyElements)
{
    CPtrArrayCtrl list;
    // The first element added is null, and it must count like the others.
    for (intptr_t i = 0; i < 10000; ++i)
        list.AddData(V(i), -1);
    ASSERT_EQ(list.GetCount(), 10000);
    EXPECT_EQ(list.GetAt(9999), V(9999));
}

TEST(PtrList, FindGivesFirstMatch)
{
    CPtrListCtrl list;
    Fill(list, {7, 8, 7, 9});
    EXPECT_EQ(list.FindData(V(7), MatchValue), 0);
    EXPECT_EQ(list.FindData(V(9), MatchValue), 3);
    EXPECT_EQ(list.FindData(V(1), MatchValue), -1);
    // Without a match function nothing is found, even though the value is in the list.
    EXPECT_EQ(list.FindData(V(7), nullptr), -1);
}

TEST(PtrList, RemoveAtReturnsFirstRemoved)
{
    // An index out of range or a count of 0 returns null and leaves the list alone. With index 3
    // and count 10, the elements 4 and 5 go and 4 is returned.
    struct Case { int index, count; intptr_t removed; std::vector<intptr_t> rest; };
    const Case cases[] = {
        {0, 1, 1, {2, 3, 4, 5}},
        {4, 1, 5, {1, 2, 3, 4}},
        {1, 3, 2, {1, 5}},
        {3, 10, 4, {1, 2, 3}},      // count cut at the end
        {5, 1, 0, {1, 2, 3, 4, 5}}, // out of range: nothing
        {-1, 1, 0, {1, 2, 3, 4, 5}},
        {0, 0, 0, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        CPtrListCtrl list;
        Fill(list, {1, 2, 3, 4, 5});
        EXPECT_EQ(list.RemoveAt(c.index, c.count), V(c.removed)) << c.index << "," << c.count;
        EXPECT_EQ(Values(list), c.rest) << c.index << "," << c.count;
    }
    CPtrListCtrl list;
    Fill(list, {1, 2});
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(PtrList, SortIsAscendingAndStable)
{
    struct Item { int key; int order; };
    // The second number records the insertion position. Key 1 was added at positions 1 and 4, key
    // 2 at 3, key 3 at 0 and 2, so a stable sort gives 1, 4, 3, 0, 2.
    Item items[] = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}};
    CPtrListCtrl list;
    for (Item& item : items)
        list.AddData(&item, -1);
    list.SortData(-1, -1, [](void* a, void* b) {
        return static_cast<Item*>(a)->key - static_cast<Item*>(b)->key;
    });
    std::vector<int> order;
    for (int i = 0; i < list.GetCount(); ++i)
        order.push_back(static_cast<Item*>(list.GetAt(i))->order);
    EXPECT_EQ(order, (std::vector<int>{1, 4, 3, 0, 2}));

    CPtrListCtrl part;
    Fill(part, {5, 4, 3, 2, 1});
    // Both limits are inclusive indexes: 4, 3, 2 at positions 1 to 3 are sorted, while the 5 and
    // the 1 outside stay put. The call with -1, -1 above sorts the whole list.
    part.SortData(1, 3, CompareValue);
    EXPECT_EQ(Values(part), (std::vector<intptr_t>{5, 2, 3, 4, 1}));
}

TEST(PtrList, MoveData)
{
    // The position is where the block starts in the finished list. Taking 2, 3 out of {1, 2, 3, 4,
    // 5} leaves {1, 4, 5}, and putting them back at 3 gives {1, 4, 5, 2, 3}. A refused move must
    // change nothing.
    struct Case { int index, count, position; BOOL ok; std::vector<intptr_t> result; };
    const Case cases[] = {
        {3, 1, 0, TRUE, {4, 1, 2, 3, 5}},   // a refreshed entry to the front
        {0, 1, 4, TRUE, {2, 3, 4, 5, 1}},
        {1, 2, 3, TRUE, {1, 4, 5, 2, 3}},
        {2, 1, 2, TRUE, {1, 2, 3, 4, 5}},
        {4, 2, 0, FALSE, {1, 2, 3, 4, 5}},  // range past the end
        {0, 1, 5, FALSE, {1, 2, 3, 4, 5}},  // position past the end
    };
    for (const Case& c : cases) {
        CPtrListCtrl list;
        Fill(list, {1, 2, 3, 4, 5});
        EXPECT_EQ(list.MoveData(c.index, c.count, c.position), c.ok) << c.index << "->" << c.position;
        EXPECT_EQ(Values(list), c.result) << c.index << "->" << c.position;
    }
}
