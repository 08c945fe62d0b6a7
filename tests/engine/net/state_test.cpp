/*
 * Pins down how networked values are laid out in 32-bit words and when a behaviour's state may be
 * touched. The first tests turn plain values into words and back through type info alone; the
 * later ones start a single-player runner and spawn prefabs, so fields are read from live state.
 * The word offsets follow the order in which fields are registered, so reordering a registration
 * shifts the numbers expected here. Prefabs have to be registered before a spawn, and the runner
 * started before it. The last test places the runner in a scene and follows a spawned object until
 * it is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/net/network_runner.h"
#include "engine/net/tick_timer.h"
#include "test_objects.h"

namespace orvo {
namespace {

// Mixes field types of different widths: three words for the vector, two for the id and one for
// the float make the six words expected below.
struct PassRecord {
    glm::vec3 from{0};
    NetworkBehaviourID target;
    float speed = 0;
    ORVO_STRUCT(PassRecord)
};

enum class Phase : std::uint8_t { A, B };
ORVO_ENUM(Phase, A, B)

}  // namespace

ORVO_REGISTER(PassRecord) {
    type.Field("from", &PassRecord::from)
        .Field("target", &PassRecord::target)
        .Field("speed", &PassRecord::speed);
}

namespace {

StartGameArgs SinglePlayer() {
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    return args;
}

// A small scalar still fills a whole word, and a double takes two. A string of capacity 32 takes
// 33, one for its length and one per character. A list takes three header words plus, per slot,
// the element and two link words, so four ints need 3 + 4 * (1 + 2) = 15 and four such strings 3 +
// 4 * (33 + 2) = 143.
TEST(NetStateWords, LaysTypesOutInWords) {
    struct Case {
        const TypeInfo& type;
        std::size_t words;
    };
    std::vector<Case> cases = {
        {TypeInfoOf<bool>(), 1},
        {TypeInfoOf<std::uint8_t>(), 1},
        {TypeInfoOf<std::int16_t>(), 1},
        {TypeInfoOf<Phase>(), 1},
        {TypeInfoOf<double>(), 2},
        {TypeInfoOf<glm::vec3>(), 3},
        {TypeInfoOf<NetworkBehaviourID>(), 2},
        {TypeInfoOf<TickTimer>(), 1},
        {TypeInfoOf<PlayerRef>(), 1},
        {TypeInfoOf<NetworkString<32>>(), 33},
        {TypeInfoOf<NetworkLinkedList<NetworkBehaviourID, 4>>(), 3 + 4 * (2 + 2)},
        {TypeInfoOf<NetworkLinkedList<std::int32_t, 4>>(), 15},
        {TypeInfoOf<NetworkLinkedList<NetworkString<32>, 4>>(), 143},
        {TypeInfoOf<NetworkArray<float, 14>>(), 14},
        {TypeInfoOf<PassRecord>(), 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state_words::Count(c.type), c.words) << c.type.Name();
    }
    // Types without a fixed size have no word count, so they are refused with an exception and not
    // given a size of zero.
    EXPECT_THROW(state_words::Count(TypeInfoOf<std::string>()), TypeError);
    EXPECT_THROW(state_words::Count(TypeInfoOf<std::vector<int>>()), TypeError);
}

TEST(NetStateWords, RoundTripsRecordsAndContainers) {
    PassRecord pass{{1, 2, 3}, {9, 1}, 12.5f};
    std::vector<std::uint32_t> words(6);
    state_words::Write(TypeInfoOf<PassRecord>(), &pass, words.data());
    PassRecord back;
    state_words::Read(TypeInfoOf<PassRecord>(), words.data(), &back);
    EXPECT_EQ(back.from, pass.from);
    EXPECT_EQ(back.target, pass.target);
    EXPECT_EQ(back.speed, 12.5f);

    NetworkLinkedList<std::int32_t, 4> list;
    list.Add(5);
    list.Add(6);
    list.Add(7);
    // Removing the middle element leaves 5 and 7 linked across a gap, so the round trip has to
    // carry the links as well as the values.
    list.Remove(6);
    std::vector<std::uint32_t> listWords(15);
    state_words::Write(TypeInfoOf<decltype(list)>(), &list, listWords.data());
    decltype(list) listBack;
    state_words::Read(TypeInfoOf<decltype(list)>(), listWords.data(), &listBack);
    EXPECT_EQ(listBack, list);
    EXPECT_EQ(listBack.Count(), 2u);
    // Two elements are left, so 1 and 2 fill the list and adding 3 returns false. This changes the
    // list, so it has to come after the comparison with the copy.
    EXPECT_FALSE(list.Add(1) && list.Add(2) && list.Add(3));  // full at four

    // A cyclic chain from a peer stops at the capacity.
    std::vector<std::uint32_t> cyclic(15, 0);
    cyclic[1] = 0;          // head
    cyclic[3 + 1 + 1] = 0;  // entry 0's next points back at itself
    decltype(list) fromPeer;
    state_words::Read(TypeInfoOf<decltype(list)>(), cyclic.data(), &fromPeer);
    // All fifteen words are zero, so the count of 4 can't come from a stored number: the reader
    // follows entry 0 to itself once per slot and then stops.
    EXPECT_EQ(fromPeer.Count(), 4u);
}

TEST(NetStateWords, FixedStringsKeepWholeCharacters) {
    // The text is six bytes long: four letters and one two-byte character. A capacity of 4 ends
    // exactly between characters, while 5 would cut the last one in half.
    NetworkString<4> text("abcd\xC3\xA9");
    EXPECT_EQ(text.View(), "abcd");
    NetworkString<5> cut("abcd\xC3\xA9");
    EXPECT_EQ(cut.View(), "abcd");  // the two-byte character does not fit in the fifth byte
    std::vector<std::uint32_t> words(6, 0);
    words[0] = 1000;  // a peer claims a longer string than fits
    for (int i = 1; i < 6; ++i)
        words[i] = 'z';
    NetworkString<5> back;
    state_words::Read(TypeInfoOf<NetworkString<5>>(), words.data(), &back);
    // The claimed length of 1000 is cut to the capacity of 5, so reading ends with the sixth and
    // last word of the buffer.
    EXPECT_EQ(back.View(), "zzzzz");
}

TEST(NetNetworked, AccessBeforeSpawnNamesClassAndField) {
    auto counter = std::make_shared<nettest::Counter>();
    // Before a spawn the value given in the class can be read through Authored(), while Get() and
    // assignment both throw because there is no state behind the field yet.
    EXPECT_EQ(counter->_position.Authored(), glm::vec3(1, 2, 3));
    try {
        (void)counter->_ticks.Get();
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("Counter._ticks"), std::string::npos) << error.what();
    }
    try {
        counter->_label = NetworkString<32>("x");
        FAIL() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what()).find("Counter._label"), std::string::npos) << error.what();
    }
}

TEST(NetNetworked, ContentAndCopiesSeeTheAuthoredValue) {
    const TypeInfo& type = TypeInfoOf<nettest::Counter>();
    const FieldInfo* small = type.FindField("_small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->type->Kind(), TypeKind::UInt8);  // loaders see a plain byte
    EXPECT_NE(small->wrapperType, nullptr);
    auto counter = std::make_shared<nettest::Counter>();
    // Field access needs a pointer to the class that declares the field. The cast to void* yields
    // the start of the complete object, which UpcastTo then adjusts to that class.
    void* self = type.UpcastTo(dynamic_cast<void*>(counter.get()), *small->declaringType);
    *static_cast<std::uint8_t*>(small->In(self)) = 42;
    EXPECT_EQ(counter->_small.Authored(), 42);
    nettest::Counter copy;
    small->type->CopyValue(small->In(self), small->In(type.UpcastTo(&copy, *small->declaringType)));
    EXPECT_EQ(copy._small.Authored(), 42);
    // Counter registers eight networked fields. Its lastSender and readySenders are not registered
    // and take no part in the layout.
    EXPECT_EQ(NetworkBehaviour::LayoutOf(type).size(), 8u);
}

TEST(NetNetworked, TemplateValuesEnterTheStateAtSpawnInDeclaredOrder) {
    nettest::RegisterTestPrefabs();
    auto runner = std::make_shared<NetworkRunner>();
    runner->StartGame(SinglePlayer());
    bool writable = false;
    // The callback runs once the state exists but before Spawned, so a write there is already part
    // of the object's first state. The flag starts out false, so the assertion after the spawn
    // also fails if the callback never ran.
    NetworkObject* object = runner->Spawn(nettest::CounterPrefab(), glm::vec3(0), glm::quat(1, 0, 0, 0),
                                          PlayerRef::None(), [&](NetworkRunner&, NetworkObject& spawned) {
                                              auto* counter = spawned.GetBehaviour<nettest::Counter>();
                                              counter->_bumps = 4;  // writable before Spawned
                                              writable = counter->_bumps.Get() == 4;
                                          });
    ASSERT_TRUE(writable);
    auto* counter = object->GetBehaviour<nettest::Counter>();
    EXPECT_EQ(counter->_position.Get(), glm::vec3(1, 2, 3));
    EXPECT_EQ(counter->_label.Get(), "start");
    EXPECT_EQ(counter->_small.Get(), 7);
    auto words = counter->StateWords();
    // The sum follows registration order: three ints, the vector, the label, then flag, small and
    // ready, 42 words in all. The vector therefore starts at word 3, the label at 6, the flag at
    // 39 and _small at 40.
    ASSERT_EQ(words.size(), 3u + 3 + 33 + 1 + 1 + 1);
    EXPECT_EQ(words[1], 4u);                          // _bumps, second word
    EXPECT_EQ(state_words::ToFloat(words[3]), 1.0f);  // _position.x after three ints
    EXPECT_EQ(words[6], 5u);                          // _label's length word
    EXPECT_EQ(words[6 + 33 + 1], 7u);                 // _small takes a word of its own
    EXPECT_EQ(counter->Id(), (NetworkBehaviourID{object->Id()._raw, 0}));
    EXPECT_EQ(runner->FindBehaviour(counter->Id()), counter);
    // The second part of a behaviour id is its index on the object. The prefab has one behaviour,
    // so index 1 finds nothing.
    EXPECT_EQ(runner->FindBehaviour(NetworkBehaviourID{object->Id()._raw, 1}), nullptr);
    runner->Despawn(*object);
    // Despawning takes the state away from the fields, so a read throws again just as it did
    // before the spawn.
    EXPECT_THROW((void)counter->_ticks.Get(), InvalidOperationError);
}

TEST(NetChangeDetector, ReportsWhatChangedSinceTheLastCall) {
    nettest::RegisterTestPrefabs();
    auto runner = std::make_shared<NetworkRunner>();
    runner->StartGame(SinglePlayer());
    auto* counter = runner->Spawn(nettest::CounterPrefab())->GetBehaviour<nettest::Counter>();
    // The detector takes its baseline when it is built, so the values set by the spawn don't count
    // as changes.
    ChangeDetector detector(*counter);
    EXPECT_TRUE(detector.DetectChanges().empty());
    counter->_flag = true;
    counter->_label = NetworkString<32>("moved");
    // Names come back in layout order, not in the order of the writes: _flag was written first but
    // is listed second.
    EXPECT_EQ(detector.DetectChanges(), (std::vector<std::string_view>{"_label", "_flag"}));
    // After the call the detector's stored value is the new one, because DetectChanges moves the
    // baseline forward. That is also why the next call reports nothing.
    EXPECT_EQ(detector.Previous<NetworkString<32>>("_label"), "moved");
    // Asked as a type of other words than the field's (the last, one word): nothing, and no read past it.
    EXPECT_EQ(detector.Previous<NetworkString<32>>("_ready"), "");
    EXPECT_TRUE(detector.DetectChanges().empty());
}

TEST(NetTickTimer, CountsTicksOfTheRunner) {
    auto runner = std::make_shared<NetworkRunner>();
    runner->StartGame(SinglePlayer());
    // A timer that was never started is neither running nor holding a remaining count, yet
    // ExpiredOrNotRunning is true for it.
    TickTimer none;
    EXPECT_FALSE(none.IsRunning());
    EXPECT_FALSE(none.RemainingTicks(*runner));
    EXPECT_TRUE(none.ExpiredOrNotRunning(*runner));
    TickTimer match = TickTimer::CreateFromSeconds(*runner, 90);
    // At 60 ticks a second, 90 seconds are 90 * 60 = 5400 ticks. No Update has run yet, so none of
    // them are used up.
    EXPECT_EQ(match.RemainingTicks(*runner), 5400);
    EXPECT_FLOAT_EQ(*match.RemainingTime(*runner), 90);
    // Each Update of a sixtieth of a second advances one tick: one tick is left after the first,
    // and none after the second, when the timer expires.
    TickTimer shortOne = TickTimer::CreateFromTicks(*runner, 2);
    runner->Update(1.0f / 60);
    EXPECT_FALSE(shortOne.Expired(*runner));
    runner->Update(1.0f / 60);
    EXPECT_TRUE(shortOne.Expired(*runner));
    EXPECT_EQ(shortOne.RemainingTicks(*runner), 0);
}

}  // namespace
}  // namespace orvo

#include "engine/scene/scene_manager.h"

namespace orvo {
namespace {

// Logs its lifecycle calls together with the networked value at that moment, which shows that the
// state can be read as early as Awake. The log is static and so shared by all instances; a test
// has to clear it before comparing it whole.
class Lifecycle : public NetworkBehaviour {
public:
    void Awake() override { log.push_back("Awake " + std::to_string(_value.Get())); }  // the state is there
    void Spawned() override { log.push_back("Spawned " + std::to_string(_value.Get())); }
    void Despawned(NetworkRunner&, bool) override { log.push_back("Despawned"); }
    Networked<std::int32_t> _value{3};
    static inline std::vector<std::string> log;
    ORVO_TYPE(Lifecycle, NetworkBehaviour);
};

}  // namespace

ORVO_REGISTER(Lifecycle) {
    type.Field("_value", &Lifecycle::_value);
}

namespace {

TEST(NetRunnerInScene, SpawnedObjectsEnterTheRunnersSceneAndLeaveIt) {
    SceneManager manager;
    Scene& scene = manager.CreateScene("Match");
    Ref<SceneObject> starter = scene.CreateObject("Runner");
    NetworkRunner& runner = starter->AddComponent<NetworkRunner>();
    const NetworkPrefabRef prefab = NetworkPrefabRef::FromKey("Test/Lifecycle");
    // The behaviour sits on a child and not on the root, so the spawn has to search the hierarchy
    // below the network object to find it.
    NetworkPrefabTable::Global().Register(prefab, [] {
        auto root = NetworkObject::MakeDetached("Lifecycle");
        auto child = SceneObject::MakeDetached("Child");
        child->AddComponent<Lifecycle>();
        child->SetParent(root.get());
        return root;
    });
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner.StartGame(args);
    Lifecycle::log.clear();
    NetworkObject* object = runner.Spawn(prefab, glm::vec3(1, 0, 2));
    EXPECT_EQ(Lifecycle::log, (std::vector<std::string>{"Awake 3", "Spawned 3"}));
    // Taken while the object is alive. After the despawn, the runner's update and the scene
    // manager's flush, this same handle compares equal to null although nothing reassigned it.
    Ref<SceneObject> root(&object->GetSceneObject());
    EXPECT_EQ(root->GetScene(), &scene);
    EXPECT_EQ(root->GetTransform().Position(), glm::vec3(1, 0, 2));
    EXPECT_EQ(object->Behaviours().size(), 1u);  // found on the child
    runner.Despawn(*object);
    EXPECT_EQ(Lifecycle::log.back(), "Despawned");
    runner.Update(0.0f);
    manager.FlushDestroyed();
    EXPECT_TRUE(root == nullptr);
}

}  // namespace
}  // namespace orvo
