/*
 * Declares a photo album that is paged by dragging: a pager working on a scroll view, a frame that
 * shows one owned item as a zone photo, and the panel that holds the lists of frames and page
 * dots. The panel reaches the pager through m_scroller, and a frame keeps the panel it was given
 * in Init. The pager derives its page spacing from an item count set from outside, so that count
 * has to agree with the pages really in the scroll view.
 */
#pragma once

#include <memory>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/sequence/Sequence.h"
#include "ui/screens/UIPanelBase.h"

class Image;
class Label;
class LevelZone;
class RawImage;
class ScrollView;
class Texture;
class UIButtonPelluna;
class UIExpansionPanel;
// Declared ahead because UIScreenShotFrame keeps a Ref to the panel, whose definition comes after
// it.
class UIProfilePanel;

/// Pages a horizontal scroll view: when a drag ends it glides to the nearest page, or on to the next in a flick.
class DragSnapper : public Component, public DragHandler {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class SnapDirection { Horizontal = 0, Vertical = 1 };

    void Describe(Fields& fields) override;
    int GetCurrentPage() const;
    // Step is derived from this count and nothing here clamps it. The initial zero gives the same
    // spacing as a single page.
    void SetItemCount(int count) { m_itemCount = count; }
    int ItemCount() const { return m_itemCount; }
    void StopSequences();
    void DoStartupSlide();
    Ref<ScrollView> Scroller() const { return m_scrollRect; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Sequence Snap();
    Sequence StartupSlide();
    // Distance between neighbouring pages as a fraction of the whole scroll range. Five pages have
    // four gaps, so the step is 0.25 and the fourth page lies at 0.75. One page would divide by
    // zero and none would give -1, so both take 1 instead.
    float Step() const { return m_itemCount > 1 ? 1.0f / static_cast<float>(m_itemCount - 1) : 1.0f; }

    Ref<ScrollView> m_scrollRect;
    SnapDirection m_direction = SnapDirection::Horizontal;
    int m_itemCount = 0;
    // The snap and the startup slide have a handle each, so that either can be stopped without
    // touching the other.
    SequenceHandle m_snapRoutine, m_startRoutine;
};

/// A framed zone photo of the album, with the zone's name and number on a strip of its colour.
class UIScreenShotFrame : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(Ref<UIProfilePanel> parent) { m_parent = parent; }
    void SetInfo(const LevelZone& zone, OwnedItemPtr item, int number);
    void LoadTexture();
    void UnloadTexture();
    bool HasImage() const;
    void RemovePic();
    std::string GetZoneName() const;
    void Zoom() {}
    const OwnedItemPtr& Item() const { return m_item; }

private:
    Ref<RawImage> m_texture;
    Ref<Image> m_backingStrip;
    Ref<Label> m_zoneName, m_number;
    Ref<SceneObject> m_missingPhoto;
    OwnedItemPtr m_item;
    Ref<UIProfilePanel> m_parent;
    // Shared ownership: the texture lives at least as long as this pointer holds it, even when
    // other owners let go.
    std::shared_ptr<Texture> m_loaded;
};

/// The profile page of the collection: the player's totals, and an album with a page for each zone photographed.
class UIProfilePanel : public UIPanelBase {
public:
    void Describe(Fields& fields) override;
    void Init();
    void SetupScreen();
    void Exit();
    void OnClickedShareHighScore();
    void OnClickedSharePhoto();
    void OnClickedDeletePhoto();
    void ZoomPhoto(Ref<SceneObject> photo);

    // The lists are handed out by reference, so a caller must not keep iterators over a change of
    // the album.
    const std::vector<Ref<UIScreenShotFrame>>& Photos() const { return m_photos; }
    const std::vector<Ref<Image>>& Dots() const { return m_dots; }
    int CurrentPage() const { return m_currentPage; }
    Ref<DragSnapper> Snapper() const { return m_scroller; }
    Ref<UIButtonPelluna> DeleteButton() const { return m_deletePhotoButton; }
    Ref<Label> HighScoreText() const { return m_highScore; }
    Ref<Label> DecoCountText() const { return m_decoCount; }

protected:
    void Update() override;

private:
    void UpdatePhotos(bool forcePageZero);
    void UpdatePhotoButtons();
    Ref<UIScreenShotFrame> CurrentFrame() const;

    Ref<UIExpansionPanel> m_aquariumPanel;
    Ref<Label> m_decoCount, m_highScore, m_comboScore, m_comboMultiplier;
    Ref<Image> m_dotBlueprint;
    Ref<SceneObject> m_dotHolder;
    Ref<UIButtonPelluna> m_shareHighScore, m_deletePhotoButton, m_sharePhotoButton;
    Ref<SceneObject> m_photoHolder;
    Ref<DragSnapper> m_scroller;
    Ref<SceneObject> m_photoContainer;
    float m_scrollerPos = 0;
    std::vector<Ref<UIScreenShotFrame>> m_photos;
    std::vector<Ref<Image>> m_dots;
    std::vector<Ref<Image>> m_activeDots;
    Color m_trans{0, 0, 0, 0.5f};
    // -1 is no index into m_photos, so CurrentPage has to be checked before it is used as one.
    int m_currentPage = -1;
    bool m_isSetup = false;
    Vec3 m_halfSize{0.5f, 0.5f, 1};
};
