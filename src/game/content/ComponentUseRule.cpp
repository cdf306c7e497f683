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
    "DecoInteractionBase",
    "EntityTemplateBase",
    "LevelTemplateBase",
    "UIButtonBase",
    "UIPanelBase",
    // PENDING: screens and objects of the game should carry these, and none does yet.
    "AnimationRotate",
    "AnimationRotateNew",
    "BasicAnimation",
    "FlashingLights",
    "NotificationAnimation",
    "PolyTrailDropped",
    "Rotator",
    "ScrollRectPass",
    "SeaweedTendril",
    "SimpleRotation",
    "SpringFollow",
    "UIButtonColorTransition",
    "UIButtonSocial",
    "UIMirrorElementState",
    "UIOptionSlider",
    "UIPanelScroller",
    "UIPlatformImage",
    "UISelectingLine",
    "UiResizer",
    "UiScreen",
    // PENDING: not yet weighed, each, between placing it where it belongs and keeping it as a spare part.
    "ButtonBack",
    "ButtonChangeScene",
    "Camera2D",
    "CanvasScaler",
    "CatmullRomPath",
    "CharacterTwitch",
    "ClassedFSM",
    "CurrencySwapper",
    "DebugDrawer",
    "DebugMenuBase",
    "DelegateEvents",
    "EditorAudioSource",
    "FishTrailFixed",
    "GameServicesIconSwap",
    "MakePersistent",
    "NewInventoryTest",
    "NewInventoryTestB",
    "Orvex::SortingLayer",
    "Orvex::UITallyText",
    "OrvexUI",
    "PlayerFace",
    "QuitTrigger",
    "ResourceManager",
    "SetupAudioSession",
    "SortingLayer",
    "SpawnControllerGeneral",
    "SpawnWaveGeneral",
    "TemplateAquariumBasic",
    "Tendril",
    "TestFishTrail",
    "TextGradient",
    "UIActiveTransition",
    "UIArcadeSplash",
    "UIClamInfo",
    "UIDecoMinigameScore",
    "UIEggButton",
    "UIEggTokens",
    "UIGameServicesLauncher",
    "UIImageColorTransition",
    "UILoadingScreen",
    "UIMoveTransition",
    "UINewGameButtonSwitcher",
    "UISaveGameEntry",
    "UISpin",
    "UIStateActions",
    "UITextColorOutlineTransition",
    "UITextColorTransition",
    "UITimeTillEggHatch",
    "UIUpgradeAquarium",
    "UVScroll",
    "UiOptions",
    "ZarnMoviePlayer",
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
