#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Image;

/// A hidden object of a live event's quest: a sticker tucked into a corner of one of the game's screens, shown while
/// the event still wants it, and collected with a tap.
class UICollectable : public Component {
public:
    void Describe(Fields& fields) override;
    void OnDestroyed() override;

    /// Shows the sticker when the running event still wants the object of this one's own name, else hides it.
    void Init(const std::string& id);
    bool IsInit() const { return m_isInit; }
    const std::string& Id() const { return m_id; }
    void Show();
    void Hide();
    void OnClick();
    void DestroyObject();
    /// A tilt between the two angles (degrees about z), and a mirror image half the time.
    static void RandomiseOrientation(SceneObject& object, float zMin, float zMax);

private:
    void RandomiseOrientation();
    void ActivatePulse(bool active);

    std::string m_id;
    // NOLINTBEGIN(readability-identifier-naming): named as templates and saves name them
    float zMinRotation = -20;
    float zMaxRotation = 20;
    // NOLINTEND(readability-identifier-naming)
    float m_scaleDownSpeed = 0.25f;
    float m_scaleUpSpeed = 0.5f;
    Ref<Image> m_mainImage;
    Tween m_animationPulse;
    Tween m_animationDescHide;
    Tween m_animationDescShow;
    bool m_isInit = false;
    bool m_collected = false;
};
