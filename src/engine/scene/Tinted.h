#pragma once

#include "engine/core/Color.h"

/// A component with a colour, which colour and alpha tweens can drive.
class Tinted {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;

    float Alpha() const { return GetColor().a; }
    void SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }

protected:
    ~Tinted() = default;
};
