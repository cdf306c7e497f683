// What the content check asks of the component types: each one that the game registers is placed on some template's
// object, or added by the game's code, or stands in the list below of those kept although nothing places them. A class
// that nothing reaches looks like live code and is not; this keeps a reader from taking it for one.

#include <set>
#include <string>
#include <string_view>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace {

/// Added to objects by the code, not by a template.
constexpr std::string_view MADE_BY_CODE[] = {
    "Camera",                // the capture camera of photos
    "GraphicRaycaster",      // canvases made by the code
    "MinigameManager",       // the game root makes it
    "MultiplierBarTrigger",  // the run's multiplier bar
    "ScreenShot",            // the camera rig's capture
};

/// Kept, though no template places them and no code adds them; docs/content.md says what the list is for.
constexpr std::string_view KEPT[] = {
    // Bases that only their subclasses are placed as.
    "DecoInteractionBase", "EntityTemplateBase", "LevelTemplateBase",
    "OrvexUI",  // the game's `UI` is placed
    "UIButtonBase", "UIPanelBase",
    "UISaveGameEntry",  // the save selector's rows are the game's own `UISaveGameEntryPelluna`
    "UiScreen",         // the league profile is placed

    // Kept for completeness: nothing in the game uses them, and a reader should not take them for live code.
    "ButtonBack",               // a button of the development scenes, which the game does not ship
    "ButtonChangeScene",        // likewise
    "Camera2D",                 // nothing in the game's code uses it
    "CatmullRomPath",           // an authoring aid: it draws its curve only in an editor
    "CharacterTwitch",          // a disposition may hold twitches, but no character's owner ever plays one
    "ClassedFSM",               // nothing in the game builds an object-state machine
    "CurrencySwapper",          // one draw would make every shell of a session worth ten; no zone wants that
    "DebugDrawer",              // a development aid
    "DebugMenuBase",            // an empty base for development menus
    "DelegateEvents",           // an empty component
    "EditorAudioSource",        // an authoring-time sound preview
    "FishTrailFixed",           // a fixed ribbon for a caller that the game does not have; fish use `FishTrail`
    "GameServicesIconSwap",     // swaps the icons of phone platforms; no screen here names one
    "MakePersistent",           // a designer's aid that no object of the game wears
    "NewInventoryTest",         // a test component of the generic inventory model
    "NewInventoryTestB",        // likewise
    "Orvex::SortingLayer",      // the framework's twin of `SortingLayer`
    "Orvex::UITallyText",       // the framework's twin of the counting text that the HUDs place
    "PlayerFace",               // a self-contained face that no character of the game wears
    "QuitTrigger",              // quits the moment it starts; no object of the game wants that
    "ResourceManager",          // no fields and no behaviour
    "SetupAudioSession",        // its start-up hook does nothing on this platform
    "SortingLayer",             // a designer's aid that no object of the game wears
    "SpawnControllerGeneral",   // an unfinished spawner that spawns nothing
    "SpawnWaveGeneral",         // its waves, likewise
    "TemplateAquariumBasic",    // a one-sprite entity template that no aquarium object is made from
    "Tendril",                  // its set-up and step do nothing
    "TestFishTrail",            // a test component that throws one trail
    "TextGradient",             // a text effect that no screen's text wears
    "UIArcadeSplash",           // a start-up video scene; the game starts through its own splash
    "UIClamInfo",               // the clam shows its own countdown; this label would say it twice
    "UIDecoMinigameScore",      // no minigame calls it; they drive the score badge instead
    "UIEggButton",              // kept by the home panels without being driven
    "UIEggTokens",              // likewise
    "UIGameServicesLauncher",   // opens the leaderboards, as the options' games-service button does
    "UILoadingScreen",          // the game's loading screen is `Splash`
    "UIMirrorElementState",     // copies one element's state onto another; no element wants that
    "UINewGameButtonSwitcher",  // would hide the save selector's new-game row at the first start
    "UITimeTillEggHatch",       // nothing triggers its time update
    "UIUpgradeAquarium",        // deactivates itself whenever it is asked to show
    "UiOptions",                // the framework's options screen; no code creates it
    "UIOptionSlider",           // a framework option's slider; the options' volumes are plain sliders
    "UIPanelScroller",          // an endless sideways strip, which no screen of the game has
    "UIPlatformImage",          // picks a phone platform's icon; no screen here names one
    "UISelectingLine",          // nothing gives it a target, so it would never show
    "UiResizer",                // sizes a panel after another; layout groups size the game's panels
    "ZarnMoviePlayer",          // no panel of the game plays a movie
};

std::string TypeName(const Component& component) {
    const TypeInfo* type = TypeRegistry::Find(typeid(component));
    return type ? type->name : TypeRegistry::NameOf(typeid(component));
}

void Gather(const SceneObject& object, std::set<std::string>& placed) {
    for (const auto& component : object.Components()) placed.insert(TypeName(*component));
    for (const SceneObject* child : object.Children()) Gather(*child, placed);
}

template <size_t N>
bool Listed(const std::string_view (&list)[N], const std::string& name) {
    for (const std::string_view entry : list) {
        if (entry == name) return true;
    }
    return false;
}

const ContentRule s_everyComponentIsPlaced(
    [] {
        std::set<std::string> placed;
        for (const std::string& name : Resources::Names("template")) {
            if (const Ref<SceneObject> root = Resources::Load<SceneObject>(name)) Gather(*root, placed);
        }
        for (const TypeInfo* type : TypeRegistry::DerivedFrom<Component>()) {
            if (placed.contains(type->name) || Listed(MADE_BY_CODE, type->name) || Listed(KEPT, type->name)) continue;
            Log::Error("Components: no template places a {} and no code adds one; place it or list it as kept",
                       type->name);
        }
    },
    ContentRule::Scope::WHOLE_GAME);

}  // namespace
