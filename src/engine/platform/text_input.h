// The platform's text input: while on, typed text arrives as text events (and a phone shows its keyboard).
#pragma once

namespace orvo::TextInput {

void Start();
void Stop();
bool IsActive();

}  // namespace orvo::TextInput
