/*
 * Moves its object from where it stands to the position of the running entry, in world or anchored
 * coordinates.
 */
#include "ui/transitions/UIMoveTransition.h"

#include "engine/canvas/RectTransform.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(UIMoveTransition);

void UIMoveEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("positionMode", positionMode);
    fields("position", position);
}

void UIMoveTransition::StartTransition() {
    const bool absolute = Current().positionMode == UIMoveEntry::PositionMode::ABSOLUTE;
    // The start is read in the space that ApplyTransition writes, as the two cannot be blended
    // with each other.
    m_startPosition = absolute ? Vec2(Owner()->Position()) : Rect()->AnchoredPosition();
}

void UIMoveTransition::ApplyTransition(float progress) {
    const Vec2 position = Math::LerpUnclamped(m_startPosition, Current().position, progress);
    if (Current().positionMode == UIMoveEntry::PositionMode::ABSOLUTE) {
        // An absolute move puts the object at depth 0.
        Owner()->SetPosition(Vec3(position, 0));
    } else {
        Rect()->SetAnchoredPosition(position);
    }
}
