/*
 * Tests the pool's search order, its growth and its handling of releases. The items are integers
 * numbered in the order they were made, so a returned value tells which slot the cursor reached.
 * Handing out an item moves the cursor, and later results depend on where it stopped.
 */
#include "assets/pool/object_pool.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

/// A pool whose items are their creation index.
struct CountingPool {
    // Must stay above pool: members are initialized in declaration order, and the pool's
    // constructor already calls the factory, which makes the items 0, 1 and 2.
    int made = 0;
    ObjectPool<int> pool{[this] { return made++; }, 3};
};

TEST(ObjectPoolTest, HandsOutRoundRobinFromAfterTheCursorAndGrowsByOneWhenFull) {
    CountingPool counting;
    ObjectPool<int>& pool = counting.pool;
    EXPECT_EQ(pool.Count(), 3);

    // The cursor starts at 0 and advances before it looks, so item 0 comes last in the first lap.
    EXPECT_EQ(pool.GetItem(), 1);
    EXPECT_EQ(pool.GetItem(), 2);
    EXPECT_EQ(pool.GetItem(), 0);
    EXPECT_EQ(pool.CountUsedItems(), 3);

    // A full lap finds nothing free: a new item is made at the end and the cursor stays.
    EXPECT_EQ(pool.GetItem(), 3);
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(pool.LastIndex(), 0);

    // The freed item is found when the cursor next reaches it.
    pool.ReleaseItem(2);
    EXPECT_EQ(pool.GetItem(), 2);
    EXPECT_EQ(pool.CountUsedItems(), 4);
}

TEST(ObjectPoolTest, AFreedItemIsFoundOnlyWhenTheCursorComesRound) {
    CountingPool counting;
    ObjectPool<int>& pool = counting.pool;
    pool.Warm(2);  // five items
    EXPECT_EQ(pool.GetItem(), 1);
    EXPECT_EQ(pool.GetItem(), 2);
    // The cursor stands at 2, already past item 1, so 3, 4 and 0 are handed out before item 1
    // comes round again.
    pool.ReleaseItem(1);
    EXPECT_EQ(pool.GetItem(), 3);
    EXPECT_EQ(pool.GetItem(), 4);
    EXPECT_EQ(pool.GetItem(), 0);
    EXPECT_EQ(pool.GetItem(), 1);
}

TEST(ObjectPoolTest, APoolOfOneAndAnEmptyPool) {
    int made = 0;
    ObjectPool<int> one([&] { return made++; }, 1);
    EXPECT_EQ(one.GetItem(), 0);
    one.ReleaseItem(0);
    EXPECT_EQ(one.GetItem(), 0);

    ObjectPool<int> empty([&] { return 100 + made++; }, 0);
    EXPECT_EQ(empty.Count(), 0);
    // The factory shares the counter with the first pool, which used 0, so this item is 100 + 1.
    EXPECT_EQ(empty.GetItem(), 101);
    EXPECT_EQ(empty.Count(), 1);
}

TEST(ObjectPoolTest, ReleasingForeignOrTwiceIsIgnoredAndAWrongTypeIsACastError) {
    CountingPool counting;
    ObjectPool<int>& pool = counting.pool;
    int item = pool.GetItem();
    pool.ReleaseItem(42);
    EXPECT_EQ(pool.CountUsedItems(), 1);
    pool.ReleaseItem(item);
    pool.ReleaseItem(item);
    EXPECT_EQ(pool.CountUsedItems(), 0);
    EXPECT_THROW(pool.ReleaseItem(std::any(std::string("text"))), std::bad_any_cast);
    // The cursor stands at 1, so this hands out item 2, the one released through std::any below.
    pool.GetItem();
    pool.ReleaseItem(std::any(2));
    EXPECT_EQ(pool.CountUsedItems(), 0);
}

TEST(ObjectPoolTest, IncreasePoolSizeNeverShrinksWarmAlwaysAdds) {
    CountingPool counting;
    ObjectPool<int>& pool = counting.pool;
    // The argument is a target size, not an amount: 2 is below the present 3 and changes nothing,
    // 5 adds two items. Warm(2) adds two whatever the size.
    pool.IncreasePoolSize(2);
    EXPECT_EQ(pool.Count(), 3);
    pool.IncreasePoolSize(5);
    EXPECT_EQ(pool.Count(), 5);
    pool.Warm(2);
    EXPECT_EQ(pool.Count(), 7);
}

}  // namespace
}  // namespace orvo
