/*
 * Sends each message to the spdlog logger and to one optional listener, and reports exceptions
 * both as Error messages and to listeners of their own. All settings sit in one State behind a
 * mutex. Callbacks are copied under the lock and called after it is released, so they can call
 * back into the log without deadlock.
 */
#include "engine/core/log.h"

#include "engine/core/exception_log.h"
#include "engine/core/printable_text.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>

#include "engine/core/cancellation.h"
#include "engine/core/task.h"

namespace orvo::Log {
namespace {

struct State {
    std::mutex mutex;
    Listener listener;
    // Shared pointers let NotifyException copy the list cheaply and keep a callable alive if it is
    // removed during a notification.
    std::map<int, std::shared_ptr<ExceptionListener>> exceptionListeners;
    int nextExceptionListener = 1;
    LogLevel minimum = LogLevel::Info;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("orvo");
};

State& GetState() {
    // Built on first use, so code that logs during static initialization finds it ready.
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
        // The minimum limits the logger only: at Info, a Debug message is not printed but still
        // reaches the listener.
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
    // spdlog's own default level is info and would drop Debug messages; opening it to trace leaves
    // `minimum` as the one filter.
    GetState().logger->set_level(spdlog::level::trace);
}

void SetListener(Listener listener) {
    std::lock_guard lock(GetState().mutex);
    GetState().listener = std::move(listener);
}

int AddExceptionListener(ExceptionListener listener) {
    std::lock_guard lock(GetState().mutex);
    const int id = GetState().nextExceptionListener++;
    GetState().exceptionListeners.emplace(id, std::make_shared<ExceptionListener>(std::move(listener)));
    return id;
}

void RemoveExceptionListener(int id) {
    std::lock_guard lock(GetState().mutex);
    GetState().exceptionListeners.erase(id);
}

void NotifyException(std::string_view message, std::string_view stackTrace) {
    std::vector<std::shared_ptr<ExceptionListener>> listeners;
    {
        std::lock_guard lock(GetState().mutex);
        for (const auto& [id, listener] : GetState().exceptionListeners) {
            listeners.push_back(listener);
        }
    }
    for (const auto& listener : listeners) {
        (*listener)(message, stackTrace);
    }
}

void Exception(std::string_view category, std::exception_ptr error) {
    if (!error) {
        return;
    }
    std::string text;
    try {
        // Rethrowing is how an exception_ptr is inspected; the cancellation handler stands first
        // and returns before anything is written.
        std::rethrow_exception(error);
    } catch (const OperationCancelled&) {
        return;
    } catch (const std::exception& exception) {
        text = detail::ExceptionTypeName(error) + ": " + exception.what();
    } catch (...) {
        text = detail::ExceptionTypeName(error) + ": ";
    }
    Write(LogLevel::Error, category, text);
    NotifyException(text);
}

}  // namespace orvo::Log
