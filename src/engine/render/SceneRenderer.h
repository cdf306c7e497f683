#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/render/Batcher.h"

class Material;
class RenderTexture;
class Renderer;
class SceneObject;
class Shader;
class SortingGroup;
class SpriteMask;
class Texture;

/// Draws the scene for each camera: it puts the enabled renderers in order, applies the sprite masks and feeds the
/// batcher.
class SceneRenderer {
public:
    /// On a screen taller than SMOOTH_FROM_ROWS, a smooth material is drawn into a target SMOOTH_ROWS high and
    /// stretched over the screen, which its gradual picture does not show. On a screen a little taller than
    /// SMOOTH_ROWS, the stretch would cost about what the rows it spares do.
    static constexpr int SMOOTH_ROWS = 960;
    static constexpr int SMOOTH_FROM_ROWS = 1280;

    SceneRenderer();
    ~SceneRenderer();

    /// Draws every enabled camera, as far as `Graphics::CurrentWork` allows. The engine calls it once a frame.
    static void DrawFrame();

    // Components come and go here as they are enabled and disabled.
    static void Add(Renderer& renderer);
    static void Remove(Renderer& renderer);
    static void Add(SortingGroup& group);
    static void Remove(SortingGroup& group);
    static void Add(SpriteMask& mask);
    static void Remove(SpriteMask& mask);
    /// Renderers that may hide what lies behind them (Renderer::HiddenPixels), while they are enabled.
    static void AddHider(Renderer& renderer);
    static void RemoveHider(Renderer& renderer);
    /// Whether an enabled renderer is drawn, so that it has been added.
    static bool IsAdded(const Renderer& renderer);
    /// Among things that sort alike, the one with the lower serial is drawn first.
    static uint64_t NextSerial();

private:
    static constexpr int NO_GROUP = 0;

    /// A renderer, or a whole group, within the group that holds it.
    struct Item {
        int holder = NO_GROUP;
        float distance = 0.0f;
        int64_t key = 0;
        uint64_t serial = 0;
        Renderer* renderer = nullptr;
        int group = NO_GROUP;
        /// The renderer's place in the order that it was last drawn in, if any, and in the list of renderers.
        uint32_t lastRank = UINT32_MAX;
        uint32_t slot = 0;
        const SceneObject* owner = nullptr;  ///< The renderer's.
    };

    struct PlacedMask {
        const SpriteMask* mask;
        int group;
        Bounds bounds;
    };

    /// A renderer that meets masks, with those it meets: m_wanted[first] onwards, in the order of m_masks.
    struct Masked {
        Bounds bounds;
        bool keepsToBounds = false;  ///< Whether it draws nowhere but within its bounds, which are not empty.
        size_t first = 0;
        size_t count = 0;
    };

    void Draw(const Camera& camera, const RenderTexture& target);
    /// Notes on an offscreen target which of its rows the gathered renderers may reach.
    void NoteDrawnCells(const Camera& camera, const RenderTexture& target) const;
    void Gather(const Camera& camera);
    /// Puts the items in the order that their renderers were last drawn in; new ones, and groups, come last. Told
    /// that they are in that order already, it does not look. Gives whether it moved any.
    bool OrderAsLastDrawn(bool inOrder);
    /// Whether an item is drawn before another.
    static bool Before(const Item& a, const Item& b);
    /// Sorts items that are mostly in order already by sorting only those that are not, and merging them in. Told
    /// that they are in order already, it does not look.
    void SortWhatChanged(bool inOrder);
    int GroupOf(const SceneObject* object) const;
    bool IsWithin(int group, int outer) const;
    void DrawGroup(int group);
    void DrawItems(std::span<const Item> items, int group);
    /// Where renderers at the top of the order that hide what lies behind them, and sort alike, together cover whole
    /// rows of the target: what is drawn before the first of them is drawn only in the rows above and below.
    struct Hidden {
        size_t first = 0;  ///< Of the items at the top, the first one that hides.
        int bottom = 0;    ///< The rows from bottom to top, the top one outside.
        int top = 0;
    };
    /// Fills m_hidden, in order of the first hider.
    void FindHidden();
    /// How high the hiders with that sorting key cover every column of the target, from a band's top up: as far as
    /// their narrower blocks (m_narrower) carry on from it in every column, the top row outside.
    int RaisedTop(int64_t key, int top);
    /// Draws the items at the top of the order, leaving out what those that hide cover.
    void DrawTop();
    /// Draws those items within the given pixels of the target (left, bottom, right and top, the right and top
    /// outside).
    void DrawRows(std::span<const Item> items, const glm::ivec4& clip);
    /// Whether a group can be drawn interleaved with its neighbours: it holds only sprites that meet no mask and
    /// draw nowhere but within their bounds. Gives the box round them.
    bool IsLoose(int group, Bounds& bounds) const;
    /// Draws groups that do not overlap one another a rank at a time, so that alike renderers share draw calls.
    void DrawInterleaved(std::span<const int> groups);
    /// How many items from the first, in a row, are drawn by a smooth material of one blend into a smaller target; 0
    /// when the target is not the screen, or is no taller than SMOOTH_FROM_ROWS.
    size_t SmoothRun(std::span<const Item> items) const;
    /// Draws them so, and stretches the picture over the target.
    void DrawSmooth(std::span<const Item> run, int group);
    /// Draws the first smooth run into the smaller target before the camera's target is begun, and notes it in
    /// m_smoothAhead for DrawSmooth.
    void DrawSmoothAhead();
    /// Draws a smooth run into the smaller target.
    void DrawSmoothTarget(std::span<const Item> run, int group);
    /// Renderers in a row that each draw one quad alike (Renderer::DrawsOneQuad), many of them, are written by the
    /// helper while the driver draws the call before theirs. Gives how many it drew from the first; none when the row
    /// is too short to gain.
    size_t DrawQuadRow(std::span<const Item> items);
    struct Written {
        size_t quads = 0;
        bool atFullSize = true;
    };
    /// Writes the quads of those in a row from the first, as far as the room reaches. Any thread.
    static Written WriteQuads(std::span<const Item> items, std::span<Vertex> room, const Material* material,
                              const Texture* texture, const Batcher::FullSizeTest& fullSize);
    /// The renderers that follow it in its group may share the stencil that it needs.
    void DrawRenderer(Renderer& renderer, int group, std::span<const Item> following = {});
    /// For a renderer that meets masks: false when it cannot show at all.
    bool ApplyMasks(const Renderer& renderer, int group, std::span<const Item> following);
    /// Adds the masks that a renderer meets to m_wanted, and says where they are.
    Masked FindMasks(const Renderer& renderer, int group);
    /// Whether a stencil of the given masks shows the renderer just where its own masks would.
    bool CanShare(const Masked& renderer, std::span<const int> stencil) const;
    /// Picks the masks to write for a renderer: its own, and those of the masked renderers after it as long as they
    /// lie apart from the others, so that one stencil serves all of them.
    void PlanStencil(const Masked& renderer, int group, std::span<const Item> following);
    void WriteStencil();
    /// Has the next masks clear the stencil buffer before they are written.
    void ForgetStencil();

    class Helper;

    Batcher m_batcher;
    std::unique_ptr<Helper> m_helper;  ///< Made for the first long row of quads.
    const Camera* m_camera = nullptr;
    const RenderTexture* m_target = nullptr;
    /// Whether the target is the screen and taller than SMOOTH_FROM_ROWS, told once for all its renderers.
    bool m_drawsSmoothSmaller = false;
    std::unique_ptr<RenderTexture> m_smoothTarget;
    std::unique_ptr<Shader> m_stretchShader;
    std::unique_ptr<Material> m_stretch;   ///< Lays the smooth target over the screen.
    std::vector<Renderer*> m_smoothAhead;  ///< The run that the smooth target holds, drawn ahead, until it is used.
    std::vector<Item> m_items;
    std::vector<Item> m_reordered;
    std::vector<Item> m_outOfOrder;
    std::vector<size_t> m_rankStarts;
    std::vector<std::pair<const SceneObject*, int>> m_groupAt;  ///< In order of object, so that it is searched.
    std::vector<int> m_holderOfGroup;
    std::vector<int> m_looseRun;
    std::vector<std::pair<size_t, glm::ivec4>> m_hiding;    ///< Each hider's place at the top and the pixels it hides.
    std::vector<std::pair<size_t, glm::ivec4>> m_narrower;  ///< The same for the narrower blocks that they hide.
    std::vector<int> m_columnTops;                          ///< For each column, how high a band's hiders reach.
    std::vector<glm::ivec4> m_columnBlocks;                 ///< One hider's narrower blocks.
    std::vector<glm::ivec4> m_raising;                      ///< A band's narrower blocks that reach above it.
    std::vector<Item> m_passItems;                          ///< Those drawn above or below what hiders hide.
    std::vector<Hidden> m_hidden;
    std::vector<std::pair<int, int>> m_hiddenRows;  ///< Bottom and top of the rows of hiders that a pass goes round.
    std::vector<Bounds> m_looseBounds;

    std::vector<PlacedMask> m_masks;
    std::vector<int> m_wanted;        ///< Places in m_masks.
    std::vector<Masked> m_served;     ///< Those that the stencil being planned is for.
    std::vector<int> m_stencilMasks;  ///< Those that the stencil buffer shows as m_stencilValue, in order.
    std::vector<int> m_merged;
    int m_stencilValue = 0;  ///< 0 while the buffer has yet to be cleared.
};
