// One action bound to a controller-less gamepad and a mouse, stepped by hand: what the pipeline tests drive.
#pragma once
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/input/actions/input_action.h"
#include "engine/input/gamepad.h"
#include "engine/input/mouse.h"

namespace orvo::testing {

// Records what one input action reports while a test moves its clock by hand. Bindings are added
// first through Path or Composite, then Start resolves them against the two devices and enables
// the action. After that each Set or Step runs one update, and the listener turns every callback
// into a text entry that Take hands over and clears. The listener captures this, so a rig must
// stay where it was built and not be copied or moved.
struct ActionRig {
    explicit ActionRig(InputActionType type = InputActionType::Value) : action("Action", type) {
        action.AddListener([this](const InputCallbackContext& context) {
            log.push_back(fmt::format("{}({:.2f},{:.2f})", InputActionPhaseName(context.phase), context.value.x,
                                      context.value.y));
        });
    }

    void Path(std::string path, std::string interactions = {}, std::string processors = {}) {
        InputBinding binding;
        binding.path = std::move(path);
        binding.interactions = std::move(interactions);
        binding.processors = std::move(processors);
        action.AddBinding(std::move(binding));
    }
    // The composite's own binding goes in first and its parts follow directly, in the order given.
    // Interactions and processors are set on the composite alone; the parts carry just a name and
    // a path.
    void Composite(std::string name, std::vector<std::pair<std::string, std::string>> parts,
                   std::string interactions = {}, std::string processors = {}) {
        InputBinding binding;
        binding.path = std::move(name);
        binding.isComposite = true;
        binding.interactions = std::move(interactions);
        binding.processors = std::move(processors);
        action.AddBinding(std::move(binding));
        for (auto& [part, path] : parts) {
            InputBinding entry;
            entry.name = part;
            entry.path = path;
            entry.isPartOfComposite = true;
            action.AddBinding(std::move(entry));
        }
    }
    void Start() {
        // Bindings added after this point have not been through this Resolve.
        action.Resolve({pad, mouse}, "");
        action.Enable();
        // Updates once at the starting time, 10, without moving the clock.
        Step(0);
    }
    /// Writes a gamepad control and runs one update `seconds` later.
    void Set(const std::string& path, glm::vec2 value, double seconds = 0.016) {
        // The value is written before the clock moves, so the update that sees it runs at the
        // later time: the first Set after Start is seen at 10.016.
        ControlPath::Parse(path).Write(*pad, value);
        Step(seconds);
    }
    void Step(double seconds = 0.016) {
        now += seconds;
        action.Update(now);
    }
    /// The log since the last call, joined by spaces.
    std::string Take() {
        std::string joined;
        for (const auto& entry : log)
            joined += (joined.empty() ? "" : " ") + entry;
        log.clear();
        return joined;
    }

    std::shared_ptr<Gamepad> pad = std::make_shared<Gamepad>(1, "Pad", nullptr, -1);
    std::shared_ptr<Mouse> mouse = std::make_shared<Mouse>(2);
    InputAction action;
    std::vector<std::string> log;
    double now = 10;
};

}  // namespace orvo::testing
