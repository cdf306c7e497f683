#pragma once

#include <optional>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "engine/core/Math.h"
#include "home/GameStateHome.h"

class FishTemplate;
class ItemSet;

/// The home fish population: a placeholder for every owned fish, at most six real fish spawned near the camera (twelve
/// in landscape), scattering and set formations. Fish far from the camera go back into their placeholders, and those
/// out of sight keep wandering, so that the aquarium seems alive wherever the player scrolls.
class GameStateHome::FishMovementControl {
public:
    enum class FishScatterType { HORIZONTAL = 0, UP = 1 };
    enum class FormationState { NONE = 0, NATURAL = 1, CLEAR_VIEW = 2, SET_BROWSING = 3, SELECTED_FISH_ONLY = 4 };

    static constexpr int MAX_ACTIVE = 6;                  ///< In portrait; twice as many in landscape.
    static constexpr float OFFSCREEN_MOVE_PERIOD = 5.0f;  ///< Scaled seconds in which every placeholder wanders once.
    static constexpr int LOW_ACTIVITY_FISH_COUNT = 3;
    static constexpr float OFFSCREEN_EXTENT_Y = 11;  ///< World units above the camera that count as off screen.
    /// World units inside the tank's edges where an aquarium fish picks the points it swims to.
    static constexpr float IDLE_MARGIN = 3;
    /// Scaled seconds in which a fish grows out of the water, where the whole tank is in sight.
    static constexpr float GROW_IN_SECONDS = 0.6f;

    /// One owned fish's place in the aquarium, and its fish while it is spawned.
    class FishPlaceholder {
    public:
        FishPlaceholder(FishMovementControl& parent, Ref<FishTemplate> tpl, OwnedItemPtr item, Vec2 pos, float heading)
            : m_template(tpl), m_item(std::move(item)), m_pos(pos), m_rot(heading), m_parent(&parent) {}

        Vec2 Pos() const { return m_pos; }
        void SetPos(Vec2 pos) { m_pos = pos; }
        float Heading() const { return m_rot; }  ///< Degrees about z.
        const OwnedItemPtr& Item() const { return m_item; }
        Ref<FishTemplate> Template() const { return m_template; }
        Ref<Fish> SpawnedFish() const { return m_fish; }
        bool IsSpawned() const { return static_cast<bool>(m_fish); }
        std::string GetFishId() const;

        void Spawn(bool withTrails);
        /// Forgets the fish without despawning it: it swims on into the run.
        void LeaveAquarium() { m_fish = nullptr; }
        void DoOffscreenMove(const Rect& aquariumBounds);
        void FaceToCamera(float cameraX);
        void JumpToOffScreen(const Rect& aquariumBounds);
        void SwapPositions(FishPlaceholder& other) { std::swap(m_pos, other.m_pos); }

    private:
        friend class FishMovementControl;
        Ref<FishTemplate> m_template;
        OwnedItemPtr m_item;
        Vec2 m_pos;
        float m_rot;
        Ref<Fish> m_fish;
        FishMovementControl* m_parent;
    };

    explicit FishMovementControl(GameStateHome& parent) : m_parent(&parent) { m_placeholders.reserve(32); }

    /// Measures the camera's width; again when the skin or the screen changes.
    void Init();
    void InitPlaceholders(Ref<Aquarium> aquarium);
    void OnCloudRestore();
    void EnterFromMenu() { EnterNaturalWithScreenSpawning(); }
    void EnterFromSplash() { EnterNaturalWithScreenSpawning(); }
    /// Every frame in NORMAL and FISH_SELECT.
    void UpdateFormation();
    void ResumeNatural();
    void ClearActiveFishMoveTargets();
    void ScatterAll(float x, FishScatterType type);
    void ScatterAllExcept(Ref<Fish> kept, float x, FishScatterType type);
    /// A null set ends the browsing.
    void SetBrowsingFishSet(const std::vector<Vec2>* positions, Vec2 centre, std::shared_ptr<ItemSet> set);
    void ScatterFromSetView();
    /// While a set is browsed, a fish of another set that the player has chosen stays in sight below the card that
    /// shows it, instead of swimming off with the others.
    void HoldInView(Ref<Fish> fish);
    /// Null when the fish cannot be put in the water.
    Ref<Fish> GetFish(OwnedItemPtr item, std::optional<Vec2> position = {}, bool throwTrails = false,
                      std::optional<float> scale = {});
    Ref<Fish> GetSelectedFish(std::optional<Vec2> position = {}, bool throwTrails = false);
    /// The new fish grows out of nothing where it was won.
    Ref<Fish> SpawnNewlyWonFish(OwnedItemPtr item, Vec2 position);
    /// The home exits; the run fish, when there is one, swims on.
    void OnExit(Ref<Fish> selected);
    void SetActive(bool active);

    const std::vector<Ref<Fish>>& ActiveFish() const { return m_activeFish; }
    const std::vector<FishPlaceholder>& Placeholders() const { return m_placeholders; }
    FormationState State() const { return m_state; }
    void SetState(FormationState state);
    int MaxActive() const;
    float CameraWidth() const { return m_spawnExtentX; }
    GameStateHome& Parent() const { return *m_parent; }

private:
    void EnterNaturalWithScreenSpawning();
    void EnterNatural();
    void UpdateNatural();
    void UpdateSetBrowse();
    void DoScreenSpawning(bool allowOnScreen);
    void PlaceMissionFishOntoScreen();
    void SpawnFish(FishPlaceholder& placeholder, bool withTrails);
    /// As the natural passes bring a fish into the water.
    void SpawnNaturally(FishPlaceholder& placeholder);
    /// Whether the view holds the whole tank, so that none of its water is out of sight.
    bool WholeTankInView() const;
    /// In sight of the whole tank, its fish out of the tank, the scattered ones too if asked, go back into their
    /// placeholders, to come out of the water again. In sight of part of it, so do the swimming fish above its water.
    void BringBackStrays(bool scattered);
    /// Whether a fish of the tank at `x` has gone out past an end wall whose face stands in a view that holds only part
    /// of the tank.
    bool IsBeyondAnEndWall(float x) const;
    /// Whether the face of the end wall on that side of the camera (-1 left, 1 right) stands in sight.
    bool WallFaceInSight(float side) const;
    /// The part of the tank where its fish pick the points they swim to.
    Rect Water() const;
    void DespawnFish(FishPlaceholder& placeholder, bool shiftPlaceholder);
    void ScatterFish(const Ref<Fish>& fish, float x, FishScatterType type);
    /// Sends the fish that are still out where a scatter sent them out of the view again, as the view is now.
    void ScatterAgain();
    void ScatterForSetView(float x, const ItemSet& set);
    FishPlaceholder* FindPlaceholder(const std::string& itemId);
    Rect AquariumBounds() const;
    static float CameraX();
    /// Where a placeholder on this side of the camera comes in from.
    float SpawnBandX(float x) const;
    /// Where a placeholder at `x` swims into sight from: the spawn band on its side of the camera, or on the other side
    /// where a wall's face stands in sight on its own, or none where both do.
    std::optional<float> SwimInBandX(float x) const;

    GameStateHome* m_parent;
    std::vector<FishPlaceholder> m_placeholders;
    std::vector<Ref<Fish>> m_activeFish;
    std::shared_ptr<ItemSet> m_currentSet;
    Vec2 m_setCentre{0};     ///< Where the browsed set's constellation stands.
    Ref<Fish> m_heldInView;  ///< A chosen fish of another set, kept in sight while the set is browsed.
    FormationState m_state = FormationState::NONE;
    float m_spawnExtentX = 0;          ///< w: half-width around the camera inside which placeholders spawn.
    float m_despawnExtentX = 2;        ///< w + 2.
    float m_offscreenExtent = 1;       ///< w / 2 + 1: the visible half-width and a margin.
    float m_cameraExtentAbsolute = 0;  ///< w / 2.
    int m_offscreenMoveIndex = 0;
    float m_offscreenMovePrevTime = 0;
    /// A fish sent out of sight for a scene, from where and where to.
    struct Scattered {
        Ref<Fish> fish;
        float x;
        FishScatterType type;
        Vec2 target;
    };
    std::vector<Scattered> m_scattered;
};
