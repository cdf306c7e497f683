/*
 * Holds the authored make-up of an orbital: which hazard templates it uses, how many circle and
 * the ranges of their scales.
 */
#pragma once

#include "level/generator/TemplateHazard.h"

/// An orbital: an optional centre hazard and the hazards that circle it.
class TemplateOrbital : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;

    // The centre is optional, so test the result before using it.
    Ref<TemplateHazard> CentreObject() const { return m_centreObject; }
    float CenterScaleMin() const { return m_centerScaleMin; }
    float CenterScaleMax() const { return m_centerScaleMax; }
    Ref<TemplateHazard> OrbitalObject() const { return m_orbitalObject; }
    int MinOrbitalObjs() const { return m_minOrbitalObjs; }
    int MaxOrbitalObjs() const { return m_maxOrbitalObjs; }
    bool ScaleRamp() const { return m_scaleRamp; }
    float ScaleMin() const { return m_scaleMin; }
    float ScaleMax() const { return m_scaleMax; }

protected:
    Ref<TemplateHazard> m_centreObject;
    // Equal ends at 1 leave the centre at its normal size until a range is authored.
    float m_centerScaleMin = 1.0f;
    float m_centerScaleMax = 1.0f;
    Ref<TemplateHazard> m_orbitalObject;
    int m_minOrbitalObjs = 0;
    int m_maxOrbitalObjs = 0;
    bool m_scaleRamp = false;
    float m_scaleMin = 1.0f;
    float m_scaleMax = 1.0f;
};
