#pragma once

#include <memory>
#include <string>

#include "framework/save/StateSaveBase.h"

template <class T>
class StateSaveContainer;

/// How much of the water a device can afford, from the weakest to the strongest; stored as its number.
enum class HardwareTiers { UNDETERMINED = 0, LOWEST = 1, LOW = 2, NORMAL = 3, HIGH = 4, TOTAL = 5 };

/// The tier that the load-time test found, and the device it found it on. Saved under "quality".
struct QualityState : StateSaveBase {
    HardwareTiers dynamicHardwareTier = HardwareTiers::UNDETERMINED;
    bool canComputeWriteTo32 = false;
    std::string currentDeviceModel;

    void Describe(Fields& fields) override;
};

/// The device's hardware tier, and what each tier switches on: the water's resolution, reading its currents back, and
/// the scrolling background. The tier is measured once while loading, after the first run, and again only when the
/// game is updated, the player asks for it, or the save moves to another device.
class Quality {
public:
    static constexpr const char* SAVE_KEY = "quality";

    Quality();
    ~Quality();

    /// Loads the record, and adopts what older versions kept under keys of their own.
    void Init();
    QualityState& State();

    HardwareTiers GetHardwareTier();
    HardwareTiers CalcHardwareTier() { return GetHardwareTier(); }
    /// Also takes the device's model into the record, which the next write stores.
    bool HasDeviceModelChanged();
    /// An undetermined tier, or another device, once a run has been played.
    bool NeedsQualityTest();
    /// Tiers above HIGH are ignored. The device's model is stored with every tier, so that a test's result counts
    /// for the device it ran on.
    void SetDynamicHardwareTier(HardwareTiers tier, bool save);
    void SetTexWriteResult(bool result);
    bool CanComputeWriteTo32Texture();

    /// Cells across the water's simulation.
    int GetFluidSimResolution();
    bool ShouldUseFluidVelocity();
    bool ShouldEnableBackground();
    bool ShouldAlternateFluidFrames() { return true; }

private:
    void MigrateFromOldKeys();
    void Write();

    std::unique_ptr<StateSaveContainer<QualityState>> m_container;
};
