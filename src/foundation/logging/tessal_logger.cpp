/*
 * Builds a "[Class]" prefix for log messages by parsing the caller's function signature.
 * LogException puts it before the exception's text, logs the result, and returns a new exception
 * that carries both the message and the original error.
 */
#include "foundation/logging/tessal_logger.h"

#include <cctype>

namespace orvo::TessalLogger {
namespace {

/// Drops template arguments: "Pool<int>" gives "Pool".
std::string_view WithoutTemplate(std::string_view name) {
    size_t angle = name.find('<');
    return angle == std::string_view::npos ? name : name.substr(0, angle);
}

// An exception_ptr can be inspected only by rethrowing it. The pointer must not be null, which
// LogException checks before calling.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

std::string ClassOfFunction(std::string_view functionName) {
    std::string name(functionName);
    // Removed first because the "(" in the first spelling would be taken for the start of the
    // parameter list below.
    for (std::string anonymous : {"(anonymous namespace)::", "{anonymous}::"}) {
        for (size_t at; (at = name.find(anonymous)) != std::string::npos;) {
            name.erase(at, anonymous.size());
        }
    }
    // The qualified name ends at the parameter list and starts after the return type (outside <>).
    size_t end = name.find('(');
    if (end == std::string::npos) {
        return {};
    }
    size_t start = end;
    int depth = 0;
    // Walks back from "(" to the space after the return type. Going backwards, ">" opens a bracket
    // and "<" closes it, so the space inside "Map<int, Key>::Find" does not end the walk.
    while (start > 0) {
        char c = name[start - 1];
        if (c == '>') {
            ++depth;
        } else if (c == '<') {
            --depth;
        } else if (c == ' ' && depth == 0) {
            break;
        }
        --start;
    }
    // "orvo::Pool<a::B>::Take" splits into "orvo", "Pool<a::B>" and "Take": the "::" inside the
    // brackets is at depth 1 and is passed over. The last part is the function and the one before
    // it the owner, here "Pool" once its arguments are dropped.
    std::vector<std::string_view> parts;
    std::string_view qualified(name.data() + start, end - start);
    depth = 0;
    size_t partStart = 0;
    for (size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        depth += c == '<' ? 1 : c == '>' ? -1 : 0;
        if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            parts.push_back(qualified.substr(partStart, i - partStart));
            partStart = i + 2;
            ++i;
        }
    }
    parts.push_back(qualified.substr(partStart));
    // A single part is an unqualified function, which has no owner.
    if (parts.size() < 2) {
        return {};
    }
    std::string_view owner = WithoutTemplate(parts[parts.size() - 2]);
    // Namespaces are lower case in this code base; a class name starts with a capital.
    if (owner.empty() || !std::isupper(static_cast<unsigned char>(owner.front()))) {
        return {};
    }
    return std::string(owner);
}

std::string PrefixFor(const std::source_location& caller) {
    const char* function = caller.function_name();
    // A caller without a recognised class gets the prefix "[]".
    return "[" + (function ? ClassOfFunction(function) : std::string()) + "]";
}

std::exception_ptr LogException(std::exception_ptr error, std::source_location caller) {
    // A null error leaves the prefix alone as the message; it is still logged and wrapped.
    std::string message = PrefixFor(caller) + (error ? MessageOf(error) : std::string());
    auto logged = std::make_exception_ptr(TessalLoggedError(message, error));
    ::orvo::Log::Error(kCategory, "TessalLoggedError: {}", message);
    return logged;
}

}  // namespace orvo::TessalLogger
