#pragma once

#include "world/faces/CharacterFaceBase.h"

/// The face that fish and the home characters wear: it drives its eyes and has no mouth or voice.
class CharacterFace : public CharacterFaceBase {
public:
    void Init() override;
    float PlayExpressionSound(CharacterDisposition::ExpressionType type) override;
    void UpdateEyes() override;
    void UpdateMouth() override {}
    void SetMaterialOnEyes(Ref<Material> material) override;
    bool Blinking() const { return m_blinking; }
};
