/*
 * Shows the player's profile page: best score and combo figures, the decoration count, and a
 * swipeable album of zone photos with a dot for each unlocked zone. SetupScreen builds the album,
 * Update follows the scroller's page, and a page change loads the photos near it, recolours the
 * dots and refreshes the photo buttons. The snapper starts its movements as sequences on the game
 * instance, so they must be stopped explicitly. Exit has to run before the screen is set up again,
 * because it destroys the photo frames and resets the current page to -1, which makes the next
 * setup refresh everything.
 */
#include "level/profile/UIProfilePanel.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateResults.h"
#include "home/ui/UIExpansionPanel.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/generator/LevelZone.h"
#include "level/run/Scoring.h"
#include "minigames/achievements/AchievementManager.h"
#include "services/sharing/SocialSharingFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(DragSnapper);
REGISTER_TYPE(UIScreenShotFrame);
REGISTER_TYPE(UIProfilePanel);

// Paging.

void DragSnapper::Describe(Fields& fields) {
    fields.Required("m_scrollRect", m_scrollRect);
    fields("m_direction", m_direction);
}

// Rounds the scroll position to the nearest page. If Step() is 0.25 with five pages, a position of
// 0.6 gives 2.4 and so page 2. The clamp covers scrolling past the ends: 1.2 gives 5, which
// becomes 4. With one page or none, Step() is not consulted.
int DragSnapper::GetCurrentPage() const {
    if (m_itemCount <= 1) return 0;
    const float page = std::nearbyint(m_scrollRect->HorizontalNormalizedPosition() / Step());
    return std::clamp(static_cast<int>(page), 0, m_itemCount - 1);
}

void DragSnapper::StopSequences() {
    m_snapRoutine.Stop();
    m_startRoutine.Stop();
}

// The scroll view beside it on the same object moves the album itself; this only hears where drags begin and end.
void DragSnapper::OnBeginDrag(const PointerEvent&) { StopSequences(); }

void DragSnapper::OnDrag(const PointerEvent&) {}

// An earlier snap is stopped first, so that two sequences never pull the scroller towards
// different pages.
void DragSnapper::OnEndDrag(const PointerEvent&) {
    StopSequences();
    m_snapRoutine = Game::Instance()->StartSequence(Snap());
}

// Picks the page to settle on, then eases the scroller there over several frames. It needs a
// scroll view and at least one page, and throws otherwise.
Sequence DragSnapper::Snap() {
    if (!m_scrollRect) throw std::invalid_argument("Scroll Rect can not be null");
    if (m_itemCount == 0) throw std::invalid_argument("Item count can not be zero");
    const Ref<ScrollView> view = m_scrollRect;
    const float a = m_direction == SnapDirection::Vertical ? view->VerticalNormalizedPosition()
                                                           : view->HorizontalNormalizedPosition();
    // With one page there is nowhere to go but its start.
    const float step = m_itemCount > 1 ? Step() : 0;
    int page = 0;
    if (step > 0) {
        const float c = a / step;
        // A quick flick inside the album's range turns the page even if the drag was short. With a
        // step of 0.25 and a position of 0.6, c is 2.4: a leftward flick goes to page 3 and a
        // rightward one to page 2. Slower drags, and those ending at or beyond either end, go to
        // the nearest page.
        if (a > 0 && a < 1 && std::abs(view->Velocity().x) > 100) {
            page = static_cast<int>(c) + (view->Velocity().x < 0 ? 1 : 0);
        } else {
            page = static_cast<int>(std::nearbyint(c));
        }
    }
    const float target = step * static_cast<float>(std::clamp(page, 0, m_itemCount - 1));
    // Leftover scroll velocity would keep moving the content against the easing below.
    view->StopMovement();
    while (view && std::abs(view->HorizontalNormalizedPosition() - target) > 0.001f) {
        const float x = view->HorizontalNormalizedPosition();
        // Covers a fifth of the remaining distance per sixtieth of a second, whatever the frame
        // rate: a frame of 1/30 s covers 1 - 0.64 = 36 percent, the same as two short ones.
        // Unscaled time keeps it going while game time is slowed or stopped.
        view->SetHorizontalNormalizedPosition(x + (target - x) * (1 - std::pow(0.8f, Time::UnscaledDelta() * 60)));
        co_await NextFrame();
    }
    // The easing never quite arrives, so the loop ends within 0.001 and the exact position is set
    // here.
    if (view) view->SetHorizontalNormalizedPosition(target);
}

void DragSnapper::DoStartupSlide() {
    StopSequences();
    m_startRoutine = Game::Instance()->StartSequence(StartupSlide());
}

// Starts the album half a page in and lets it glide back to the first page. The distance shrinks
// by a tenth per frame; from 0.125 that takes 46 frames to fall to 0.001. View and page count are
// checked after the first wait, and an album of one page does not move.
Sequence DragSnapper::StartupSlide() {
    co_await NextFrame();
    const Ref<ScrollView> view = m_scrollRect;
    if (!view || m_itemCount <= 1) co_return;
    view->SetHorizontalNormalizedPosition(0.5f * Step());
    while (view && view->HorizontalNormalizedPosition() > 0.001f) {
        view->SetHorizontalNormalizedPosition(view->HorizontalNormalizedPosition() * 0.9f);
        co_await NextFrame();
    }
    if (view) view->SetHorizontalNormalizedPosition(0);
}

// A photo.

void UIScreenShotFrame::Describe(Fields& fields) {
    fields.Required("m_texture", m_texture);
    fields("m_backingStrip", m_backingStrip);
    fields.Required("m_zoneName", m_zoneName);
    fields("m_number", m_number);
    fields.Required("m_missingPhoto", m_missingPhoto);
}

// The item must not be null, since its display name is read at once. The item is kept because
// LoadTexture finds the photo through its id.
void UIScreenShotFrame::SetInfo(const LevelZone& zone, OwnedItemPtr item, int number) {
    m_item = std::move(item);
    if (m_backingStrip) m_backingStrip->SetColor(zone.CardColor());
    m_zoneName->SetTerm(m_item->DisplayName());
    if (m_number) m_number->SetText(std::to_string(number));
}

// Shows the zone's photo if a file exists, and the placeholder if not. A photo already loaded is
// not read again, so repeated calls are cheap. If the file exists but cannot be loaded, the
// frame's visibility stays as it was.
void UIScreenShotFrame::LoadTexture() {
    FileManager& files = Game::GameFileManager();
    if (m_item && files.HasZoneSceenshot(m_item->ItemId)) {
        if (!m_loaded) {
            m_loaded = files.GetZoneScreenshot(*m_item);
            if (!m_loaded) return;
            // The image receives just a plain pointer, while m_loaded keeps the texture alive.
            // This is why UnloadTexture clears the image before letting go of the texture.
            m_texture->SetTexture(m_loaded.get());
            m_texture->Owner()->SetActive(true);
            m_missingPhoto->SetActive(false);
        }
        return;
    }
    m_texture->Owner()->SetActive(false);
    m_missingPhoto->SetActive(true);
}

void UIScreenShotFrame::UnloadTexture() {
    if (!m_loaded) return;
    m_texture->SetTexture(nullptr);
    m_loaded.reset();
}

// Both tests matter: UnloadTexture leaves the image object active, so being active alone does not
// mean there is a picture.
bool UIScreenShotFrame::HasImage() const { return m_loaded && m_texture->Owner()->ActiveSelf(); }

// Switches the frame to its placeholder after a deletion. HasImage is false from then on, which is
// what lets UpdatePhotoButtons hide the buttons.
void UIScreenShotFrame::RemovePic() {
    UnloadTexture();
    m_texture->Owner()->SetActive(false);
    m_missingPhoto->SetActive(true);
}

std::string UIScreenShotFrame::GetZoneName() const { return m_zoneName->Text(); }

// The page.

void UIProfilePanel::Describe(Fields& fields) {
    fields("m_aquariumPanel", m_aquariumPanel);
    fields.Required("m_decoCount", m_decoCount);
    fields.Required("m_highScore", m_highScore);
    fields.Required("m_comboScore", m_comboScore);
    fields.Required("m_comboMultiplier", m_comboMultiplier);
    fields.Required("m_dotBlueprint", m_dotBlueprint);
    fields.Required("m_dotHolder", m_dotHolder);
    fields("m_shareHighScore", m_shareHighScore);
    fields.Required("m_deletePhotoButton", m_deletePhotoButton);
    fields("m_sharePhotoButton", m_sharePhotoButton);
    fields.Required("m_photoHolder", m_photoHolder);
    fields.Required("m_scroller", m_scroller);
    fields.Required("m_photoContainer", m_photoContainer);
    fields.Callable("OnClickedShareHighScore", this, &UIProfilePanel::OnClickedShareHighScore);
    fields.Callable("OnClickedSharePhoto", this, &UIProfilePanel::OnClickedSharePhoto);
    fields.Callable("OnClickedDeletePhoto", this, &UIProfilePanel::OnClickedDeletePhoto);
}

void UIProfilePanel::Init() {
    // The expansion panel here belongs to no award panel.
    m_activeDots.clear();
    // The photo holder and the dot serve as patterns to copy. They stay hidden themselves, so
    // SetupScreen has to activate its copies.
    m_photoHolder->SetActive(false);
    m_dotBlueprint->Owner()->SetActive(false);
}

// Fills the page. The dots are made on the first visit and reused later, whereas the photo frames
// are built anew. Locked zones get a small dot and no photo.
void UIProfilePanel::SetupScreen() {
    const CatalogItemList zones = Game::Inventory()->GetCatalogItemsByClass(ItemClasses::ITEM_CLASS_LEVEL_ZONE);
    m_photos.clear();
    m_activeDots.clear();
    if (m_dots.empty()) {
        for (size_t i = 0; i < zones.size(); ++i) {
            const Ref<Image> dot = Instantiate(m_dotBlueprint, m_dotHolder);
            dot->Owner()->SetActive(true);
            dot->SetColor(m_trans);
            m_dots.push_back(dot);
        }
        // No page is selected yet, so the UpdatePhotos call at the end does its full work and
        // plays no page sound.
        m_currentPage = -1;
    }
    const Ref<GameStateNormalGame> run = Game::State() ? Game::State()->StateNormal() : nullptr;
    const Ref<::Level> level = run ? run->GetNormalLevel() : nullptr;
    int k = 0;
    for (size_t i = 0; i < zones.size() && i < m_dots.size(); ++i) {
        const CatalogItemDefinition* zone = zones[i];
        if (!Game::Inventory()->IsUnlocked(zone->ItemId)) {
            m_dots[i]->Owner()->SetLocalScale(m_halfSize);
            continue;
        }
        const Ref<SceneObject> copy = Instantiate(m_photoHolder, m_photoContainer);
        copy->SetActive(true);
        const Ref<UIScreenShotFrame> frame = copy->GetComponent<UIScreenShotFrame>();
        frame->Init(this);
        // The frame is added even if its zone turns out not to be found. Photos and active dots
        // thus stay in step, and one page index fits both. A frame without zone info has no item
        // and shows the placeholder.
        m_photos.push_back(frame);
        const Ref<LevelZone> found = level ? level->GetZone(zone->ItemId) : nullptr;
        if (found) {
            // The number follows the zone's place in the full list, while k counts unlocked zones.
            // If the second of three zones is locked, the third shows number 3 but sits on page 1,
            // counting from 0.
            frame->SetInfo(*found, Game::Inventory()->GetOwnedItemById(zone->ItemId), static_cast<int>(i) + 1);
            const float tilt = Random::Range(0.0f, 5.0f);
            // Neighbouring photos lean opposite ways, by up to five degrees.
            copy->SetLocalEulerAngles({0, 0, k % 2 == 0 ? tilt : -tilt});
        } else {
            Logging::LogError("Zone: " + zone->ItemId + " not found.");
        }
        m_dots[i]->Owner()->SetLocalScale(Vec3(1));
        m_activeDots.push_back(m_dots[i]);
        ++k;
    }
    m_scroller->SetItemCount(k);

    if (m_aquariumPanel) m_aquariumPanel->SetUpStatic();
    const InventoryPelluna& stock = *Game::Inventory();
    m_decoCount->SetText(std::to_string(stock.GetNumOwnedInClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, true)));
    const int best = Scoring::GetBestScore();
    m_highScore->SetText(std::to_string(best));
    m_comboScore->SetText(std::to_string(static_cast<int>(Game::Stats().GetStatPersistent("bestCombo"))));
    const int multiplier = static_cast<int>(Game::Stats().GetStatPersistent("bestComboMultiplier"));
    // A multiplier of 3 reads "3x"; with none recorded yet the label is left empty.
    m_comboMultiplier->SetText(multiplier >= 1 ? std::to_string(multiplier) + "x" : "");

    const Ref<ScrollView> view = m_scroller->Scroller();
    if (!m_isSetup) {
        view->SetHorizontalNormalizedPosition(m_scrollerPos);
        const Ref<SceneObject> snapper = m_scroller->Owner();
        // On the first visit the album slides in from the right, starting further out the more
        // photos it has: three begin at 1200. Exit leaves m_isSetup set, so later visits go
        // straight to the saved scroll position.
        snapper->SetLocalPosition({static_cast<float>(k) * 400, snapper->LocalPosition().y, 0});
        Tween::CancelAll(snapper);
        Tween::MoveLocalX(snapper, 0, 0.25f).Delay(Time::UnscaledDelta()).Ease(EaseType::IN_OUT_CUBIC).Unscaled();
        m_isSetup = true;
    } else {
        view->SetHorizontalNormalizedPosition(m_scrollerPos);
    }
    if (m_shareHighScore) {
        const std::string photo = Game::GameFileManager().GetPathRoot("bestScoreScreenshot");
        // The button needs both a score and its screenshot on disk. OnClickedShareHighScore tests
        // for a file again, since it may have gone by the time of the click.
        m_shareHighScore->Owner()->SetActive(best > 0 && std::filesystem::exists(photo));
    }
    // Selects page 0 whatever the scroll position. If the restored position lies on another page,
    // the next Update moves on to it.
    UpdatePhotos(true);
}

// Textures are released before their frames are destroyed. The dots are kept for the next visit.
void UIProfilePanel::Exit() {
    for (const Ref<UIScreenShotFrame>& frame : m_photos) {
        frame->UnloadTexture();
        Destroy(frame->Owner());
    }
    m_photos.clear();
    // A running snap would go on moving the scroller after the screen has closed, so it is stopped
    // before the position is saved.
    m_scroller->StopSequences();
    m_scrollerPos = m_scroller->Scroller()->HorizontalNormalizedPosition();
    m_currentPage = -1;
}

void UIProfilePanel::Update() {
    if (m_isSetup && IsShowing()) UpdatePhotos(false);
}

// Reacts to a change of page, and returns at once while the page stays the same, which makes it
// cheap to call from Update.
void UIProfilePanel::UpdatePhotos(bool forcePageZero) {
    const int page = forcePageZero ? 0 : m_scroller->GetCurrentPage();
    if (page == m_currentPage) return;
    for (size_t i = 0; i < m_activeDots.size(); ++i)
        m_activeDots[i]->SetColor(static_cast<int>(i) == page ? Color::WHITE : m_trans);
    // Silent on the first selection after opening, when the previous page is still -1.
    if (m_currentPage >= 0) Sound::Play("uiCardSlide", 1);
    m_currentPage = page;
    for (int i = 0; i < std::ssize(m_photos); ++i) {
        // Keeps textures for just the current page and its neighbours, so three at most. Going
        // from page 2 to page 3 unloads photo 1 and loads photo 4.
        std::abs(i - page) <= 1 ? m_photos[static_cast<size_t>(i)]->LoadTexture()
                                : m_photos[static_cast<size_t>(i)]->UnloadTexture();
    }
    // Comes after the loading, because the buttons depend on whether the current frame now holds
    // an image.
    UpdatePhotoButtons();
}

// Gives null before a page is selected and when no zone is unlocked; the callers test for that.
Ref<UIScreenShotFrame> UIProfilePanel::CurrentFrame() const {
    if (m_currentPage < 0 || m_currentPage >= std::ssize(m_photos)) return nullptr;
    return m_photos[static_cast<size_t>(m_currentPage)];
}

void UIProfilePanel::UpdatePhotoButtons() {
    const Ref<UIScreenShotFrame> frame = CurrentFrame();
    const bool image = frame && frame->HasImage();
    // The delete button's present state stands for the previous one, so the sound plays just when
    // the buttons appear or vanish. The comparison has to precede SetActive.
    if (image != m_deletePhotoButton->Owner()->ActiveSelf()) Sound::Play("uiButtonUp", 1);
    m_deletePhotoButton->Owner()->SetActive(image);
    if (m_sharePhotoButton) m_sharePhotoButton->Owner()->SetActive(image);
}

void UIProfilePanel::OnClickedShareHighScore() {
    const std::filesystem::path photo = GameStateResults::BestScorePhotoPath();
    SocialSharingFeature* sharing = Game::GetFeature<SocialSharingFeature>();
    if (sharing && std::filesystem::exists(photo)) sharing->ShareScreenie("", photo);
}

// Shares the file on disk, not the loaded texture, and so checks that the file exists instead of
// asking HasImage.
void UIProfilePanel::OnClickedSharePhoto() {
    const Ref<UIScreenShotFrame> frame = CurrentFrame();
    if (!frame || !frame->Item() || !Game::GameFileManager().HasZoneSceenshot(frame->Item()->ItemId)) return;
    Logging::LogIfDebug("About to share a screenshot");
    SocialSharingFeature* sharing = Game::FeatureManager().GetRequiredFeature<SocialSharingFeature>();
    if (!sharing) return;
    sharing->ShareScreenie(StringTable::LocaliseWithInsertions("GAME/SHARE_ZONE_SCREENSHOT_TXT", frame->GetZoneName()),
                           std::filesystem::path(Game::GameFileManager().GetPathZoneShot(frame->Item()->ItemId)));
}

// Asks before deleting. The callback holds on to the frame that was current when the dialog
// opened, so the photo removed is the one named in the text even if the page has changed by the
// time the player answers.
void UIProfilePanel::OnClickedDeletePhoto() {
    const Ref<UIScreenShotFrame> frame = CurrentFrame();
    if (!frame || !frame->Item()) return;
    const std::string body = StringTable::LocaliseWithInsertions("GAME/DELETE_BODY", frame->GetZoneName());
    Game::OrvexUI()->DialogManager().ShowDialogGeneric(
        "GAME/DELETE_TITLE", body,
        {this,
         [this, frame](DialogResult result) {
             if (result != DialogResult::OK || !frame) return;
             if (Game::Inventory()->DeleteZonePic(*frame->Item())) {
                 frame->RemovePic();
                 Sound::Play("starChainFail", 0.6f);
                 UpdatePhotoButtons();
             }
             if (Game::Achievements())
                 Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::DELETE_ZONE_PHOTO, 1);
         }},
        "GAME/DELETE", "GAME/CANCEL", "",
        static_cast<LocaliseFlags>(static_cast<int>(LocaliseFlags::TITLE) | static_cast<int>(LocaliseFlags::BUTTONS)));
}

// Doubles the size of a photo, but just the one on the current page; a neighbour that peeks in
// from the side is ignored. Unscaled time lets it run while the game is paused.
void UIProfilePanel::ZoomPhoto(Ref<SceneObject> photo) {
    const Ref<UIScreenShotFrame> frame = CurrentFrame();
    if (frame && photo == frame->Owner()) Tween::Scale(photo, Vec3(2), 0.5f).Ease(EaseType::IN_OUT_CUBIC).Unscaled();
}
