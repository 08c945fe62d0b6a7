// The engine's quality levels: an ordered list of named levels and the one in force. What each level
// draws is read by the renderers that care; the list itself is project data (set from content).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orvo {

class QualitySettings {
public:
    /// The level names in order; at least one. An empty list is refused with std::invalid_argument.
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);

    /// The current level's index, within 0 .. Names().size() - 1.
    static int Level();
    /// Clamps to the list and applies; listeners hear the clamped index when it changed.
    static void SetLevel(int index);
    /// Index of the level with exactly this name, or -1.
    static int Find(const std::string& name);

    using Listener = std::function<void(int level)>;
    /// Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace orvo
