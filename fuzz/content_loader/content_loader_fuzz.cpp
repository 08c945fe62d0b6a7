// Content files as a careless author writes them, through the game's own loader: each must build or be
// refused with a ContentError that names its file, and nothing may crash, stall or leak.
//
// An input is one to four files, separated by a line "#---". File i is written at once as the template
// templates/fuzz/F<i>, the scene FuzzF<i> and the settings asset fuzz/F<i>, into a copy of the built content
// (and the loader tests' fixtures), so the files can refer to each other and to every real template, scene
// and settings asset.
//
// What loads must also be sound: every pose is finite, and nothing was read from outside the content folder.
// Beside the folder lie a template and two settings assets with marks of their own ("../outside/Escape",
// "../../outside/EscapeWheel" and "../../outside/EscapePitch" from inside it); a built tree that holds any of
// them is a fault.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../scratch_folder.h"
#include "engine/content/content.h"
#include "engine/content/content_types.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace {

namespace fs = std::filesystem;
using namespace orvo;

constexpr std::size_t kMaxFiles = 4;
constexpr std::string_view kSeparator = "\n#---\n";
constexpr std::string_view kEscapedName = "EscapedTheRoot";
constexpr float kEscapedMark = 4242.0f;

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        std::fprintf(stderr, "content fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

// The scratch content root: made once per process below the private home of the tests (which ./test empties)
// or the temporary folder, and removed at exit.
class ScratchRoot {
public:
    ScratchRoot() {
        _base = fuzzing::MakeScratchFolder("content-fuzz");
        _path = _base / "content";
        fs::create_directories(_path);
        fs::create_directories(_base / "outside");
        WriteFile(_base / "outside/Escape.yaml", "name: " + std::string(kEscapedName) + "\n");
        WriteFile(_base / "outside/EscapeWheel.yaml", "type: WheelSettings\nradius: 4242\n");
        WriteFile(_base / "outside/EscapePitch.yaml", "type: PitchSize\nlength: 4242\n");
        const char* source = std::getenv("ORVO_SOURCE");
        const fs::path fixtures =
            fs::path(source != nullptr ? source : ".") / "tests/engine/content/fixtures";
        for (const fs::path& from : {Content::DefaultRoot(), fixtures}) {
            for (const char* folder : {"templates", "scenes", "settings"}) {
                if (fs::is_directory(from / folder)) {
                    fs::copy(from / folder, _path / folder,
                             fs::copy_options::recursive | fs::copy_options::skip_existing);
                }
            }
        }
        fs::create_directories(_path / "templates/fuzz");
        fs::create_directories(_path / "settings/fuzz");
        fs::create_directories(_path / "scenes");
    }
    ~ScratchRoot() {
        std::error_code ignored;
        fs::remove_all(_base, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _base;
    fs::path _path;
};

std::vector<std::string_view> SplitFiles(std::string_view input) {
    std::vector<std::string_view> files;
    while (files.size() + 1 < kMaxFiles) {
        std::size_t at = input.find(kSeparator);
        if (at == std::string_view::npos) {
            break;
        }
        files.push_back(input.substr(0, at + 1));
        input.remove_prefix(at + kSeparator.size());
    }
    files.push_back(input);
    return files;
}

[[noreturn]] void Fault(const std::string& what, const SceneObject& object, const char* fault) {
    std::fprintf(stderr, "content fuzz: %s: object %s: %s\n", what.c_str(), object.GetName().c_str(), fault);
    std::abort();
}

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Walks a built tree and the templates its components refer to (each once).
void CheckBuilt(const std::string& what, const SceneObject& object, std::vector<const SceneObject*>& seen) {
    if (std::find(seen.begin(), seen.end(), &object) != seen.end()) {
        return;
    }
    seen.push_back(&object);
    if (object.GetName() == kEscapedName) {
        Fault(what, object, "a template from outside the content folder was read");
    }
    const Transform& transform = object.GetTransform();
    const glm::quat& rotation = transform.LocalRotation();
    if (!Finite(transform.LocalPosition()) || !Finite(transform.LocalScale()) ||
        !Finite(glm::vec3(rotation.x, rotation.y, rotation.z)) || !std::isfinite(rotation.w)) {
        Fault(what, object, "a pose is NaN or infinite");
    }
    for (const test::Spinner* spinner : object.GetComponents<test::Spinner>()) {
        if (const test::WheelSettings* wheel = spinner->wheelSettings.Get();
            wheel && wheel->radius == kEscapedMark) {
            Fault(what, object, "a settings asset from outside the content folder was read");
        }
        if (spinner->pitch && spinner->pitch->length == kEscapedMark) {
            Fault(what, object, "a settings asset from outside the content folder was read");
        }
        if (const SceneObject* prefab = spinner->prefab.Get()) {
            CheckBuilt(what, *prefab, seen);
        }
    }
    for (const auto& child : object.Children()) {
        CheckBuilt(what, *child, seen);
    }
}

void CheckBuilt(const std::string& what, const std::vector<std::shared_ptr<SceneObject>>& roots) {
    std::vector<const SceneObject*> seen;
    for (const auto& root : roots) {
        CheckBuilt(what, *root, seen);
    }
}

// A load either succeeds or throws ContentError naming a file; anything else is a fault of the loader.
template <typename F>
void Expect(const char* what, F&& load) {
    try {
        load();
    } catch (const ContentError& error) {
        if (std::string_view(error.what()).find(".yaml") == std::string_view::npos) {
            std::fprintf(stderr, "content fuzz: %s: the error names no file: %s\n", what, error.what());
            std::abort();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "content fuzz: %s: %s escaped instead of ContentError: %s\n", what,
                     typeid(error).name(), error.what());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Log::SetMinimumLevel(LogLevel::Error);
        return true;
    }();
    (void)quiet;
    static const ScratchRoot root;
    static const bool layers = [] {
        Content(root.Path()).LoadLayers();
        return true;
    }();
    (void)layers;

    const std::vector<std::string_view> files =
        SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = "F" + std::to_string(i);
        WriteFile(root.Path() / "templates/fuzz" / (name + ".yaml"), files[i]);
        WriteFile(root.Path() / "scenes" / ("Fuzz" + name + ".yaml"), files[i]);
        WriteFile(root.Path() / "settings/fuzz" / (name + ".yaml"), files[i]);
    }
    {
        Content content(root.Path());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string name = "F" + std::to_string(i);
            Expect("template", [&] {
                CheckBuilt("template " + name, {content.BuildTemplate("templates/fuzz/" + name)});
            });
            Expect("scene", [&] { CheckBuilt("scene " + name, content.BuildScene("Fuzz" + name)); });
            // The asset is read whole before its type is compared; none is an int, so a good one ends in
            // that refusal.
            Expect("settings", [&] { content.LoadSettings("fuzz/" + name, TypeInfoOf<int>()); });
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = "F" + std::to_string(i);
        fs::remove(root.Path() / "templates/fuzz" / (name + ".yaml"));
        fs::remove(root.Path() / "scenes" / ("Fuzz" + name + ".yaml"));
        fs::remove(root.Path() / "settings/fuzz" / (name + ".yaml"));
    }
    return 0;
}
