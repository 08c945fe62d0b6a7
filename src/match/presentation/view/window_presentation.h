// The window's match seen through the match's presentation: the match camera instead of the plain follow
// camera, the HUD, the selection markers, the goal celebrations (from the content's celebration catalogue)
// and simple footballer models for the celebrations and the post-match line-up.
#pragma once

namespace orvo {

class MatchPresentationHub;
class WindowMatch;

/// Builds the presentation into the window match's scene and tells its client to use it; null when the
/// match has no client.
MatchPresentationHub* ShowMatchThroughPresentation(WindowMatch& match);

}  // namespace orvo
