/*
 * Flips from the source to the destination about one axis by turning snapshot-drawn bitmap planes.
 * InitTransition snapshots both objects, hides the destination and starts with the source as the
 * turning object. Each UpdateTransition resets the previous turning object and picks the source or
 * the destination by whether the eased angle has passed 90 degrees. It shows only that object and
 * rotates its plane. EndTransition resets both planes, turns snapshot drawing off and shows the
 * destination.
 */
#include "GUITransitionRotation.h"

#include "GUIBitmapPlane.h"

namespace
{
void ShowSnapshot(CGUIObject& rkObject)
{
    rkObject.CreateSnapshot(0);
    rkObject.EnableSnapshotDrawing();
}

/// Puts the object's plane back to no rotation, when it has one.
void ResetRotation(CGUIObject& rkObject)
{
    // The plane is only touched when the bitmap ID is non-zero, as in UpdateTransition.
    if (rkObject.GetBitmapID() != 0)
    {
        rkObject.GetBitmapPlane().ResetRotation();
    }
}

void SetShown(CGUIObject* pkObject, bool bShown)
{
    if (pkObject != nullptr)
    {
        pkObject->SetInvisible(!bShown);
    }
}
} // namespace

CGUITransitionRotation::CGUITransitionRotation(const unsigned int& uiTransitionTime, const RotationMode_t& eMode,
                                               const CGUIEasing::EasingType_t& eEasingType,
                                               const bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_eEasingType(eEasingType),
      m_vRotationOffset(0.0f)
{
}

CGUITransitionRotation::~CGUITransitionRotation()
{
    FinishBeforeDestruction();
}

void CGUITransitionRotation::InitTransition()
{
    if (CGUIObject* pkSource = GetSource())
    {
        ShowSnapshot(*pkSource);
    }
    if (CGUIObject* pkDest = GetDest())
    {
        ShowSnapshot(*pkDest);
        pkDest->SetInvisible(true);
    }
    m_pkRotatedObject = GetSource();
    m_vRotationOffset = 0.0f;
}

void CGUITransitionRotation::UpdateTransition(float vProgress)
{
    if (CGUIObject* pkPrevious = m_pkRotatedObject.get())
    {
        // Reset first, so an object that stops turning at the half-way switch is not left tilted.
        ResetRotation(*pkPrevious);
    }
    const bool bClockwise = m_eMode == X_AXIS_CW || m_eMode == Y_AXIS_CW;
    // Example: clockwise at an eased angle of 45, the source is at 45 degrees. At 120 the
    // destination is at 300, which is 60 degrees short of flat, and it reaches 360 at an angle of
    // 180.
    const float vAngle = Ease(m_eEasingType, vProgress, 0.0f, bClockwise ? 180.0f : -180.0f);
    const bool bPastHalfWay = bClockwise ? vAngle >= 90.0f : vAngle <= -90.0f;
    if (bPastHalfWay)
    {
        m_vRotationOffset = 180.0f;
        m_pkRotatedObject = GetDest();
        SetShown(GetDest(), true);
        SetShown(GetSource(), false);
    }
    else
    {
        m_vRotationOffset = 0.0f;
        m_pkRotatedObject = GetSource();
        SetShown(GetDest(), false);
        SetShown(GetSource(), true);
    }
    CGUIObject* pkRotated = m_pkRotatedObject.get();
    if (pkRotated == nullptr)
    {
        return;
    }
    if (pkRotated->GetBitmapID() != 0)
    {
        CGUIBitmapPlane& rkPlane = pkRotated->GetBitmapPlane();
        if (m_eMode == X_AXIS_CW || m_eMode == X_AXIS_CCW)
        {
            rkPlane.RotateX(m_vRotationOffset + vAngle);
        }
        else
        {
            rkPlane.RotateY(m_vRotationOffset + vAngle);
        }
    }
    pkRotated->InvalidateArea();
}

void CGUITransitionRotation::EndTransition()
{
    if (CGUIObject* pkSource = GetSource())
    {
        ResetRotation(*pkSource);
        pkSource->DisableSnapshotDrawing(true);
        pkSource->InvalidateArea();
    }
    if (CGUIObject* pkDest = GetDest())
    {
        ResetRotation(*pkDest);
        pkDest->DisableSnapshotDrawing(true);
        // Whatever the curve did, the destination is what remains.
        pkDest->SetInvisible(false);
        pkDest->InvalidateArea();
    }
    // Cleared so the next UpdateTransition has no previous object to reset until InitTransition
    // sets one.
    m_pkRotatedObject = nullptr;
}
