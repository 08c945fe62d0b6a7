// A footballer's name, rarity and archetype on one small tag.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Label;
class UiImage;

class UIFootballerTag : public Behaviour {
public:
    /// Sets the three texts as given (already in the player's language).
    void SetData(const std::string& name, const std::string& rarity, const std::string& archetype);

    // Authored.
    Ref<Label> _textName;
    Ref<Label> _textRarity;
    Ref<Label> _textArchetype;
    Ref<UiImage> _imgArcheType;

private:
    ORVO_TYPE(UIFootballerTag, Behaviour);
};

}  // namespace orvo
