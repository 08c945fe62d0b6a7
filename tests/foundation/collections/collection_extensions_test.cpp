/*
 * Checks small helpers for sequences, lists and stacks: emptiness, searching, folding, shuffling
 * and removal. CountingSequence stands in for a range without a size, so the tests can tell how
 * much of it a helper reads. The shuffle tests compare the main random source with a second one of
 * the same seed to count draws. Where null pointers can occur, the tests pin down whether they
 * throw, match or are dropped.
 */
#include "foundation/collections/collection_extensions.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/collections/stack_extensions.h"

namespace orvo {
namespace {

using namespace CollectionExtensions;

/// A sequence that knows no count and counts the elements read from it.
class CountingSequence {
public:
    // Keeps a pointer to the caller's counter so that copies of the sequence and its iterators all
    // count into the same place. The counter has to outlive them.
    CountingSequence(int length, int& reads) : _length(length), _reads(&reads) {}

    struct Iterator {
        using difference_type = std::ptrdiff_t;
        using value_type = int;
        int operator*() const {
            // Counts dereferences only; stepping or comparing with the end reads no element.
            ++*reads;
            return index;
        }
        Iterator& operator++() {
            ++index;
            return *this;
        }
        // Returns nothing, which is enough for a single-pass iterator.
        void operator++(int) { ++index; }
        // With length 0 this holds at once, so an empty sequence ends before any read.
        bool operator==(std::default_sentinel_t) const { return index >= length; }

        int index = 0;
        int length = 0;
        int* reads = nullptr;
    };

    Iterator begin() const { return Iterator{0, _length, _reads}; }
    std::default_sentinel_t end() const { return {}; }

private:
    int _length;
    int* _reads;
};

TEST(CollectionExtensionsTest, EmptinessOfSizedLazyAndAbsentSequences) {
    std::vector<int> none;
    std::vector<int> some{1};
    std::string emptyText;
    EXPECT_TRUE(IsEmpty(none));
    EXPECT_FALSE(IsEmpty(some));
    EXPECT_TRUE(IsEmpty(std::list<int>{}));

    int reads = 0;
    CountingSequence one(1, reads);
    EXPECT_FALSE(IsEmpty(one));
    // Finding out that there is an element may cost one read at most, so lazy sources are not run
    // through.
    EXPECT_LE(reads, 1);
    EXPECT_TRUE(IsEmpty(CountingSequence(0, reads)));

    const std::vector<int>* absent = nullptr;
    // Caught by hand because the text matters too: it has to name the argument in quotes.
    try {
        IsEmpty(absent);
        FAIL() << "expected ArgumentNullError";
    } catch (const ArgumentNullError& error) {
        EXPECT_NE(std::string(error.what()).find("\"source\""), std::string::npos);
    }
    EXPECT_FALSE(IsEmpty(&some));

    EXPECT_TRUE(IsNullOrEmpty(absent));
    EXPECT_TRUE(IsNullOrEmpty(&none));
    EXPECT_FALSE(IsNullOrEmpty(&some));
    EXPECT_TRUE(IsNullOrEmpty(emptyText));
    EXPECT_FALSE(IsNullOrEmpty(std::string("id")));
    // The cast gives the null a type, so this checks the text form, as the null vector pointer
    // above checks the container form.
    EXPECT_TRUE(IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_FALSE(IsNullOrEmpty("x"));
}

TEST(CollectionExtensionsTest, IndexOfValueFindsTheFirstNonNullMatch) {
    struct Case {
        std::vector<int> list;
        int value;
        int expected;
    };
    // In the first case 7 stands at positions 1 and 2 and the first one wins. No match, and an
    // empty list, give -1.
    for (const Case& test : std::vector<Case>{{{4, 7, 7}, 7, 1}, {{4, 7}, 9, -1}, {{}, 1, -1}, {{3}, 3, 0}}) {
        EXPECT_EQ(IndexOf(test.list, test.value), test.expected);
    }

    std::vector<std::string> names{"", "Lob", "Lob"};
    EXPECT_EQ(IndexOf(names, std::string("Lob")), 1);
    EXPECT_EQ(IndexOf(names, std::string("")), 0);  // texts are never null

    auto shot = std::make_shared<std::string>("Lob");
    std::vector<std::shared_ptr<std::string>> shots{nullptr, std::make_shared<std::string>("Lob"), shot};
    // Position 1 holds an equal text behind another pointer and is passed over.
    EXPECT_EQ(IndexOf(shots, shot), 2);  // the element's own equality: identity for pointers
    EXPECT_EQ(IndexOf(shots, std::shared_ptr<std::string>()), -1);  // a null element never matches
}

TEST(CollectionExtensionsTest, IndexOfPredicateStopsAtTheFirstMatch) {
    std::vector<int> list{1, 4, 6, 8};
    std::vector<int> seen;
    EXPECT_EQ(IndexOf(list,
                      [&](int value) {
                          seen.push_back(value);
                          return value % 2 == 0;
                      }),
              1);
    // 1 is odd and 4 matches, so the predicate must not be called for 6 and 8. This matters for
    // predicates with side effects.
    EXPECT_EQ(seen, (std::vector<int>{1, 4}));
    EXPECT_EQ(IndexOf(list, [](int value) { return value > 10; }), -1);
    EXPECT_THROW(IndexOf(list, [](int) -> bool { throw std::runtime_error("predicate failed"); }),
                 std::runtime_error);
}

TEST(CollectionExtensionsTest, ReduceFoldsFromTheInitialValue) {
    auto add = [](int accumulator, int element) { return accumulator + element; };
    // 10 + 1 + 2 + 3 = 16. An empty list gives the initial value back unchanged.
    EXPECT_EQ(Reduce(std::vector<int>{1, 2, 3}, add, 10), 16);
    EXPECT_EQ(Reduce(std::vector<int>{}, add, 10), 10);
    EXPECT_EQ(Reduce(std::vector<int>{1, 2, 3}, add), 6);
    auto join = [](std::string accumulator, const std::string& element) { return accumulator + element; };
    // Joining texts depends on order, so this also shows that elements are taken from left to
    // right, after the initial value.
    EXPECT_EQ(Reduce(std::vector<std::string>{"a", "b"}, join, std::string(">")), ">ab");
}

class ShuffleTest : public ::testing::Test {
protected:
    // Shuffle draws from the main random source, so it is replaced by a seeded one and cleared
    // again in TearDown before the member dies.
    void SetUp() override { Random::SetMain(&_random); }
    void TearDown() override { Random::SetMain(nullptr); }

    Random _random{1234};
};

TEST_F(ShuffleTest, ShortListsDrawNothingAndTwoElementsDrawOnce) {
    Random twin(1234);
    std::vector<int> empty;
    std::vector<int> single{5};
    EXPECT_EQ(&Shuffle(empty), &empty);
    EXPECT_EQ(&Shuffle(single), &single);
    EXPECT_EQ(single, std::vector<int>{5});
    // Both generators started from one seed. Had either call to Shuffle drawn a number, the
    // fixture's generator would be ahead and the two would differ.
    EXPECT_EQ(_random.NextUInt(), twin.NextUInt());  // no draw was made

    Random before(99);
    Random::SetMain(&before);
    Random expected(99);
    std::vector<int> pair{1, 2};
    Shuffle(pair);
    // Repeats the draw that Shuffle should make for two elements. With k = 1 the last element
    // stays where it is; with k = 0 the two change places.
    int k = expected.Range(0, 2);
    EXPECT_EQ(pair, k == 1 ? (std::vector<int>{1, 2}) : (std::vector<int>{2, 1}));
    EXPECT_EQ(before.NextUInt(), expected.NextUInt());  // exactly one draw
}

TEST_F(ShuffleTest, SameSeedGivesTheSamePermutationOfTheSameElements) {
    std::vector<int> first{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> original = first;
    std::vector<int>& result = Shuffle(first);
    EXPECT_EQ(&result, &first);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));

    // Setting the seed again restarts the sequence, so the second shuffle makes the same draws as
    // the first.
    _random.SetSeed(1234);
    std::vector<int> second = original;
    Shuffle(second);
    EXPECT_EQ(first, second);

    // Elements of this vector are reached through proxy objects rather than bool references, so it
    // checks that swapping copes with them.
    std::vector<bool> flags{true, false, false};
    Shuffle(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

TEST(StackExtensionsTest, RemoveElementDropsEveryOccurrenceAndNulls) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    auto c = std::make_shared<int>(3);
    std::stack<std::shared_ptr<int>> stack;
    for (const auto& entry : {b, c, std::shared_ptr<int>(), b, a}) {  // pushed bottom first: top is a
        stack.push(entry);
    }

    // From the bottom up, b, c, null, b, a becomes c, a. The null goes too although b was asked
    // for, and the rest keep their order.
    StackExtensions::RemoveElement(stack, b);

    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack.top(), a);
    stack.pop();
    EXPECT_EQ(stack.top(), c);
}

}  // namespace
}  // namespace orvo
