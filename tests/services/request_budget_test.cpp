#include "services/request_budget.h"

#include <gtest/gtest.h>

namespace orvo {
namespace {

using namespace std::chrono_literals;

TEST(RequestBudget, AnAddressSpendsItsBurstThenWaitsForTheRefillWhileOthersAreUntouched) {
    RequestBudget budget(10, 3);
    const auto start = RequestBudget::Clock::time_point{} + 1h;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(budget.Take("10.0.0.1", start)) << i;
    }
    EXPECT_FALSE(budget.Take("10.0.0.1", start));
    EXPECT_TRUE(budget.Take("10.0.0.2", start));
    EXPECT_FALSE(budget.Take("10.0.0.1", start + 50ms));  // half a token back
    EXPECT_TRUE(budget.Take("10.0.0.1", start + 100ms));
    EXPECT_FALSE(budget.Take("10.0.0.1", start + 100ms));
    // Long idle refills to the burst, never past it.
    const auto later = start + 1h;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(budget.Take("10.0.0.1", later)) << i;
    }
    EXPECT_FALSE(budget.Take("10.0.0.1", later));
}

TEST(RequestBudget, PastItsLimitOfAddressesItForgetsTheRefilledOnesButNotAnAddressStillOverItsBudget) {
    RequestBudget budget(1, 2);
    const auto start = RequestBudget::Clock::time_point{} + 1h;
    EXPECT_TRUE(budget.Take("flooder", start));
    EXPECT_TRUE(budget.Take("flooder", start));
    for (std::size_t i = 1; i < RequestBudget::kMaxAddresses; ++i) {
        budget.Take("visitor-" + std::to_string(i), start);
    }
    EXPECT_EQ(budget.RememberedAddresses(), RequestBudget::kMaxAddresses);
    // A second on, every visitor's bucket is full again, the flooder's is not: only the visitors go.
    EXPECT_TRUE(budget.Take("newcomer", start + 1s));
    EXPECT_EQ(budget.RememberedAddresses(), 2u);
    EXPECT_TRUE(budget.Take("flooder", start + 1s));
    EXPECT_FALSE(budget.Take("flooder", start + 1s));
}

}  // namespace
}  // namespace orvo
