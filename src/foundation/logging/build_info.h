// The build's identification text, written when the build is made.
#pragma once
#include <string>
#include <string_view>

namespace orvo::BuildInfo {

/// The built-in text resource read by GetBuildInfo: "<content>/resources/BuildInfo.txt".
inline constexpr const char* kResourceName = "BuildInfo";

/// The resource's text without leading and trailing line feeds, carriage returns, blanks and tabs.
std::string GetBuildInfo();
/// The first two parts at ".": "1.4.2.567" gives "1.4"; a text of fewer parts stays whole.
std::string GetPlayerFacingBuildInfo();

std::string Trimmed(std::string_view text);
std::string PlayerFacing(std::string_view buildText);

}  // namespace orvo::BuildInfo
