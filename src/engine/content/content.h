// Content read from the built content folder: object templates, scenes and settings assets (YAML).
//
// Layout below the content root (ORVO_CONTENT, else the "content" folder beside the program's bin/):
//   templates/<path>.yaml        object templates, addressed as "templates/<path>"
//   ui/<area>/<Name>.yaml        the user interface's panel templates, addressed as "ui/<area>/<Name>"
//   scenes/<Name>.yaml           scenes, loaded by name
//   settings/<path>.yaml         settings assets, addressed as "<path>" (for example
//   "Singleton/FieldBoundaries") settings/Layers.yaml         the layer table: `layers: {8: Ball, 9: Crowd}`
//
// An object node:
//   name: Goal                   # the template's file name when left out at a template's root
//   template: templates/Post     # optional: start from that template and override it with what follows
//   active: true
//   layer: Ball                  # by name
//   tag: Goal
//   position: [0, 0, 0]          # local; rotation as Euler degrees [x, y, z] or a quaternion [x, y, z, w]
//   rotation: [0, 90, 0]
//   scale: [1, 1, 1]
//   components:
//     - type: GoalNet            # a registered component type; the other keys are its fields
//       stiffness: 3.5
//       post: {ref: "Left/Post"} # a reference by path from the file's own root ("." is the root itself)
//       spark: {template: templates/Spark}     # a template (its root object, or a component on it)
//       tuning: {settings: Singleton/NetTuning} # a settings asset (Ref to an Object asset, or shared_ptr)
//   children:
//     - name: Left
//       ...
// Overriding: a component of the same type (the n-th of that type with the n-th) takes the new field
// values, a child of the same name is overridden recursively; anything else is added.
// A scene file: `objects: [<object node>...]`; its references start with a root object's name.
// A settings asset: `type: <registered type>` and its fields.
//
// Every file is checked whole before anything is built: an unknown type or field, a bad value or a
// dangling reference throws ContentError naming file, line, object path and field, and nothing is created.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace orvo {

class SceneManager;
class SceneObject;

namespace content_detail {
struct ObjectSpec;
}

class Content {
public:
    explicit Content(std::filesystem::path root);
    ~Content();

    /// The content the game runs on; made on first use from ORVO_CONTENT or the folder beside bin/.
    static Content& Main();
    static void SetMain(Content* content);
    /// ORVO_CONTENT when set, else <program dir>/../content.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return _root; }

    /// A detached, complete copy of the template's tree (no callbacks have run).
    std::shared_ptr<SceneObject> BuildTemplate(const std::string& path);
    /// The root objects of the scene `name`, detached and complete.
    std::vector<std::shared_ptr<SceneObject>> BuildScene(const std::string& name);
    /// A copy of the template named "<name>(Clone)" under `parent`, or at the root of the active scene of
    /// `manager` (the main one when null). The template is read once and copied through the registry after.
    Ref<SceneObject> Instantiate(const std::string& templatePath, SceneObject* parent = nullptr,
                                 SceneManager* manager = nullptr);
    /// Makes `manager` load its scenes from this content.
    void InstallSceneSource(SceneManager& manager);
    /// The template as read, built once and kept (never in a scene, so none of its callbacks run): what a
    /// field `{template: path}` refers to, and what Instantiate copies.
    std::shared_ptr<SceneObject> Prototype(const std::string& path);

    /// A settings asset by path ("Singleton/FieldBoundaries"), loaded once and kept; null when there is no
    /// such file. Throws ContentError when the file is bad or holds another type than `type`.
    std::shared_ptr<void> LoadSettings(const std::string& path, const TypeInfo& type);
    template <typename T>
    std::shared_ptr<T> LoadSettings(const std::string& path) {
        return std::static_pointer_cast<T>(LoadSettings(path, TypeInfoOf<T>()));
    }
    /// A check of the whole asset, run on every settings asset of `type` (or of a type derived from it) once
    /// its fields are read: `check` throws std::invalid_argument naming the field at fault, and the load
    /// fails with a ContentError that adds the file. For what the fields alone cannot say (a graph's
    /// references between its own parts, say).
    static void AddSettingsCheck(const TypeInfo& type, std::function<void(const void* asset)> check);

    /// Forgets every loaded settings asset (objects among them are marked destroyed).
    void UnloadSettings();
    /// Forgets the template files read so far (kept because content files do not change while the program
    /// runs), so the next BuildTemplate reads them again: for tools that change content on disk. Prototypes
    /// already built stay as they are.
    void ForgetReadTemplates();

    /// Reads settings/Layers.yaml into LayerNames (nothing when the file is absent).
    void LoadLayers() const;

    /// Builds every template, scene and settings asset; returns one message per bad file.
    std::vector<std::string> CheckAll();

private:
    struct Loaded {
        std::shared_ptr<void> value;  // viewed as `type`
        const TypeInfo* type = nullptr;
        std::shared_ptr<Object> object;  // the same asset when it is an Object
    };
    /// The asset at `path` as stored, loading it when needed; null when there is no such file.
    const Loaded* LoadStored(const std::string& path);
    const Loaded* LoadStoredUnchecked(const std::string& path);
    std::shared_ptr<SceneObject> BuildTemplateUnchecked(const std::string& path);
    /// The template's files read and expanded, once per path until ForgetReadTemplates.
    std::shared_ptr<const content_detail::ObjectSpec> ExpandedTemplate(const std::string& path);
    std::vector<std::shared_ptr<SceneObject>> BuildSceneUnchecked(const std::string& name);

    std::filesystem::path _root;
    std::map<std::string, Loaded, std::less<>> _settings;
    std::map<std::string, std::shared_ptr<SceneObject>, std::less<>> _prototypes;
    std::map<std::string, std::shared_ptr<const content_detail::ObjectSpec>, std::less<>> _expanded;
    std::vector<std::string> _building;  // prototypes being built, against templates that refer to themselves
    std::vector<std::string> _loadingSettings;  // the same for settings assets
};

}  // namespace orvo
