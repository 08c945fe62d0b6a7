/*
 * Checks how a blackboard stores values by key and tells listeners about changes. Record adds a
 * listener that appends a tagged Change to _changes, so a test can see who was called, in what
 * order and with which values. Tests clear that list between steps to look at one store at a time.
 * Reads go through TryGetValue, whose result and output are checked separately.
 */
#include "foundation/blackboard/blackboard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvo {
namespace {

// Keeps copies, because the listener receives its arguments by reference.
struct Change {
    std::string tag;
    std::string key;
    BlackboardValue oldValue;
    BlackboardValue newValue;
};

class BlackboardTest : public ::testing::Test {
protected:
    // Returns the listener so that a test can add it again or remove it. The tag is captured by
    // value since the lambda outlives this call.
    Blackboard::EntryChangedListener Record(const std::string& key, const std::string& tag) {
        return _board.AddListener(key,
                                  [this, tag](const std::string& changedKey, const BlackboardValue& oldValue,
                                              const BlackboardValue& newValue) {
                                      _changes.push_back({tag, changedKey, oldValue, newValue});
                                  });
    }

    std::vector<std::string> Tags() const {
        std::vector<std::string> tags;
        for (const Change& change : _changes) {
            tags.push_back(change.tag);
        }
        return tags;
    }

    static int IntOf(const BlackboardValue& value) {
        // Starts at a number that no test stores, so a read that wrote nothing cannot pass for a
        // stored value.
        int result = -1;
        value.Read(result);
        return result;
    }

    Blackboard _board;
    std::vector<Change> _changes;
};

TEST_F(BlackboardTest, EveryStoreNotifiesWithTheOldAndNewValue) {
    Record("Score", "first");
    Record("Score", "second");

    _board.SetValue("Score", 5);
    // Storing an equal value is not filtered out; it notifies again with 5 as both old and new
    // value.
    _board.SetValue("Score", 5);
    _board.SetValue("Score", nullptr);

    // Three stores times two listeners. Entries 0 and 1 belong to the first store, 2 and 3 to the
    // second, 4 and 5 to the store of null.
    ASSERT_EQ(_changes.size(), 6u);
    EXPECT_EQ(Tags(), (std::vector<std::string>{"first", "second", "first", "second", "first", "second"}));
    EXPECT_TRUE(_changes[0].oldValue.IsNull());
    EXPECT_EQ(_changes[0].key, "Score");
    EXPECT_EQ(IntOf(_changes[0].newValue), 5);
    EXPECT_EQ(IntOf(_changes[2].oldValue), 5);
    EXPECT_EQ(IntOf(_changes[2].newValue), 5);
    EXPECT_TRUE(_changes[4].newValue.IsNull());
    EXPECT_TRUE(_board.ContainsKey("Score"));  // null counts as stored
}

// One value is shared by both spellings, while listeners are matched by the exact spelling passed
// to SetValue.
TEST_F(BlackboardTest, ValuesIgnoreLetterCaseButListenersDoNot) {
    Record("A", "upper");
    Record("a", "lower");
    _board.SetValue("A", 1);

    int value = 0;
    EXPECT_TRUE(_board.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(_board.ContainsKey("a"));

    _changes.clear();
    _board.SetValue("a", 2);
    EXPECT_EQ(Tags(), std::vector<std::string>{"lower"});
    // The old value is the 1 stored under the other spelling, which shows that both names reach
    // one entry.
    EXPECT_EQ(IntOf(_changes[0].oldValue), 1);
    EXPECT_TRUE(_board.TryGetValue("A", value));
    EXPECT_EQ(value, 2);

    // Removing by one spelling drops the value and only that spelling's listeners.
    _board.Remove("a");
    EXPECT_FALSE(_board.ContainsKey("A"));
    _changes.clear();
    _board.SetValue("A", 3);
    _board.SetValue("a", 4);
    // Two stores give one notification: the listener for the capital letter survived the removal,
    // the one for the small letter did not.
    EXPECT_EQ(Tags(), std::vector<std::string>{"upper"});
}

struct Purchase {
    std::string package;
    int partition = 0;
};

// The result says only whether the key is present. A value of another type still returns true and
// sets the output to its default.
TEST_F(BlackboardTest, TypedReadIsTrueForAnyStoredValueAndDefaultsOnMismatch) {
    _board.SetValue("Text", std::string("hello"));
    _board.SetValue("Literal", "literal");
    _board.SetValue("View", std::string_view("view"));
    _board.SetValue("Nothing", nullptr);
    _board.SetValue("Purchase", Purchase{"Pack", 3});
    _board.SetValue("Pair", std::pair<std::string, float>("Fade", 0.5f));

    // Set to 7 before each read so that a 0 afterwards proves the output was overwritten, even for
    // a missing key.
    int number = 7;
    EXPECT_TRUE(_board.TryGetValue("Text", number));
    EXPECT_EQ(number, 0);
    number = 7;
    EXPECT_TRUE(_board.TryGetValue("Nothing", number));
    EXPECT_EQ(number, 0);
    number = 7;
    EXPECT_FALSE(_board.TryGetValue("Missing", number));
    EXPECT_EQ(number, 0);

    std::shared_ptr<Object> object = std::make_shared<Object>();
    EXPECT_TRUE(_board.TryGetValue("Nothing", object));
    EXPECT_EQ(object, nullptr);

    std::string text;
    EXPECT_TRUE(_board.TryGetValue("Literal", text));
    EXPECT_EQ(text, "literal");
    EXPECT_TRUE(_board.TryGetValue("View", text));
    EXPECT_EQ(text, "view");

    Purchase purchase;
    EXPECT_TRUE(_board.TryGetValue("Purchase", purchase));
    EXPECT_EQ(purchase.package, "Pack");
    EXPECT_EQ(purchase.partition, 3);
    // Reuses the filled variable, so the empty package shows that a missing key resets a whole
    // struct.
    EXPECT_FALSE(_board.TryGetValue("Missing", purchase));
    EXPECT_EQ(purchase.package, "");

    std::pair<std::string, float> pair;
    EXPECT_TRUE(_board.TryGetValue("Pair", pair));
    EXPECT_EQ(pair.second, 0.5f);
}

class Card : public Object {};
class GoldCard : public Card {};

TEST_F(BlackboardTest, ObjectsReadAsTheirOwnTypeOrABase) {
    auto card = std::make_shared<GoldCard>();
    _board.SetValue("Shared", card);
    _board.SetValue("Handle", Ref<GoldCard>(card));

    std::shared_ptr<Card> asBase;
    EXPECT_TRUE(_board.TryGetValue("Shared", asBase));
    EXPECT_EQ(asBase, card);
    Ref<Card> handle;
    EXPECT_TRUE(_board.TryGetValue("Handle", handle));
    EXPECT_TRUE(handle == card.get());

    _board.SetValue("Plain", std::make_shared<Card>());
    std::shared_ptr<GoldCard> asDerived;
    // True because the key exists, though the stored Card is no GoldCard and the output is null.
    // Callers have to check the pointer as well.
    EXPECT_TRUE(_board.TryGetValue("Plain", asDerived));
    EXPECT_EQ(asDerived, nullptr);  // not a GoldCard

    // The test still holds the object, so its memory is alive. The handle reads as null because of
    // the mark, not because the object was freed.
    card->MarkDestroyed();
    Ref<GoldCard> gone(card);
    EXPECT_TRUE(_board.TryGetValue("Handle", gone));
    EXPECT_TRUE(gone == nullptr);
}

TEST_F(BlackboardTest, ListenerAddedBeforeAnyValueHearsTheFirstStore) {
    Record("NavigateToScreen", "nav");
    // Adding a listener does not create an entry for the key.
    EXPECT_FALSE(_board.ContainsKey("NavigateToScreen"));
    _board.SetValue("NavigateToScreen", std::string("UIHomeScreen"));
    ASSERT_EQ(_changes.size(), 1u);
    EXPECT_TRUE(_changes[0].oldValue.IsNull());
}

TEST_F(BlackboardTest, RemoveDropsListenersAddedBeforeIt) {
    Record("Reward", "before");
    _board.SetValue("Reward", 1);
    _board.Remove("Reward");
    Record("Reward", "after");
    // Forgets the first store, which the earlier listener did hear, so that only the store after
    // the removal is judged.
    _changes.clear();

    _board.SetValue("Reward", 2);
    EXPECT_EQ(Tags(), std::vector<std::string>{"after"});
    EXPECT_TRUE(_changes[0].oldValue.IsNull());
}

TEST_F(BlackboardTest, RemoveListenerTakesOneOccurrence) {
    Blackboard::EntryChangedListener listener = Record("Key", "twice");
    // The same listener is now registered twice, so one store gives two calls. Each matching
    // removal takes one away: 2, then 1, then 0.
    _board.AddListener("Key", listener);
    _board.RemoveListener("Key", Blackboard::MakeListener([](auto&&...) {}));  // never added
    _board.RemoveListener("Other", listener);                                  // other key
    _board.SetValue("Key", 1);
    EXPECT_EQ(_changes.size(), 2u);

    _changes.clear();
    _board.RemoveListener("Key", listener);
    _board.SetValue("Key", 2);
    EXPECT_EQ(_changes.size(), 1u);

    _changes.clear();
    _board.RemoveListener("Key", listener);
    _board.SetValue("Key", 3);
    EXPECT_TRUE(_changes.empty());
}

TEST_F(BlackboardTest, ThrowingListenerStopsTheRestButTheValueIsStored) {
    // Must be added before the recording listener, because listeners are called in the order they
    // were added and the point is that the later one is skipped.
    _board.AddListener("Key", [](auto&&...) { throw std::runtime_error("listener failed"); });
    Record("Key", "later");
    EXPECT_THROW(_board.SetValue("Key", 9), std::runtime_error);
    EXPECT_TRUE(_changes.empty());
    int value = 0;
    EXPECT_TRUE(_board.TryGetValue("Key", value));
    EXPECT_EQ(value, 9);
}

// The value is stored before listeners run, so a read inside the listener gives 4 during the first
// store.
TEST_F(BlackboardTest, ListenerSeesTheNewValueAndMayChangeListenersDuringDispatch) {
    int seen = 0;
    Blackboard::EntryChangedListener late;
    _board.AddListener("Key", [&](const std::string& key, const BlackboardValue&, const BlackboardValue&) {
        _board.TryGetValue(key, seen);
        // Guards against adding a recorder on each call. The one added during the store of 4 is
        // not called for it and hears only the store of 5.
        if (late == nullptr) {
            late = Record("Key", "late");  // joins from the next change on
        }
    });
    _board.SetValue("Key", 4);
    EXPECT_EQ(seen, 4);
    EXPECT_TRUE(_changes.empty());
    _board.SetValue("Key", 5);
    EXPECT_EQ(Tags(), std::vector<std::string>{"late"});
}

}  // namespace
}  // namespace orvo
