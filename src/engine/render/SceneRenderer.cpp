#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/ResetHook.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"

namespace {

constexpr int MAX_STENCIL_VALUE = 255;
/// How many renderers ahead of the one at hand a loop over them starts loading the next ones.
constexpr size_t LOOK_AHEAD = 8;
/// The fewest renderers in a row that each draw one quad for the helper to write them: a shorter row fills less than
/// a call, whose driver's work it could overlap, and the main thread would only wait for it.
constexpr size_t LEAST_QUAD_ROW = 4096;

std::vector<Renderer*> s_renderers;
/// Beside each of them, its object, so that a loop over them can start loading both at once.
std::vector<const SceneObject*> s_owners;
/// Beside each of them, its place in the order that it was last drawn in, from which the next frame's sort starts.
std::vector<uint32_t> s_drawRanks;
constexpr uint32_t UNRANKED = UINT32_MAX;
std::vector<SortingGroup*> s_groups;
std::vector<SpriteMask*> s_masks;
std::vector<Renderer*> s_hiders;
uint64_t s_serial = 0;
std::unique_ptr<SceneRenderer> s_instance;
std::vector<Ref<Camera>> s_cameras;  ///< Those of the frame being drawn.

const ResetHook s_reset([] {
    s_groups.clear();
    s_masks.clear();
    s_cameras.clear();
    s_instance.reset();
});

const FrameHook s_draw(FramePhase::DRAW, SceneRenderer::DrawFrame);

bool ShouldDraw(const Camera& camera) {
    const bool offscreen = camera.TargetTexture().IsSet();
    if (offscreen && !camera.TargetTexture()) return false;
    if (offscreen && camera.OnPostRender.HasListeners()) return true;
    return Graphics::CurrentWork() >= (offscreen ? Graphics::Work::OFFSCREEN : Graphics::Work::ALL);
}

void Clear(const Color& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

/// Under perspective, boxes at different depths can overlap on the screen although they do not in the world.
bool MayOverlap(const Bounds& a, const Bounds& b) {
    if (a.Min().z != b.Min().z || a.Max().z != b.Max().z) return true;
    return Rect::FromMinMax(a.Min(), a.Max()).Overlaps(Rect::FromMinMax(b.Min(), b.Max()));
}

/// Whether nothing that a renderer draws falls outside its bounds: text and ribbons may reach beyond theirs.
bool DrawsWithinItsBounds(const Renderer& renderer) {
    return renderer.GeometryKeepsToBounds() && !renderer.ActiveMaterial().ActiveShader().MovesVertices();
}

/// That, and nothing else decides where it shows.
bool KeepsToItsBounds(const Renderer& renderer) {
    return renderer.MaskInteraction() == MaskInteraction::NONE && DrawsWithinItsBounds(renderer);
}

/// The box on the screen, in normalised device coordinates from -1 to 1, that a box in the world may cover: none for a
/// box that reaches behind the eye, whose image has no bounds.
std::optional<std::pair<Vec2, Vec2>> ScreenReach(const Mat4& viewProjection, const Bounds& bounds) {
    if (viewProjection[0][3] == 0.0f && viewProjection[1][3] == 0.0f && viewProjection[2][3] == 0.0f &&
        viewProjection[3][3] == 1.0f) {
        // Without perspective the box on the screen is the box of the corners, about the centre's image.
        const Vec2 centre = Vec2(viewProjection * Vec4(bounds.center, 1.0f));
        const Vec3 extents = bounds.Extents();
        const Vec2 reach = glm::abs(Vec2(viewProjection[0]) * extents.x) +
                           glm::abs(Vec2(viewProjection[1]) * extents.y) +
                           glm::abs(Vec2(viewProjection[2]) * extents.z);
        return std::pair(centre - reach, centre + reach);
    }
    Vec2 low(Math::INF);
    Vec2 high(-Math::INF);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 side(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
        const Vec4 clip = viewProjection * Vec4(bounds.center + bounds.Extents() * side, 1.0f);
        if (!(clip.w > 0.0f)) return std::nullopt;
        const Vec2 point = Vec2(clip) / clip.w;
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return std::pair(low, high);
}

/// Tells whether a box lies wholly beside what the camera shows, so that nothing within it can reach a pixel. A box
/// that reaches behind the eye is left to the rasteriser, and the margin of a few pixels keeps edges out of doubt.
/// Without perspective, what every box shares is worked out once a camera, for the many sprites that each frame asks
/// about, and each box's reach is summed as ScreenReach sums it.
class Sight {
public:
    explicit Sight(const Mat4& viewProjection)
        : m_viewProjection(viewProjection),
          m_flat(viewProjection[0][3] == 0.0f && viewProjection[1][3] == 0.0f && viewProjection[2][3] == 0.0f &&
                 viewProjection[3][3] == 1.0f),
          m_columns{Vec2(viewProjection[0]), Vec2(viewProjection[1]), Vec2(viewProjection[2]),
                    Vec2(viewProjection[3])} {}

    bool IsOutOfSight(const Bounds& bounds) const {
        if (!m_flat) {
            const auto reach = ScreenReach(m_viewProjection, bounds);
            return reach && IsBeside(reach->first, reach->second);
        }
        const Vec3 at = bounds.center;
        const Vec3 extents = bounds.Extents();
        const Vec2 centre = (m_columns[0] * at.x + m_columns[1] * at.y) + (m_columns[2] * at.z + m_columns[3]);
        const Vec2 reach =
            Abs(m_columns[0] * extents.x) + Abs(m_columns[1] * extents.y) + Abs(m_columns[2] * extents.z);
        return IsBeside(centre - reach, centre + reach);
    }

private:
    /// By the sign bits, as TransformBounds does.
    static Vec2 Abs(Vec2 value) { return {std::fabs(value.x), std::fabs(value.y)}; }
    static bool IsBeside(Vec2 low, Vec2 high) {
        constexpr float MARGIN = 0.01f;
        return high.x < -1 - MARGIN || high.y < -1 - MARGIN || low.x > 1 + MARGIN || low.y > 1 + MARGIN;
    }

    Mat4 m_viewProjection;
    bool m_flat;
    Vec2 m_columns[4];  ///< Their first two rows, which place a point across and up the screen.
};

}  // namespace

void SceneRenderer::Add(Renderer& renderer) {
    if (renderer.m_slot >= 0) return;
    renderer.m_slot = int(s_renderers.size());
    s_renderers.push_back(&renderer);
    s_owners.push_back(renderer.Owner());
    s_drawRanks.push_back(UNRANKED);
}

void SceneRenderer::Remove(Renderer& renderer) {
    if (renderer.m_slot < 0) return;
    s_renderers[renderer.m_slot] = s_renderers.back();
    s_renderers.back()->m_slot = renderer.m_slot;
    s_renderers.pop_back();
    s_owners[size_t(renderer.m_slot)] = s_owners.back();
    s_owners.pop_back();
    s_drawRanks[size_t(renderer.m_slot)] = s_drawRanks.back();
    s_drawRanks.pop_back();
    renderer.m_slot = -1;
}

void SceneRenderer::Add(SortingGroup& group) { s_groups.push_back(&group); }
void SceneRenderer::Remove(SortingGroup& group) { std::erase(s_groups, &group); }
void SceneRenderer::Add(SpriteMask& mask) { s_masks.push_back(&mask); }
void SceneRenderer::Remove(SpriteMask& mask) { std::erase(s_masks, &mask); }
uint64_t SceneRenderer::NextSerial() { return ++s_serial; }

void SceneRenderer::AddHider(Renderer& renderer) {
    if (std::ranges::find(s_hiders, &renderer) == s_hiders.end()) s_hiders.push_back(&renderer);
}
void SceneRenderer::RemoveHider(Renderer& renderer) { std::erase(s_hiders, &renderer); }
bool SceneRenderer::IsAdded(const Renderer& renderer) { return renderer.m_slot >= 0; }

void SceneRenderer::DrawFrame() {
    const bool available = Graphics::IsAvailable();
    if (available && !s_instance) s_instance = std::make_unique<SceneRenderer>();
    // The screen starts black, which a first camera on it that clears it covers whole: it is then not cleared twice.
    bool screenBegun = !available || Graphics::CurrentWork() != Graphics::Work::ALL;
    const auto beginScreen = [&](const Camera* first) {
        if (screenBegun) return;
        screenBegun = true;
        if (first && first->Clears()) return;
        Graphics::ScreenTarget().Bind();
        Clear(Color::BLACK);
    };

    Camera::All(s_cameras);
    for (const Ref<Camera>& camera : s_cameras) {
        // A listener of an earlier camera may have switched this one off.
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        if (available && ShouldDraw(*camera)) {
            const RenderTexture& target = camera->TargetTexture() ? *camera->TargetTexture() : Graphics::ScreenTarget();
            if (&target == &Graphics::ScreenTarget()) beginScreen(camera.Get());
            s_instance->Draw(*camera, target);
        }
        camera->OnPostRender();
    }
    beginScreen(nullptr);
}

/// A thread of the scene renderer's own, given one piece of work at a time and then waited for. Work that it has yet to
/// start when it is waited for is done by the waiting thread instead: on a busy machine the helper may wait long for a
/// turn, and the work is never later than it would have been without it.
class SceneRenderer::Helper {
public:
    Helper() : m_thread([this] { Serve(); }) {}
    ~Helper() {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    void Start(std::function<void()> work) {
        {
            const std::lock_guard lock(m_mutex);
            m_work = std::move(work);
            m_busy = true;
        }
        m_wake.notify_one();
    }

    void Wait() {
        std::unique_lock lock(m_mutex);
        if (m_busy && !m_started) {
            const std::function<void()> work = std::move(m_work);
            m_busy = false;
            lock.unlock();
            work();
            return;
        }
        m_done.wait(lock, [this] { return !m_busy; });
    }

private:
    void Serve() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_busy || m_quit; });
            if (!m_busy) return;
            const std::function<void()> work = std::move(m_work);
            m_started = true;
            lock.unlock();
            work();
            lock.lock();
            m_started = m_busy = false;
            m_done.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::function<void()> m_work;
    bool m_busy = false;     ///< From Start until the work is done.
    bool m_started = false;  ///< Once this thread has taken it up.
    bool m_quit = false;
    std::thread m_thread;  ///< Last, so that it starts once the rest is made.
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const Camera& camera, const RenderTexture& target) {
    m_camera = &camera;
    m_target = &target;
    m_drawsSmoothSmaller = &target == &Graphics::ScreenTarget() && target.Height() > SMOOTH_FROM_ROWS;
    m_stencilValue = 0;
    m_stencilMasks.clear();
    Gather(camera);
    DrawSmoothAhead();
    target.Bind();
    if (camera.Clears()) Clear(camera.BackgroundColor());

    if (&target != &Graphics::ScreenTarget()) NoteDrawnCells(camera, target);
    m_batcher.Begin(camera, target.Size());
    DrawTop();
    m_batcher.End();
}

// What an opaque floor hides costs as much to fill as what shows. Drawn in the rows that it leaves and nowhere else,
// everything before it in the order ends as it would: the floor covers the rest whole. Each row of hiders hides only
// what comes before it, so what lies between two such rows is drawn round the later one alone.
void SceneRenderer::DrawTop() {
    FindHidden();
    if (m_hidden.empty()) return DrawGroup(NO_GROUP);
    const auto items = std::ranges::equal_range(m_items, NO_GROUP, {}, &Item::holder);
    const Vec2Int size(m_target->Size());
    size_t from = 0;
    for (size_t band = 0; band < m_hidden.size(); ++band) {
        const std::span<const Item> before(items.begin() + std::ptrdiff_t(from),
                                           items.begin() + std::ptrdiff_t(m_hidden[band].first));
        from = m_hidden[band].first;
        if (before.empty()) continue;
        // The rows that neither this row of hiders nor any later one covers.
        m_hiddenRows.clear();
        for (size_t later = band; later < m_hidden.size(); ++later) {
            m_hiddenRows.emplace_back(m_hidden[later].bottom, m_hidden[later].top);
        }
        std::ranges::sort(m_hiddenRows);
        int free = 0;
        for (const auto& [bottom, top] : m_hiddenRows) {
            if (bottom > free) DrawRows(before, glm::ivec4(0, free, size.x, bottom));
            free = std::max(free, top);
        }
        if (free < size.y) DrawRows(before, glm::ivec4(0, free, size));
    }
    m_batcher.SetOuterClip(std::nullopt);
    ForgetStencil();
    DrawItems({items.begin() + std::ptrdiff_t(from), items.end()}, NO_GROUP);
}

void SceneRenderer::DrawRows(std::span<const Item> items, const glm::ivec4& clip) {
    const Vec2Int size(m_target->Size());
    const Mat4 viewProjection = m_camera->ViewProjection();
    // Those that keep to their bounds and lie wholly outside these rows would draw nothing here.
    m_passItems.clear();
    for (const Item& item : items) {
        const auto reach = item.renderer && DrawsWithinItsBounds(*item.renderer)
                               ? ScreenReach(viewProjection, item.renderer->WorldBounds())
                               : std::nullopt;
        if (reach && std::isfinite(reach->first.y) && std::isfinite(reach->second.y) &&
            (std::ceil((reach->second.y + 1.0f) * 0.5f * float(size.y)) + 1.0f < float(clip.y) ||
             std::floor((reach->first.y + 1.0f) * 0.5f * float(size.y)) - 1.0f > float(clip.w))) {
            continue;
        }
        m_passItems.push_back(item);
    }
    m_batcher.SetOuterClip(clip);
    ForgetStencil();
    DrawItems(m_passItems, NO_GROUP);
}

void SceneRenderer::FindHidden() {
    m_hidden.clear();
    // A tall screen's smooth water is stretched from a picture of its own, which is left as it is.
    if (s_hiders.empty() || m_target != &Graphics::ScreenTarget() || m_drawsSmoothSmaller) return;
    const auto top = std::ranges::equal_range(m_items, NO_GROUP, {}, &Item::holder);
    const size_t count = size_t(top.size());
    const Mat4 viewProjection = m_camera->ViewProjection();
    const Vec2Int size(m_target->Size());
    m_hiding.clear();
    m_narrower.clear();
    for (const Renderer* renderer : s_hiders) {
        if (renderer->m_slot < 0) continue;
        // Only those that this camera draws at the top of its order.
        const uint32_t rank = s_drawRanks[size_t(renderer->m_slot)];
        if (rank >= count || m_items[rank].renderer != renderer) continue;
        m_columnBlocks.clear();
        if (const std::optional<glm::ivec4> pixels = renderer->HiddenPixels(viewProjection, size, &m_columnBlocks)) {
            m_hiding.emplace_back(rank, *pixels);
            for (const glm::ivec4& block : m_columnBlocks) m_narrower.emplace_back(rank, block);
        }
    }
    // Hiders that sort alike form a row: the rows that they cover from side to side, left to right, each reaching on
    // from where those before it end.
    const auto keyOf = [&](const std::pair<size_t, glm::ivec4>& hider) { return m_items[hider.first].key; };
    std::ranges::sort(m_hiding, [&](const auto& a, const auto& b) {
        return keyOf(a) != keyOf(b) ? keyOf(a) < keyOf(b) : a.second.x < b.second.x;
    });
    for (auto row = m_hiding.begin(); row != m_hiding.end();) {
        const auto end =
            std::find_if(row, m_hiding.end(), [&](const auto& hider) { return keyOf(hider) != keyOf(*row); });
        Hidden hidden{.first = count, .bottom = 0, .top = size.y};
        int reached = 0;
        for (auto hider = row; hider != end; ++hider) {
            const auto& [rank, pixels] = *hider;
            if (pixels.x > reached) break;
            hidden.first = std::min(hidden.first, rank);
            if (pixels.z <= reached) continue;
            reached = pixels.z;
            hidden.bottom = std::max(hidden.bottom, pixels.y);
            hidden.top = std::min(hidden.top, pixels.w);
        }
        if (reached >= size.x && hidden.top > hidden.bottom) {
            hidden.top = RaisedTop(keyOf(*row), hidden.top);
            m_hidden.push_back(hidden);
        }
        row = end;
    }
    std::ranges::sort(m_hidden, {}, &Hidden::first);
}

int SceneRenderer::RaisedTop(int64_t key, int top) {
    const int width = m_target->Size().x;
    if (width <= 0) return top;
    m_columnTops.assign(size_t(width), top);
    // In order of their bottoms, each block that starts within what a column is covered by already carries it on: so
    // a ridge's crest over its neighbour's body, or a floor's uneven top edge over its rows.
    m_raising.clear();
    for (const auto& [rank, block] : m_narrower) {
        if (m_items[rank].key == key && block.w > top) m_raising.push_back(block);
    }
    std::ranges::sort(m_raising, {}, [](const glm::ivec4& block) { return block.y; });
    for (const glm::ivec4& block : m_raising) {
        for (int column = std::max(block.x, 0); column < std::min(block.z, width); ++column) {
            int& reach = m_columnTops[size_t(column)];
            if (block.y <= reach && block.w > reach) reach = block.w;
        }
    }
    return *std::ranges::min_element(m_columnTops);
}

// A kernel that reads what a camera drew into a texture can pass over the cells that it left transparent black. Each
// renderer may reach the pixels of its bounds' image, and one beyond them on every side, which keeps a pixel that its
// edge touches out of doubt.
void SceneRenderer::NoteDrawnCells(const Camera& camera, const RenderTexture& target) const {
    if (camera.Clears() && camera.BackgroundColor() == Color(0.0f, 0.0f, 0.0f, 0.0f)) {
        target.ClearDrawnCells();
    } else if (camera.Clears()) {
        target.MarkDrawnRows(0, target.Height() - 1);
        return;
    }
    const Mat4 viewProjection = camera.ViewProjection();
    const float rows = float(target.Height());
    const float columns = float(target.Width());
    const auto pixel = [](float at, float pixels) {
        return std::clamp((at + 1.0f) * 0.5f * pixels, -1.0f, pixels + 1.0f);
    };
    for (const Item& item : m_items) {
        if (!item.renderer) continue;
        const auto reach = DrawsWithinItsBounds(*item.renderer)
                               ? ScreenReach(viewProjection, item.renderer->WorldBounds())
                               : std::nullopt;
        if (!reach || !std::isfinite(reach->first.x) || !std::isfinite(reach->second.x) ||
            !std::isfinite(reach->first.y) || !std::isfinite(reach->second.y)) {
            target.MarkDrawnRows(0, target.Height() - 1);
            return;
        }
        target.MarkDrawn(
            int(std::floor(pixel(reach->first.x, columns))) - 1, int(std::floor(pixel(reach->first.y, rows))) - 1,
            int(std::ceil(pixel(reach->second.x, columns))) + 1, int(std::ceil(pixel(reach->second.y, rows))) + 1);
    }
}

void SceneRenderer::Gather(const Camera& camera) {
    const Vec3 forward = camera.Owner()->Rotation() * Vec3(0, 0, 1);
    const auto distanceOf = [&](const SceneObject& object) {
        const float distance = glm::dot(object.Position(), forward);
        return std::isnan(distance) ? 0.0f : distance;
    };

    // Whether the items come in the order that they were last drawn in, and in the order of drawing, as they are
    // gathered: mostly they do, and the sorts are then spared another look at each.
    bool ranked = true, sorted = true;
    const auto add = [&](const Item& item) {
        if (!m_items.empty()) {
            ranked = ranked && m_items.back().lastRank <= item.lastRank;
            sorted = sorted && !Before(item, m_items.back());
        }
        m_items.push_back(item);
    };
    m_items.clear();
    m_groupAt.clear();
    m_holderOfGroup.assign(1, NO_GROUP);
    for (size_t i = 0; i < s_groups.size(); ++i) m_groupAt.emplace_back(s_groups[i]->Owner(), int(i) + 1);
    std::ranges::sort(m_groupAt);
    for (const SortingGroup* group : s_groups) {
        const SceneObject& object = *group->Owner();
        const int holder = GroupOf(object.Parent());
        const int index = int(m_holderOfGroup.size());
        add({holder, distanceOf(object), group->Sorting().Key(), group->Serial(), nullptr, index});
        m_holderOfGroup.push_back(holder);
    }

    const LayerMask layers = camera.CullingMask();
    const Sight sight(camera.ViewProjection());
    for (size_t slot = 0; slot < s_renderers.size(); ++slot) {
        // Renderers and their objects lie all over memory, and their loads start well ahead.
        if (slot + LOOK_AHEAD < s_renderers.size()) {
            s_renderers[slot + LOOK_AHEAD]->Prefetch();
            s_owners[slot + LOOK_AHEAD]->PrefetchTransform();
        }
        Renderer* renderer = s_renderers[slot];
        const SceneObject& object = *renderer->Owner();
        if (!layers.Has(object.Layer())) continue;
        // What is out of sight costs no draw call.
        if (DrawsWithinItsBounds(*renderer) && sight.IsOutOfSight(renderer->WorldBounds())) continue;
        add({GroupOf(&object), distanceOf(object), renderer->Sorting().Key(), renderer->m_serial, renderer, NO_GROUP,
             s_drawRanks[slot], uint32_t(slot), &object});
    }
    const bool moved = OrderAsLastDrawn(ranked);
    SortWhatChanged(sorted && !moved);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].renderer) s_drawRanks[m_items[i].slot] = uint32_t(i);
    }

    m_masks.clear();
    for (const SpriteMask* mask : s_masks) m_masks.push_back({mask, GroupOf(mask->Owner()), mask->WorldBounds()});
}

bool SceneRenderer::OrderAsLastDrawn(bool inOrder) {
    // A counting sort by rank, in which a rank beyond this frame's items, or none, counts as the last.
    const size_t count = m_items.size();
    const auto rankOf = [&](const Item& item) { return std::min<size_t>(item.lastRank, count); };
    // The sort keeps the order of equal ranks, so items that are in order of rank already stay as they are.
    if (inOrder || std::ranges::is_sorted(m_items, {}, rankOf)) return false;
    m_rankStarts.assign(count + 2, 0);
    for (const Item& item : m_items) ++m_rankStarts[rankOf(item) + 1];
    for (size_t rank = 1; rank < m_rankStarts.size(); ++rank) m_rankStarts[rank] += m_rankStarts[rank - 1];
    m_reordered.resize(count);
    for (const Item& item : m_items) m_reordered[m_rankStarts[rankOf(item)]++] = item;
    std::swap(m_items, m_reordered);
    return true;
}

// Among items that sort alike the serial decides, so the order is the same whatever the way to it.
bool SceneRenderer::Before(const Item& a, const Item& b) {
    return std::tie(a.holder, a.key, b.distance, a.serial) < std::tie(b.holder, b.key, a.distance, b.serial);
}

void SceneRenderer::SortWhatChanged(bool inOrder) {
    const auto before = [](const Item& a, const Item& b) { return Before(a, b); };
    if (inOrder || std::ranges::is_sorted(m_items, before)) return;
    // An item that comes before the last one kept, or after the next when the next would be kept, is out of order.
    m_outOfOrder.clear();
    size_t kept = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item item = m_items[i];
        const bool early = kept > 0 && before(item, m_items[kept - 1]);
        const bool late = i + 1 < m_items.size() && before(m_items[i + 1], item) &&
                          (kept == 0 || !before(m_items[i + 1], m_items[kept - 1]));
        if (early || late) {
            m_outOfOrder.push_back(item);
        } else {
            m_items[kept++] = item;
        }
    }
    std::sort(m_outOfOrder.begin(), m_outOfOrder.end(), before);
    m_reordered.clear();
    std::merge(m_items.begin(), m_items.begin() + std::ptrdiff_t(kept), m_outOfOrder.begin(), m_outOfOrder.end(),
               std::back_inserter(m_reordered), before);
    std::swap(m_items, m_reordered);
}

int SceneRenderer::GroupOf(const SceneObject* object) const {
    if (m_groupAt.empty()) return NO_GROUP;
    for (; object; object = object->Parent()) {
        // Of two groups on one object, the later counts.
        const auto found = std::ranges::upper_bound(m_groupAt, object, {}, &std::pair<const SceneObject*, int>::first);
        if (found != m_groupAt.begin() && std::prev(found)->first == object) return std::prev(found)->second;
    }
    return NO_GROUP;
}

bool SceneRenderer::IsWithin(int group, int outer) const {
    while (group != outer && group != NO_GROUP) group = m_holderOfGroup[group];
    return group == outer;
}

// Neighbouring groups in the order that share no pixel may be drawn in any order between them. Many alike ones,
// such as a field of hazards, would otherwise cost a draw call for each of their renderers.
void SceneRenderer::DrawGroup(int group) {
    const auto items = std::ranges::equal_range(m_items, group, {}, &Item::holder);
    DrawItems({items.begin(), items.end()}, group);
}

void SceneRenderer::DrawItems(std::span<const Item> items, int group) {
    for (auto item = items.begin(); item != items.end();) {
        // Since the gathering, the renderers and their matrices have left the cache.
        if (items.end() - item > std::ptrdiff_t(LOOK_AHEAD) && item[LOOK_AHEAD].renderer) {
            item[LOOK_AHEAD].renderer->Prefetch();
            item[LOOK_AHEAD].owner->PrefetchWorld();
        }
        if (const size_t smooth = item->renderer ? SmoothRun({item, items.end()}) : 0; smooth > 0) {
            DrawSmooth({item, item + std::ptrdiff_t(smooth)}, group);
            item += std::ptrdiff_t(smooth);
            continue;
        }
        if (const size_t row = item->renderer ? DrawQuadRow({item, items.end()}) : 0; row > 0) {
            item += std::ptrdiff_t(row);
            continue;
        }
        if (item->renderer) {
            DrawRenderer(*item->renderer, group, std::span<const Item>(std::next(item), items.end()));
            ++item;
            continue;
        }
        m_looseRun.clear();
        m_looseBounds.clear();
        for (auto next = item; next != items.end() && !next->renderer; ++next) {
            Bounds bounds;
            if (!IsLoose(next->group, bounds)) break;
            if (std::ranges::any_of(m_looseBounds, [&](const Bounds& other) { return MayOverlap(bounds, other); })) {
                break;
            }
            m_looseRun.push_back(next->group);
            m_looseBounds.push_back(bounds);
        }
        if (m_looseRun.size() < 2) {
            DrawGroup(item->group);
            ++item;
            continue;
        }
        item += std::ssize(m_looseRun);
        DrawInterleaved(m_looseRun);
    }
}

bool SceneRenderer::IsLoose(int group, Bounds& bounds) const {
    const auto items = std::ranges::equal_range(m_items, group, {}, &Item::holder);
    if (items.empty()) return false;
    bool first = true;
    for (const Item& item : items) {
        if (!item.renderer || !KeepsToItsBounds(*item.renderer)) return false;
        const Bounds own = item.renderer->WorldBounds();
        if (own.size == Vec3()) return false;
        if (first) {
            bounds = own;
            first = false;
        } else {
            bounds.Encapsulate(own);
        }
    }
    return true;
}

void SceneRenderer::DrawInterleaved(std::span<const int> groups) {
    for (size_t rank = 0;; ++rank) {
        bool any = false;
        for (const int group : groups) {
            const auto items = std::ranges::equal_range(m_items, group, {}, &Item::holder);
            if (rank >= items.size()) continue;
            any = true;
            DrawRenderer(*items[rank].renderer, group);
        }
        if (!any) return;
    }
}

size_t SceneRenderer::SmoothRun(std::span<const Item> items) const {
    if (!m_drawsSmoothSmaller) return 0;
    const auto smooth = [&](const Item& item, BlendMode blend) {
        if (!item.renderer || item.renderer->MaskInteraction() != MaskInteraction::NONE) return false;
        const Material& material = item.renderer->ActiveMaterial();
        // The two blends for which a layer laid over the target is the same as its pieces laid one by one.
        return material.IsSmooth() && material.Blend() == blend &&
               (blend == BlendMode::NORMAL || blend == BlendMode::ADDITIVE);
    };
    const BlendMode blend = items.front().renderer->ActiveMaterial().Blend();
    size_t count = 0;
    while (count < items.size() && smooth(items[count], blend)) ++count;
    return count;
}

// The smooth run that the drawing will most likely meet first is drawn into its target before the camera's own
// target is begun. The stretch waits until the rasteriser has finished that picture; drawn where the view meets it, the
// picture would queue behind all that the view drew before it, and the frame would wait for that too.
void SceneRenderer::DrawSmoothAhead() {
    m_smoothAhead.clear();
    if (!m_drawsSmoothSmaller) return;
    for (auto item = m_items.begin(); item != m_items.end(); ++item) {
        if (!item->renderer || !item->renderer->ActiveMaterial().IsSmooth()) continue;
        const auto holders = std::ranges::equal_range(item, m_items.end(), item->holder, {}, &Item::holder);
        const size_t smooth = SmoothRun({item, holders.end()});
        if (smooth == 0) continue;
        for (size_t i = 0; i < smooth; ++i) m_smoothAhead.push_back(item[std::ptrdiff_t(i)].renderer);
        DrawSmoothTarget({item, item + std::ptrdiff_t(smooth)}, item->holder);
        return;
    }
}

void SceneRenderer::DrawSmoothTarget(std::span<const Item> run, int group) {
    const float shrink = float(SMOOTH_ROWS) / float(m_target->Height());
    const Vec2Int size = glm::max(Vec2Int(glm::round(Vec2(m_target->Size()) * shrink)), 1);
    if (!m_smoothTarget || m_smoothTarget->Size() != Vec2(size)) {
        m_smoothTarget = std::make_unique<RenderTexture>(size.x, size.y);
    }
    m_smoothTarget->Bind();
    Clear(Color(0.0f, 0.0f, 0.0f, 0.0f));
    m_batcher.Begin(*m_camera, size);
    for (const Item& item : run) DrawRenderer(*item.renderer, group);
    m_batcher.End();
}

void SceneRenderer::DrawSmooth(std::span<const Item> run, int group) {
    m_batcher.End();
    // What was drawn ahead is used once; any other run is drawn now.
    const bool drawnAhead = std::ranges::equal(run, m_smoothAhead, {}, &Item::renderer);
    m_smoothAhead.clear();
    if (!drawnAhead) DrawSmoothTarget(run, group);

    m_target->Bind();
    m_batcher.Begin(*m_camera, m_target->Size());
    if (!m_stretch) {
        // Its colours were given where it was drawn, and a plain read costs a software rasteriser less than the usual
        // tint of every pixel.
        m_stretchShader = std::make_unique<Shader>(
            "stretch", "#pragma fragment\nvec4 Fragment() { return texture(_MainTex, vUv); }\n");
        m_stretch = std::make_unique<Material>();
        m_stretch->SetShader(m_stretchShader.get());
    }
    m_stretch->SetBlend(run.front().renderer->ActiveMaterial().Blend());
    m_batcher.Use(m_stretch.get(), m_smoothTarget.get());
    // A quad over the whole view, halfway between the camera's near and far planes.
    const float distance = (m_camera->NearClip() + m_camera->FarClip()) * 0.5f;
    const Vec3 corner = m_camera->ViewportToWorldPoint({0.0f, 0.0f, distance});
    const Vec3 across = m_camera->ViewportToWorldPoint({1.0f, 0.0f, distance}) - corner;
    const Vec3 up = m_camera->ViewportToWorldPoint({0.0f, 1.0f, distance}) - corner;
    const std::span<Vertex> quad = m_batcher.AddQuads(1);
    quad[0] = {.position = corner, .uv = {0.0f, 0.0f}};
    quad[1] = {.position = corner + across, .uv = {1.0f, 0.0f}};
    quad[2] = {.position = corner + across + up, .uv = {1.0f, 1.0f}};
    quad[3] = {.position = corner + up, .uv = {0.0f, 1.0f}};
    m_batcher.Flush();
}

size_t SceneRenderer::DrawQuadRow(std::span<const Item> items) {
    if (items.size() < LEAST_QUAD_ROW) return 0;
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    if (!items.front().renderer->DrawsOneQuad(material, texture)) return 0;
    // A look at a few tells whether the row is likely to be long; each one is asked again as it is written.
    for (const size_t at : {size_t(1), LEAST_QUAD_ROW / 2, LEAST_QUAD_ROW - 1}) {
        const Material* itsMaterial = nullptr;
        const Texture* itsTexture = nullptr;
        const Renderer* renderer = items[at].renderer;
        if (!renderer || !renderer->DrawsOneQuad(itsMaterial, itsTexture) || itsMaterial != material ||
            itsTexture != texture) {
            return 0;
        }
    }
    m_batcher.SetStencil(Batcher::Stencil::IGNORE);
    m_batcher.Use(material, texture);
    const std::optional<std::span<Vertex>> left = m_batcher.QuadRoomLeft();
    if (!left) return 0;
    const Batcher::FullSizeTest fullSize = m_batcher.FullSize();
    // The call under way is filled here; each call after it is written by the helper while the one before is drawn.
    std::span<Vertex> room = *left;
    Written written = WriteQuads(items, room, material, texture, fullSize);
    m_batcher.TakeWrittenQuads(written.quads, written.atFullSize);
    size_t drawn = written.quads;
    if (!m_helper) m_helper = std::make_unique<Helper>();
    while (written.quads == room.size() / 4 && drawn < items.size()) {
        room = m_batcher.NextCallsRoom();
        if (room.empty()) break;
        m_helper->Start(
            [&, rest = items.subspan(drawn)] { written = WriteQuads(rest, room, material, texture, fullSize); });
        try {
            m_batcher.Flush();
        } catch (...) {
            m_helper->Wait();
            throw;
        }
        m_helper->Wait();
        m_batcher.TakeWrittenQuads(written.quads, written.atFullSize);
        drawn += written.quads;
    }
    return drawn;
}

SceneRenderer::Written SceneRenderer::WriteQuads(std::span<const Item> items, std::span<Vertex> room,
                                                 const Material* material, const Texture* texture,
                                                 const Batcher::FullSizeTest& fullSize) {
    const size_t most = std::min(items.size(), room.size() / 4);
    Written written;
    for (; written.quads < most; ++written.quads) {
        const size_t at = written.quads;
        if (at + LOOK_AHEAD < most && items[at + LOOK_AHEAD].renderer) {
            items[at + LOOK_AHEAD].renderer->Prefetch();
            items[at + LOOK_AHEAD].owner->PrefetchWorld();
        }
        const Renderer* renderer = items[at].renderer;
        const Material* itsMaterial = nullptr;
        const Texture* itsTexture = nullptr;
        if (!renderer || !renderer->DrawsOneQuad(itsMaterial, itsTexture) || itsMaterial != material ||
            itsTexture != texture) {
            break;
        }
        const bool atFullSize = renderer->WriteQuad(room.subspan(at * 4, 4), fullSize);
        written.atFullSize = written.atFullSize && atFullSize;
    }
    return written;
}

void SceneRenderer::DrawRenderer(Renderer& renderer, int group, std::span<const Item> following) {
    try {
        // Most renderers meet no mask, and are spared the search.
        if (renderer.MaskInteraction() == MaskInteraction::NONE) {
            m_batcher.SetStencil(Batcher::Stencil::IGNORE);
        } else if (!ApplyMasks(renderer, group, following)) {
            return;
        }
        m_batcher.BeginObject(renderer.Owner()->LocalToWorld());
        renderer.Draw(m_batcher);
    } catch (...) {
        Log::CurrentException(renderer.Owner()->Path());
    }
    m_batcher.EndObject();
}

bool SceneRenderer::ApplyMasks(const Renderer& renderer, int group, std::span<const Item> following) {
    const bool inside = renderer.MaskInteraction() == MaskInteraction::VISIBLE_INSIDE_MASK;
    m_wanted.clear();
    const Masked masked = FindMasks(renderer, group);
    if (masked.count == 0) {
        m_batcher.SetStencil(Batcher::Stencil::IGNORE);
        return !inside;
    }

    if (!CanShare(masked, m_stencilMasks)) {
        PlanStencil(masked, group, following);
        WriteStencil();
    }
    m_batcher.SetStencil(inside ? Batcher::Stencil::INSIDE : Batcher::Stencil::OUTSIDE, m_stencilValue);
    return true;
}

SceneRenderer::Masked SceneRenderer::FindMasks(const Renderer& renderer, int group) {
    Masked found{.first = m_wanted.size()};
    if (renderer.MaskInteraction() == MaskInteraction::NONE) return found;
    // A renderer that does not know its bounds gives empty ones, and may then meet any mask.
    found.bounds = renderer.WorldBounds();
    const bool unbounded = found.bounds.size == Vec3();
    found.keepsToBounds = !unbounded && DrawsWithinItsBounds(renderer);
    for (size_t i = 0; i < m_masks.size(); ++i) {
        const PlacedMask& placed = m_masks[i];
        if (!IsWithin(group, placed.group) || !placed.mask->Affects(renderer.Sorting())) continue;
        if (unbounded || MayOverlap(found.bounds, placed.bounds)) m_wanted.push_back(int(i));
    }
    found.count = m_wanted.size() - found.first;
    return found;
}

// Masks beyond a renderer's own change nothing where it draws, as long as they lie apart from it.
bool SceneRenderer::CanShare(const Masked& renderer, std::span<const int> stencil) const {
    const auto own = std::span(m_wanted).subspan(renderer.first, renderer.count);
    if (!std::ranges::includes(stencil, own)) return false;
    if (stencil.size() == own.size()) return true;
    if (!renderer.keepsToBounds) return false;
    return std::ranges::none_of(stencil, [&](int mask) {
        return !std::ranges::binary_search(own, mask) && MayOverlap(renderer.bounds, m_masks[mask].bounds);
    });
}

void SceneRenderer::PlanStencil(const Masked& renderer, int group, std::span<const Item> following) {
    // Looking further ahead seldom finds more, and each look costs a pass over the masks.
    constexpr size_t MOST_AHEAD = 64;
    m_served.assign(1, renderer);
    m_stencilMasks.assign(m_wanted.begin() + std::ptrdiff_t(renderer.first),
                          m_wanted.begin() + std::ptrdiff_t(renderer.first + renderer.count));
    const auto shareable = [&] {
        return std::ranges::all_of(m_served, [&](const Masked& served) { return CanShare(served, m_merged); });
    };
    for (const Item& item : following.first(std::min(following.size(), MOST_AHEAD))) {
        if (!item.renderer) break;
        const Masked next = FindMasks(*item.renderer, group);
        if (next.count == 0) continue;
        const auto own = std::span(m_wanted).subspan(next.first, next.count);
        m_merged.clear();
        std::ranges::set_union(m_stencilMasks, own, std::back_inserter(m_merged));
        m_served.push_back(next);
        if (!shareable()) break;
        std::swap(m_stencilMasks, m_merged);
    }
}

// Rows drawn apart each clear the stencil again for their own masks, and what follows them clears it once more.
void SceneRenderer::ForgetStencil() {
    m_batcher.SetStencil(Batcher::Stencil::IGNORE);
    m_stencilValue = 0;
    m_stencilMasks.clear();
}

// Each set of masks is written with a new value, so that the buffer seldom has to be cleared.
void SceneRenderer::WriteStencil() {
    if (m_stencilValue == 0 || m_stencilValue == MAX_STENCIL_VALUE) {
        m_batcher.Flush();
        m_target->AttachStencil();
        m_batcher.ClearStencil();
        m_stencilValue = 0;
    }
    m_batcher.SetStencil(Batcher::Stencil::WRITE, ++m_stencilValue);
    for (const int mask : m_stencilMasks) m_masks[mask].mask->Draw(m_batcher);
}
