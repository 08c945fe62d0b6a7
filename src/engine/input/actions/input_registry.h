// The named composites, interactions and processors bindings may use. A type registers under its class
// name without the suffix "Composite", "Interaction" or "Processor"; names are matched exactly.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/input/actions/input_pipeline.h"

namespace orvo {

// Maps short names to factories, with one table for each kind of piece. The Register templates
// wrap a type's default constructor in a lambda and pass it to Add, which derives the key; the
// Make methods later look the key up and return a fresh object that the caller owns. The macros at
// the end do the registering from a static initializer, through the single instance. Nothing here
// takes a lock.
class InputRegistry {
public:
    static InputRegistry& Instance();

    template <typename T>
    void RegisterComposite(std::string typeName) {
        Add(_composites, std::move(typeName), "Composite", [] { return std::make_unique<T>(); });
    }
    template <typename T>
    void RegisterInteraction(std::string typeName) {
        Add(_interactions, std::move(typeName), "Interaction", [] { return std::make_unique<T>(); });
    }
    template <typename T>
    void RegisterProcessor(std::string typeName) {
        Add(_processors, std::move(typeName), "Processor", [] { return std::make_unique<T>(); });
    }

    /// Null for an unknown name.
    std::unique_ptr<InputBindingComposite> MakeComposite(std::string_view name) const;
    std::unique_ptr<InputInteraction> MakeInteraction(std::string_view name) const;
    std::unique_ptr<InputProcessor> MakeProcessor(std::string_view name) const;
    bool HasComposite(std::string_view name) const { return _composites.count(std::string(name)) != 0; }

private:
    InputRegistry();
    template <typename Base>
    struct Entry {
        // The full class name, kept because the key has lost its suffix.
        std::string typeName;
        std::function<std::unique_ptr<Base>()> make;
    };
    template <typename Base>
    using Table = std::unordered_map<std::string, Entry<Base>>;

    // Derives the key from the class name: "OrvoModifierComposite" is stored as "OrvoModifier",
    // while a name without the suffix is its own key.
    template <typename Base, typename Make>
    static void Add(Table<Base>& table, std::string typeName, std::string_view suffix, Make make) {
        std::string name = typeName;
        // The name must be longer than the suffix, so a type called just "Composite" keeps its
        // name instead of getting an empty key.
        if (name.size() > suffix.size() && name.ends_with(suffix))
            name.resize(name.size() - suffix.size());
        // A later registration under the same key replaces the earlier one.
        table[name] = Entry<Base>{std::move(typeName), std::move(make)};
    }
    template <typename Base>
    static std::unique_ptr<Base> Make(const Table<Base>& table, std::string_view name);

    Table<InputBindingComposite> _composites;
    Table<InputInteraction> _interactions;
    Table<InputProcessor> _processors;
};

/// Registers a type when its library loads: `ORVO_INPUT_COMPOSITE(OrvoModifierComposite)`.
#define ORVO_INPUT_REGISTER_(kind, type)                                                  \
    static const bool orvo_input_registered_##type = [] {                                 \
        ::orvo::InputRegistry::Instance().Register##kind<type>(#type);                   \
        return true;                                                                      \
    }()
// The type's spelling becomes both its registered name and part of a variable name, so it must be
// a plain identifier, without a namespace.
#define ORVO_INPUT_COMPOSITE(type) ORVO_INPUT_REGISTER_(Composite, type)
#define ORVO_INPUT_INTERACTION(type) ORVO_INPUT_REGISTER_(Interaction, type)
#define ORVO_INPUT_PROCESSOR(type) ORVO_INPUT_REGISTER_(Processor, type)

}  // namespace orvo
