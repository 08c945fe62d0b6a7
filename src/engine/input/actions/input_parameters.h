// Named numeric parameters of a binding's composite, interactions and processors: what a binding sets as
// "Name(Param=1.5)" and what a parameter override changes at run time.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvo {

class InputParameters {
public:
    virtual ~InputParameters() = default;

    /// False when there is no parameter of that name. Integers round, booleans are value != 0.
    bool SetParameter(std::string_view name, double value);
    std::optional<double> GetParameter(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }

protected:
    void Declare(std::string name, float* value) { _parameters.push_back({std::move(name), value}); }
    void Declare(std::string name, int* value) { _parameters.push_back({std::move(name), value}); }
    void Declare(std::string name, bool* value) { _parameters.push_back({std::move(name), value}); }

private:
    struct Parameter {
        std::string name;
        std::variant<float*, int*, bool*> value;
    };
    const Parameter* Find(std::string_view name) const;

    std::vector<Parameter> _parameters;
};

/// One named element of a binding's interactions or processors string, with its parameters.
struct InputNamedElement {
    std::string name;
    std::vector<std::pair<std::string, double>> parameters;
};

/// Parses "Flick(MinDeadzone=0.8,FlickWindow=0.1);normalizeVector2" (items split by ';' or by a comma
/// outside parentheses). Throws std::invalid_argument naming the faulty item.
std::vector<InputNamedElement> ParseNamedElements(std::string_view text);

}  // namespace orvo
