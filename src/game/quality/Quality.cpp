/*
 * Keeps one saved record of the device's tier and derives from it what the water and the
 * background may use. Init has to run first, because the getters and setters reach the record
 * through m_container, which is null until then. Setters change the record in memory, and Write
 * stores it.
 */
#include "game/quality/Quality.h"

#include "engine/core/Fields.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "framework/save/IGameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "platform/Platform.h"

void QualityState::Describe(Fields& fields) {
    fields("dynamicHardwareTier", dynamicHardwareTier);
    fields("canComputeWriteTo32", canComputeWriteTo32);
    fields("currentDeviceModel", currentDeviceModel);
}

Quality::Quality() = default;
Quality::~Quality() = default;

void Quality::Init() {
    // The load comes before the migration, which looks at the loaded tier to decide whether an old
    // one is still wanted.
    m_container = StateSaveContainer<QualityState>::CreateWithKey(SAVE_KEY, GameOrvex::FeatureManager());
    m_container->LoadState();
    MigrateFromOldKeys();
}

QualityState& Quality::State() { return m_container->State(); }

void Quality::MigrateFromOldKeys() {
    IGameSave& store = GameOrvex::Save();
    // An old tier is taken only where the record has none. Deleting its key keeps a later reset to
    // UNDETERMINED from being undone at the next start.
    if (State().dynamicHardwareTier == HardwareTiers::UNDETERMINED && store.HasKey("DYNAMIC_HARDWARE_TIER")) {
        State().dynamicHardwareTier = static_cast<HardwareTiers>(store.GetIntValue("DYNAMIC_HARDWARE_TIER"));
        store.DeleteKey("DYNAMIC_HARDWARE_TIER");
    }
    if (store.HasKey("CAN_COMPUTE_TO_32")) State().canComputeWriteTo32 = store.GetIntValue("CAN_COMPUTE_TO_32") > 0;
}

HardwareTiers Quality::GetHardwareTier() { return State().dynamicHardwareTier; }

// Answers true once per change: the new model is taken at once, so a second call returns false.
bool Quality::HasDeviceModelChanged() {
    const std::string& model = Platform::Device().Model();
    if (State().currentDeviceModel == model) return false;
    State().currentDeviceModel = model;
    return true;
}

bool Quality::NeedsQualityTest() {
    // An undetermined tier ends the check early, and the recorded model is then left untouched.
    const bool untested = GetHardwareTier() == HardwareTiers::UNDETERMINED || HasDeviceModelChanged();
    return untested && GameOrvex::Stats().GetStatPersistent("luckySessions") > 0;
}

void Quality::SetDynamicHardwareTier(HardwareTiers tier, bool save) {
    if (static_cast<int>(tier) > static_cast<int>(HardwareTiers::HIGH)) return;
    State().dynamicHardwareTier = tier;
    // The model goes with the tier: without it, the next start would see another device and test all over again.
    if (tier != HardwareTiers::UNDETERMINED) State().currentDeviceModel = Platform::Device().Model();
    if (save) Write();
}

void Quality::SetTexWriteResult(bool result) {
    State().canComputeWriteTo32 = result;
    Write();
    Logging::LogAlways("Quality: Setting tex write to 32 to {}", result ? "true" : "false");
}

bool Quality::CanComputeWriteTo32Texture() { return State().canComputeWriteTo32; }

int Quality::GetFluidSimResolution() {
    // UNDETERMINED, LOW and NORMAL share the middle value, 64.
    switch (GetHardwareTier()) {
        case HardwareTiers::LOWEST: return 48;
        case HardwareTiers::HIGH: return 96;
        default: return 64;
    }
}

bool Quality::ShouldUseFluidVelocity() {
    // True for NORMAL (3) and HIGH (4); an undetermined tier is 0 and so counts as too weak.
    return static_cast<int>(GetHardwareTier()) > static_cast<int>(HardwareTiers::LOW);
}

bool Quality::ShouldEnableBackground() { return ShouldUseFluidVelocity(); }

void Quality::Write() { m_container->SaveState(); }
