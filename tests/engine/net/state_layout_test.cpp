// The words a value takes in networked state are what peers and snapshots exchange: the compile-time
// layouts and the per-type plans must give exactly the words the field-by-field walk of the description
// gives, and those words are pinned here.
#include <gtest/gtest.h>

#include "engine/net/network_id.h"
#include "engine/net/networked.h"
#include "engine/net/tick_timer.h"

namespace orvo {
namespace {

enum class Lean : std::int8_t { Back = -2, Level = 0, Ahead = 3 };
ORVO_ENUM(Lean, Back, Level, Ahead)
enum class Wide : std::int64_t { Low = -5, High = 1ll << 40 };
ORVO_ENUM(Wide, Low, High)

struct BaseRecord {
    // The three one-byte members take a whole state word each, words 0 to 2, although they share
    // four bytes of memory with padding. They have to be widened one at a time, while `speed` is
    // already word-sized.
    std::int8_t small = 0;
    Lean lean = Lean::Level;
    bool on = false;
    float speed = 0;
    ORVO_STRUCT(BaseRecord)
};

struct DerivedRecord : BaseRecord {
    glm::vec3 at{0};
    std::int32_t count = 0;  // follows the vector without a gap: one copy
    double exact = 0;
    std::uint16_t level = 0;
    // Sixty-four bits take two words, low half first: `High`, 1 << 40, is written as 0 and then 1
    // << 8.
    Wide wide = Wide::Low;
    NetworkString<3> tag;
    NetworkLinkedList<NetworkId, 2> ids;
    NetworkBehaviourID target;
    ORVO_STRUCT_DERIVED(DerivedRecord, BaseRecord)
};

struct Outer {
    std::int16_t before = 0;
    DerivedRecord inner;
    NetworkArray<BaseRecord, 2> pair;
    ORVO_STRUCT(Outer)
};

/// A record with no default value: the plan cannot measure it and copies it field by field.
struct Unmeasured {
    explicit Unmeasured(std::int32_t a) : first(a) {}
    std::int32_t first;
    PlayerRef owner;
    ORVO_STRUCT(Unmeasured)
};

}  // namespace

ORVO_REGISTER(BaseRecord) {
    type.Field("small", &BaseRecord::small)
        .Field("lean", &BaseRecord::lean)
        .Field("on", &BaseRecord::on)
        .Field("speed", &BaseRecord::speed);
}
// Only the fields this record adds are listed. The base's four words come before them, so `at`
// starts at word 4. The order of the `Field` calls is the order of the words, so moving one
// changes what peers exchange.
ORVO_REGISTER(DerivedRecord) {
    type.Field("at", &DerivedRecord::at)
        .Field("count", &DerivedRecord::count)
        .Field("exact", &DerivedRecord::exact)
        .Field("level", &DerivedRecord::level)
        .Field("wide", &DerivedRecord::wide)
        .Field("tag", &DerivedRecord::tag)
        .Field("ids", &DerivedRecord::ids)
        .Field("target", &DerivedRecord::target);
}
ORVO_REGISTER(Outer) {
    type.Field("before", &Outer::before).Field("inner", &Outer::inner).Field("pair", &Outer::pair);
}
ORVO_REGISTER(Unmeasured) {
    type.Field("first", &Unmeasured::first).Field("owner", &Unmeasured::owner);
}

namespace {

using Words = std::vector<std::uint32_t>;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // -1: no link

std::uint32_t Bits(float value) {
    return state_words::FromFloat(value);
}

/// Writes `value` every way there is and checks each gives `expected` (when given) and the same words as
/// the field-by-field walk; then reads the words back every way and checks they write the same words again.
template <typename T>
void ExpectWords(const T& value, const Words& expected = {}) {
    SCOPED_TRACE(TypeInfoOf<T>().Name());
    const TypeInfo& type = TypeInfoOf<T>();
    const std::size_t count = state_words::Count(type);
    // Must stop the test on a mismatch, because the buffers below are sized from `count` and a
    // writer with another idea of the size would run past them.
    ASSERT_EQ(StateWords<T>::Count(), count);
    // Each buffer starts with a different filler, so a word that one writer skips shows up as a
    // difference instead of matching by chance.
    Words reference(count, 0xA5A5A5A5u), compiled(count, 0x5A5A5A5Au), planned(count, 0x12345678u);
    state_words::WriteByFields(type, &value, reference.data());
    StateWords<T>::Write(value, compiled.data());
    state_words::Write(type, &value, planned.data());
    // An empty list means that nothing is pinned: the three writers are then only compared with
    // each other.
    if (!expected.empty())
        EXPECT_EQ(reference, expected);
    EXPECT_EQ(compiled, reference);
    EXPECT_EQ(planned, reference);

    T fromCompiled = StateWords<T>::Read(reference.data());
    // Needs a default value, so `Unmeasured` can't go through this helper and has a test of its
    // own.
    T fromPlan{};
    state_words::Read(type, reference.data(), &fromPlan);
    T fromFields{};
    state_words::ReadByFields(type, reference.data(), &fromFields);
    // Results are compared by writing them out again, so `T` needs no equality operator.
    for (const T* back : {&fromCompiled, &fromPlan, &fromFields}) {
        Words again(count, 0);
        state_words::WriteByFields(type, back, again.data());
        EXPECT_EQ(again, reference);
    }
}

TEST(NetStateLayout, FixedContainersAndIdsKeepTheirWords) {
    // A string is its length, one word for each byte, then zeros up to the capacity.
    ExpectWords(NetworkString<3>("ab"), {2, 'a', 'b', 0});
    ExpectWords(NetworkString<3>(""), {0, 0, 0, 0});
    // The length counts bytes, not characters, and bytes from 0x80 up are not sign-extended: 0xC3
    // stays 0xC3.
    ExpectWords(NetworkString<2>("\xC3\xA9"), {2, 0xC3, 0xA9});

    NetworkArray<std::int16_t, 3> shorts;
    shorts[0] = -1;
    shorts[1] = 2;
    // Narrow signed elements are sign-extended, so -1 fills the whole word.
    ExpectWords(shorts, {kNone, 2, 0});
    NetworkArray<glm::vec2, 2> points;
    points[1] = glm::vec2(1.5f, -2);
    ExpectWords(points, {Bits(0), Bits(0), Bits(1.5f), Bits(-2)});

    NetworkLinkedList<std::int32_t, 3> list;
    list.Add(5);
    list.Add(6);
    list.Add(7);
    list.Remove(6);
    // The header is count, head and tail; each slot is value, previous and next. With 6 removed, 7
    // is written in slot 1, linked back to slot 0, and the freed slot reads as an empty one.
    ExpectWords(list, {2, 0, 1, /**/ 5, kNone, 1, /**/ 7, 0, kNone, /**/ 0, kNone, kNone});
    // Unused slots carry -1 links, not zeros, since 0 would name the first slot.
    ExpectWords(NetworkLinkedList<std::int32_t, 2>{}, {0, kNone, kNone, 0, kNone, kNone, 0, kNone, kNone});
    NetworkLinkedList<NetworkBehaviourID, 2> behaviours;
    behaviours.Add({4, 1});
    // The value part of a slot is as wide as its element: two words here, so a slot takes four and
    // the list 3 + 2 * 4 = 11.
    ExpectWords(behaviours, {1, 0, 0, /**/ 4, 1, kNone, kNone, /**/ 0, 0, kNone, kNone});
    NetworkLinkedList<NetworkString<1>, 2> names;
    names.Add("x");
    names.Add("y");
    ExpectWords(names, {2, 0, 1, /**/ 1, 'x', kNone, 1, /**/ 1, 'y', 0, kNone});

    ExpectWords(NetworkId{9}, {9});
    ExpectWords(PlayerRef::FromRaw(-3), {0xFFFFFFFDu});
    ExpectWords(NetworkBehaviourID{4, 2}, {4, 2});
    ExpectWords(TickTimer{77}, {77});
}

TEST(NetStateLayout, RecordsWithBasesNestingAndContainersKeepTheirWords) {
    DerivedRecord derived;
    derived.small = -4;
    derived.lean = Lean::Back;
    derived.on = true;
    derived.speed = 2.5f;
    derived.at = glm::vec3(1, 2, 3);
    derived.count = -7;
    derived.exact = 0.1;
    derived.level = 65535;
    derived.wide = Wide::High;
    // One character more than the capacity of 3: the tag keeps "hey" and its length word is 3.
    derived.tag = "hey!";
    derived.ids.Add(NetworkId{3});
    derived.target = {8, 1};
    std::uint64_t exact;
    // Takes the bit pattern of the double, which is expected as two words, low half first.
    std::memcpy(&exact, &derived.exact, 8);
    ExpectWords(derived, {0xFFFFFFFCu, 0xFFFFFFFEu, 1, Bits(2.5f),                                   // base
                          Bits(1), Bits(2), Bits(3), 0xFFFFFFF9u, static_cast<std::uint32_t>(exact),  //
                          static_cast<std::uint32_t>(exact >> 32), 65535, 0, 1u << 8,                //
                          3, 'h', 'e', 'y',                                                           // tag
                          1, 0, 0, 3, kNone, kNone, 0, kNone, kNone,                                  // ids
                          8, 1});
    ExpectWords(DerivedRecord{});

    Outer outer;
    outer.before = -1;
    outer.inner = derived;
    outer.pair[1].lean = Lean::Ahead;
    outer.pair[1].speed = -1;
    ExpectWords(outer);
    // `before` takes 1 word, `inner` 28 and each `BaseRecord` in `pair` 4, which makes 37.
    EXPECT_EQ(state_words::Count(TypeInfoOf<Outer>()), 1 + 28 + 2 * 4u);
}

TEST(NetStateLayout, ARecordWithoutADefaultValueIsCopiedFieldByField) {
    const TypeInfo& type = TypeInfoOf<Unmeasured>();
    EXPECT_TRUE(state_words::PlanOf(type).byFields);
    Unmeasured value(-6);
    value.owner = PlayerRef::FromRaw(2);
    Words words(2, 0);
    state_words::Write(type, &value, words.data());
    EXPECT_EQ(words, (Words{0xFFFFFFFAu, 2}));
    // Starts from 0 so that the -6 checked below can only come from the words.
    Unmeasured back(0);
    state_words::Read(type, words.data(), &back);
    EXPECT_EQ(back.first, -6);
    EXPECT_EQ(back.owner, PlayerRef::FromRaw(2));
}

TEST(NetStateLayout, NeighbouringWordFieldsBecomeOneCopy) {
    // The base's speed and the derived at, count and exact sit end to end in memory and in words.
    const state_words::Plan& plan = state_words::PlanOf(TypeInfoOf<DerivedRecord>());
    ASSERT_FALSE(plan.byFields);
    EXPECT_EQ(plan.words, 28u);
    ASSERT_GT(plan.steps.size(), 3u);
    EXPECT_EQ(plan.steps[3].op, state_words::PlanStep::Op::Copy);
    EXPECT_EQ(plan.steps[3].word, 3u);
    // One word of `speed`, three of `at`, one of `count` and two of `exact`: 7 words from word 3,
    // ending where `level` starts at word 10. `level` is 16 bits wide and must be widened, so it
    // can't join the copy.
    EXPECT_EQ(plan.steps[3].words, 1 + 3 + 1 + 2u);
    // A vector gets no plan at all, not even a field-by-field one.
    EXPECT_THROW(state_words::PlanOf(TypeInfoOf<std::vector<int>>()), TypeError);
}

}  // namespace
}  // namespace orvo
