// The participants of a match as the player's data and the configuration describe them: the same on the
// server, which matches a ticket, and on the client, which builds a match against the computer itself.
#pragma once
#include "foundation/configs/config_source.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/wire/meta_messages.h"

namespace orvo::MatchParticipants {

/// The player with the active squad (levels and celebrations from the player's footballers) and the title
/// as the text id the match shows. No back-end id and no network token: the caller sets those it may hand on.
MatchParticipant FromUserData(const UserData& data, const IConfigSource& configs);

/// A title as the text id the match's HUD shows: the player's data names it by its record's id, which is no
/// text of the titles' table, and the record names its text (`LocalizedTitleId`). An id no title record has
/// is handed on as it is.
std::string LocalizedTitleOf(const std::string& titleId, const IConfigSource& configs);

/// A computer opponent with its configured squad preset (an empty squad when the preset is missing).
MatchParticipant FromAIUser(const IConfigSource& configs, const AIMatchUserConfig& ai, std::int32_t difficulty);

}  // namespace orvo::MatchParticipants
