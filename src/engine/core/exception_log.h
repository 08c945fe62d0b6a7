// Exceptions in the log: an exception written by Log::Exception, or a task's failure that nobody awaited, is
// also told to every exception listener as "<type name>: <message>", on the thread that logged it. A
// cancellation is never an exception here. Listeners must be quick and thread-safe.
#pragma once
#include <exception>
#include <functional>
#include <string_view>

namespace orvo::Log {

using ExceptionListener = std::function<void(std::string_view message, std::string_view stackTrace)>;
/// Returns the id that removes the listener again.
int AddExceptionListener(ExceptionListener listener);
void RemoveExceptionListener(int id);
/// Writes "<type name>: <message>" at level Error and tells the exception listeners; a cancellation writes
/// nothing. A null error is ignored.
void Exception(std::string_view category, std::exception_ptr error);
/// Tells the exception listeners of an exception that was already written to the log.
void NotifyException(std::string_view message, std::string_view stackTrace = {});

}  // namespace orvo::Log
