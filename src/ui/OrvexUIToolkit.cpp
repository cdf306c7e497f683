/*
 * Passes each request from the host straight on: strings to StringTable, sound to Sound, and the
 * rest to the OrvexUI or toggle that comes in as the argument. It keeps no state of its own.
 */
#include "ui/OrvexUIToolkit.h"

#include "engine/scene/SceneObject.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIOptionToggle.h"
#include "ui/localisation/StringTable.h"

void OrvexUIToolkit::InitStrings() { StringTable::Init(); }
void OrvexUIToolkit::InitSound() { Sound::Init(); }
void OrvexUIToolkit::SetSFXEnabled(bool enabled) { Sound::SetSFXEnabled(enabled); }
void OrvexUIToolkit::SetMusicEnabled(bool enabled) { Sound::SetMusicEnabled(enabled); }
void OrvexUIToolkit::InitUI(OrvexUI& ui) { ui.Init(); }
Ref<SceneObject> OrvexUIToolkit::UIObject(OrvexUI& ui) { return ui.Owner(); }
void OrvexUIToolkit::PlaySoundCheck(UIOptionToggle& toggle) { toggle.PlaySoundCheck(); }
