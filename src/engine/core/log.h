// Process-wide log: one sink, levels, fmt formatting. Messages carry a category name.
#pragma once
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace orvo {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view category, std::string_view message);

template <typename... Args>
void Debug(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Debug, category, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Info(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, category, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, category, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(std::string_view category, fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, category, fmt::format(format, std::forward<Args>(args)...));
}

void SetMinimumLevel(LogLevel level);

/// Every message also goes to this listener (tests capture the log this way). Pass nullptr to remove.
using Listener = std::function<void(LogLevel, std::string_view category, std::string_view message)>;
void SetListener(Listener listener);

}  // namespace Log
}  // namespace orvo
