#pragma once

#include <string>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "foundation/random/RandomState.h"
#include "game/ui/UiScreenLegacy.h"

class Image;
class Label;
class ParticleSystem;
class TextInput;

/// A big item card that turns in three dimensions: the art, name, rarity, set and place in the set of one owned item.
/// The collection pages show it where the player is looking (`ShowCard`), and an award flies it in spinning from a
/// point of the world (`ShowAward`) and later away to a button (`SequenceHide`). The UI root keeps one card of each
/// kind, made at start-up and turned off.
///
/// While it is on, the card faces the camera with its front or its back as the spinner turns.
class UICardBase : public UiScreenLegacy {
public:
    /// Canvas units, from the middle of the screen.
    static constexpr Vec2 COLLECTION_POS{0, 330};
    /// Seconds during which a fresh card ignores the home's hide request and the collection's back button.
    static constexpr float HIDE_DELAY_TIME = 1.0f;

    void Describe(Fields& fields) override;
    void Init() override;

    /// Where an awarded card comes to rest, in canvas units from the middle of the screen.
    virtual Vec2 GetAwardPos() const = 0;
    /// Where the card of a collection page stands, in canvas units from the middle of the screen.
    virtual Vec2 GetCollectionPos() const { return COLLECTION_POS; }
    /// Canvas units at the screen's foot that a grown card of a collection page leaves free: the collection's band and
    /// its tabs, with a little room above them.
    virtual float CollectionRoomBelow() const;
    /// How many times its own size an awarded card rests at, in the window as it is now. Upright it is 1. A window
    /// wider than the upright design shows the whole design's height on fewer pixels, which left the card's words too
    /// small to read there, so the card grows into the room beside it, as far as the screen's height leaves it whole
    /// above the prompt under it.
    float AwardEnlargement() const;
    /// Where an awarded card rests in the window as it is now: at `GetAwardPos`, lowered as far as a grown card needs
    /// to stay whole on the screen.
    Vec2 AwardRestPos() const;
    /// How many times its own size the card of a collection page stands at, in the window as it is now: upright 1, and
    /// in a wider window as much more as the room above the collection's band leaves it, for the same reason.
    virtual float CollectionEnlargement() const;
    /// Where the card of a collection page stands in the window as it is now: at `GetCollectionPos`, lowered as far as
    /// a grown card needs to stay whole on the screen.
    Vec2 CollectionRestPos() const;
    virtual void SetCardFacing(bool front);
    /// Back to the common look, idle and hidden.
    virtual void TurnOff();
    /// The quick animated hide, unless one runs already or the card is off.
    virtual void HideCard();
    /// Pops the copy count in after an award of more than one.
    virtual void ShowCount() {}
    virtual Sequence DoWinSequence();
    virtual void SetCount(OwnedItemPtr item, int count, bool visible);
    /// Fills the parts that every card has and remembers the item.
    virtual void SetInfo(OwnedItemPtr item);

    /// The card of the collection pages. Showing the item it already shows changes nothing.
    void ShowCard(OwnedItemPtr item, bool setHideDelay);
    /// Flies in spinning from `worldPosition`, lands with a burst and, above one, shows the count.
    Sequence ShowAward(OwnedItemPtr item, Vec2 worldPosition, int count);
    /// Flies away into `target`, or without one shrinks away where it stands; then turns off.
    Sequence SequenceHide(Ref<RectTransform> target);

    bool IsHideDelay() const { return m_hideDelayTimer > 0; }
    bool IsOn() const { return Enabled(); }
    bool IsHiding() const { return m_hideRoutine.IsRunning(); }
    /// Shown by `ShowCard` and since neither hidden nor awarded.
    bool IsInCollection() const { return m_inCollection; }
    /// The display-name term of the item shown; empty without one.
    std::string GetItemName() const;
    std::string GetItemNameLocalised() const;
    const OwnedItemPtr& CurrentItem() const { return m_currentItem; }
    Ref<Label> NameText() const { return m_name; }
    Ref<RectTransform> HolderTransform() const { return m_holderTransform; }

protected:
    void Update() override;
    void LateUpdate() override;
    /// How many times its size the card can grow in the window as it is now, leaving `below` canvas units free at the
    /// screen's foot.
    float EnlargementLeaving(float below) const;
    /// The front shown while the spinner's front is turned to the camera, else the back.
    void FaceTheCamera();
    /// Rare effects and shing hidden; the common patterns and border shown.
    void ResetDressing();
    /// The tier marks of a tiered item: up to its tier, in the set's secondary colour, faint.
    void SetTierMarks(const OwnedItemPtr& item);
    /// "1 of 6", or "1 of ?" with `unknownTotal`.
    void SetOrderText(const OwnedItemPtr& item, bool unknownTotal);
    /// The name in gold with sparkles around it for a rare item, else outlined in the item's colour.
    void DressName(bool rare, Color primary);
    /// A count of copies, outlined in the set's colour, gold for a rare item.
    static void ColourCount(Label& number, const OwnedItemPtr& item);
    /// The count springs in, with a tap of the clam's shell.
    static void PopCount(Ref<SceneObject> group, Ref<Label> number);

    bool m_inCollection = false;
    /// Landed from an award and waiting to be sent on: it keeps its size and place as the window changes shape.
    bool m_awardResting = false;
    Ref<Canvas> m_mainCanvas;
    Ref<SceneObject> m_holder;
    Ref<RectTransform> m_holderTransform;
    Ref<SceneObject> m_spinner;
    Ref<Canvas> m_cardFront, m_cardBack;
    Ref<Image> m_border, m_rarityTextBorder, m_cardBaseImage, m_rarityBaseImage, m_strip;
    std::vector<Ref<Image>> m_chevron;
    std::vector<Ref<Image>> m_frames, m_patterns, m_rarePatterns;
    Ref<Label> m_name, m_rarity, m_set, m_order, m_description;
    Ref<TextInput> m_inputfield;
    Ref<Label> m_textInputPlaceholder;
    Ref<ParticleSystem> m_particle;
    Ref<SceneObject> m_rareEffectsParentObject, m_rareShing;
    Ref<ParticleSystem> m_rareSparkleParticles;
    Ref<SceneObject> m_commonTopPattern, m_commonBottomPattern, m_commonBorder;

    /// A card is a flourish: what it draws at random comes from a stream of its own, and leaves the seeded game's
    /// untouched.
    Vec3 RandomSpinAxis();

    OwnedItemPtr m_currentItem;
    RandomState m_spinRandom{1};
    SequenceHandle m_hideRoutine;
    float m_hideDelayTimer = 0;  ///< Seconds.
};
