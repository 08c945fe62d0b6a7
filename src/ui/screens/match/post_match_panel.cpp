/*
 * Plays a match's result as a sequence of routines. ShowUI resets the screen, takes the result
 * from the UI blackboard and starts ProcessResultsVisuals, which waits for the camera, then for
 * the letter slides, and then reveals the banner, scores and cards. The slides write poses into
 * _letters, and the character modifier set in Awake reads them for each glyph, together with
 * _outcome and _lineHeight. HideUI stops the sequence and the slides, so the next showing begins
 * again from ShowUI.
 */
#include "ui/screens/match/post_match_panel.h"

#include <cctype>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/abridged_player_profile.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/season/post_match_pages.h"

namespace orvo {

ORVO_REGISTER(PostMatchPanel) {
    // The actions the automated runs press by name, as the buttons do.
    type.Method("OnBtnNextClicked", &PostMatchPanel::OnBtnNextClicked);
    type.Field("textResultsWorldSpace", &PostMatchPanel::_textResultsWorldSpace)
        .Field("slideDistance", &PostMatchPanel::_slideDistance)
        .Field("slideDuration", &PostMatchPanel::_slideDuration)
        .Field("delayBetweenLetters", &PostMatchPanel::_delayBetweenLetters)
        .Field("easing", &PostMatchPanel::_easing)
        .Field("victoryTextColor", &PostMatchPanel::_victoryTextColor)
        .Field("defeatTextColor", &PostMatchPanel::_defeatTextColor)
        .Field("drawTextColor", &PostMatchPanel::_drawTextColor)
        .Field("uiPostMatchResults", &PostMatchPanel::_uiPostMatchResults)
        .Field("uiPostMatchXp", &PostMatchPanel::_uiPostMatchXp)
        .Field("imgBackgroundBorder", &PostMatchPanel::_imgBackgroundBorder)
        .Field("victoryBackgroundColor", &PostMatchPanel::_victoryBackgroundColor)
        .Field("defeatBackgroundColor", &PostMatchPanel::_defeatBackgroundColor)
        .Field("drawBackgroundColor", &PostMatchPanel::_drawBackgroundColor)
        .Field("homeTeamPlayerProfile", &PostMatchPanel::_homeTeamPlayerProfile)
        .Field("awayTeamPlayerProfile", &PostMatchPanel::_awayTeamPlayerProfile)
        .Field("objVictoryPanel", &PostMatchPanel::_objVictoryPanel)
        .Field("objLosePanel", &PostMatchPanel::_objLosePanel)
        .Field("objDrawPanel", &PostMatchPanel::_objDrawPanel)
        .Field("imgGraffitiBitsList", &PostMatchPanel::_imgGraffitiBitsList)
        .Field("victoryGraffitiBitsColor", &PostMatchPanel::_victoryGraffitiBitsColor)
        .Field("defeatGraffitiBitsColor", &PostMatchPanel::_defeatGraffitiBitsColor)
        .Field("drawGraffitiBitsColor", &PostMatchPanel::_drawGraffitiBitsColor)
        .Field("btnNext", &PostMatchPanel::_btnNext)
        .Field("cameraAnimation", &PostMatchPanel::_cameraAnimation)
        .Field("cameraPath", &PostMatchPanel::_cameraPath)
        .Field("postMatchTransitionAnimation", &PostMatchPanel::_postMatchTransitionAnimation)
        .Field("matchResultAnimation", &PostMatchPanel::_matchResultAnimation)
        .Field("matchResultIntroAnimationClip", &PostMatchPanel::_matchResultIntroAnimationClip)
        .Field("matchResultLoopAnimationClip", &PostMatchPanel::_matchResultLoopAnimationClip)
        .Field("loseAudio", &PostMatchPanel::_loseAudio)
        .Field("victoryAudio", &PostMatchPanel::_victoryAudio)
        .Field("drawAudio", &PostMatchPanel::_drawAudio)
        .Field("textHomeScore", &PostMatchPanel::_textHomeScore)
        .Field("textAwayScore", &PostMatchPanel::_textAwayScore)
        .Field("victoryString", &PostMatchPanel::_victoryString)
        .Field("defeatString", &PostMatchPanel::_defeatString)
        .Field("drawString", &PostMatchPanel::_drawString);
}

namespace {

// Null when there is no UI manager; ShowUI then treats it as having no result.
Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

void SetActive(const Ref<ClipAnimation>& animation, bool active) {
    if (animation)
        animation->GetSceneObject().SetActive(active);
}

// Multiplies instead of replacing, so a gradient's own transparency survives: a colour alpha of
// 0.5 at 51 of 255 becomes 0.1.
Color WithAlpha(Color colour, int alpha) {
    colour.a *= static_cast<float>(alpha) / 255.0f;
    return colour;
}

}  // namespace

PostMatchPanel::PostMatchPanel() {
    m_PanelType = PanelType::Screen;
    m_IsStackable = true;
}

void PostMatchPanel::Awake() {
    UIPanel::Awake();
    if (_btnNext)
        _nextWiring = UIClickWiring::Wire(*_btnNext, [this] { OnBtnNextClicked(); });
    if (_textResultsWorldSpace) {
        // Each letter drawn where its slide has it, in the word's gradient at its alpha.
        _textResultsWorldSpace->SetCharacterModifier([this](int index, GlyphQuad& quad) {
            // A glyph without a pose is left as laid out, at full opacity and in place. That is
            // why the word is kept hidden through maxVisibleCharacters until _letters is filled.
            if (index < 0 || static_cast<std::size_t>(index) >= _letters.size())
                return;
            const PostMatch::LetterPose& pose = _letters[static_cast<std::size_t>(index)];
            const float lift = pose.lift * _lineHeight;
            quad.min.y += lift;
            quad.max.y += lift;
            const TextColorGradient& gradient = GradientOf(_outcome);
            // The corners go in the order bottom left, top left, top right, bottom right; another
            // order would turn the gradient.
            quad.cornerColors = std::array<Color, 4>{
                WithAlpha(gradient.bottomLeft, pose.alpha), WithAlpha(gradient.topLeft, pose.alpha),
                WithAlpha(gradient.topRight, pose.alpha), WithAlpha(gradient.bottomRight, pose.alpha)};
        });
    }
}

void PostMatchPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_homeTeamPlayerProfile)
        _homeTeamPlayerProfile->Initialize(dataModel, false);
    if (_awayTeamPlayerProfile)
        _awayTeamPlayerProfile->Initialize(dataModel, false);
}

void PostMatchPanel::ShowUI() {
    UIPanel::ShowUI();
    // Every showing starts the whole sequence again.
    _sequence.Stop();
    // The slides are routines of their own, so they are stopped one by one besides the sequence;
    // one left running would go on writing poses into the next word's letters.
    for (Routine& slide : _slides)
        slide.Stop();
    _slides.clear();
    _shownResult = false;
    SetActive(_postMatchTransitionAnimation, false);  // its fade plays again as the sequence shows it
    // The camera is put at the start of its move here, before the sequence plays it, so it is
    // already in place even when no result is found below.
    PoseCameraAtStart();
    for (const Ref<UIPostMatchResults>& page : {_uiPostMatchXp, _uiPostMatchResults})
        if (page)
            page->HideUI();
    SetGraffitiBitsVisibility(false);
    for (const Ref<SceneObject>& banner : {_objVictoryPanel, _objLosePanel, _objDrawPanel})
        if (banner)
            banner->SetActive(false);
    // The cards come with the banner, filled with the match's two players.
    for (const Ref<UIAbridgedPlayerProfile>& card : {_homeTeamPlayerProfile, _awayTeamPlayerProfile})
        if (card)
            card->GetSceneObject().SetActive(false);
    if (_btnNext)
        _btnNext->SetActive(true);
    if (_textResultsWorldSpace)
        _textResultsWorldSpace->SetText("");
    _letters.clear();
    // Cleared before the lookup so that a failed one can't leave the previous match's result
    // behind. Without a result the method returns early: the word stays empty, the pages hidden
    // and the Next button active.
    _result.reset();
    Blackboard* board = UiBlackboard();
    if (board == nullptr || !board->TryGetValue(MatchBlackboard::kSessionResult, _result) ||
        _result == nullptr)
        return;
    // The pages are filled only after the sequence is started. This order holds because the
    // sequence waits at least one frame, in RunTextResultsSlideIn with _letters still empty,
    // before it shows the league page.
    _sequence = StartRoutine(ProcessResultsVisuals(_result));
    if (_uiPostMatchXp)
        _uiPostMatchXp->Initialize(m_DataModel, *_result);
    if (_uiPostMatchResults)
        _uiPostMatchResults->Initialize(m_DataModel, *_result);
}

// Stopping the sequence also keeps what it has yet to do, such as showing the league page or
// playing the result's sound, from happening after the screen is hidden.
void PostMatchPanel::HideUI() {
    _sequence.Stop();
    for (Routine& slide : _slides)
        slide.Stop();
    _slides.clear();
    if (_cameraAnimation)
        _cameraAnimation->Stop();
    UIPanel::HideUI();
}

void PostMatchPanel::PoseCameraAtStart() {
    if (!_cameraAnimation)
        return;
    // The move drives the front-end stadium's camera when the screen's own camera object has none.
    SceneObject* stage = FrontEndServices::FrontEndStage();
    _cameraAnimation->SetTarget(stage != nullptr && !_cameraPath.empty() ? stage->FindChild(_cameraPath) : nullptr);
    const std::string clip = _cameraAnimation->DefaultClip();
    if (clip.empty())
        return;
    // Playing, sampling at time 0 and stopping at once leaves the camera in the clip's first pose
    // without starting the move; the sequence plays the clip from there later.
    _cameraAnimation->Play(clip);
    _cameraAnimation->Sample(clip, 0);
    _cameraAnimation->Stop();
}

const TextColorGradient& PostMatchPanel::GradientOf(PostMatch::Outcome outcome) const {
    return outcome == PostMatch::Outcome::Victory  ? _victoryTextColor
           : outcome == PostMatch::Outcome::Defeat ? _defeatTextColor
                                                   : _drawTextColor;
}

// The result is taken as a shared pointer by value, so it stays alive across the waits even if
// _result is reset meanwhile. _outcome is set before the first wait because the character modifier
// picks its gradient by it.
Task<> PostMatchPanel::ProcessResultsVisuals(std::shared_ptr<const GameplayResult> result) {
    _outcome = PostMatch::OutcomeOf(*result);
    const bool victory = _outcome == PostMatch::Outcome::Victory, defeat = _outcome == PostMatch::Outcome::Defeat;
    const std::string& word = victory ? _victoryString : defeat ? _defeatString : _drawString;
    if (_imgBackgroundBorder)
        _imgBackgroundBorder->color = victory ? _victoryBackgroundColor
                                      : defeat ? _defeatBackgroundColor
                                               : _drawBackgroundColor;
    if (_textResultsWorldSpace) {
        std::string shown;
        // The cast matters where char is signed: a negative value passed to toupper is undefined
        // behaviour. Letters are converted byte by byte, "Victory" becoming "VICTORY".
        for (char letter : word)
            shown += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        _letters.clear();  // nothing drawn until the word is laid out and hidden
        _textResultsWorldSpace->maxVisibleCharacters = 0;
        _textResultsWorldSpace->SetText(shown);
    }

    SetActive(_matchResultAnimation, false);
    SetActive(_postMatchTransitionAnimation, true);
    // Runs beside the camera's move, so the word is laid out and its letters are set transparent
    // while the camera is still travelling.
    StartRoutine(InitializeTextResults());
    if (_cameraAnimation && !_cameraAnimation->DefaultClip().empty()) {
        Ref<ClipAnimation> camera = _cameraAnimation;
        camera->Play(camera->DefaultClip());
        // The lambda holds its own reference and tests it each time, so the wait ends when the
        // clip stops or when the animation is gone. Without a camera or a default clip the word
        // starts right away.
        co_await Scheduler::WaitWhile([camera] { return camera && camera->IsPlaying(); });
    }
    co_await RunTextResultsSlideIn();

    SetActive(_matchResultAnimation, true);
    ShowLeaguePage();
    const Ref<SceneObject>& banner = victory ? _objVictoryPanel : defeat ? _objLosePanel : _objDrawPanel;
    // One pass turns the chosen banner on and the others off. If the chosen one is unset, the
    // others are still turned off.
    for (const Ref<SceneObject>& each : {_objVictoryPanel, _objLosePanel, _objDrawPanel})
        if (each)
            each->SetActive(each == banner);
    SetGraffitiBitsVisibility(true);
    SetGraffitiBitsColor(victory ? _victoryGraffitiBitsColor : defeat ? _defeatGraffitiBitsColor : _drawGraffitiBitsColor);
    if (_matchResultAnimation) {
        _matchResultAnimation->Play(_matchResultIntroAnimationClip);
        // Queued behind the intro, so the loop takes over when the intro has ended instead of
        // cutting it short.
        _matchResultAnimation->PlayQueued(_matchResultLoopAnimationClip);
    }

    // Scores and cards follow home and away as recorded, not local side first; only the outcome is
    // seen from the local side.
    if (_textHomeScore)
        _textHomeScore->SetText(std::to_string(result->goalsScoredHome));
    if (_textAwayScore)
        _textAwayScore->SetText(std::to_string(result->goalsScoredAway));
    for (const Ref<UIAbridgedPlayerProfile>& card : {_homeTeamPlayerProfile, _awayTeamPlayerProfile})
        if (card)
            card->GetSceneObject().SetActive(true);
    if (_homeTeamPlayerProfile)
        _homeTeamPlayerProfile->UpdateUI(result->HomePlayerProfileData);
    if (_awayTeamPlayerProfile)
        _awayTeamPlayerProfile->UpdateUI(result->AwayPlayerProfileData);
    // Set after the last wait, so anyone polling HasShownResult finds the banner, scores and cards
    // already in place.
    _shownResult = true;

    const Ref<StudioEventEmitter>& sound = victory ? _victoryAudio : defeat ? _loseAudio : _drawAudio;
    if (sound)
        sound->Play();
}

// Waits a frame for the new text's layout, then takes the character count and the line height from
// it. A layout 3 units high with 2 lines gives 1.5; one with no lines gives 0, and the letters
// then only fade.
Task<> PostMatchPanel::InitializeTextResults() {
    co_await Scheduler::NextFrame();
    if (!_textResultsWorldSpace)
        co_return;
    // Every letter waits above its place, transparent, until its slide starts.
    const int count = _textResultsWorldSpace->CharacterCount();
    if (const TextLayout* layout = _textResultsWorldSpace->Layout())
        _lineHeight = layout->lineCount > 0 ? layout->size.y / static_cast<float>(layout->lineCount) : 0;
    _letters.assign(static_cast<std::size_t>(count), PostMatch::LetterAt(0, _easing, _slideDistance));
    // Lifts the limit set with the text. It comes after _letters is filled, so the first glyphs
    // drawn already have their transparent poses.
    _textResultsWorldSpace->maxVisibleCharacters = -1;
}

Task<> PostMatchPanel::RunTextResultsSlideIn() {
    // The laid-out characters are the visible ones: a space has none and adds no wait.
    if (_letters.empty())
        co_await Scheduler::NextFrame();  // the word is laid out on the frame after it was set
    // Starts overlap, because the delay is counted from one start to the next and not from a
    // landing. With the default 0.1 and 0.4 seconds, seven letters start over about 0.6 seconds
    // and the last lands at about 1.0.
    for (std::size_t i = 0; i < _letters.size(); ++i) {
        _slides.push_back(StartRoutine(SlideTextResultsCharacter(static_cast<int>(i))));
        co_await Scheduler::Seconds(_delayBetweenLetters);
    }
    // The last letters are still sliding when the loop ends, so the sequence waits for every slide
    // before the banner may come.
    co_await Scheduler::WaitWhile([this] {
        for (const Routine& slide : _slides)
            if (slide.IsRunning())
                return true;
        return false;
    });
    _slides.clear();
}

// Moves one letter by frame time, taking the first step at once. With a duration of 0.4 and frames
// of 0.1 seconds, t grows by 0.25 a frame and the letter lands on the fourth step. A zero,
// negative or NaN duration lands it immediately.
Task<> PostMatchPanel::SlideTextResultsCharacter(int index) {
    const auto at = static_cast<std::size_t>(index);
    const float duration = _slideDuration > 0 ? _slideDuration : 0;
    float t = 0;
    while (t < 1) {
        t = duration > 0 ? t + Clock::Main().DeltaTime() / duration : 1;
        // Checked at each step because _letters can be cleared or resized while this routine is
        // suspended.
        if (at < _letters.size())
            _letters[at] = PostMatch::LetterAt(t, _easing, _slideDistance);
        if (t >= 1)
            break;
        co_await Scheduler::NextFrame();
    }
    if (at < _letters.size())
        _letters[at] = PostMatch::LetterAt(1, _easing, _slideDistance);
}

void PostMatchPanel::SetGraffitiBitsVisibility(bool visible) {
    for (const Ref<UiImage>& bit : _imgGraffitiBitsList)
        if (bit)
            bit->GetSceneObject().SetActive(visible);
}

void PostMatchPanel::SetGraffitiBitsColor(Color color) {
    for (const Ref<UiImage>& bit : _imgGraffitiBitsList)
        if (bit)
            bit->color = color;
}

// Reached both from the button and from the sequence. An early press doesn't stop the sequence, so
// this can run twice in one showing. The button stays off until ShowUI turns it on again.
void PostMatchPanel::ShowLeaguePage() {
    // The league page comes with its own Next; this screen's button only hurries it.
    if (_btnNext)
        _btnNext->SetActive(false);
    if (_uiPostMatchResults)
        _uiPostMatchResults->HideUI();
    if (_uiPostMatchXp)
        _uiPostMatchXp->ShowUI();
}

void PostMatchPanel::OnBtnNextClicked() { ShowLeaguePage(); }

}  // namespace orvo
