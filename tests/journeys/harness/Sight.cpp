/*
 * Turns paths into scene objects, boxes them in screen pixels, and judges whether they can be seen
 * and where a finger would land on them. A path goes through Match to objects, and TouchPoint then
 * passes each through IsVisible, ScreenBox and Reaches, while Explain follows much the same tests
 * to say in words why a touch fails. Nothing is kept between calls, so an answer holds only for
 * the scene as it stood then. The picture functions take rectangles counted up from the bottom but
 * read rows counted down from the top, so they turn the rows over.
 */
#include "journeys/harness/Sight.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tinted.h"
#include "journeys/harness/InterfaceSight.h"

namespace {

/// Where a finger tries, as parts of a box: its middle, and then round about in case that is covered.
constexpr Vec2 TOUCH_SPOTS[] = {{0.5f, 0.5f}, {0.5f, 0.8f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}};

// Parents come before their children, depth first. An inactive object ends its branch, so asking
// ActiveSelf at each step is enough when the walk starts at the roots.
template <class Visit>
void VisitActive(std::span<SceneObject* const> objects, const Visit& visit) {
    for (SceneObject* object : objects) {
        if (!object->ActiveSelf()) continue;
        visit(*object);
        VisitActive(object->Children(), visit);
    }
}

// From "a/b/c" it returns "c" and leaves "a/b". Without a slash, npos + 1 wraps round to 0, so the
// whole path is the name and nothing is left.
std::string_view TakeLastName(std::string_view& path) {
    const size_t slash = path.rfind('/');
    const std::string_view name = path.substr(slash + 1);
    path = path.substr(0, slash == path.npos ? 0 : slash);
    return name;
}

// The names need not be direct parents: "homeScreen/amount" also finds
// homeScreen/topBar/shells/amount. Taking the nearest ancestor of each name leaves the most
// ancestors for the names before it, so no second try is needed. An empty path holds for any
// object.
bool HasAncestors(const SceneObject* object, std::string_view path) {
    while (object && !path.empty()) {
        const std::string_view name = TakeLastName(path);
        // It steps up before it compares, so an object never counts as its own ancestor.
        do object = object->Parent();
        while (object && object->Name() != name);
    }
    return object != nullptr;
}

/// Round what the object and its children show to the camera; nothing when they show nothing.
std::optional<Bounds> DrawnBounds(const SceneObject& object, const Camera& camera) {
    std::optional<Bounds> bounds;
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        const auto* tinted = dynamic_cast<const Tinted*>(renderer.Get());
        if (!renderer->Enabled() || !camera.CullingMask().Has(renderer->Owner()->Layer())) continue;
        if (tinted && tinted->Alpha() <= 0.0f) continue;
        // The first renderer's own bounds start the box; a default one could pull in a place where
        // nothing is drawn.
        if (!bounds) bounds = renderer->WorldBounds();
        bounds->Encapsulate(renderer->WorldBounds());
    }
    return bounds;
}

Rect OnScreen(const Rect& box) {
    return Rect::FromMinMax(glm::max(box.Min(), Vec2()), glm::min(box.Max(), Screen::Size()));
}

// For part of the interface, the topmost thing at the point must belong to the object or share its
// click target. Anything else is reached only where no interface lies over it.
bool Reaches(Vec2 point, SceneObject& object) {
    const Ref<SceneObject> top = InterfaceSight::TopAt(point);
    if (!InterfaceSight::ScreenBox(object)) return !top;
    if (!top) return false;
    if (top->IsChildOf(&object)) return true;
    // A label or an icon lets the pointer through to the button that it is on.
    const Ref<SceneObject> clicked = InterfaceSight::ClickTargetAt(point);
    return clicked && object.IsChildOf(clicked);
}

/// The share of the pixels of a screen rectangle (counted up from the bottom) for which `counts` holds.
float ShareOf(const Bitmap& shot, const Rect& area, bool (*counts)(const Color&)) {
    // The area is cut to the picture, and row 0 of the area is the picture's last row: in one 100
    // high, y = 0 reads row 99. An area wholly outside gives 0 rather than a division by zero.
    int counted = 0, all = 0;
    for (int y = std::max(0, int(area.y)); y < std::min(shot.Height(), int(area.y + area.height)); ++y) {
        for (int x = std::max(0, int(area.x)); x < std::min(shot.Width(), int(area.x + area.width)); ++x) {
            counted += counts(shot.Pixel(x, shot.Height() - 1 - y));
            ++all;
        }
    }
    return all ? float(counted) / float(all) : 0.0f;
}

}  // namespace

namespace Sight {

std::vector<Ref<SceneObject>> Match(const std::string& path) {
    std::string_view ancestors = path;
    const std::string_view name = TakeLastName(ancestors);
    std::vector<Ref<SceneObject>> found;
    VisitActive(Scene::Roots(), [&](SceneObject& object) {
        if (object.Name() == name && HasAncestors(&object, ancestors)) found.emplace_back(&object);
    });
    return found;
}

Rect ScreenBox(const SceneObject& object) {
    if (const std::optional<Rect> box = InterfaceSight::ScreenBox(object)) return *box;
    const Ref<Camera> camera = Camera::Main();
    const std::optional<Bounds> bounds = camera ? DrawnBounds(object, *camera) : std::nullopt;
    if (!bounds) return {};
    // Both corners are projected at the depth of the bounds' centre, so the box is that of a flat
    // slice through the middle.
    const auto project = [&](Vec2 corner) { return camera->WorldToScreenPoint({corner, bounds->center.z}); };
    return Rect::FromMinMax(project(bounds->Min()), project(bounds->Max()));
}

bool IsVisible(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    const Rect box = OnScreen(ScreenBox(object));
    if (box.width >= 1.0f && box.height >= 1.0f && InterfaceSight::IsShown(&object)) return true;
    // An object that only holds others may have no size, or no place on a canvas, of its own.
    const bool hasSize = box.width > 0.0f && box.height > 0.0f;
    // An object that has some size but failed above, being faded or under a pixel, is unseen
    // without asking its children.
    return !hasSize && std::ranges::any_of(object.Children(), [](SceneObject* child) { return IsVisible(*child); });
}

float PaleShare(const Bitmap& shot, const Rect& area) {
    return ShareOf(shot, area, [](const Color& pixel) { return std::min({pixel.r, pixel.g, pixel.b}) > 0.8f; });
}

float BlackShare(const Bitmap& shot, const Rect& area) {
    // The ground's blue is 0.15, so what is darker in every channel is no water but something drawn dark.
    return ShareOf(shot, area, [](const Color& pixel) { return std::max({pixel.r, pixel.g, pixel.b}) < 0.06f; });
}

StarShapes StarShapesOf(const Bitmap& picture, const std::optional<Rect>& area) {
    // RING is how far out the water is sampled, and it also limits the runs and sets the margin;
    // PEAK makes the square a star must top 5 by 5.
    constexpr int RING = 14, PEAK = 2;
    constexpr std::array<std::pair<int, int>, 8> AROUND{
        {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}}};
    constexpr float DARK = 0.2f, RISE = 0.05f;
    const auto lightness = [&](int x, int y) {
        const Color c = picture.Pixel(x, y);
        return (c.r + c.g + c.b) / 3.0f;
    };
    const Rect within = area.value_or(Rect{0, 0, float(picture.Width()), float(picture.Height())});
    const int left = std::max(0, int(within.x)), right = std::min(picture.Width(), int(within.x + within.width));
    // In a picture 100 high, an area from 10 up with a height of 30 covers rows 60 to 89.
    const int top = std::max(0, picture.Height() - int(within.y + within.height));
    const int bottom = std::min(picture.Height(), picture.Height() - int(within.y));
    StarShapes shapes;
    std::vector<float> all;
    // The margin keeps every sample inside the picture and the area, so an area 28 pixels or less
    // across yields no stars.
    for (int y = top + RING; y < bottom - RING; ++y) {
        for (int x = left + RING; x < right - RING; ++x) {
            const float peak = lightness(x, y);
            float water = 0, darkest = 1, lightest = 0;
            for (const auto& [dx, dy] : AROUND) {
                const float around = lightness(x + dx * RING, y + dy * RING);
                water += around / 8.0f, darkest = std::min(darkest, around), lightest = std::max(lightest, around);
            }
            // All eight samples must be dark, and the peak must clear the lightest of them: with
            // that at 0.1, a peak of 0.13 is passed over.
            if (lightest > DARK || peak - lightest < RISE) continue;
            bool highest = true;
            for (int v = -PEAK; v <= PEAK && highest; ++v) {
                for (int u = -PEAK; u <= PEAK && highest; ++u) {
                    // Of a flat top, the first pixel along the rows counts.
                    const float other = lightness(x + u, y + v);
                    const bool earlier = v < 0 || (v == 0 && u < 0);
                    highest = (u == 0 && v == 0) || (earlier ? other < peak : other <= peak);
                }
            }
            if (!highest) continue;
            const float half = (water + peak) / 2.0f;
            // Counts the peak and up to 13 pixels to each side, so a run is 1 to 27 long and the
            // division below is never by zero.
            const auto run = [&](int stepX, int stepY) {
                int length = 1;
                for (int side : {-1, 1}) {
                    for (int at = 1; at < RING && lightness(x + side * at * stepX, y + side * at * stepY) > half; ++at)
                        ++length;
                }
                return float(length);
            };
            const float shape = run(1, 0) / run(0, 1);
            all.push_back(shape);
            // The first star replaces the starting zeros, else narrowest would stay at 0; count
            // must therefore rise only afterwards.
            shapes.widest = shapes.count == 0 ? shape : std::max(shapes.widest, shape);
            shapes.narrowest = shapes.count == 0 ? shape : std::min(shapes.narrowest, shape);
            ++shapes.count;
        }
    }
    if (!all.empty()) {
        // Only the middle element is put in its place. Of an even number it is the upper of the
        // two: of four, the third smallest.
        std::ranges::nth_element(all, all.begin() + all.size() / 2);
        shapes.middle = all[all.size() / 2];
    }
    return shapes;
}

std::optional<Vec2> TouchPoint(const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<SceneObject>& object : objects) {
        if (!object || !IsVisible(*object)) continue;
        // Cutting the box first keeps the spots on the screen. An object seen only through its
        // children may have no box of its own, and is passed over.
        const Rect box = OnScreen(ScreenBox(*object));
        if (box.width < 1.0f || box.height < 1.0f) continue;
        for (const Vec2& spot : TOUCH_SPOTS) {
            Vec2 point = box.Min() + spot * box.Size();
            if (Reaches(point, *object)) return point;
        }
    }
    return std::nullopt;
}

std::string Explain(const std::vector<Ref<SceneObject>>& objects) {
    if (objects.empty() || !objects.front()) return "there is no such active object";
    SceneObject& object = *objects.front();
    const Rect box = ScreenBox(object);
    if (!IsVisible(object)) {
        return fmt::format("{} is faded out, off the screen or of no size ({:.0f} by {:.0f} at {:.0f}, {:.0f})",
                           object.Path(), box.width, box.height, box.x, box.y);
    }
    // Only the first object and the middle of its box are asked about, though TouchPoint tries
    // every object at five spots.
    if (const Ref<SceneObject> top = InterfaceSight::TopAt(OnScreen(box).Center())) {
        return fmt::format("at {} the pointer meets {}", object.Path(), top->Path());
    }
    return fmt::format("nothing at {} takes the pointer", object.Path());
}

std::string ListTappable() {
    std::string list;
    VisitActive(Scene::Roots(), [&](SceneObject& object) {
        // Handing TouchPoint a list of one applies the same test as a real touch, so a covered
        // button is left out.
        if (InterfaceSight::TakesClicks(object) && TouchPoint({&object})) list += object.Path() + '\n';
    });
    return list;
}

}  // namespace Sight
