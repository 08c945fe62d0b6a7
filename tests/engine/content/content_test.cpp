/*
 * Builds object trees, scenes and settings assets from YAML and checks the results, then feeds in
 * broken files and checks that they are refused with a ContentError. The first group reads a
 * folder of fixtures through a Content and a scene manager made anew for each test. The second
 * writes its files into a temporary folder and opens a Content on it. A Content keeps the
 * templates it has read, so whether a test reuses one or makes another decides if a rewritten file
 * is seen. Scene tests install the Content in the manager before loading by name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/content/content.h"
#include "engine/content/content_types.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_manager.h"

namespace orvo::test {
namespace {

// Without ORVO_SOURCE the fixtures are looked for below the current directory, so the tests then
// have to be started from the source root. The null test is needed because a path cannot be made
// from a null pointer.
std::filesystem::path Fixtures() {
    const char* source = std::getenv("ORVO_SOURCE");
    return std::filesystem::path(source != nullptr ? source : ".") / "tests/engine/content/fixtures";
}

class ContentTest : public ::testing::Test {
protected:
    // The layer names are loaded before anything is built, because a layer name that is not known
    // is refused when a template uses it.
    void SetUp() override {
        SceneManager::SetMain(&manager);
        content.LoadLayers();
    }
    // Both calls undo process-wide state. This runs before the members are destroyed, so the main
    // pointer is cleared while the manager still exists, and the next test starts without these
    // layers.
    void TearDown() override {
        SceneManager::SetMain(nullptr);
        LayerNames::Reset();
    }

    SceneManager manager;
    Content content{Fixtures()};
};

TEST_F(ContentTest, TemplateIncludesAndOverridesAnother) {
    auto wheel = content.BuildTemplate("templates/FastWheel");
    EXPECT_EQ(wheel->GetName(), "FastWheel");
    EXPECT_EQ(wheel->Layer(), 8) << "kept from the included template";
    Spinner* spinner = wheel->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    // An override has to merge into the Spinner that came with the included template; a count of 2
    // would mean it was added beside it.
    EXPECT_EQ(wheel->GetComponents<Spinner>().size(), 1u) << "the same component, overridden";
    EXPECT_FLOAT_EQ(spinner->speed, 9);
    EXPECT_EQ(spinner->label, "wheel");
    EXPECT_EQ(spinner->mode, SpinMode::Fast);
    SceneObject* hub = wheel->FindChild("Hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(hub->GetTransform().LocalScale(), glm::vec3(2));
    // The address is what matters: a pointer left at the included template's own Hub would show an
    // object of the same name but in another tree.
    EXPECT_EQ(spinner->hub, &hub->GetTransform()) << "a reference of the included template, in the copy";
    ASSERT_NE(wheel->FindChild("Cap"), nullptr);
    EXPECT_EQ(wheel->FindChild("Cap")->Tag(), "Shiny");
    EXPECT_EQ(wheel->Children().size(), 2u);
}

TEST_F(ContentTest, ReferencesResolveByPathInTheirOwnFile) {
    auto car = content.BuildTemplate("templates/Car");
    EXPECT_EQ(car->GetName(), "Car");
    Spinner* spinner = car->GetComponent<Spinner>();
    SceneObject* front = car->FindChild("Front");
    ASSERT_NE(front, nullptr);
    // A reference names an object by path, and the type of the field decides what it yields: here
    // the Spinner on Front, on the next line the object itself.
    EXPECT_EQ(spinner->partner, front->GetComponent<Spinner>());
    EXPECT_EQ(spinner->target, car->FindChild("Front/Hub"));
    EXPECT_EQ(spinner->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(spinner->tuning.grip, 0.5f);
    EXPECT_EQ(spinner->tuning.teeth, 12);
    // The reference stays inside Front's own subtree. Back is checked the same way at the end, so
    // two wheels in one car do not end up sharing a hub.
    EXPECT_EQ(front->GetComponent<Spinner>()->hub, &car->FindChild("Front/Hub")->GetTransform());
    ASSERT_TRUE(spinner->prefab);
    // Equal pointers mean that the field and Prototype give out one shared object, which belongs
    // to no scene.
    EXPECT_EQ(spinner->prefab, content.Prototype("templates/FastWheel").get())
        << "the template itself, for copying";
    EXPECT_EQ(spinner->prefab->GetScene(), nullptr);
    EXPECT_EQ(spinner->wheelSettings, content.LoadSettings<WheelSettings>("Singleton/WheelSettings").get());
    EXPECT_EQ(spinner->pitch, content.LoadSettings<PitchSize>("Pitch"));
    SceneObject* back = car->FindChild("Back");
    EXPECT_FALSE(back->IsActiveSelf());
    EXPECT_NEAR(glm::distance(back->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(back->GetComponent<Spinner>()->hub, &back->FindChild("Hub")->GetTransform());
}

TEST_F(ContentTest, ScenesLoadThroughTheManagerAndRunTheirLifecycle) {
    // Has to come before LoadScene: it is what lets the manager turn the name Garage into a
    // content file.
    content.InstallSceneSource(manager);
    Scene& scene = manager.LoadScene("Garage");
    ASSERT_EQ(scene.RootObjects().size(), 2u);
    SceneObject* floor = manager.Find("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetComponent<Spinner>()->target, manager.Find("Car/Front"));
    EXPECT_TRUE(floor->GetComponent<Spinner>()->IsActiveAndEnabled());
    EXPECT_FALSE(manager.Find("Car/Back")) << "inactive";
    // Floor, Car, Front and Back: passing true counts the inactive Back, which Find has just left
    // out.
    EXPECT_EQ(manager.FindObjectsOfType<Spinner>(true).size(), 4u);

    Ref<SceneObject> made = content.Instantiate("templates/Wheel", floor);
    EXPECT_EQ(made->GetName(), "Wheel(Clone)");
    EXPECT_EQ(made->Parent(), floor);
    EXPECT_TRUE(made->GetComponent<Spinner>()->IsActiveAndEnabled());
    made->GetComponent<Spinner>()->speed = 50;
    Ref<SceneObject> second = content.Instantiate("templates/Wheel");
    EXPECT_EQ(second->GetScene(), &scene) << "the active scene";
    Spinner* copy = second->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(copy->speed, 2) << "each copy starts from the template";
    EXPECT_EQ(copy->hub, &second->FindChild("Hub")->GetTransform()) << "inner references point into the copy";
}

TEST_F(ContentTest, SettingsAssetsLoadOnceByPath) {
    auto settings = content.LoadSettings<WheelSettings>("Singleton/WheelSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->radius, 0.3f);
    EXPECT_EQ(settings->names, (std::vector<std::string>{"front", "back"}));
    EXPECT_EQ(settings, content.LoadSettings<WheelSettings>("Singleton/WheelSettings"));
    auto pitch = content.LoadSettings<PitchSize>("Pitch");
    ASSERT_NE(pitch, nullptr);
    EXPECT_FLOAT_EQ(pitch->length, 40);
    // A missing settings asset gives null, while one that holds another type throws. A missing
    // scene or template throws too, so only for settings does a caller have to test for null.
    EXPECT_EQ(content.LoadSettings<PitchSize>("Singleton/Missing"), nullptr);
    EXPECT_THROW(content.LoadSettings<PitchSize>("Singleton/WheelSettings"), ContentError);
    EXPECT_THROW(content.BuildScene("Nowhere"), ContentError);
    EXPECT_THROW(content.Instantiate("templates/Nowhere"), ContentError);

    // The local `settings` stays in scope across the unload, yet the handle reads null: unloading
    // ends the asset instead of only dropping it from what is kept.
    Ref<WheelSettings> ref = settings.get();
    content.UnloadSettings();
    EXPECT_EQ(ref, nullptr) << "an unloaded asset reads as destroyed";
    EXPECT_NE(content.LoadSettings<WheelSettings>("Singleton/WheelSettings"), nullptr) << "and loads again";
}

TEST_F(ContentTest, EveryFixtureChecksClean) {
    // An empty list is the pass: CheckAll returns its problems as text instead of throwing at the
    // first one.
    EXPECT_EQ(content.CheckAll(), std::vector<std::string>{});
}

// Bad files: each is refused with a message naming file, line, object path and field, and builds nothing.
class BadContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder.
        _root = std::filesystem::temp_directory_path() /
                ("orvo-content-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        // An output stream does not create directories, so without these the writes below would
        // fail silently.
        std::filesystem::create_directories(_root / "templates");
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "settings");
        // These two good files give the bad ones something valid to point at: a template that
        // exists, and a settings asset whose type, Tuning, is wrong for a PitchSize field.
        // CheckAll reads them too and must find nothing in them.
        Write("templates/Good.yaml", "components:\n  - type: Spinner\n");
        Write("settings/Grip.yaml", "type: Tuning\ngrip: 2\n");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before a Content opens it. Writing to an existing name replaces the old text.
        std::ofstream(_root / relative) << text;
    }

    std::filesystem::path _root;
};

TEST_F(BadContent, NamesFileObjectAndField) {
    struct Case {
        const char* yaml;
        const char* message;
    };
    const Case cases[] = {
        {"name: Car\ncomponents:\n  - type: Rocket\n",
         "templates/Bad.yaml:3: object Car: unknown type \"Rocket\""},
        {"name: Car\nchildren:\n  - name: Wheel\n    components:\n      - type: Spinner\n        sped: 3\n",
         "templates/Bad.yaml:6: object Car/Wheel: field Spinner.sped: unknown field: Spinner has no field "
         "\"sped\""},
        {"name: Car\ncomponents:\n  - type: Spinner\n    target: {ref: Nowhere/Hub}\n",
         "templates/Bad.yaml:4: object Car: field Spinner.target: dangling reference: no object at "
         "\"Nowhere/Hub\""},
        {"name: Car\ncomponents:\n  - type: Spinner\n    partner: {ref: Seat}\nchildren:\n  - name: Seat\n",
         "templates/Bad.yaml:4: object Car: field Spinner.partner: dangling reference: Car/Seat has no "
         "Spinner"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    speed: fast\n",
         "templates/Bad.yaml:4: object Car: field Spinner.speed: expected a number, found \"fast\""},
        {"name: Car\ncomponents:\n  - type: Spinner\n    small: 300\n",
         "templates/Bad.yaml:4: object Car: field Spinner.small: expected a whole number that fits a uint8, "
         "found "
         "\"300\""},
        {"name: Car\ncomponents:\n  - type: Spinner\n    mode: Sideways\n",
         "field Spinner.mode: \"Sideways\" is not a orvo::test::SpinMode (one of Slow, Fast)"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    tuning: {grip: 1, teath: 3}\n",
         "field Spinner.tuning.teath: unknown field: Tuning has no field \"teath\""},
        {"name: Car\ncomponents:\n  - type: Spinner\n    counts: [1, x]\n",
         "templates/Bad.yaml:4: object Car: field Spinner.counts[1]: expected a whole"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    counts:\n      - 1\n      - x\n",
         "templates/Bad.yaml:6: object Car: field Spinner.counts[1]: expected a whole"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    tuning:\n      grip: 1\n      teeth: [2]\n",
         "templates/Bad.yaml:6: object Car: field Spinner.tuning.teeth: expected a whole"},
        {"name: Car\nlayer: Nope\n", "object Car: field layer: there is no layer named \"Nope\""},
        {"name: Car\ncolour: red\n", "templates/Bad.yaml:2: object Car: unknown key \"colour\" on an object"},
        {"template: templates/Missing\n",
         "templates/Bad.yaml:1: object (root): no content file templates/Missing.yaml"},
        {"template: templates/Bad\n", "the template templates/Bad includes itself"},
        {"name: Car\ncomponents: [{type: Transform}]\n",
         "the type Transform is not a component that can be added"},
        {"name: [broken\n", "templates/Bad.yaml:2: not valid YAML"},
        {"- a\n- b\n", "templates/Bad.yaml:1: a template is one object node (a map)"},
        {"name: Car\ncomponents: 3\n", "templates/Bad.yaml:2: object Car: components must be a list"},
        {"name: Car\ncomponents:\n  - Spinner\n",
         "templates/Bad.yaml:3: object Car: a component needs a type"},
        {"name: Car\nchildren: [3]\n", "templates/Bad.yaml:2: object Car: an object node must be a map"},
        {"name: Car\nchildren:\n  - active: true\n",
         "templates/Bad.yaml:3: object Car/: an object needs a name"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    counts: {a: 1}\n",
         "field Spinner.counts: expected a list"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    axis: [1, 2]\n",
         "field Spinner.axis: expected a list of 3"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    target: Front\n",
         "field Spinner.target: expected a reference {ref: path}"},
        {"name: Car\nrotation: [0, 0, 0, 0]\n",
         "field Transform.rotation: a rotation quaternion cannot be zero"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    prefab: {template: templates/Nope}\n",
         "templates/Bad.yaml:4: object Car: field Spinner.prefab: dangling reference: no template "
         "templates/Nope"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    prefab: {template: templates/Bad}\n",
         "the template refers to itself"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    pitch: {settings: Nope}\n",
         "field Spinner.pitch: dangling reference: no settings asset Nope"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    partner: {template: templates/Good}\n    pitch: "
         "{settings: Grip}\n",
         "field Spinner.pitch: settings/Grip.yaml: holds a Tuning, not a PitchSize"},
        // What would crash or stall a reader: loops, runaway aliases, poisoned poses, paths outside.
        {"name: Car\ncomponents:\n  - type: Spinner\n    counts: &c [1, *c]\n",
         "templates/Bad.yaml:4: a YAML alias refers to the node it is in"},
        {"name: Car\nposition: [0, .nan, 0]\n",
         "templates/Bad.yaml:2: object Car: field Transform.position: expected a finite number, found "
         "\".nan\""},
        {"name: Car\nscale: [1, -.inf, 1]\n", "field Transform.scale: expected a finite number"},
        {"name: Car\nrotation: [.nan, 0, 0]\n", "field Transform.rotation: expected a finite number"},
        {"name: Car\nrotation: [3e38, 3e38, 3e38, 3e38]\n",
         "field Transform.rotation: the number \"3e38\" is out of range"},
        {"template: ../outside\n",
         "templates/Bad.yaml:1: object (root): the content file path \"../outside\" "
         "leaves the content folder"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    prefab: {template: /etc/hostname}\n",
         "templates/Bad.yaml:4: object Car: field Spinner.prefab: the template /etc/hostname cannot be "
         "built"},
        {"name: Car\ncomponents:\n  - type: Spinner\n    pitch: {settings: ../templates/Good}\n",
         "templates/Bad.yaml:4: object Car: field Spinner.pitch: settings/../templates/Good.yaml: the "
         "settings "
         "asset path"},
    };
    for (const Case& c : cases) {
        Write("templates/Bad.yaml", c.yaml);
        // A new Content for each case: they share one file name, and a template kept from an
        // earlier case could hide the text just written.
        Content content(_root);
        try {
            content.BuildTemplate("templates/Bad");
            // Reported without leaving the loop, so one accepted file does not hide the cases
            // after it. An exception of another type is not caught here and ends the test as a
            // failure.
            ADD_FAILURE() << "accepted:\n" << c.yaml;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << "message: " << error.what() << "\nexpected: " << c.message;
        }
    }
}

// A number from content is refused where it is read when nothing can use it: NaN and the infinities, and
// floats so large that their squares or whole counts overflow. A key written twice would lose a value.
TEST_F(BadContent, NumbersAndKeysAreCheckedWhereTheyAreRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"speed: .nan", "templates/Bad.yaml:4: object Car: field Spinner.speed: expected a finite number"},
        {"speed: .inf", "templates/Bad.yaml:4: object Car: field Spinner.speed: expected a finite number"},
        {"speed: -.Inf", "field Spinner.speed: expected a finite number"},
        {"speed: 1e39", "field Spinner.speed: the number \"1e39\" is out of range"},
        {"speed: -2e9", "field Spinner.speed: the number \"-2e9\" is out of range"},
        {"axis: [0, 1e10, 0]", "templates/Bad.yaml:4: object Car: field Spinner.axis: the number \"1e10\""},
        {"tuning: {grip: .nan, teeth: 2}", "field Spinner.tuning.grip: expected a finite number"},
        {"speed: 1\n    speed: 2",
         "templates/Bad.yaml:5: the key \"speed\" appears twice in one mapping (first on line 4)"},
        {"tuning: {grip: 1, grip: 2}", "templates/Bad.yaml:4: the key \"grip\" appears twice"},
    };
    for (const auto& [field, message] : cases) {
        Write("templates/Bad.yaml",
              std::string("name: Car\ncomponents:\n  - type: Spinner\n    ") + field + "\n");
        Content content(_root);
        try {
            content.BuildTemplate("templates/Bad");
            ADD_FAILURE() << "accepted: " << field;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << "message: " << error.what() << "\nexpected: " << message;
        }
    }
    // The limit is 1e9 in both directions and is itself allowed; the -2e9 above is past it. 1e39
    // would not fit a float at all, whose largest value is about 3.4e38.
    Write("templates/Bad.yaml",
          "name: Car\ncomponents:\n  - type: Spinner\n    speed: 1e9\n    axis: [0, -1e9, 0]\n");
    EXPECT_NO_THROW(Content(_root).BuildTemplate("templates/Bad")) << "the largest numbers allowed";
}

// A file cut short inside a quoted text, a flow list or a block text is refused naming the file and the line,
// wherever the cut falls (but at the end of a line of a block text, which leaves a shorter valid file).
TEST_F(BadContent, AFileCutShortIsRefusedNamingItsLine) {
    const std::string whole =
        "name: Car\ncomponents:\n  - type: Spinner\n    label: \"a quoted\n      label\"\n"
        "    counts: [1, 2,\n      3]\n    tuning:\n      grip: 2\n  - type: Spinner\n    label: |\n"
        "      first line\n      second line\n";
    Write("templates/Bad.yaml", whole);
    EXPECT_NO_THROW(Content(_root).BuildTemplate("templates/Bad"));
    const std::size_t blockText = whole.find("first line");
    // Cuts run from just before the opening quote, one character at a time. The last one drops the
    // final e and the line break; losing the line break alone would leave a complete file and is
    // not tried.
    for (std::size_t cut = whole.find('"'); cut + 1 < whole.size(); ++cut) {
        if (cut >= blockText && whole[cut - 1] == '\n') {
            continue;
        }
        // One past the 3 is the closing bracket, so a cut there still leaves the list open and is
        // tested; skipping begins with the first cut that keeps the bracket.
        if (cut > whole.find("3]") + 1 && cut < blockText) {
            continue;  // between the constructs
        }
        const std::string text = whole.substr(0, cut);
        SCOPED_TRACE(text);
        Write("templates/Bad.yaml", text);
        const int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        try {
            Content(_root).BuildTemplate("templates/Bad");
            ADD_FAILURE() << "a file cut short was read";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("templates/Bad.yaml:", 0), 0u) << message;
            const int named = std::atoi(message.c_str() + std::string("templates/Bad.yaml:").size());
            EXPECT_TRUE(named >= 4 && named <= line + 1) << message;
        }
    }
}

TEST_F(BadContent, ABadSceneLoadsNothing) {
    Write("scenes/Broken.yaml",
          "objects:\n  - template: templates/Good\n    name: Fine\n  - name: Odd\n    "
          "components:\n      - type: Spinner\n        partner: {ref: Fine/Gone}\n");
    SceneManager manager;
    Content content(_root);
    content.InstallSceneSource(manager);
    Scene& before = manager.CreateScene("Before");
    manager.SetActiveScene(before);
    try {
        manager.LoadScene("Broken");
        FAIL() << "the scene loaded";
    } catch (const ContentError& error) {
        EXPECT_STREQ(error.what(),
                     "scenes/Broken.yaml:7: object Odd: field Spinner.partner: dangling reference: no "
                     "object at \"Fine/Gone\"");
    }
    EXPECT_EQ(manager.Scenes().size(), 1u);
    EXPECT_EQ(manager.ActiveScene(), &before);
    // Fine carries a Spinner from the Good template, so finding even one would mean that part of
    // the scene was left behind.
    EXPECT_TRUE(manager.FindObjectsOfType<Spinner>(true).empty());

    std::vector<std::string> problems = content.CheckAll();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("scenes/Broken.yaml:7"), std::string::npos);
}

TEST_F(BadContent, AliasesExpandingPastTheBudgetAreRefusedQuickly) {
    // Ten levels of ten aliases each: ten billion nodes once expanded.
    std::string yaml = "name: Car\nlaughs:\n  l0: &l0 [ha, ha, ha, ha, ha, ha, ha, ha, ha, ha]\n";
    // Each level lists the one before it ten times: l0 has 10 entries, l1 expands to 100 and l9 to
    // 10 to the tenth, from a file of under a thousand characters.
    for (int level = 1; level < 10; ++level) {
        std::string previous = "*l" + std::to_string(level - 1);
        yaml += "  l" + std::to_string(level) + ": &l" + std::to_string(level) + " [";
        for (int i = 0; i < 10; ++i) {
            yaml += (i > 0 ? ", " : "") + previous;
        }
        yaml += "]\n";
    }
    Write("templates/Laughs.yaml", yaml);
    Content content(_root);
    try {
        content.BuildTemplate("templates/Laughs");
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("templates/Laughs.yaml:"), std::string::npos)
            << error.what();
        // `laughs` is no key of an object either, yet the error is about size: expansion is
        // limited before the keys are looked at.
        EXPECT_NE(std::string(error.what()).find("expands to more than"), std::string::npos) << error.what();
    }
    EXPECT_THROW(content.BuildTemplate("../templates/Good"), ContentError);
    EXPECT_THROW(content.BuildScene("../scenes/Nothing"), ContentError);
}

TEST_F(BadContent, SettingsThatReferToThemselvesAreRefusedWithTheirChain) {
    // Loop refers to itself directly, Ping by way of Pong. The circle has to be caught while
    // loading, as following it would never end.
    Write("settings/Loop.yaml", "type: WheelSettings\nfallback: {settings: Loop}\n");
    Write("settings/Ping.yaml", "type: WheelSettings\nradius: 1\nfallback: {settings: Pong}\n");
    Write("settings/Pong.yaml", "type: WheelSettings\nfallback: {settings: Ping}\n");
    Content content(_root);
    for (const char* path : {"Loop", "Ping"}) {
        try {
            content.LoadSettings<WheelSettings>(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // Position 0: the message begins with the asset that was asked for, also when the
            // circle passes through Pong.
            EXPECT_EQ(message.find("settings/" + std::string(path) + ".yaml:"), 0u) << message;
            EXPECT_NE(message.find("refers to itself"), std::string::npos) << message;
        }
    }
    EXPECT_EQ(content.CheckAll().size(), 3u) << "each of the three files";
}

TEST_F(BadContent, BadSettingsNameTheFileAndField) {
    Write("settings/Wrong.yaml", "type: WheelSettings\nradius: big\n");
    Write("settings/Unknown.yaml", "type: Nothing\n");
    Content content(_root);
    // Two checks in one: the inner catch compares the text and throws again, so that EXPECT_THROW
    // still sees the exception. If nothing is thrown, the inner check is skipped and EXPECT_THROW
    // reports it.
    EXPECT_THROW(
        {
            try {
                content.LoadSettings<WheelSettings>("Wrong");
            } catch (const ContentError& error) {
                EXPECT_STREQ(
                    error.what(),
                    "settings/Wrong.yaml:2: field WheelSettings.radius: expected a number, found \"big\"");
                throw;
            }
        },
        ContentError);
    EXPECT_EQ(content.CheckAll().size(), 2u) << "Grip.yaml is fine";
}

// Template files are read once per path and every build is made from what was read.
using TemplateFiles = BadContent;

TEST_F(TemplateFiles, AreReadOnceAndReadAgainWhenForgotten) {
    Write("templates/Kart.yaml",
          "name: Kart\ncomponents:\n  - type: Spinner\n    speed: 2\n    pitch: {length: 3}\n"
          "    partner: {ref: Seat}\nchildren:\n  - name: Seat\n    components: [{type: Spinner}]\n");
    Content content(_root);
    auto first = content.BuildTemplate("templates/Kart");
    // The file on disk now has speed 5 and no Seat, and the same Content must not notice.
    Write("templates/Kart.yaml", "name: Kart\ncomponents:\n  - type: Spinner\n    speed: 5\n");
    auto second = content.BuildTemplate("templates/Kart");

    Spinner* a = first->GetComponent<Spinner>();
    Spinner* b = second->GetComponent<Spinner>();
    EXPECT_FLOAT_EQ(b->speed, 2) << "the file as first read";
    ASSERT_NE(b->pitch, nullptr);
    EXPECT_NE(a->pitch, b->pitch) << "a record written in the file is made anew for each build";
    EXPECT_EQ(b->partner, second->FindChild("Seat")->GetComponent<Spinner>()) << "references into the copy";
    // Changes to the first build must reach neither a later build, which still gets speed 2, nor
    // the second one, whose pitch keeps length 3.
    a->speed = 7;
    a->pitch->length = 9;
    EXPECT_FLOAT_EQ(content.BuildTemplate("templates/Kart")->GetComponent<Spinner>()->speed, 2);
    EXPECT_FLOAT_EQ(b->pitch->length, 3);

    content.ForgetReadTemplates();
    auto third = content.BuildTemplate("templates/Kart");
    EXPECT_FLOAT_EQ(third->GetComponent<Spinner>()->speed, 5) << "read again once forgotten";
    EXPECT_EQ(third->FindChild("Seat"), nullptr);
}

TEST_F(TemplateFiles, ABadFileIsNotKeptAndNamesItselfOnEveryBuild) {
    // Kart breaks while the text is parsed, Van only when its values are applied, so the two fail
    // at different stages of a build.
    Write("templates/Kart.yaml", "name: Kart\ncomponents: [{type: Spinner, speed: [1\n");
    Write("templates/Van.yaml", "name: Van\ncomponents:\n  - type: Spinner\n    speed: fast\n");
    Content content(_root);
    EXPECT_THROW(content.BuildTemplate("templates/Kart"), ContentError);
    // The same Content reads the new text with no call to ForgetReadTemplates, so a failed read
    // leaves nothing behind.
    Write("templates/Kart.yaml", "name: Kart\ncomponents: [{type: Spinner, speed: 4}]\n");
    EXPECT_FLOAT_EQ(content.BuildTemplate("templates/Kart")->GetComponent<Spinner>()->speed, 4)
        << "a file that failed to read is read again";
    // Built twice because the second build may work from the text already read, and it still has
    // to name the file and the line.
    for (int build = 0; build < 2; ++build) {
        try {
            content.BuildTemplate("templates/Van");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_STREQ(error.what(),
                         "templates/Van.yaml:4: object Van: field Spinner.speed: expected a number, found "
                         "\"fast\"");
        }
    }
}

}  // namespace
}  // namespace orvo::test
