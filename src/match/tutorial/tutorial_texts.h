// The tutorial's texts from the game's string tables, and the list of every text its steps show.
#pragma once
#include <vector>

#include "match/tutorial/tutorial_widgets.h"

namespace orvo::ftue {

struct FTUEGameplayStates;

class LocalizedTextSource final : public ITextSource {
public:
    std::string Get(const LocalizedTextRef& text) const override;
};

/// Every text reference of the steps' bubbles, tasks and titles (the step ids).
std::vector<LocalizedTextRef> TextsOf(FTUEGameplayStates& states);

}  // namespace orvo::ftue
