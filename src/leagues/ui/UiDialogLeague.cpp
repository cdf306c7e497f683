/*
 * Adds the setup's icon to the basic dialog and, when asked, a delayed burst of confetti with a
 * fanfare.
 */
#include "leagues/ui/UiDialogLeague.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/sequence/Scheduler.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(UiDialogLeague);

void UiDialogLeague::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields.Required("icon", m_icon);
}

void UiDialogLeague::SetUpDialog() {
    const Setup* setup = SetupAs<Setup>();
    // Without a setup or an icon, the image keeps the sprite it already has.
    if (setup && setup->icon) m_icon->SetSprite(setup->icon);
    m_setup->SetupButton(DialogResult::OK);
    if (setup && setup->showConfetti) {
        // The icon's position is read when the delay ends, not when the burst is scheduled.
        Scheduler::CallDelayed(0.3f,
                               {this,
                                [this] {
                                    Game::Ui()->DoConfettiBurst(m_icon->Owner()->Position());
                                    Sound::Play("leagueFanfare0", 0.6f, std::nullopt, 0.3f);
                                }},
                               Segment::REAL_TIME);
    }
    UIDialogBasic::SetUpDialog();
}
