/*
 * Exercises scene objects through a live SceneManager: handles, hierarchy and transforms, lookups,
 * layers, copying, calls by name and scene loading. Destruction has two steps throughout: Destroy
 * marks an object or component, and FlushDestroyed removes it, after which handles read null.
 * Tests therefore flush before they check for absence. The Marker component supplies a plain
 * value, handles and a method that the copy and reflection tests can follow.
 */
#include <gtest/gtest.h>

#include "engine/scene/layer_names.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/recorder.h"

namespace orvo::test {
namespace {

// Holds one field of each kind that copying has to treat differently: a plain value, a handle to
// an object, a handle to a component and a list of handles.
class Marker : public Component {
public:
    int value = 0;
    Ref<SceneObject> target;
    Ref<Marker> partner;
    std::vector<Ref<Transform>> waypoints;

    void Bump(int by) { value += by; }

    ORVO_TYPE(Marker, Component);
};

}  // namespace

// Registration ties each string to a member. CallMethod finds Bump through it, and a name not
// listed, such as "Kick", ends in a TypeError.
ORVO_REGISTER(Marker) {
    type.Field("value", &Marker::value)
        .Field("target", &Marker::target)
        .Field("partner", &Marker::partner)
        .Field("waypoints", &Marker::waypoints);
    type.Method("Bump", &Marker::Bump);
}

namespace {

class Objects : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::SetMain(&manager); }
    void TearDown() override {
        SceneManager::SetMain(nullptr);
        // Layer names are static state, so a layer defined by one test would otherwise still be
        // there in the next.
        LayerNames::Reset();
    }

    SceneManager manager;
    Scene& scene = manager.CreateScene("Test");
};

TEST_F(Objects, HandlesReadNullAfterDestructionAndThrowOnUse) {
    Ref<SceneObject> object = scene.CreateObject("Ball");
    Ref<Transform> transform = &object->GetTransform();
    Ref<Marker> marker = &object->AddComponent<Marker>();
    manager.Destroy(*object);
    // A marked object still counts as present; the handle turns null only at the flush.
    EXPECT_TRUE(object) << "still usable until the end of the frame";
    EXPECT_EQ(object->GetName(), "Ball");
    manager.FlushDestroyed();
    // The three comparisons are evaluated here, after the flush, when the list is built.
    for (bool isNull : {object == nullptr, transform == nullptr, marker == nullptr}) {
        EXPECT_TRUE(isNull);
    }
    try {
        // The handle throws on access, before anything is written. The message carries the type's
        // full namespace, so moving or renaming Marker changes the expected text.
        marker->value = 1;
        FAIL() << "expected a NullReferenceError";
    } catch (const NullReferenceError& error) {
        EXPECT_STREQ(error.what(),
                     "Use of a orvo::test::(anonymous namespace)::Marker that is missing or was destroyed.");
    }
    EXPECT_TRUE(scene.RootObjects().empty());
}

TEST_F(Objects, HandlesOfAFreedOrResetTargetReadNullAndConvertedOnesKeepTheirTarget) {
    auto loose = SceneObject::MakeDetached("Loose");
    Marker& marker = loose->AddComponent<Marker>();
    Ref<Marker> typed = &marker;
    // Converted handles are compared below against base pointers made by static_cast, so a
    // conversion has to end at the same object as seen through that base.
    Ref<Component> asComponent = typed;
    Ref<Object> fromShared = std::static_pointer_cast<Marker>(marker.shared_from_this());
    Ref<Marker> reset = &marker;
    // Clears this one handle; the others to the same marker keep their target.
    reset.Reset();
    EXPECT_EQ(typed.Get(), &marker);
    EXPECT_EQ(asComponent.Get(), static_cast<Component*>(&marker));
    EXPECT_EQ(fromShared.Get(), static_cast<Object*>(&marker));
    EXPECT_EQ(reset.Get(), nullptr);
    // This is the last owner. The handles must not keep the marker alive, and they have to notice
    // a plain free as well as a managed destruction.
    loose.reset();  // freed, never destroyed through a manager
    for (bool isNull : {typed == nullptr, asComponent == nullptr, fromShared == nullptr})
        EXPECT_TRUE(isNull);
}

TEST_F(Objects, DestroyingAParentDestroysItsChildrenAndRefusesATransform) {
    auto parent = scene.CreateObject("Parent");
    Ref<SceneObject> child = scene.CreateObject("Child", parent.Get());
    // An object cannot lose its transform on its own; the request is refused at once and the child
    // stays intact for the next step.
    EXPECT_THROW(manager.Destroy(child->GetTransform()), std::invalid_argument);
    manager.Destroy(*parent);
    manager.FlushDestroyed();
    EXPECT_EQ(child, nullptr);
}

TEST_F(Objects, SetParentKeepsTheWorldPose) {
    auto parent = scene.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto child = scene.CreateObject("Child");
    child->GetTransform().SetPosition({10, 0, 5});
    child->GetTransform().SetRotation(EulerToQuat({0, 45, 0}));

    // The world offset from parent to child is (0, 0, 5). Undoing the parent's 90 degree turn
    // gives (-5, 0, 0), and dividing by its scale of 2 gives the local position (-2.5, 0, 0)
    // checked below.
    child->SetParent(parent.Get());
    Transform& t = child->GetTransform();
    EXPECT_NEAR(glm::distance(t.Position(), glm::vec3(10, 0, 5)), 0.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), EulerToQuat({0, 45, 0}))), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(t.LossyScale(), glm::vec3(1)), 0.0f, 1e-5f);
    // parent's forward (+z) turned 90 degrees about y points along +x; the child sits 5 m ahead in world z
    EXPECT_NEAR(glm::distance(t.LocalPosition(), glm::vec3(-2.5f, 0, 0)), 0.0f, 1e-4f);

    // With false the local values are kept instead of the world pose, so the old local position
    // (-2.5, 0, 0) becomes the world position.
    child->SetParent(nullptr, false);
    EXPECT_NEAR(glm::distance(t.Position(), glm::vec3(-2.5f, 0, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(scene.RootObjects().size(), 2u);
}

TEST_F(Objects, ParentingUnderOwnDescendantIsRefused) {
    auto a = scene.CreateObject("A");
    auto b = scene.CreateObject("B", a.Get());
    EXPECT_THROW(a->SetParent(b.Get()), std::invalid_argument);
    // The refusal leaves the hierarchy as it was. Accepting the move would have made a cycle of A
    // and B.
    EXPECT_EQ(b->Parent(), a.Get());
}

TEST_F(Objects, LookAtAndLookRotationAreLeftHandedYUp) {
    struct Case {
        glm::vec3 forward;
        glm::vec3 right;
    };
    // Each expected right vector is the cross product of up and forward: for forward (1, 0, 0),
    // (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    for (const Case& c :
         {Case{{0, 0, 1}, {1, 0, 0}}, Case{{1, 0, 0}, {0, 0, -1}}, Case{{0, 0, -1}, {-1, 0, 0}}}) {
        glm::quat q = LookRotation(c.forward);
        EXPECT_NEAR(glm::distance(q * glm::vec3(0, 0, 1), c.forward), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(q * glm::vec3(1, 0, 0), c.right), 0.0f, 1e-5f);
    }
    auto eye = scene.CreateObject("Eye");
    eye->GetTransform().SetPosition({0, 0, 0});
    // Here the view direction is parallel to the up axis, so their cross product is zero and
    // normalising it would give NaN, which the check below would reject.
    eye->GetTransform().LookAt({0, 10, 0});  // straight up: still a valid rotation
    EXPECT_NEAR(glm::distance(eye->GetTransform().Forward(), glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST_F(Objects, EulerAnglesRoundTrip) {
    for (glm::vec3 degrees : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(80, 0, 45)}) {
        glm::vec3 back = QuatToEuler(EulerToQuat(degrees));
        // Different angles can describe one rotation, for example 270 and -90 degrees about y, so
        // the rotations are compared and not the numbers.
        EXPECT_NEAR(std::abs(glm::dot(EulerToQuat(back), EulerToQuat(degrees))), 1.0f, 1e-5f);
    }
}

TEST_F(Objects, FindsByNamePathAndTypeWithOrWithoutInactive) {
    auto stadium = scene.CreateObject("Stadium");
    auto goal = scene.CreateObject("Goal", stadium.Get());
    auto net = scene.CreateObject("Net", goal.Get());
    Marker& onNet = net->AddComponent<Marker>();
    Marker& onStadium = stadium->AddComponent<Marker>();
    // Net is not switched off itself but counts as inactive through its parent, which leaves
    // Stadium as the only active object of the three.
    goal->SetActive(false);

    EXPECT_EQ(manager.Find("Stadium"), stadium.Get());
    EXPECT_EQ(manager.Find("Stadium/Goal"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(stadium->FindChild("Goal/Net"), net.Get()) << "a child lookup sees inactive ones";
    EXPECT_EQ(manager.FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(manager.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(stadium->GetComponentInChildren<Marker>(), &onStadium);
    EXPECT_EQ(goal->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(goal->GetComponentInChildren<Marker>(true), &onNet);
    EXPECT_EQ(net->GetComponentInParent<Marker>(true), &onNet);
    // The upward search starts at the object itself. Net and Goal are passed over as inactive, so
    // the answer is the marker on Stadium, while the call with true stops at Net's own.
    EXPECT_EQ(net->GetComponentInParent<Marker>(), &onStadium) << "inactive objects are skipped";
    EXPECT_EQ(goal->GetComponentInParent<Marker>(true), &onStadium);
    EXPECT_EQ(stadium->GetComponentsInChildren<Marker>(true).size(), 2u);
}

// The object remembers its answers per type: they must follow components added, destroyed and removed.
TEST_F(Objects, GetComponentFollowsComponentsAddedAndDestroyedAfterItAnswered) {
    Ref<SceneObject> object = scene.CreateObject("Ball");
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    Marker& first = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), &first) << "a remembered absence is forgotten on an add";
    // A query by base type matches derived components too, and the transform comes before the
    // marker.
    EXPECT_EQ(object->GetComponent<Component>(), &object->GetTransform());
    Marker& second = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), &first);
    manager.Destroy(first);
    manager.FlushDestroyed();
    EXPECT_EQ(object->GetComponent<Marker>(), &second) << "the next one once the first is gone";
    manager.Destroy(second);
    manager.FlushDestroyed();
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
}

TEST_F(Objects, LayersByNameAreSetRecursively) {
    LayerNames::Define(8, "Ball");
    EXPECT_EQ(LayerNames::NameToLayer("Ball"), 8);
    EXPECT_EQ(LayerNames::NameToLayer("Crowd"), -1);
    // Layer 32 is out of range, and "Ball" already belongs to layer 8, so the next line is refused
    // as a duplicate name.
    EXPECT_THROW(LayerNames::Define(32, "Far"), std::invalid_argument);
    EXPECT_THROW(LayerNames::Define(9, "Ball"), std::invalid_argument);
    auto root = scene.CreateObject("Root");
    // Two levels deep, so the check on leaf fails if the recursive call stops at direct children.
    auto leaf = scene.CreateObject("Leaf", scene.CreateObject("Mid", root.Get()).Get());
    root->SetLayerByName("Ball", true);
    EXPECT_EQ(leaf->Layer(), 8);
    try {
        // An unknown name must throw here; the lookup's -1 is not to end up as a layer.
        root->SetLayerByName("Crowd");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "There is no layer named \"Crowd\".");
    }
}

TEST_F(Objects, InstantiateCopiesFieldsAndRedirectsInnerReferences) {
    auto original = scene.CreateObject("Car");
    auto wheel = scene.CreateObject("Wheel", original.Get());
    auto outside = scene.CreateObject("Garage");
    Marker& a = original->AddComponent<Marker>();
    Marker& b = wheel->AddComponent<Marker>();
    a.value = 7;
    a.target = wheel.Get();
    a.partner = &b;
    // One entry points into the copied tree and one outside it. The copy must redirect the first
    // to its own wheel and leave the second on the original garage.
    a.waypoints = {&wheel->GetTransform(), &outside->GetTransform()};
    wheel->GetTransform().SetLocalPosition({1, 2, 3});
    wheel->SetTag("Spinning");

    Ref<SceneObject> copy = manager.Instantiate(*original);
    EXPECT_EQ(copy->GetName(), "Car(Clone)");
    // Only the root's name gains "(Clone)", so children are still found under their old names.
    SceneObject* copiedWheel = copy->FindChild("Wheel");
    ASSERT_NE(copiedWheel, nullptr);
    Marker* copied = copy->GetComponent<Marker>();
    EXPECT_EQ(copied->value, 7);
    EXPECT_EQ(copied->target, copiedWheel);
    EXPECT_EQ(copied->partner, copiedWheel->GetComponent<Marker>());
    EXPECT_EQ(copied->waypoints[0], &copiedWheel->GetTransform());
    EXPECT_EQ(copied->waypoints[1], &outside->GetTransform()) << "references out of the tree stay";
    EXPECT_EQ(copiedWheel->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copiedWheel->Tag(), "Spinning");
}

TEST_F(Objects, CallsRegisteredMethodsByName) {
    auto object = scene.CreateObject("Caller");
    Marker& marker = object->AddComponent<Marker>();
    // The argument travels in a std::any holding an int, the parameter type of Bump.
    CallMethod(marker, "Bump", {std::any(3)});
    EXPECT_EQ(marker.value, 3);
    EXPECT_THROW(CallMethod(marker, "Kick"), TypeError);
    // Adds a second Marker through a type looked up by name at run time, as opposed to the
    // template call above.
    Component& made = object->AddComponent(TypeRegistry::Get().Require(marker.GetType().Name()));
    EXPECT_NE(dynamic_cast<Marker*>(&made), nullptr);
    EXPECT_EQ(object->GetComponent(Marker::StaticType()), &marker) << "the first of that type";
    // The free function is given no manager, so it relies on the one that SetUp installed as main.
    Destroy(marker);
    manager.FlushDestroyed();
    EXPECT_EQ(object->GetComponent(Marker::StaticType()), &made);
}

TEST_F(Objects, SingleLoadKeepsThePersistentScene) {
    manager.SetSceneSource([](const std::string& name) {
        std::vector<std::shared_ptr<SceneObject>> roots;
        roots.push_back(SceneObject::MakeDetached(name + "Root"));
        return roots;
    });
    std::vector<std::string> loaded;
    std::vector<std::string> unloading;
    auto onLoad = manager.SceneLoaded.Subscribe([&](Scene& s) { loaded.push_back(s.GetName()); });
    auto onUnload = manager.SceneUnloading.Subscribe([&](Scene& s) { unloading.push_back(s.GetName()); });
    auto keeper = scene.CreateObject("Keeper");
    // Moves the keeper out of the scene that the next load replaces.
    manager.DontDestroyOnLoad(*keeper);
    Ref<SceneObject> dropped = scene.CreateObject("Dropped");
    // The default mode replaces the loaded scenes, so the fixture's scene reference is not to be
    // used after this call.
    Scene& next = manager.LoadScene("Next");
    EXPECT_EQ(manager.ActiveScene(), &next);
    Scene& extra = manager.LoadScene("Extra", LoadSceneMode::Additive);
    EXPECT_EQ(manager.ActiveScene(), &next) << "an additive load leaves the active scene";
    manager.FlushDestroyed();
    EXPECT_EQ(dropped, nullptr);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(manager.Find("Keeper"), keeper.Get());
    EXPECT_EQ(manager.Find("ExtraRoot")->GetScene(), &extra);
    std::vector<std::string> names;
    // The persistent scene is not part of this list, although Find still searches it, as the
    // keeper shows.
    for (Scene* s : manager.Scenes())
        names.push_back(s->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Next", "Extra"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"Next", "Extra"}));
    // Only "Test" was replaced; neither the additive load nor the persistent scene adds an
    // unloading event.
    EXPECT_EQ(unloading, (std::vector<std::string>{"Test"}));
}

}  // namespace
}  // namespace orvo::test
