#include "game/ui/hints/UIHint.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numbers>

#include "aquarium/Aquarium.h"
#include "aquarium/cards/UICardBase.h"
#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/volcano/Volcano.h"
#include "framework/host/GameOrvex.h"
#include "live/events/LiveEventFeature.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/pointer/EventSystem.h"
#include "engine/canvas/pointer/GraphicRaycaster.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/input/InputControl.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/UiScreenLegacy.h"
#include "game/ui/hints/UIHintsPanel.h"
#include "home/GameStateHome.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIHint);

void UIHint::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_hint", m_hint);
    fields("m_showDarkness", m_showDarkness);
    fields("m_highlightedObjects", m_highlightedObjects);
    fields("m_insertion", m_insertion);
    fields("m_tapToContinue", m_tapToContinue);
}

bool UIHint::IsShowing() const { return m_hint->Owner()->ActiveSelf(); }

void UIHint::LateUpdate() {
    // A window turned or reshaped moves what the bubble points at, and the side of the window it was kept inside: the
    // bubble is placed again for the new shape, over a few frames while the screen's layout moves round it.
    constexpr int SETTLING_FRAMES = 10;
    // The view's pan moves the clam and the volcanoes that a home lesson keeps clear of: it is placed again, as often
    // as the view moves.
    constexpr float VIEW_MOVED = 0.02f;  // world units
    if (!IsShowing() || !m_placedAt) return;
    if (Screen::Size() != m_placedFor) m_settlingFrames = SETTLING_FRAMES;
    const Ref<Camera> camera = Camera::Main();
    const bool atHome = m_hint->Owner()->Root() && m_hint->Owner()->Root()->Name() == "homeScreen";
    if (camera && atHome && Math::Length(Vec2(camera->Owner()->Position()) - m_placedView) > VIEW_MOVED)
        m_settlingFrames = std::max(m_settlingFrames, 1);
    if (m_settlingFrames == 0) return;
    if (Math::Length(m_hint->AnchoredPosition() - *m_placedAt) > 0.01f) {
        m_settlingFrames = 0;
        return;
    }
    --m_settlingFrames;
    SceneObject* bubble = m_hint->Owner();
    const Vec3 popped = bubble->LocalScale();
    KeepBubbleOnScreen();
    bubble->SetLocalScale(popped);
}

Ref<UIHint> UIHint::Show(Ref<UIHintsPanel> panel) {
    m_parent = panel;
    if (m_insertion == Insertion::EVENT_COLLECTIBLE) FillInEventCollectible();
    int order = UIHintsPanel::FIRST_HIGHLIGHT_ORDER;
    for (const Ref<RectTransform>& control : m_highlightedObjects) {
        if (control) Lift(*control->Owner(), order++);
    }

    SceneObject* bubble = m_hint->Owner();
    bubble->Parent()->SetActive(true);
    bubble->SetActive(true);
    KeepBubbleOnScreen();
    bubble->SetLocalScale(0);
    Sound::Play("showHint");
    // Listening only after the pop keeps the tap that brought the hint up from closing it.
    Tween::Scale(bubble, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Unscaled().OnComplete({this, &UIHint::ListenForTaps});
    return this;
}

void UIHint::KeepBubbleOnScreen() {
    // A hint is placed on the point that its tail touches; near a side of the screen the bubble slides inward along
    // its tail, so that none of its words run off the edge.
    constexpr float MARGIN = 8;  // pixels
    SceneObject* bubble = m_hint->Owner();
    const Ref<SceneObject> tailObject = bubble->FindDescendant("tail");
    const Ref<RectTransform> tail = tailObject ? tailObject->GetComponent<RectTransform>() : nullptr;
    if (!m_bubbleAt) m_bubbleAt = m_hint->AnchoredPosition();
    m_risenFrom = nullptr;
    // A bubble whose template leaves its tail off points at nothing in particular, wherever it stands.
    if (tail && !m_tailAt) {
        m_tailAt = tail->AnchoredPosition(), m_hasTail = tailObject->ActiveSelf();
        m_tailAnchor = tail->AnchorMin(), m_tailTurn = tailObject->LocalEulerAngles();
        m_tailSize = tail->SizeDelta(), m_tailPivot = tail->Pivot();
    }
    m_hint->SetAnchoredPosition(*m_bubbleAt);
    if (tail && m_tailAt) {
        tail->SetAnchors(m_tailAnchor, m_tailAnchor);
        tail->SetPivot(m_tailPivot);
        tail->SetSizeDelta(m_tailSize);
        tail->SetAnchoredPosition(*m_tailAt);
        tailObject->SetLocalEulerAngles(m_tailTurn);
    }

    if (tailObject) tailObject->SetActive(m_hasTail);

    bubble->SetLocalScale(1);
    const Rect onScreen = m_hint->ScreenRect();
    const float width = Screen::Size().x;
    m_placedAt = m_hint->AnchoredPosition();
    m_placedFor = Screen::Size();
    if (const Ref<Camera> camera = Camera::Main()) m_placedView = Vec2(camera->Owner()->Position());
    if (onScreen.width <= 0 || onScreen.height <= 0 || onScreen.width > width - 2 * MARGIN) return;
    float pixels = 0;
    if (onScreen.x < MARGIN) pixels = MARGIN - onScreen.x;
    if (onScreen.x + onScreen.width > width - MARGIN) pixels = width - MARGIN - (onScreen.x + onScreen.width);
    const float units = pixels * m_hint->Rect().width / onScreen.width;
    if (pixels != 0) {
        m_hint->SetAnchoredPosition(*m_bubbleAt + Vec2(units, 0));
        if (tail) tail->SetAnchoredPosition(*m_tailAt - Vec2(units, 0));
    }
    KeepTargetClear({onScreen.x + pixels, onScreen.y, onScreen.width, onScreen.height});
    KeepCardClear();
    KeepSceneryClearBeside();
    KeepClamsFaceClear();
    KeepSceneryClear();
    m_placedAt = m_hint->AnchoredPosition();
    m_placedFor = Screen::Size();
}

void UIHint::KeepCardClear() {
    // A lesson about something on a card keeps off the card: the fish, its name and its words are what the player is
    // reading. The bubble stands below the card, its tail up at it, where the window leaves room; else beside it, or
    // above it, without the tail, which would point away. A tail that points up can turn sideways: a lesson about
    // something higher on the card, as its name, stands beside the card where there is room, its tail turned at it,
    // else above or below the card without the tail, which from there would end on the card's edge.
    constexpr float MARGIN = 8;     // pixels
    constexpr float GAP = 12;       // pixels between the card and the bubble
    constexpr float TAIL_OUT = 12;  // units that a sideways tail stands past the bubble's edge
    if (m_highlightedObjects.empty() || !m_highlightedObjects.front()) return;
    const Ref<UICardBase> card = m_highlightedObjects.front()->Owner()->GetComponentInParent<UICardBase>();
    const Ref<RectTransform> holder = card ? card->HolderTransform() : nullptr;
    if (!holder) return;
    const Rect around = holder->ScreenRect();
    const Rect onScreen = m_hint->ScreenRect();
    if (around.width <= 0 || onScreen.width <= 0 || onScreen.height <= 0 || !around.Overlaps(onScreen)) return;
    const Vec2 screen = Screen::Size();
    const Ref<SceneObject> tailObject = m_hint->Owner()->FindDescendant("tail");
    // Only a tail on the bubble's upper edge can point up at the card.
    const bool tailUp = tailObject && RectTransform::Of(tailObject)->ScreenRect().Center().y > onScreen.Center().y;
    // On the fish page the fish the card speaks of swims to its place below the card, in sight: the bubble keeps off
    // that place too, and stays on the card's lower part where nothing else leaves it room.
    const Ref<GameStateHome> home = Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr;
    const bool fishBelow = home && home->GetCurrentHomeState() == GameStateHome::HomeState::FISH_SELECT;
    // What the lesson is about, on the card: its tail ends there or is not shown. From below the card it reaches the
    // card's lower edge only, so it is about that edge or is left off; beside the card it turns sideways at it.
    const Rect target = m_highlightedObjects.front()->ScreenRect();
    const bool targetAtFoot = target.y - around.y < around.height * 0.15f;
    Vec2 to = onScreen.Min();
    bool tail = false;
    float sideways = 0;  // which way from the bubble the card lies, where the tail turns to it
    const float besideRight = around.Max().x + GAP, besideLeft = around.x - GAP - onScreen.width;
    const bool roomRight = besideRight + onScreen.width <= screen.x - MARGIN, roomLeft = besideLeft >= MARGIN;
    const bool roomBelow = around.y - GAP - onScreen.height >= MARGIN && !fishBelow;
    const Vec2 below{around.Center().x - onScreen.width / 2, around.y - GAP - onScreen.height};
    if (roomBelow && (targetAtFoot || !tailUp)) {
        to = below;
        tail = tailUp;
    } else if (roomRight) {
        to = {besideRight, target.Center().y - onScreen.height / 2};
        sideways = -1;
    } else if (roomLeft) {
        to = {besideLeft, target.Center().y - onScreen.height / 2};
        sideways = 1;
    } else if (around.Max().y + GAP + onScreen.height <= screen.y - MARGIN) {
        to = {around.Center().x - onScreen.width / 2, around.Max().y + GAP};
    } else if (tailUp && !targetAtFoot && around.Max().y + onScreen.height <= screen.y - MARGIN) {
        // The holder stands a little out round the card's art, which leaves the gap.
        to = {around.Center().x - onScreen.width / 2, around.Max().y};
    } else if (roomBelow) {
        to = below;
    } else {
        return;
    }
    to.x = Math::Clamp(to.x, MARGIN, screen.x - MARGIN - onScreen.width);
    to.y = Math::Clamp(to.y, MARGIN, screen.y - MARGIN - onScreen.height);
    const Vec2 units =
        (to - onScreen.Min()) * Vec2(m_hint->Rect().width / onScreen.width, m_hint->Rect().height / onScreen.height);
    m_hint->SetAnchoredPosition(m_hint->AnchoredPosition() + units);
    if (tailObject) {
        if (tail && m_tailAt) {
            // Up at the middle of the card's lower edge, whatever the bubble's slide along the screen's sides.
            const Ref<RectTransform> rect = RectTransform::Of(tailObject);
            const float slid =
                (around.Center().x - (to.x + onScreen.width / 2)) * m_hint->Rect().width / onScreen.width;
            rect->SetAnchoredPosition(*m_tailAt + Vec2(slid, 0));
        }
        if (sideways != 0 && tailUp && m_hasTail) {
            // On the bubble's edge that faces the card, level with the target: the tail's art points down, turned a
            // quarter towards the card.
            const Ref<RectTransform> rect = RectTransform::Of(tailObject);
            const Vec2 anchor{sideways > 0 ? 1.0f : 0.0f, 0.5f};
            const float level =
                (target.Center().y - (to.y + onScreen.height / 2)) * m_hint->Rect().height / onScreen.height;
            rect->SetAnchors(anchor, anchor);
            rect->SetAnchoredPosition({sideways * TAIL_OUT, level});
            tailObject->SetLocalEulerAngles({0, 0, sideways > 0 ? 90.0f : -90.0f});
            tail = true;
        }
        tailObject->SetActive(tail && m_hasTail);
    }
}

void UIHint::KeepClamsFaceClear() {
    // Whatever a lesson says, the clam's eyes stay in sight: a bubble over them rises to just above them, its tail
    // down at the clam. A wide window shows the clam higher than the template's place for the bubble expects. Only
    // the home screen's own lessons stand beside the clam: a screen opened over the home hides it.
    const Ref<SceneObject> screen = m_hint->Owner()->Root();
    if (!screen || screen->Name() != "homeScreen") return;
    constexpr float MARGIN = 8;  // pixels
    constexpr float GAP = 16;    // pixels between the eyes and the bubble
    const Ref<::Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    const Ref<AquariumClam> clam = aquarium ? aquarium->Clam() : nullptr;
    const Ref<SceneObject> glasses = clam ? clam->Owner()->Find("body/face/glasses") : nullptr;
    const Ref<Camera> camera = Camera::Main();
    if (!glasses || !glasses->ActiveInHierarchy() || !camera) return;
    std::optional<Bounds> bounds;
    for (const Ref<Renderer>& renderer : glasses->GetComponentsInChildren<Renderer>()) {
        if (!renderer->Enabled()) continue;
        if (!bounds) bounds = renderer->WorldBounds();
        bounds->Encapsulate(renderer->WorldBounds());
    }
    if (!bounds) return;
    const auto project = [&](Vec2 corner) { return camera->WorldToScreenPoint({corner, bounds->center.z}); };
    const Rect face = Rect::FromMinMax(project(bounds->Min()), project(bounds->Max()));
    const Rect onScreen = m_hint->ScreenRect();
    if (onScreen.height <= 0 || !face.Overlaps(onScreen)) return;
    // A card shown in front of the clam hides its face anyway, and a lesson about the card keeps to the card.
    const Ref<UI> ui = Game::Ui();
    for (const Ref<UICardBase>& card :
         {Ref<UICardBase>(ui ? ui->ItemCardFish() : nullptr), Ref<UICardBase>(ui ? ui->ItemCardDeco() : nullptr)}) {
        if (card && card->IsOn() && card->HolderTransform()->ScreenRect().Overlaps(face)) return;
    }
    if (face.Max().y + GAP + onScreen.height > Screen::Size().y - MARGIN) return;
    const float units = (face.Max().y + GAP - onScreen.y) * m_hint->Rect().height / onScreen.height;
    m_hint->SetAnchoredPosition(m_hint->AnchoredPosition() + Vec2(0, units));
}

void UIHint::KeepSceneryClear() {
    // A lesson of the home that stands on its own, pointing at no button, leaves the clam, the volcanoes and the row
    // of prizes over them in sight: over one of them it rises to just above the highest that it covers, its tail down
    // at it, as far as the window's upper part allows under the top bar.
    const Ref<SceneObject> screen = m_hint->Owner()->Root();
    if (!screen || screen->Name() != "homeScreen" || !m_highlightedObjects.empty() || PointedAtByTail()) return;
    RiseOver(HomeScenery());
}

bool UIHint::RiseOver(const std::vector<Rect>& scenery) {
    constexpr float GAP = 12;         // pixels between what it keeps clear of and the bubble's foot
    constexpr float HIGHEST = 0.88f;  // of the window's height, for the bubble's top
    const Rect onScreen = m_hint->ScreenRect();
    if (onScreen.height <= 0) return false;
    // What it covers once risen may stand higher still: a prize over the cone. What stands just under it counts too:
    // the clam's lid lifts a little as it breathes.
    float rise = 0;
    for (size_t pass = 0; pass <= scenery.size(); ++pass) {
        const Rect moved{onScreen.x - GAP, onScreen.y + rise - GAP, onScreen.width + 2 * GAP,
                         onScreen.height + 2 * GAP};
        float top = -1;
        for (const Rect& box : scenery) {
            if (box.Overlaps(moved)) top = std::max(top, box.Max().y);
        }
        if (top < 0) break;
        rise = top + GAP - onScreen.y;
    }
    if (rise <= 0 || onScreen.Max().y + rise > Screen::Size().y * HIGHEST) return false;
    m_hint->SetAnchoredPosition(m_hint->AnchoredPosition() + Vec2(0, rise * m_hint->Rect().height / onScreen.height));
    return true;
}

namespace {

/// Whether a triangle and a box shrunk by `margin` on each side overlap: no line between them parts them, along the
/// box's sides or the triangle's.
bool TriangleMeetsBox(const std::array<Vec2, 3>& triangle, const Rect& box, float margin) {
    const std::array<Vec2, 4> corners{Vec2(box.x + margin, box.y + margin), Vec2(box.Max().x - margin, box.y + margin),
                                      Vec2(box.Max().x - margin, box.Max().y - margin),
                                      Vec2(box.x + margin, box.Max().y - margin)};
    if (corners[0].x >= corners[2].x || corners[0].y >= corners[2].y) return false;
    std::vector<Vec2> axes{{1, 0}, {0, 1}};
    for (size_t i = 0; i < triangle.size(); ++i) {
        const Vec2 edge = triangle[(i + 1) % triangle.size()] - triangle[i];
        axes.emplace_back(-edge.y, edge.x);
    }
    for (const Vec2& axis : axes) {
        const auto span = [&](const auto& points) {
            float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
            for (const Vec2& point : points) {
                const float at = point.x * axis.x + point.y * axis.y;
                low = std::min(low, at), high = std::max(high, at);
            }
            return std::pair{low, high};
        };
        const auto [triangleLow, triangleHigh] = span(triangle);
        const auto [boxLow, boxHigh] = span(corners);
        if (triangleHigh <= boxLow || boxHigh <= triangleLow) return false;
    }
    return true;
}

}  // namespace

std::vector<Rect> UIHint::HomeScenery(bool withDecorations) const {
    std::vector<Rect> scenery;
    const Ref<SceneObject> screen = m_hint->Owner()->Root();
    const Ref<::Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    const Ref<Camera> camera = Camera::Main();
    if (!screen || screen->Name() != "homeScreen" || !aquarium || !camera) return scenery;
    const auto add = [&](const Bounds& bounds) {
        const Rect box = Rect::FromMinMax(camera->WorldToScreenPoint(Vec3(Vec2(bounds.Min()), bounds.center.z)),
                                          camera->WorldToScreenPoint(Vec3(Vec2(bounds.Max()), bounds.center.z)));
        if (box.width > 0 && box.height > 0) scenery.push_back(box);
    };
    // Their sprites: not the bubbles that a sleeping clam breathes out, nor a volcano's smoke, which rise and go.
    const auto addSprites = [&](const Ref<SceneObject>& object) {
        if (!object || !object->ActiveInHierarchy()) return;
        for (const Ref<SpriteRenderer>& renderer : object->GetComponentsInChildren<SpriteRenderer>()) {
            if (renderer->Enabled() && renderer->Owner()->ActiveInHierarchy()) add(renderer->WorldBounds());
        }
    };
    if (const Ref<AquariumClam> clam = aquarium->Clam()) {
        addSprites(clam->Owner()->Find("body"));
        // Its name, or the countdown that stands in the name's place.
        addSprites(clam->Owner()->Find("labels"));
    }
    // A cone by its slopes: its sprite's box stands wide of them at the foot, over the room beside it where a
    // lesson's bubble may stand.
    const auto addCone = [&](const Ref<SceneObject>& body) {
        if (!body || !body->ActiveInHierarchy()) return;
        const Ref<SpriteRenderer> sprite = body->GetComponent<SpriteRenderer>();
        const Ref<PolygonCollider2D> outline = body->GetComponent<PolygonCollider2D>();
        if (!sprite || !sprite->Enabled() || !outline || outline->Points().size() < 3) return addSprites(body);
        const Bounds drawn = sprite->WorldBounds();
        std::vector<Vec2> points;
        for (const Vec2& point : outline->Points()) points.emplace_back(body->TransformPoint(Vec3(point, 0)));
        const auto low = std::ranges::min(points, {}, &Vec2::y).y, high = std::ranges::max(points, {}, &Vec2::y).y;
        // Where a level line at that height crosses the outline, held within its lowest and highest points.
        const auto across = [&](float y) {
            y = std::clamp(y, low, high);
            float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
            for (size_t i = 0; i < points.size(); ++i) {
                const Vec2 a = points[i], b = points[(i + 1) % points.size()];
                if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
                if (a.y == b.y) {
                    left = std::min({left, a.x, b.x}), right = std::max({right, a.x, b.x});
                    continue;
                }
                const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
                left = std::min(left, x), right = std::max(right, x);
            }
            return std::pair{left, right};
        };
        // In steps from the sprite's foot to its top, each as wide as the outline at its wider edge.
        constexpr int STEPS = 4;
        const float foot = drawn.Min().y, step = (drawn.Max().y - foot) / STEPS;
        for (int i = 0; i < STEPS; ++i) {
            const auto [lowLeft, lowRight] = across(foot + i * step);
            const auto [highLeft, highRight] = across(foot + (i + 1) * step);
            const float left = std::max(std::min(lowLeft, highLeft), drawn.Min().x);
            const float right = std::min(std::max(lowRight, highRight), drawn.Max().x);
            if (left >= right) continue;
            add(Bounds::FromMinMax(Vec3(left, foot + i * step, drawn.center.z),
                                   Vec3(right, foot + (i + 1) * step, drawn.center.z)));
        }
    };
    for (const Ref<::Volcano>& volcano : {aquarium->NormalVolcano(), aquarium->EventVolcano()}) {
        if (!volcano || !volcano->Owner()->ActiveInHierarchy()) continue;
        addCone(volcano->Owner()->Find("body"));
        for (const Bounds& bounds : volcano->PrizeBounds()) add(bounds);
    }
    if (withDecorations) {
        for (const Ref<AquariumDecorationBase>& deco : aquarium->Decorations()) {
            // By its body as taps find it: its sprite's box stands well out round the art.
            const Ref<Collider2D> body = deco ? deco->Owner()->GetComponent<Collider2D>() : nullptr;
            if (body && body->Enabled() && deco->Owner()->ActiveInHierarchy())
                add(body->WorldBounds());
            else if (deco)
                addSprites(deco->Owner());
        }
    }
    return scenery;
}

void UIHint::KeepSceneryClearBeside() {
    // A lesson of the home about one of its buttons leaves the clam, its name and the volcanoes in sight, wherever
    // along the tank the view looks: over one of them the bubble moves along to the nearest place beside them, in the
    // window, from which its tail still comes down onto the button, turned towards it and drawn out as far as it
    // takes. Where there is no such place, it rises over them, its tail left off: from there it would point at them.
    constexpr float MARGIN = 8;       // pixels from the window's sides
    constexpr float TOUCH = 4;        // pixels of overlap that are nothing: a rounded corner, a sprite's clear edge
    constexpr float STEP = 4;         // pixels between the places tried
    constexpr float CORNER = 26;      // pixels of the bubble's lower corners, too rounded to carry the tail
    constexpr float JOIN = 10;        // pixels of the tail's base inside the bubble
    constexpr float STEEPEST = 62;    // degrees from the upright that the tail may lean
    constexpr float HIGHEST = 0.88f;  // of the window's height, for the bubble's top
    // The collection's pages stand over the aquarium: their lessons keep to the page.
    const Ref<GameStateHome> home = Game::Instance() && Game::State() ? Game::State()->StateHome() : nullptr;
    if (!home || home->IsInCollection()) return;
    const Ref<SceneObject> tailObject = m_hint->Owner()->FindDescendant("tail");
    if (!tailObject || !tailObject->ActiveSelf() || !m_tailAt) return;
    const Ref<SceneObject> aimed = PointedAtByTail();
    // A lesson about something on a card keeps to the card, which stands in front of the scenery anyway.
    if (!aimed || aimed->GetComponentInParent<UICardBase>()) return;
    const Ref<UIButton> button = aimed->GetComponentInParent<UIButton>();
    const Rect control = RectTransform::Of(button ? button->Owner() : aimed.Get())->ScreenRect();
    const std::vector<Rect> scenery = HomeScenery();
    const std::vector<Rect> decorated = HomeScenery(true);
    const Rect onScreen = m_hint->ScreenRect();
    if (decorated.empty() || onScreen.width <= 0 || onScreen.height <= 0 || control.width <= 0) return;
    // The bubble keeps a finger's breadth clear of them.
    const float clear = Screen::Size().y / 120 + 1;  // 8 pixels in a window 960 high, and never just touching
    const auto hides = [&](const std::vector<Rect>& boxes, const Rect& box) {
        for (const Rect& each : boxes) {
            const float across = std::min(each.Max().x, box.Max().x + clear) - std::max(each.x, box.x - clear);
            const float up = std::min(each.Max().y, box.Max().y + clear) - std::max(each.y, box.y - clear);
            if (across > 0 && up > 0) return true;
        }
        return false;
    };
    // The screen's other buttons, which the tail passes by on its way down where it can, as GO beside the corner
    // buttons.
    std::vector<Rect> buttons;
    const Ref<SceneObject> pointed = button ? Ref<SceneObject>(button->Owner()) : aimed;
    for (const Ref<UIButton>& other : m_hint->Owner()->Root()->GetComponentsInChildren<UIButton>()) {
        SceneObject& each = *other->Owner();
        if (!each.ActiveInHierarchy() || &each == pointed.Get() || each.IsChildOf(pointed.Get()) ||
            pointed->IsChildOf(&each) || each.IsChildOf(m_hint->Owner()))
            continue;
        const Rect box = RectTransform::Of(&each)->ScreenRect();
        if (box.width > 0 && box.height > 0) buttons.push_back(box);
    }
    // The tail as it stands now, narrowing from its base to its tip.
    const auto tailNow = [&]() -> std::array<Vec2, 3> {
        const Ref<RectTransform> drawn = RectTransform::Of(tailObject);
        const Ref<Canvas> canvas = drawn->RootCanvas();
        const Ref<Camera> camera = canvas && canvas->WorldCamera() ? canvas->WorldCamera() : Camera::Main();
        const std::array<Vec3, 4> corners = drawn->WorldCorners();
        return {camera->WorldToScreenPoint(corners[1]), camera->WorldToScreenPoint(corners[2]),
                camera->WorldToScreenPoint((corners[0] + corners[3]) * 0.5f)};
    };
    const bool crossesButtons = std::ranges::any_of(
        buttons, [&, drawn = tailNow()](const Rect& box) { return TriangleMeetsBox(drawn, box, TOUCH); });
    const bool movesOff = hides(decorated, onScreen);
    if (!movesOff && !crossesButtons) return;

    const float width = Screen::Size().x;
    const float highest = Screen::Size().y * HIGHEST;
    const Vec2 units{m_hint->Rect().width / onScreen.width, m_hint->Rect().height / onScreen.height};
    const Ref<RectTransform> tail = RectTransform::Of(tailObject);
    // The tail's tip stands a little into the button's upper part, on its side towards the bubble: past a name plaque
    // that stands on the button's top edge, and well inside the button's rim.
    const auto tipFor = [&](const Rect& bubble) {
        return Vec2(
            Math::Clamp(bubble.Center().x, control.x + control.width * 0.12f, control.Max().x - control.width * 0.12f),
            control.Max().y - control.height * 0.25f);
    };
    // The nearest place along the window at each height tried, lowest first, where neither the bubble nor its tail
    // lies over the boxes.
    const auto placeBeside = [&](const std::vector<Rect>& boxes, const std::vector<float>& rises,
                                 const std::vector<Rect>& passed) {
        for (const float rise : rises) {
            for (float slide = STEP; slide < width; slide += STEP) {
                for (const float side : {-1.0f, 1.0f}) {
                    // Against the window's side at the most.
                    const float x = Math::Clamp(onScreen.x + side * slide, MARGIN, width - MARGIN - onScreen.width);
                    const Rect moved{x, onScreen.y + rise, onScreen.width, onScreen.height};
                    if (hides(boxes, moved)) continue;
                    const Vec2 tip = tipFor(moved);
                    const Vec2 base{Math::Clamp(tip.x, moved.x + CORNER, moved.Max().x - CORNER), moved.y + JOIN};
                    const Vec2 way = tip - base;
                    if (way.y >= 0) continue;
                    const float lean = std::atan2(way.x, -way.y) * 180.0f / std::numbers::pi_v<float>;
                    if (std::abs(lean) > STEEPEST) continue;
                    // Nor does the tail lie over what the bubble has moved off: it narrows from its base to its tip.
                    const Vec2 across = Vec2(-way.y, way.x) * (m_tailSize.x * 0.5f / units.x / Math::Length(way));
                    const std::array<Vec2, 3> drawn{base - across, base + across, tip};
                    const auto meets = [&](const Rect& box) { return TriangleMeetsBox(drawn, box, TOUCH); };
                    if (std::ranges::any_of(boxes, meets) || std::ranges::any_of(passed, meets)) continue;
                    m_hint->SetAnchoredPosition(m_hint->AnchoredPosition() +
                                                Vec2((x - onScreen.x) * units.x, rise * units.y));
                    // Laid from the base to the tip, in the bubble's own units, about its middle.
                    const Vec2 middle = ((base + tip) * 0.5f - moved.Center()) * units;
                    tail->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                    tail->SetPivot({0.5f, 0.5f});
                    tail->SetSizeDelta({m_tailSize.x, Math::Length(way * units)});
                    tail->SetAnchoredPosition(middle);
                    tailObject->SetLocalEulerAngles({0, 0, lean});
                    return true;
                }
            }
        }
        return false;
    };
    // A decoration the player has placed stays in sight too: the bubble moves along past it, or up over it, its tail
    // drawn out down to the button, as high as the window's upper part allows. Where no such place is left, it keeps
    // clear of the clam and the volcanoes alone.
    std::vector<float> rises{0};
    for (const Rect& box : decorated) {
        const float rise = box.Max().y + clear + 1 - onScreen.y;
        if (rise > 0 && onScreen.Max().y + rise <= highest) rises.push_back(rise);
    }
    std::ranges::sort(rises);
    // A bubble that hides nothing moves only to let its tail pass the buttons by.
    if (!movesOff) {
        placeBeside(decorated, rises, buttons);
        return;
    }
    // Where no place lets the tail pass the other buttons by, higher up too, it may cross one on its way down.
    if (decorated.size() > scenery.size() &&
        (placeBeside(decorated, rises, buttons) || placeBeside(decorated, rises, {})))
        return;
    if (scenery.empty() || !hides(scenery, onScreen) || placeBeside(scenery, rises, buttons) ||
        placeBeside(scenery, {0}, {}))
        return;
    if (!RiseOver(scenery)) return;
    tailObject->SetActive(false);
    m_risenFrom = button ? Ref<SceneObject>(button->Owner()) : aimed;
}

void UIHint::KeepTargetClear(Rect onScreen) {
    // A bubble that would stand over the control it points at moves to just above it, or just below it where the top
    // of the window leaves no room. Below, the tail would point away from the control, so it is hidden.
    constexpr float MARGIN = 8;  // pixels
    constexpr float GAP = 16;    // pixels between the control and the bubble
    if (m_highlightedObjects.empty() || !m_highlightedObjects.front()) return;
    const Rect target = m_highlightedObjects.front()->ScreenRect();
    if (target.width <= 0 || target.height <= 0) return;
    if (!target.Overlaps(onScreen)) return;
    const float height = Screen::Size().y;
    float pixels = target.Max().y + GAP - onScreen.y;
    const bool above = target.Max().y + GAP + onScreen.height <= height - MARGIN;
    if (!above) pixels = target.y - GAP - onScreen.Max().y;
    const float units = pixels * m_hint->Rect().height / onScreen.height;
    m_hint->SetAnchoredPosition(m_hint->AnchoredPosition() + Vec2(0, units));
    if (!above) {
        if (const Ref<SceneObject> tail = m_hint->Owner()->FindDescendant("tail")) tail->SetActive(false);
    }
}

void UIHint::ListenForTaps() {
    Game::InputControl().OnTapped += {this, &UIHint::OnTap};
    if (m_tapToContinue) InputControl::SetTapPrompt({this, &UIHint::TakesPressAt});
}

bool UIHint::TakesPressAt(Vec2 position) const {
    if (!m_tapToContinue || !IsShowing()) return false;
    const Ref<SceneObject> target = EventSystem::ClickTargetAt(position);
    if (!target) return true;
    for (const Ref<RectTransform>& control : m_highlightedObjects) {
        if (control && (target == control->Owner() || target->IsChildOf(control->Owner()))) return false;
    }
    // A tail may end on a part of its button, as the portrait on GO, and the press land on another.
    const Ref<SceneObject> aimed = m_risenFrom ? m_risenFrom : PointedAtByTail();
    if (!aimed) return true;
    const Ref<UIButton> button = aimed->GetComponentInParent<UIButton>();
    const Ref<SceneObject> control = button ? Ref<SceneObject>(button->Owner()) : aimed;
    return !(target == control || target->IsChildOf(control.Get()));
}

Ref<SceneObject> UIHint::PointedAt() const {
    if (!IsShowing()) return nullptr;
    if (!m_highlightedObjects.empty() && m_highlightedObjects.front()) return m_highlightedObjects.front()->Owner();
    if (m_risenFrom) return m_risenFrom;
    return PointedAtByTail();
}

Ref<SceneObject> UIHint::PointedAtByTail() const {
    // The tail's tip is the middle of its lower edge, turned as the tail is turned, and it may stop a little short of
    // its control: the control is the first that takes the pointer on the tail's way on past its tip.
    const Ref<SceneObject> tail = m_hint->Owner()->FindDescendant("tail");
    if (!tail || !tail->ActiveInHierarchy()) return nullptr;
    const Ref<RectTransform> rect = RectTransform::Of(tail);
    const Ref<Canvas> canvas = rect->RootCanvas();
    const Ref<Camera> camera = canvas && canvas->WorldCamera() ? canvas->WorldCamera() : Camera::Main();
    if (!camera) return nullptr;
    const std::array<Vec3, 4> corners = rect->WorldCorners();
    const Vec2 tip = camera->WorldToScreenPoint((corners[0] + corners[3]) * 0.5f);
    const Vec2 base = camera->WorldToScreenPoint((corners[1] + corners[2]) * 0.5f);
    const float length = Math::Length(tip - base);
    if (length <= 0) return nullptr;
    const Vec2 way = (tip - base) / length;
    for (float past = 0; past <= length * 1.5f; past += 4) {
        if (const Ref<SceneObject> pointedAt = EventSystem::ClickTargetAt(tip + way * past)) return pointedAt;
    }
    return nullptr;
}

bool UIHint::BubbleContains(Vec2 position) const { return IsShowing() && m_hint->ScreenRect().Contains(position); }

void UIHint::Hide() {
    RestoreHighlights();
    SceneObject* bubble = m_hint->Owner();
    Tween::CancelAll(bubble);
    bubble->SetActive(false);
    bubble->Parent()->SetActive(false);
    Game::InputControl().OnTapped -= {this, &UIHint::OnTap};
    InputControl::ClearTapPrompt({this, &UIHint::TakesPressAt});
}

void UIHint::OnTap(Vec2) {
    if (m_tapToContinue && IsShowing()) m_parent->HideHint(Name());
}

void UIHint::FillInEventCollectible() {
    const Ref<Label> label = GetComponentInChildren<Label>(true);
    if (!label) return Log::Error("Missing text components on hint: {}", Name());
    const LiveEventFeature* events = GameOrvex::InstanceOrvex() ? GameOrvex::GetFeature<LiveEventFeature>() : nullptr;
    const bool isEventActive = events && events->IsEventActive();
    if (!isEventActive) return Log::Error("Event is not live. Invalid hint: {}", Name());
    label->SetText(StringTable::LocaliseWithInsertions("GAME/EVENT_HINT", StringTable::Localise("EVENTS/CURRENCY")));
}

void UIHint::Lift(SceneObject& control, int order) {
    Highlight highlight;
    highlight.canvas = control.GetComponent<Canvas>();
    highlight.isNewCanvas = !highlight.canvas;
    if (highlight.isNewCanvas) highlight.canvas = control.AddComponent<Canvas>();
    highlight.originalOverrideSorting = highlight.canvas->OverrideSorting();
    highlight.originalSortingLayer = highlight.canvas->SortingLayerId();
    highlight.originalSortingOrder = highlight.canvas->SortingOrder();
    if (!control.GetComponent<GraphicRaycaster>()) highlight.tempRaycaster = control.AddComponent<GraphicRaycaster>();

    highlight.canvas->SetOverrideSorting(true);
    highlight.canvas->SetSortingLayerName(UiScreenLegacy::UI_LAYER);
    highlight.canvas->SetSortingOrder(order);
    m_highlights.push_back(highlight);
}

void UIHint::RestoreHighlights() {
    for (; !m_highlights.empty(); m_highlights.pop_back()) {
        const Highlight& highlight = m_highlights.back();
        // Destroyed at once, or the next hint of this frame would take a doomed canvas for the control's own.
        DestroyImmediate(highlight.tempRaycaster);
        if (highlight.isNewCanvas) DestroyImmediate(highlight.canvas);
        if (!highlight.canvas) continue;
        highlight.canvas->SetOverrideSorting(highlight.originalOverrideSorting);
        highlight.canvas->SetSortingLayerId(highlight.originalSortingLayer);
        highlight.canvas->SetSortingOrder(highlight.originalSortingOrder);
    }
}
