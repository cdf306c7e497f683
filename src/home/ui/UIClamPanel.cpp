/*
 * Runs what the clam says on the home screen: prompts, typed lines in a speech bubble, picture
 * shows in thought bubbles, and a label counting down until the clam can be opened. DoClamChat
 * takes its lines in order; for each, SetupBacking brings up the right bubble, ReactTo moves the
 * clam, and SayLine types the text or plays the show and waits for the player. Placing the speech
 * bubble has a fixed order, because each step measures what the one before it left:
 * KeepClearOfTheClamsEyes sets height and size, KeepClearOfThePrizes the sideways shift,
 * AimTailAtClam the tail. Update repeats those steps while the window or an achievement toast is
 * changing.
 */
#include "home/ui/UIClamPanel.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundHandle.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UIVideoDialog.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/UITextTyper.h"
#include "ui/text/UITimerText.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIClamPanel);

namespace {

using Line = ClamDialogManager::DialogLine;
using Emotion = ClamDialogManager::ChatEmotion;
using Expr = AquariumClam::ClamExpressions;

// Compared with the whole line, so a line that merely contains it is typed out like any other.
constexpr const char* PAUSE = "<pause>";

// Null while there is no game, state machine, home state or clam, so callers have to test the
// result.
Ref<AquariumClam> TheClam() {
    const Ref<GameStateMachine> machine = Game::Instance() ? Game::State() : nullptr;
    const Ref<GameStateHome> home = machine ? machine->StateHome() : nullptr;
    return home ? home->Clam() : nullptr;
}

bool IsSlideshow(const std::string& line) { return line.starts_with(UIClamPanel::PREFIX_SLIDESHOW); }

/// Where each of a show's first four slides starts and ends, and how big it is then, in canvas units.
struct SlideDrift {
    Vec2 from, to;
    float sizeFrom, sizeTo;
};
// DoDreamSequence indexes this by slide number and guards it with i < 4, so that limit and the
// table's length must change together. The first slide, for example, moves 46.8 units to the left
// while it shrinks from 950 to 924.
constexpr SlideDrift DRIFTS[] = {
    {{26, 0}, {-20.8f, 0}, 950, 924},
    {{0, -26}, {0, 20.8f}, 950, 924},
    {{0, 0}, {18.2f, 7.8f}, 820, 950},
    {{0, 0}, {-18.2f, 18.2f}, 820, 950},
};

}  // namespace

// The fields not marked Required may be unset: the code tests m_thoughtBacking, m_speechArrow and
// m_dreamImage before use and copes with an empty m_thoughtBubbles. m_info, m_speechBubble and
// m_clamChatText are used without a test.
void UIClamPanel::Describe(Fields& fields) {
    fields.Required("m_info", m_info);
    fields("m_thoughtBacking", m_thoughtBacking);
    fields("m_thoughtBubbles", m_thoughtBubbles);
    fields.Required("m_clamChat", m_clamChat);
    fields.Required("m_speechBubble", m_speechBubble);
    fields("m_speechArrow", m_speechArrow);
    fields.Required("m_clamChatText", m_clamChatText);
    fields("m_dreamImage", m_dreamImage);
}

// Resets the panel to showing neither prompt nor chat; the caller then switches on the part it
// wants, which is why Show has to come first in ShowOpenInfo and DoClamChat.
void UIClamPanel::Show() {
    UIPanelBase::Show();
    Clear();
    m_clamChatText->Owner()->SetActive(true);
    m_speechBubble->SetActive(false);
    if (m_thoughtBacking) m_thoughtBacking->SetActive(false);
}

void UIClamPanel::Clear() {
    m_info->Owner()->SetActive(false);
    m_clamChat->SetActive(false);
}

void UIClamPanel::ShowOpenInfo() {
    Show();
    m_info->SetTerm("GAME/TAP_TO_OPEN");
    m_info->Owner()->SetActive(true);
}

// Activates the panel directly instead of through Show, so the chat's state is left as it was and
// only the prompt changes.
void UIClamPanel::ToPick() {
    Owner()->SetActive(true);
    m_info->SetTerm("GAME/CHOOSE_A_PEARL");
    m_info->Owner()->SetActive(true);
    Sound::Play("popSmall");
}

bool UIClamPanel::IsSpeechShown() const { return m_speechBubble->ActiveSelf(); }

bool UIClamPanel::IsThoughtShown() const { return m_thoughtBacking && m_thoughtBacking->ActiveSelf(); }

// Asks about the whole hierarchy, where IsSpeechShown and IsThoughtShown read only the object's
// own switch: a bubble still switched on under a hidden panel counts as shown but not as speaking.
bool UIClamPanel::IsSpeaking() const {
    return m_speechBubble->ActiveInHierarchy() || (m_thoughtBacking && m_thoughtBacking->ActiveInHierarchy());
}

// --- The chat -------------------------------------------------------------------------------------------------------

void UIClamPanel::ReactTo(Emotion emotion) {
    const Ref<AquariumClam> clam = TheClam();
    // Without a clam the chat still runs; only the reaction is dropped.
    if (!clam) return;
    switch (emotion) {
        case Emotion::DEFAULT:
            clam->SetExpression(Expr::DEFAULT);
            clam->Wobble();
            break;
        case Emotion::EXCITED:
            clam->SetExpression(Expr::EXCITED);
            clam->Wobble();
            break;
        case Emotion::JUMP:
            clam->SetExpression(Expr::EXCITED);
            // Started on the game and not awaited, so the line begins to type while the clam is
            // still jumping.
            Game::Instance()->StartSequence(clam->Jump(AquariumClam::ClamState::CHATTING, false));
            break;
        case Emotion::CALM:
            clam->SetExpression(Expr::ASLEEP);
            clam->Wobble();
            break;
    }
}

// The lines are taken by value because the sequence outlives the call: they live in the
// coroutine's frame until the chat ends.
Sequence UIClamPanel::DoClamChat(std::vector<Line> lines) {
    Show();
    m_clamChat->SetActive(true);
    m_speechBubble->SetActive(false);
    // The bubble and its tail grow from nothing in ShowSpeechBubble, so they have to start at zero
    // scale.
    m_speechBubble->SetLocalScale(0);
    if (m_speechArrow) m_speechArrow->SetLocalScale(0);
    if (m_thoughtBacking) m_thoughtBacking->SetActive(false);
    m_clamChatText->Clear();
    m_clamChatText->Owner()->SetActive(false);
    m_info->SetTerm("GAME/TAP_TO_CONTINUE");
    m_info->Owner()->SetActive(false);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) co_await TimeManager::GetWait(0.2f);
        // Awaited before the clam reacts, so a swap of bubbles is over by the time it moves and
        // the text starts.
        co_await SetupBacking(IsSlideshow(lines[i].line));
        ReactTo(lines[i].emotion);
        co_await SayLine(lines[i], i + 1 == lines.size());
    }
    co_await HideSpeechBubble();
    Hide();
}

Sequence UIClamPanel::SayLine(Line line, bool last) {
    // The bubble leaves for a moment. The next spoken line finds none up, so SetupBacking grows it
    // again and places it afresh.
    if (line.line == PAUSE) {
        co_await HideSpeechBubble();
        co_await TimeManager::GetWait(0.5f);
        m_clamChatText->Clear();
        m_clamChatText->Owner()->SetActive(false);
        co_return;
    }
    if (IsSlideshow(line.line)) {
        // What follows the prefix is the show's name, which also selects its pictures: the prefix
        // followed by "evolve" plays the show "evolve".
        co_await DoDreamSequence(line.line.substr(std::string_view(PREFIX_SLIDESHOW).size()));
        m_info->Owner()->SetActive(false);
        co_return;
    }
    m_clamChatText->Clear();
    m_clamChatText->Owner()->SetActive(true);
    switch (line.insertion) {
        case ClamDialogManager::Insertion::NUM_EVOLVE:
            // The number put into the line is the fixed text "3"; it is not looked up anywhere.
            m_clamChatText->TypeText(line.line, {FormatArg(std::string("3"))});
            break;
        case ClamDialogManager::Insertion::EVENT_COLLECTIBLE:
            // With no event running nothing is typed, and the line still waits for its press.
            if (const LiveEventPelluna* events = Game::LiveEvents(); events && events->IsEventActive()) {
                m_clamChatText->TypeText(line.line,
                                         {FormatArg(StringTable::Localise(LiveEventDefinitionPelluna::TERM_CURRENCY))});
            }
            break;
        case ClamDialogManager::Insertion::NONE: m_clamChatText->TypeText(line.line); break;
    }
    co_await TimeManager::GetWait(0.1f);
    // A line that is still typing takes two presses, one to finish it and one to move on; a line
    // already typed out takes one.
    for (;;) {
        co_await Until([] { return Input::WasPointerPressed(); });
        if (m_clamChatText->IsTyping()) {
            // The first press only finishes the line.
            m_clamChatText->Skip();
            // Lets the press that finished the text pass, or the next wait could take the same
            // press as the one that ends the line.
            co_await TimeManager::GetWait(0.1f);
            continue;
        }
        break;
    }
    // The last line keeps its text, so the bubble shrinks away with its words still in it, and
    // HideSpeechBubble brings its own sound in place of the click.
    if (!last) {
        m_clamChatText->Clear();
        m_clamChatText->Owner()->SetActive(false);
        Sound::Play("uiButtonClick");
    }
    m_info->Owner()->SetActive(false);
}

// --- Bubbles --------------------------------------------------------------------------------------------------------

Sequence UIClamPanel::SetupBacking(bool isThought) {
    // Takes down the other kind of bubble first, then shows the wanted kind only if it is not up
    // yet. Consecutive lines of one kind therefore share a bubble without it closing between them.
    if (isThought) {
        if (IsSpeechShown()) co_await HideSpeechBubble();
        if (!IsThoughtShown()) co_await ShowSpeechBubble(true);
    } else {
        if (IsThoughtShown()) co_await HideSpeechBubble();
        if (!IsSpeechShown()) co_await ShowSpeechBubble(false);
    }
    co_await NextFrame();
}

Sequence UIClamPanel::ShowSpeechBubble(bool isThoughtBubble) {
    if (!isThoughtBubble) {
        m_speechBubble->SetActive(true);
        // Marks the toast slide as already finished, so a new bubble appears in its place instead
        // of gliding there from an old height.
        m_slideTime = TOAST_SLIDE_TIME;
        KeepClearOfTheClamsEyes();
        KeepClearOfThePrizes();
        AimTailAtClam();
        // Remembers the window size this placing was made for; Update places the bubble again once
        // the size differs.
        m_placedFor = Screen::Size();
        Tween::Scale(m_speechBubble, Vec3(1), m_speechScaleTime).Ease(EaseType::OUT_BACK);
        if (m_speechArrow) Tween::Scale(m_speechArrow, Vec3(1), m_speechScaleTime).Delay(0.15f);
        Sound::Play("showHint");
        co_await TimeManager::GetWait(0.2f);
        co_await NextFrame();
        co_return;
    }
    // Without a backing there is no thought bubble, and IsThoughtShown stays false.
    if (!m_thoughtBacking) co_return;
    // Shrunk before the backing is switched on, so that no bubble is seen at full size before its
    // own tween starts.
    for (const Ref<SceneObject>& bubble : m_thoughtBubbles) bubble->SetLocalScale(0);
    m_thoughtBacking->SetActive(true);
    const Ref<GameStateMachine> machine = Game::State();
    if (const Ref<GameStateHome> home = machine ? machine->StateHome() : nullptr) {
        home->FishFormation()->ScatterAll(m_thoughtBacking->Position().x,
                                          GameStateHome::FishMovementControl::FishScatterType::HORIZONTAL);
    }
    for (size_t i = 0; i < m_thoughtBubbles.size(); ++i) {
        // Each bubble takes 0.5 s to grow but the next starts after 0.15 s, so they overlap. The
        // last sound argument climbs with them, about 0.8, 0.93, 1.07 and 1.2, and stays at 1.2
        // from the fourth on.
        Tween::Scale(m_thoughtBubbles[i], Vec3(1), 0.5f).Ease(EaseType::OUT_BACK);
        Sound::Play("decoLargeRemove", 0.5f, 0.8f + 0.4f * std::min(static_cast<float>(i) / 3, 1.0f));
        co_await TimeManager::GetWait(0.15f);
    }
    co_await TimeManager::GetWait(0.2f);
    co_await NextFrame();
}

void UIClamPanel::Update() {
    // A window that changes shape while the clam speaks brings the clam up under its words, or takes it away from
    // them: they find their place again, for as long as the view takes to settle on the new shape.
    constexpr float SETTLE = 1.0f;  // unscaled seconds
    if (!IsSpeechShown()) return;
    if (Screen::Size() != m_placedFor) {
        m_placedFor = Screen::Size();
        m_replaceFor = SETTLE;
    }
    // An achievement's toast that comes down over the words, or goes, moves them as well: they slide with it, from
    // where they stand.
    if (ToastOverTheWords().has_value() != m_placedUnderToast) {
        // KeepClearOfTheClamsEyes, run further down in this same frame, records the toast's new
        // state in m_placedUnderToast, so one arrival or departure starts one slide.
        m_replaceFor = SETTLE;
        if (const Ref<RectTransform> chat = m_clamChat ? m_clamChat->GetComponent<RectTransform>() : nullptr) {
            // Read before the words are placed again, since placing them overwrites both the
            // height and the scale that the slide starts from.
            m_slideFromY = chat->AnchoredPosition().y;
            m_slideFromScale = m_clamChat->LocalScale().x;
            m_slideTime = 0;
        }
    }
    m_slideTime += Time::UnscaledDelta();
    // Placing happens only while this time lasts, so SETTLE must be no shorter than
    // TOAST_SLIDE_TIME, or a slide would stop partway.
    if (m_replaceFor <= 0) return;
    m_replaceFor -= Time::UnscaledDelta();
    KeepClearOfTheClamsEyes();
    KeepClearOfThePrizes();
    AimTailAtClam();
}

void UIClamPanel::AimTailAtClam() {
    // The bubble stands in the middle of the screen; where the view has moved off the clam to show what it speaks
    // of, the tail still comes down to the clam, short of the bubble's rounded corners.
    constexpr float CORNER = 70;  // units
    const Ref<RectTransform> bubble = m_speechBubble->GetComponent<RectTransform>();
    const Ref<RectTransform> tail = m_speechArrow ? m_speechArrow->GetComponent<RectTransform>() : nullptr;
    const Ref<Aquarium> aquarium = Game::Aquarium();
    const Ref<AquariumClam> clam = aquarium ? aquarium->Clam() : nullptr;
    if (!bubble || !tail || !Camera::Main()) return;
    // The tail's designed position, kept from the first call because the tail is moved below; it
    // is where the tail goes when there is no clam to aim at.
    if (!m_tailX) m_tailX = tail->AnchoredPosition().x;
    float x = *m_tailX;
    // Measured at full size and then put back: while the bubble is growing from zero, its current
    // rectangle would be too small or empty.
    const Vec3 scale = m_speechBubble->LocalScale();
    m_speechBubble->SetLocalScale(1);
    const Rect onScreen = bubble->ScreenRect();
    m_speechBubble->SetLocalScale(scale);
    if (clam && onScreen.width > 0) {
        const float pixels = Camera::Main()->WorldToScreenPoint(clam->Owner()->Position()).x - onScreen.Center().x;
        // With a bubble 600 units wide that covers 300 pixels, half is 230. A clam 100 pixels
        // right of the centre puts the tail at 200 units; one at 150 pixels would need 300 and is
        // held at 230. The bubble must be at least 140 units wide, since clamp needs its lower
        // bound not to exceed its upper one.
        const float half = bubble->Rect().width * 0.5f - CORNER;
        x = std::clamp(pixels * bubble->Rect().width / onScreen.width, -half, half);
    }
    tail->SetAnchoredPosition({x, tail->AnchoredPosition().y});
}

void UIClamPanel::KeepClearOfThePrizes() {
    constexpr float GAP = 12;     // pixels between the words and a prize
    constexpr float CORNER = 70;  // units the tail keeps from the bubble's rounded corners
    const Ref<RectTransform> chat = m_clamChat ? m_clamChat->GetComponent<RectTransform>() : nullptr;
    const Ref<RectTransform> bubble = m_speechBubble->GetComponent<RectTransform>();
    const Ref<Aquarium> aquarium = Game::Aquarium();
    const Ref<AquariumClam> clam = aquarium ? aquarium->Clam() : nullptr;
    if (!chat || !bubble || !clam || !Camera::Main()) return;
    // Each run starts again from the designed x. Shifts therefore never add up, and the words
    // return to the middle once no prize is in the way.
    if (!m_chatX) m_chatX = chat->AnchoredPosition().x;
    chat->SetAnchoredPosition({*m_chatX, chat->AnchoredPosition().y});
    const Vec3 scale = m_speechBubble->LocalScale();
    m_speechBubble->SetLocalScale(1);
    const Rect words = bubble->ScreenRect();
    m_speechBubble->SetLocalScale(scale);
    if (words.width <= 0) return;

    // The prizes in sight, in pixels.
    std::vector<Rect> prizes;
    const Vec2 screen = Screen::Size();
    for (const Ref<Volcano>& volcano : {aquarium->NormalVolcano(), aquarium->EventVolcano()}) {
        if (!volcano) continue;
        for (const Bounds& bounds : volcano->PrizeBounds()) {
            const Vec3 low = Camera::Main()->WorldToScreenPoint(bounds.Min());
            const Vec3 high = Camera::Main()->WorldToScreenPoint(bounds.Max());
            const Rect box{low.x, low.y, high.x - low.x, high.y - low.y};
            // Keeps a prize that is even partly on the screen; one wholly outside cannot be
            // covered by the words.
            if (box.Max().x > 0 && box.x < screen.x && box.Max().y > 0 && box.y < screen.y) prizes.push_back(box);
        }
    }
    const auto overlapsAny = [&](float dx) {
        const Rect moved{words.x + dx, words.y, words.width, words.height};
        return std::ranges::any_of(prizes, [&](const Rect& prize) { return moved.Overlaps(prize); });
    };
    if (!overlapsAny(0)) return;

    // Pixels per unit of the words' own width.
    const float pixels = words.width / bubble->Rect().width;
    const float clamX = Camera::Main()->WorldToScreenPoint(clam->Owner()->Position()).x;
    // A shift fits if the words stay within the screen's sides, cover no prize, and keep the clam
    // at least CORNER units inside both edges, so that the tail can still point straight down at
    // it. At half a pixel per unit, those 70 units are 35 pixels.
    const auto fits = [&](float dx) {
        const float left = words.x + dx, right = words.Max().x + dx;
        return left >= 0 && right <= screen.x && clamX >= left + CORNER * pixels && clamX <= right - CORNER * pixels &&
               !overlapsAny(dx);
    };
    // Just clear of each prize that they cover, to its left or to its right; the nearest place that fits.
    std::optional<float> best;
    for (const Rect& prize : prizes) {
        // For words from x = 100 to 400 and a prize from 350 to 450, the two shifts are 350 - 12 -
        // 400 = -62 and 450 + 12 - 100 = 362; the first is taken if it fits, being the smaller
        // move.
        for (const float dx : {prize.x - GAP - words.Max().x, prize.Max().x + GAP - words.x}) {
            if (fits(dx) && (!best || std::abs(dx) < std::abs(*best))) best = dx;
        }
    }
    // When no shift fits, the words keep their designed x.
    if (!best) return;
    // From pixels to the units that the chat is positioned in: -62 pixels of words 300 pixels
    // wide, on a bubble of 600 units, is -124 units. The chat's own scale counts too, because
    // KeepClearOfTheClamsEyes may have shrunk it.
    const float units = *best / words.width * bubble->Rect().width * m_clamChat->LocalScale().x;
    chat->SetAnchoredPosition({*m_chatX + units, chat->AnchoredPosition().y});
}

// Gives the toast's rectangle only while it hangs in the upper half. Screen y grows upwards, so on
// a screen 1000 pixels high a toast centred at 480 is ignored.
std::optional<Rect> UIClamPanel::ToastOverTheWords() {
    const Ref<GameStateMachine> machine = Game::State();
    const Ref<GameStateHome> home = machine ? machine->StateHome() : nullptr;
    const Ref<UIHome> hud = home ? home->UiHome() : nullptr;
    if (!hud || !hud->IsAchievementToastShowing() || !hud->AchievementToast()) return std::nullopt;
    const Rect toast = hud->AchievementToast()->ShownScreenRect();
    // Turned over, for an achievement of playing upside down, it hangs at the foot of the screen instead.
    if (toast.height <= 0 || toast.Center().y < Screen::Height() * 0.5f) return std::nullopt;
    return toast;
}

void UIClamPanel::KeepClearOfTheClamsEyes() {
    // The words stand a little above the middle of the screen, which in an upright window is well above the clam; a
    // window that is low for its width brings the clam up to them, so they rise until their tail ends above its eyes,
    // as far as the screen's upper part allows. While an achievement's toast hangs from the top they stay under it,
    // and where the clam stands too high for them to fit between the two, they are drawn smaller to fit.
    constexpr float ABOVE_EYES = 12;   // pixels between the tail's tip and the top of the glasses
    constexpr float HIGHEST = 0.88f;   // of the screen's height, for the top of the words
    constexpr float UNDER_TOAST = 10;  // pixels between the toast's foot and the top of the words
    constexpr float SMALLEST = 0.75f;  // of their size, for words squeezed between the toast and the eyes
    const Ref<RectTransform> chat = m_clamChat ? m_clamChat->GetComponent<RectTransform>() : nullptr;
    const Ref<RectTransform> bubble = m_speechBubble->GetComponent<RectTransform>();
    const Ref<RectTransform> tail = m_speechArrow ? m_speechArrow->GetComponent<RectTransform>() : nullptr;
    const Ref<Aquarium> aquarium = Game::Aquarium();
    const Ref<AquariumClam> clam = aquarium ? aquarium->Clam() : nullptr;
    const Ref<SceneObject> glasses = clam ? clam->Owner()->Find("body/face/glasses") : nullptr;
    const Ref<SpriteRenderer> lenses = glasses ? glasses->GetComponent<SpriteRenderer>() : nullptr;
    if (!chat || !bubble || !Camera::Main()) return;
    // The designed height is kept from the first call and restored with full scale before
    // measuring, so an earlier rise or shrink does not feed into this one.
    if (!m_chatY) m_chatY = chat->AnchoredPosition().y;
    chat->SetAnchoredPosition({chat->AnchoredPosition().x, *m_chatY});
    m_clamChat->SetLocalScale(1);
    const std::optional<Rect> toast = ToastOverTheWords();
    m_placedUnderToast = toast.has_value();
    const Vec3 scale = m_speechBubble->LocalScale();
    // Gives the screen rectangles of the bubble and its tail at full bubble scale, then restores
    // the scale the growing tween has reached. Without a tail the bubble stands in for it.
    const auto measure = [&] {
        m_speechBubble->SetLocalScale(1);
        const Rect words = bubble->ScreenRect();
        const Rect tip = tail ? tail->ScreenRect() : words;
        m_speechBubble->SetLocalScale(scale);
        return std::pair{words, tip};
    };
    auto [words, tip] = measure();
    if (words.height <= 0) return;
    // Without visible glasses there is nothing to rise above, and only the toast or the screen's
    // top limits the words.
    const bool eyes = lenses && glasses->ActiveInHierarchy();
    const float eyesTop = eyes ? Camera::Main()->WorldToScreenPoint(lenses->WorldBounds().Max()).y : 0;
    const float underToast = toast ? toast->y - UNDER_TOAST : Screen::Height();
    if (eyes && toast) {
        const float tall = words.Max().y - std::min(words.y, tip.y);
        // Say the words with their tail are 300 pixels tall and the limit under the toast is 890.
        // Eyes ending at 638 leave 890 - 650 = 240, a scale of 0.8; room for only 200 would ask
        // for 0.67 and gets SMALLEST, 0.75.
        const float room = underToast - (eyesTop + ABOVE_EYES);
        if (room < tall) {
            m_clamChat->SetLocalScale(std::max(room / tall, SMALLEST));
            // The shrink changed both rectangles, and the rise below is worked out from them.
            std::tie(words, tip) = measure();
        }
    }
    float rise = 0;
    if (eyes) {
        const float lowest = std::min(words.y, tip.y);
        // On a screen 1000 pixels high, a tail ending at 500 over eyes at 588 needs 100 pixels,
        // but words whose top is at 820 may rise only 60, to 880. The eyes never push the words
        // down.
        rise = std::max(0.0f, std::min(eyesTop + ABOVE_EYES - lowest, Screen::Height() * HIGHEST - words.Max().y));
    }
    // Applied last, so the toast wins over the eyes, and the result may be negative: words
    // reaching 920 under a limit of 890 move down 30 pixels. With no toast the limit is the
    // screen's top.
    rise = std::min(rise, underToast - words.Max().y);
    float y = *m_chatY;
    if (rise < -0.01f || rise > 0.01f) y += rise * bubble->Rect().height * m_clamChat->LocalScale().y / words.height;
    if (m_slideTime < TOAST_SLIDE_TIME) {
        // In step with the toast: down as it comes, easing in as it does, and back up once it has gone.
        const float t = Easing::Evaluate(m_placedUnderToast ? EaseType::IN_CUBIC : EaseType::OUT_CUBIC,
                                         m_slideTime / TOAST_SLIDE_TIME);
        // The goal is worked out anew each frame and only then blended with the starting values,
        // so it may still shift while the slide runs.
        y = Math::Lerp(m_slideFromY, y, t);
        m_clamChat->SetLocalScale(Math::Lerp(m_slideFromScale, m_clamChat->LocalScale().x, t));
    }
    chat->SetAnchoredPosition({chat->AnchoredPosition().x, y});
}

// Takes down whichever bubble is up and returns once its exit has played; with neither up, it just
// waits a frame.
Sequence UIClamPanel::HideSpeechBubble() {
    if (IsSpeechShown()) {
        const Ref<SceneObject> bubble = m_speechBubble;
        Tween::Scale(bubble, Vec3(0), m_speechScaleTime)
            .Delay(0.09f)
            .Ease(EaseType::IN_BACK)
            .OnComplete({bubble.Get(), [bubble] {
                             // The callback holds its own reference to the bubble and not the
                             // panel, and tests it, since the bubble may be gone by the time the
                             // tween ends.
                             if (bubble) bubble->SetActive(false);
                         }});
        if (m_speechArrow) Tween::Scale(m_speechArrow, Vec3(0), 0.15f);
        Sound::Play("hideHint");
        // The bubble counts as shown until the tween completes. After the 0.09 s delay this leaves
        // 0.3 s for m_speechScaleTime; a longer tween would still be running when the caller goes
        // on, and IsSpeechShown would still say yes.
        co_await TimeManager::GetWait(0.39f);
    }
    if (!IsThoughtShown()) {
        co_await NextFrame();
        co_return;
    }
    for (const Ref<SceneObject>& bubble : m_thoughtBubbles) Tween::Scale(bubble, Vec3(0), 0.25f);
    Sound::Play("verySmallSplash");
    Sound::Play("popSmall");
    Sound::Play("decoPop");
    if (!m_thoughtBubbles.empty()) Game::Particles()->Spawn("thoughtBubblePop", m_thoughtBubbles.back()->Position());
    co_await TimeManager::GetWait(0.1f);
    m_thoughtBacking->SetActive(false);
    co_await TimeManager::GetWait(1.1f);
    co_await NextFrame();
}

// --- Dreams ---------------------------------------------------------------------------------------------------------

Sequence UIClamPanel::DoDreamSequence(std::string name) {
    if (!m_dreamImage) co_return;
    // A show of another name has no slides.
    const int slides = name == "clamDream" ? 4 : name == "evolve" ? 1 : 0;
    SoundHandle dreamSound;
    if (name == "clamDream") {
        Sound::StopMusic();
        dreamSound = Sound::PlayAndRemember("dreamSequence");
    }
    constexpr float FADE = 0.3f;
    m_dreamImage->SetColor({1, 1, 1, 0});
    const Ref<RectTransform> rect = m_dreamImage->GetComponent<RectTransform>();
    for (int i = 0;; ++i) {
        // The loop ends here, after the show's last slide or at the first picture that does not
        // load. The pictures are numbered from zero, so "clamDream" uses Dream/clamDream0 to
        // Dream/clamDream3.
        const Ref<Sprite> slide = i < slides ? Resources::Load<Sprite>(fmt::format("Dream/{}{}", name, i)) : nullptr;
        if (!slide) break;
        m_dreamImage->SetSprite(slide);
        // A slide ends before its drift does, so the old tween has to be dropped or it would go on
        // moving the new picture.
        Tween::CancelAll(m_dreamImage);
        Tween::Alpha(m_dreamImage, 1, FADE);
        if (rect) {
            if (slides > 1 && i < 4) {
                const SlideDrift& drift = DRIFTS[i];
                rect->SetAnchoredPosition(drift.from);
                rect->SetSizeDelta(Vec2(drift.sizeFrom));
                // The drift lasts 3.6 s, while a slide is on screen for 3 s plus 0.4 s to fade
                // out, so the picture is still moving when it disappears.
                Tween::Value(m_dreamImage, 0.0f, 1.0f, 2 * FADE + 3,
                             {rect.Get(), [rect, drift](float t) {
                                  rect->SetAnchoredPosition(glm::mix(drift.from, drift.to, t));
                                  rect->SetSizeDelta(Vec2(drift.sizeFrom + (drift.sizeTo - drift.sizeFrom) * t));
                              }});
            } else {
                rect->SetAnchoredPosition(Vec2(0));
                rect->SetSizeDelta(Vec2(950));
            }
        }
        // A held press after the fade-in skips the slide.
        for (float t = 0; t < 3; t += Time::Delta()) {
            // The test is for a held pointer, not a new press, so keeping it down runs through the
            // whole show at about 0.7 s a slide.
            if (t > FADE && Input::IsPointerHeld()) break;
            co_await NextFrame();
        }
        Tween::Alpha(m_dreamImage, 0, FADE);
        // Waits slightly longer than the fade, so the picture is swapped only once it is fully
        // transparent.
        co_await TimeManager::GetWait(FADE + 0.1f);
    }
    dreamSound.FadeOut(1);
}

// Puts a copy of the video panel inside the last thought bubble and starts the clip. Any failure
// is logged, removes the copy and gives null; on success the caller holds the dialog until it
// passes it to ReleaseVideoDialog.
Ref<UIVideoDialog> UIClamPanel::LoadVideoDialog(const std::string& clipName) {
    const Ref<SceneObject> panel = Resources::Load<SceneObject>("sanctuaryVid");
    if (!panel || m_thoughtBubbles.empty()) {
        Log::Error("UIClamPanel: the video panel sanctuaryVid is missing");
        return nullptr;
    }
    const Ref<SceneObject> copy = Instantiate(panel, m_thoughtBubbles.back());
    const Ref<UIVideoDialog> video = copy->GetComponent<UIVideoDialog>();
    if (!video || !video->PlayVid(clipName)) {
        Log::Error("Couldnt find clip {}", clipName);
        ReleaseVideoDialog(video);
        // ReleaseVideoDialog does nothing with null, so a copy that lacks the component has to be
        // destroyed here.
        if (!video) Destroy(copy);
        return nullptr;
    }
    return video;
}

// Accepts null. The dialog is released before its object is destroyed, as it is reached through
// that object.
void UIClamPanel::ReleaseVideoDialog(Ref<UIVideoDialog> video) {
    if (!video) return;
    video->Release();
    Destroy(video->Owner());
}

REGISTER_TYPE(UIClamInfo);

void UIClamInfo::Describe(Fields& fields) { fields.Required("m_timeTillReady", m_timeTillReady); }

// Hidden until UpdateTime first finds a clam that is not ready to open.
void UIClamInfo::OnStart() { m_timeTillReady->Owner()->SetActive(false); }

void UIClamInfo::OnEnabled() {
    const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    // The position is taken each time the object is enabled and is not followed afterwards.
    if (aquarium && aquarium->ClamTransform()) Owner()->SetPosition(aquarium->ClamTransform()->Position());
}

void UIClamInfo::Update() {
    // Refreshes about once a second; the timer restarts at 1 and drops any overshoot, which does
    // not matter because each refresh asks for the remaining time anew.
    m_secondTimer -= Time::Delta();
    if (m_secondTimer > 0) return;
    m_secondTimer = 1;
    UpdateTime();
}

void UIClamInfo::UpdateTime() {
    // Until the SHELLS trigger has fired the label is left alone, which keeps it hidden as OnStart
    // left it.
    if (!Game::Onboarding().HasTriggered(OnboardingTriggers::SHELLS)) return;
    const OfferManager::Clam& clam = Game::Offers()->GetClamPrize();
    const Ref<SceneObject> label = m_timeTillReady->Owner();
    if (!clam.IsReadyToOpen()) {
        if (!label->ActiveSelf()) label->SetActive(true);
        m_timeTillReady->Set(clam.GetTimeTillClamHatch(true), false, 2, true);
    } else if (label->ActiveSelf()) {
        label->SetActive(false);
    }
}
