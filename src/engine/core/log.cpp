#include "engine/core/log.h"

#include "engine/core/printable_text.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace orvo::Log {
namespace {

struct State {
    std::mutex mutex;
    Listener listener;
    LogLevel minimum = LogLevel::Info;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("orvo");
};

State& GetState() {
    static State state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, std::string_view category, std::string_view message) {
    State& state = GetState();
    Listener listener;
    {
        std::lock_guard lock(state.mutex);
        listener = state.listener;
        if (level >= state.minimum) {
            // Text from peers and players reaches messages: no line of it may pass for an entry of its own.
            state.logger->log(ToSpd(level), "[{}] {}", LogSafeText(category), LogSafeText(message));
        }
    }
    if (listener) {
        listener(level, category, message);
    }
}

void SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(GetState().mutex);
    GetState().minimum = level;
    GetState().logger->set_level(spdlog::level::trace);
}

void SetListener(Listener listener) {
    std::lock_guard lock(GetState().mutex);
    GetState().listener = std::move(listener);
}

}  // namespace orvo::Log
