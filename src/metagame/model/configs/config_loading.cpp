/*
 * Turns a folder of YAML settings into one flat vector of records. Paths are gathered and sorted,
 * then each asset is tried as a list and, if that throws ContentError, loaded again as a single
 * record.
 */
#include "metagame/model/configs/config_loading.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/content.h"
#include "metagame/model/configs/config_list.h"

namespace orvo {

std::vector<std::shared_ptr<IConfigEntity>> ConfigLoading::LoadRecords(Content& content,
                                                                       const std::string& folder) {
    const std::filesystem::path settings = content.Root() / "settings";
    std::vector<std::string> paths;
    // A missing folder gives an empty result, where the iterator would throw.
    if (std::filesystem::is_directory(settings / folder)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(settings / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".yaml") {
                // Asset paths are relative to settings and lose the extension:
                // settings/Configs/a/b.yaml becomes "Configs/a/b".
                paths.push_back(
                    std::filesystem::relative(entry.path(), settings).replace_extension().generic_string());
            }
        }
    }
    // Directory iteration has no specified order; sorting makes the record order repeatable.
    std::sort(paths.begin(), paths.end());
    std::vector<std::shared_ptr<IConfigEntity>> records;
    for (const std::string& path : paths) {
        std::shared_ptr<void> asset;
        try {
            asset = content.LoadSettings(path, TypeInfoOf<ConfigEntityListSOWrapAny>());
        } catch (const ContentError&) {
            asset = nullptr;  // not a list: a single record, or something else (refused just below)
        }
        if (asset != nullptr) {
            const auto& list = static_cast<ConfigEntityListSOWrapAny*>(asset.get())->WrappedEntities();
            records.insert(records.end(), list.begin(), list.end());
            continue;
        }
        // Outside the try, so a ContentError from this second attempt reaches the caller.
        std::shared_ptr<void> record = content.LoadSettings(path, IConfigEntity::StaticType());
        // The aliasing constructor shares ownership with the void pointer, so the original deleter
        // still runs.
        records.push_back(std::shared_ptr<IConfigEntity>(record, static_cast<IConfigEntity*>(record.get())));
    }
    return records;
}

std::shared_ptr<ConfigSource_FromEntities> ConfigLoading::LoadSource(Content& content,
                                                                     const std::string& folder) {
    return std::make_shared<ConfigSource_FromEntities>(LoadRecords(content, folder));
}

}  // namespace orvo
