/*
 * Turns the YAML files under one root folder into scene objects and settings assets. Templates and
 * scenes are read into ObjectSpecs by TreeReader, built by TreeBuilder, and have their references
 * resolved last; Instantiate copies a cached prototype instead of building anew. Settings are read
 * by registered type, checked, and cached until UnloadSettings. Expanded templates, prototypes and
 * settings have a cache each, and two lists of paths in progress catch files that refer to
 * themselves. Errors in the content are thrown, and CheckAll gathers them into a list.
 */
#include "engine/content/content.h"

#include <unistd.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <limits>
#include <set>

#include "engine/content/content_place.h"
#include "engine/content/tree_builder.h"
#include "engine/content/tree_reader.h"
#include "engine/content/value_reader.h"
#include "engine/content/yaml_file.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

using namespace content_detail;

namespace {

// Not owned: SetMain stores the caller's pointer, and the destructor clears it if it still points
// to the Content being destroyed.
Content* g_main = nullptr;

struct SettingsCheck {
    const TypeInfo* type;
    std::function<void(const void*)> check;
};

std::vector<SettingsCheck>& SettingsChecks() {
    static std::vector<SettingsCheck> checks;
    return checks;
}

}  // namespace

// A check runs when an asset of `type`, or of a type deriving from it, is read from its file, and
// gets the asset as a `type`. It rejects the asset by throwing std::invalid_argument, which is
// reported with the file's name. Assets already cached are not checked again, so add checks before
// loading.
void Content::AddSettingsCheck(const TypeInfo& type, std::function<void(const void* asset)> check) {
    SettingsChecks().push_back({&type, std::move(check)});
}

// ---------------------------------------------------------------------------------------------------------------

Content::Content(std::filesystem::path root) : _root(std::move(root)) {}

Content::~Content() {
    UnloadSettings();
    if (g_main == this) {
        g_main = nullptr;
    }
}

// ORVO_CONTENT wins when it is set and not empty. Otherwise the folder sits beside the program's
// own folder: /opt/game/bin/run gives /opt/game/content. If the link cannot be read, "content" is
// taken relative to the working directory.
std::filesystem::path Content::DefaultRoot() {
    if (const char* fromEnvironment = std::getenv("ORVO_CONTENT"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("content") : program.parent_path().parent_path() / "content";
}

// The fallback is created only if no main content is set by the first call, so a program with its
// own Content should call SetMain before anything asks for this.
Content& Content::Main() {
    if (g_main == nullptr) {
        static Content fallback(DefaultRoot());
        g_main = &fallback;
    }
    return *g_main;
}

void Content::SetMain(Content* content) {
    g_main = content;
}

std::shared_ptr<SceneObject> Content::BuildTemplate(const std::string& path) {
    return BuildTemplateUnchecked(path);
}

std::vector<std::shared_ptr<SceneObject>> Content::BuildScene(const std::string& name) {
    return BuildSceneUnchecked(name);
}

// Reads and expands a template once; later calls share the same spec, even if the file has
// changed, until ForgetReadTemplates.
std::shared_ptr<const ObjectSpec> Content::ExpandedTemplate(const std::string& path) {
    if (auto found = _expanded.find(path); found != _expanded.end()) {
        return found->second;
    }
    CheckContentPath(path, Place{path + ".yaml", {}, {}, 0}, "template");
    if (!std::filesystem::is_regular_file(_root / (path + ".yaml"))) {
        throw ContentError("There is no template " + path + ": " + path + ".yaml is missing from " +
                           _root.string() + ".");
    }
    TreeReader reader(_root);
    auto spec =
        std::make_shared<const ObjectSpec>(reader.ExpandTemplate(path, Place{path + ".yaml", {}, {}, 0}));
    return _expanded.emplace(path, std::move(spec)).first->second;
}

std::shared_ptr<SceneObject> Content::BuildTemplateUnchecked(const std::string& path) {
    // Held here: building may read further templates, or a caller may forget them, while this one is in use.
    std::shared_ptr<const ObjectSpec> spec = ExpandedTemplate(path);
    TreeBuilder builder(*this);
    std::shared_ptr<SceneObject> root = builder.Build(*spec, "");
    builder.ResolveReferences({});
    return root;
}

std::vector<std::shared_ptr<SceneObject>> Content::BuildSceneUnchecked(const std::string& name) {
    TreeReader reader(_root);
    std::string relative = "scenes/" + name;
    std::string file = relative + ".yaml";
    CheckContentPath(name, Place{file, {}, {}, 0}, "scene");
    if (!std::filesystem::is_regular_file(_root / file)) {
        throw ContentError("There is no scene " + name + ": " + file + " is missing from " + _root.string() +
                           ".");
    }
    YamlNode node = reader.LoadFile(relative, Place{file, {}, {}, 0});
    int scope = reader.NewScope();  // 0: the scene itself
    // A map without `objects` is accepted as an empty scene.
    if (!node.IsMap() || (node["objects"] && !node["objects"].IsSequence())) {
        Fail(Place{file, {}, {}, 1}, "a scene is a map with a list `objects`");
    }
    // Unknown keys are refused so that a misspelt `objects` is an error and not a silently empty
    // scene.
    for (const auto& entry : node.MapEntries()) {
        if (entry.first.Scalar() != "objects") {
            Fail(At(Place{file, {}, {}, 0}, entry.first),
                 "unknown key \"" + entry.first.Scalar() + "\" in a scene");
        }
    }
    // Each object is expanded before the first is built, so a mistake in a later entry is found
    // before any scene object exists.
    std::vector<ObjectSpec> specs;
    if (node["objects"]) {
        for (const YamlNode& object : node["objects"].Items()) {
            specs.push_back(reader.ExpandNode(object, file, scope, ""));
        }
    }
    TreeBuilder builder(*this);
    builder.SetFileRoot(nullptr);
    std::vector<std::shared_ptr<SceneObject>> roots;
    for (const ObjectSpec& spec : specs) {
        roots.push_back(builder.Build(spec, ""));
    }
    // Waits until the last root is built, because the references are resolved against the whole
    // list of roots.
    builder.ResolveReferences(roots);
    return roots;
}

// The prototype itself never enters a scene; each call places a fresh copy. With a parent,
// `manager` is not used. Without one, the copy becomes a root of the active scene of `manager`, or
// of the main manager when that is null. A missing template throws here, although Prototype
// answers null for it.
Ref<SceneObject> Content::Instantiate(const std::string& templatePath, SceneObject* parent,
                                      SceneManager* manager) {
    std::shared_ptr<SceneObject> prototype = Prototype(templatePath);
    if (!prototype) {
        throw ContentError("There is no template " + templatePath + " to instantiate.");
    }
    std::shared_ptr<SceneObject> object = CopyTree(*prototype);
    object->SetName(prototype->GetName() + "(Clone)");
    if (parent != nullptr) {
        object->SetParent(parent, false);
    } else {
        SceneManager& target = manager != nullptr ? *manager : SceneManager::Main();
        // A manager with no active scene gets one named "Untitled", so the copy has an owner.
        Scene* scene =
            target.ActiveScene() != nullptr ? target.ActiveScene() : &target.CreateScene("Untitled");
        scene->AddRootObject(object);
    }
    // The caller gets a handle only; the parent or the scene keeps the object alive.
    return object;
}

void Content::InstallSceneSource(SceneManager& manager) {
    // The lambda holds `this`, so this Content must outlive the manager's use of the source.
    manager.SetSceneSource([this](const std::string& name) { return BuildScene(name); });
}

// Answers null when the file is missing and throws when it is wrong. The result is shared and
// kept, so callers must copy it rather than change it.
std::shared_ptr<SceneObject> Content::Prototype(const std::string& path) {
    if (auto found = _prototypes.find(path); found != _prototypes.end()) {
        return found->second;
    }
    CheckContentPath(path, Place{path + ".yaml", {}, {}, 0}, "template");
    if (!std::filesystem::is_regular_file(_root / (path + ".yaml"))) {
        return nullptr;
    }
    // A path found here is still being built further up the call stack and so is not cached yet;
    // going on would recurse without end.
    if (std::find(_building.begin(), _building.end(), path) != _building.end()) {
        throw ContentError(path + ".yaml: the template refers to itself through {template: ...}");
    }
    _building.push_back(path);
    std::shared_ptr<SceneObject> built;
    try {
        built = BuildTemplate(path);
    } catch (...) {
        // Taken off on failure too, or the next attempt would be reported as a template referring
        // to itself.
        _building.pop_back();
        throw;
    }
    _building.pop_back();
    return _prototypes.emplace(path, built).first->second;
}

const Content::Loaded* Content::LoadStored(const std::string& path) {
    return LoadStoredUnchecked(path);
}

const Content::Loaded* Content::LoadStoredUnchecked(const std::string& path) {
    auto cached = _settings.find(path);
    // An entry whose object was destroyed counts as not loaded and is read again from its file.
    // Plain values have no object, so they stay valid as long as they are cached.
    if (cached != _settings.end() && !(cached->second.object && cached->second.object->IsDestroyed())) {
        return &cached->second;
    }
    std::string name = "settings/" + path + ".yaml";
    CheckContentPath(path, Place{name, {}, {}, 0}, "settings asset");
    std::filesystem::path file = _root / "settings" / (path + ".yaml");
    if (!std::filesystem::is_regular_file(file)) {
        return nullptr;
    }
    // Reading the fields may load further settings. If A refers to B and B back to A, the second
    // request for A ends here with the chain "A -> B -> A".
    if (std::find(_loadingSettings.begin(), _loadingSettings.end(), path) != _loadingSettings.end()) {
        std::string chain;
        for (const std::string& loading : _loadingSettings) {
            chain += loading + " -> ";
        }
        throw ContentError(name + ": the settings asset refers to itself: " + chain + path);
    }
    _loadingSettings.push_back(path);
    // Removes the path on every way out, including the exceptions thrown below, so that a failed
    // asset can be tried again.
    struct Loading {
        ~Loading() { list.pop_back(); }
        std::vector<std::string>& list;
    } loading{_loadingSettings};
    YamlNode node = LoadYamlFile(file, name);
    if (!node.IsMap() || !node["type"]) {
        Fail(Place{name, {}, {}, 1}, "a settings asset starts with `type: <registered type>`");
    }
    const TypeInfo* stored = TypeRegistry::Get().Find(node["type"].Scalar());
    Place place = At(Place{name, {}, {}, 0}, node["type"]);
    if (stored == nullptr) {
        Fail(place, "unknown type \"" + node["type"].Scalar() + "\"");
    }
    if (stored->IsAbstract()) {
        Fail(place, "the type " + stored->Name() + " is abstract");
    }
    Loaded loaded;
    loaded.type = stored;
    std::vector<PendingRef> refs;
    ValueReader reader(refs, 0, *this);
    if (stored->IsObject()) {
        loaded.object = stored->MakeObject();
        loaded.object->SetName(std::filesystem::path(path).filename().string());
        reader.ReadFields(node, *stored, loaded.object.get(), nullptr, place, {"type"});
        // Shares ownership with `object` but points at the instance as its stored type, which is
        // the address UpcastTo starts from.
        loaded.value = std::shared_ptr<void>(loaded.object, InstanceAs(*loaded.object, *stored));
    } else {
        loaded.value = stored->MakeValue();
        reader.ReadFields(node, *stored, nullptr, loaded.value.get(), place, {"type"});
    }
    // The reader collects references to scene objects in `refs`; an asset is loaded outside any
    // scene, so there is nothing to resolve them against.
    if (!refs.empty()) {
        Fail(refs.front().place, "a settings asset cannot refer to scene objects");
    }
    // Runs before the asset is cached, so a rejected one is not stored and fails again at the next
    // load.
    for (const SettingsCheck& check : SettingsChecks()) {
        if (stored->DerivesFrom(*check.type)) {
            try {
                check.check(stored->UpcastTo(loaded.value.get(), *check.type));
            } catch (const std::invalid_argument& error) {
                Fail(Place{name, {}, {}, 0}, error.what());
            }
        }
    }
    // Assigns over an existing entry, which is needed when a destroyed object is being replaced.
    return &_settings.insert_or_assign(path, std::move(loaded)).first->second;
}

// Answers null for a missing file but throws when the asset is of an unrelated type. The returned
// pointer is to the `type` part of the asset and shares ownership of the whole, so it outlasts the
// cache entry.
std::shared_ptr<void> Content::LoadSettings(const std::string& path, const TypeInfo& type) {
    const Loaded* loaded = LoadStored(path);
    if (loaded == nullptr) {
        return nullptr;
    }
    void* as = loaded->type->UpcastTo(loaded->value.get(), type);
    if (as == nullptr) {
        throw ContentError("settings/" + path + ".yaml: holds a " + loaded->type->Name() + ", not a " +
                           type.Name());
    }
    return std::shared_ptr<void>(loaded->value, as);
}

void Content::UnloadSettings() {
    for (auto& [path, loaded] : _settings) {
        if (loaded.object) {
            // Others may still share the object after the cache lets go, so it is marked first and
            // they can tell that it was unloaded.
            loaded.object->MarkDestroyed();
        }
    }
    _settings.clear();
}

// Clears the expanded specs only: prototypes already built stay cached, and a spec in use is kept
// alive by its holder.
void Content::ForgetReadTemplates() {
    _expanded.clear();
}

// The file is optional; without it no layer names are defined here. Entries are defined one by
// one, so those before a faulty entry have already taken effect when it throws.
void Content::LoadLayers() const {
    std::filesystem::path file = _root / "settings" / "Layers.yaml";
    if (!std::filesystem::is_regular_file(file)) {
        return;
    }
    Place place{"settings/Layers.yaml", {}, "layers", 0};
    YamlNode node = LoadYamlFile(file, place.file);
    if (!node.IsMap() || !node["layers"] || !node["layers"].IsMap()) {
        Fail(place, "expected `layers:` mapping layer numbers to names");
    }
    for (const auto& entry : node["layers"].MapEntries()) {
        int index = -1;
        if (!DecodeInt(entry.first, index)) {
            Fail(At(place, entry.first), "\"" + entry.first.Scalar() + "\" is not a layer number");
        }
        try {
            // Define's std::invalid_argument carries no position, so it is reported again at the
            // entry's place in the file.
            LayerNames::Define(index, entry.second.Scalar());
        } catch (const std::invalid_argument& error) {
            Fail(At(place, entry.first), error.what());
        }
    }
}

// Builds or loads the content and discards the results, gathering one message per failing file
// rather than stopping at the first. It works on the live caches: the settings end up unloaded,
// including those loaded before the call.
std::vector<std::string> Content::CheckAll() {
    std::vector<std::string> problems;
    auto check = [&](const std::function<void()>& build) {
        try {
            build();
        } catch (const ContentError& error) {
            problems.emplace_back(error.what());
        } catch (const std::exception& error) {
            problems.emplace_back(error.what());
        }
    };
    ForgetReadTemplates();  // the check is of the files as they are now
    check([&] { LoadLayers(); });
    auto each = [&](const std::string& folder, const std::function<void(const std::string&)>& visit) {
        std::filesystem::path dir = _root / folder;
        if (!std::filesystem::is_directory(dir)) {
            return;
        }
        std::vector<std::filesystem::path> files;
        check([&] {  // an unreadable folder is one more problem, not the end of the check
            for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
                if (entry.is_regular_file() && entry.path().extension() == ".yaml") {
                    files.push_back(entry.path());
                }
            }
        });
        // Directory iteration has no set order; sorting keeps the list of problems the same from
        // run to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            // Turns a file into the name the loaders take: templates/props/Tree.yaml becomes
            // "props/Tree", and the visitor adds any prefix it needs.
            std::string relative = std::filesystem::relative(file, dir).replace_extension().generic_string();
            check([&] { visit(relative); });
        }
    };
    each("templates", [&](const std::string& path) { BuildTemplate("templates/" + path); });
    // Screens are templates kept by area under ui/; the theme and the atlases drawn from it are not.
    each("ui", [&](const std::string& path) {
        // rfind from position 0 tests for a prefix: "theme/Main" is skipped, while
        // "menu/theme/Main" is built.
        if (path.rfind("theme/", 0) != 0 && path.rfind("atlases/", 0) != 0)
            BuildTemplate("ui/" + path);
    });
    each("scenes", [&](const std::string& name) { BuildScene(name); });
    each("settings", [&](const std::string& path) {
        // Layers.yaml has no place among the typed assets: it maps numbers to names and was
        // already read by LoadLayers above.
        if (path != "Layers") {
            LoadStored(path);
        }
    });
    UnloadSettings();
    return problems;
}

}  // namespace orvo
