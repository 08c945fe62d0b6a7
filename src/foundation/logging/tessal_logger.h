// A logging front that puts the calling class's name in square brackets before each message.
#pragma once
#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace orvo {

/// An error logged through TessalLogger::LogException: the prefixed message around the original error.
class TessalLoggedError : public std::runtime_error {
public:
    TessalLoggedError(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}
    const std::exception_ptr& Inner() const { return _inner; }

private:
    std::exception_ptr _inner;
};

namespace TessalLogger {

/// "[Boot]" for a call from a member of Boot; "[]" from a free function or an unknown caller.
std::string PrefixFor(const std::source_location& caller);
/// The class of a function named as the compiler names it ("void orvo::Boot::Start()" gives "Boot").
std::string ClassOfFunction(std::string_view functionName);

/// A format text that remembers where it was written.
struct CallerFormat {
    template <typename S>
    CallerFormat(const S& text, std::source_location where = std::source_location::current())
        : format(text), caller(where) {}
    std::string_view format;
    std::source_location caller;
};

/// A message of any printable type, remembering where it was logged; nullptr is an absent message.
struct CallerMessage {
    template <typename T>
    CallerMessage(const T& message, std::source_location where = std::source_location::current())
        : text(fmt::format("{}", message)), caller(where) {}
    CallerMessage(std::nullptr_t, std::source_location where = std::source_location::current())
        : caller(where) {}
    std::string text;
    std::source_location caller;
};

namespace detail {
inline std::string Text(const CallerMessage& message) {
    return PrefixFor(message.caller) + message.text;
}
template <typename... Args>
std::string Formatted(const CallerFormat& format, Args&&... args) {
    return fmt::vformat(PrefixFor(format.caller) + std::string(format.format),
                        fmt::make_format_args(args...));
}
}  // namespace detail

inline constexpr const char* kCategory = "app";

inline void Log(const CallerMessage& message) {
    ::orvo::Log::Info(kCategory, "{}", detail::Text(message));
}
inline void LogWarning(const CallerMessage& message) {
    ::orvo::Log::Warning(kCategory, "{}", detail::Text(message));
}
inline void LogError(const CallerMessage& message) {
    ::orvo::Log::Error(kCategory, "{}", detail::Text(message));
}
template <typename... Args>
void LogFormat(CallerFormat format, Args&&... args) {
    ::orvo::Log::Info(kCategory, "{}", detail::Formatted(format, args...));
}
template <typename... Args>
void LogWarningFormat(CallerFormat format, Args&&... args) {
    ::orvo::Log::Warning(kCategory, "{}", detail::Formatted(format, args...));
}
template <typename... Args>
void LogErrorFormat(CallerFormat format, Args&&... args) {
    ::orvo::Log::Error(kCategory, "{}", detail::Formatted(format, args...));
}

/// Logs a new error whose message is the prefix and the given error's message and whose inner error is the
/// given one; returns it.
std::exception_ptr LogException(std::exception_ptr error,
                                std::source_location caller = std::source_location::current());

}  // namespace TessalLogger
}  // namespace orvo
