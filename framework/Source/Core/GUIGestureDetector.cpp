/*
 * Tracks up to three touch pointers in static slots and derives from them a focus point (their
 * mean position) and a span (twice their mean distance from it). ProcessEvent updates the slots
 * and restarts recognition on every change in the number of fingers. While the type is GT_NONE it
 * measures span change and focus movement until one crosses its threshold. From then on each move
 * emits an ET_SCALE gesture event or an ET_MOUSEWHEEL mouse event. A primary down clears all slots
 * first, and a primary up ends the gesture.
 */
#include "GUIGestureDetector.h"

#include <cmath>

#include "GUIEvent.h"

namespace
{
/// The previous span before it is first measured.
const float cvSpanNotMeasured = 3.4028235e38f;
/// Span change (pixels) since the second finger went down that makes a pinch.
const float cvScaleRecognition = 20.0f;
/// Accumulated focus movement (pixels, either axis) that makes a pan.
const float cvScrollRecognition = 10.0f;
/// Degrees that would make a rotation; the angle is never measured.
const float cvRotationRecognition = 5.0f;
/// Span change that emits the next scale event.
const float cvScaleStep = 0.5f;
} // namespace

CGUIGestureDetector::PointerState_t CGUIGestureDetector::ms_akPointers[CGUIGestureDetector::cuiMaxPointers];
unsigned int CGUIGestureDetector::ms_uiActivePointers = 0;
int CGUIGestureDetector::ms_iSkipIndex = -1;
CGUIPoint CGUIGestureDetector::ms_kFocusPoint;
CGUIPoint CGUIGestureDetector::ms_kLastFocus;
float CGUIGestureDetector::ms_vCurrentSpanX = 0.0f;
float CGUIGestureDetector::ms_vCurrentSpanY = 0.0f;
float CGUIGestureDetector::ms_vCurrentSpan = 0.0f;
// Marks the span as unmeasured until UpdateScale sets it.
float CGUIGestureDetector::ms_vPreviousSpan = cvSpanNotMeasured;
float CGUIGestureDetector::ms_vAverageDeviationX = 0.0f;
float CGUIGestureDetector::ms_vAverageDeviationY = 0.0f;
float CGUIGestureDetector::ms_vCurrentScrollX = 0.0f;
float CGUIGestureDetector::ms_vCurrentScrollY = 0.0f;
float CGUIGestureDetector::ms_vCurrentAngle = 0.0f;
int CGUIGestureDetector::ms_iDownX = 0;
int CGUIGestureDetector::ms_iDownY = 0;
CGUIGestureDetector::GestureType_t CGUIGestureDetector::ms_eCurrentType = CGUIGestureDetector::GT_NONE;

// A down takes the first free slot; a fourth finger finds none, so ProcessEvent ignores it.
bool CGUIGestureDetector::UpdatePointer(const GestureEventType_t& eType, const PointerState_t& kPointerState,
                                        int& iPointerIndex)
{
    switch (eType)
    {
    case GET_PRIMARY_DOWN:
    case GET_ADDITIONAL_DOWN:
        for (unsigned int i = 0; i < cuiMaxPointers; ++i)
        {
            if (!ms_akPointers[i].m_bIsActive)
            {
                ms_akPointers[i] = kPointerState;
                // Set after the copy, so the report's own m_bIsActive does not matter.
                ms_akPointers[i].m_bIsActive = true;
                iPointerIndex = static_cast<int>(i);
                ++ms_uiActivePointers;
                return true;
            }
        }
        return false;
    case GET_PRIMARY_UP:
    case GET_ADDITIONAL_UP:
    case GET_MOVE:
    {
        // An up or move with an unknown ID changes nothing and returns false.
        const int iSlot = FindPointer(kPointerState.m_uiPointerID);
        if (iSlot < 0)
        {
            return false;
        }
        PointerState_t& rkSlot = ms_akPointers[iSlot];
        if (eType == GET_MOVE)
        {
            rkSlot.m_iX = kPointerState.m_iX;
            rkSlot.m_iY = kPointerState.m_iY;
        }
        else
        {
            // The cleared slot is free for the next down.
            rkSlot = PointerState_t();
            --ms_uiActivePointers;
        }
        iPointerIndex = iSlot;
        return true;
    }
    default:
        return false;
    }
}

int CGUIGestureDetector::FindPointer(unsigned int uiPointerID)
{
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        if (ms_akPointers[i].m_bIsActive && ms_akPointers[i].m_uiPointerID == uiPointerID)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CGUIGestureDetector::ClearPointers()
{
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        ms_akPointers[i] = PointerState_t();
    }
    ms_uiActivePointers = 0;
}

// Leaves the slots and the down position alone.
void CGUIGestureDetector::Reset()
{
    ms_eCurrentType = GT_NONE;
    ms_vCurrentScrollX = 0.0f;
    ms_vCurrentScrollY = 0.0f;
    ms_vCurrentSpanX = 0.0f;
    ms_vCurrentSpanY = 0.0f;
    ms_vCurrentSpan = 0.0f;
    ms_vCurrentAngle = 0.0f;
    ms_vPreviousSpan = cvSpanNotMeasured;
    ms_kFocusPoint = CGUIPoint(0.0f, 0.0f);
    ms_kLastFocus = CGUIPoint(0.0f, 0.0f);
}

void CGUIGestureDetector::UpdateScale()
{
    float vSumX = 0.0f;
    float vSumY = 0.0f;
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        if (ms_akPointers[i].m_bIsActive && static_cast<int>(i) != ms_iSkipIndex)
        {
            vSumX += std::fabs(static_cast<float>(ms_akPointers[i].m_iX) - ms_kFocusPoint.m_vX);
            vSumY += std::fabs(static_cast<float>(ms_akPointers[i].m_iY) - ms_kFocusPoint.m_vY);
        }
    }
    // Only called with at least two active pointers.
    const float vCount = static_cast<float>(ms_uiActivePointers);
    ms_vAverageDeviationX = vSumX / vCount;
    ms_vAverageDeviationY = vSumY / vCount;
    ms_vCurrentSpanX = ms_vAverageDeviationX;
    ms_vCurrentSpanY = ms_vAverageDeviationY;
    // For example, fingers at (0, 0) and (100, 0) give focus (50, 0), deviations 50 and 0, and a
    // span of 100, which is the distance between them.
    const float vSpan = std::sqrt((2.0f * ms_vCurrentSpanX) * (2.0f * ms_vCurrentSpanX) +
                                  (2.0f * ms_vCurrentSpanY) * (2.0f * ms_vCurrentSpanY));
    // The first span after a reset becomes the reference. The pinch threshold is therefore
    // measured from the span at the start of the recognition.
    if (ms_vPreviousSpan == cvSpanNotMeasured)
    {
        ms_vPreviousSpan = vSpan;
    }
    ms_vCurrentSpan = vSpan;
}

void CGUIGestureDetector::UpdateScroll()
{
    // Sums focus movement since recognition started.
    ms_vCurrentScrollX += ms_kFocusPoint.m_vX - ms_kLastFocus.m_vX;
    ms_vCurrentScrollY += ms_kFocusPoint.m_vY - ms_kLastFocus.m_vY;
}

CGUIEvent* CGUIGestureDetector::ProcessEvent(const GestureEventType_t& eType, const PointerState_t& kPointerState)
{
    if (eType == GET_PRIMARY_DOWN)
    {
        // Slots left behind by a lost up report are dropped here. The down position becomes the
        // position of every scale event.
        ClearPointers();
        ms_iDownX = kPointerState.m_iX;
        ms_iDownY = kPointerState.m_iY;
    }
    int iIndex = -1;
    if (!UpdatePointer(eType, kPointerState, iIndex))
    {
        return nullptr;
    }
    if (eType == GET_PRIMARY_UP)
    {
        Reset();
        return nullptr;
    }
    if (eType == GET_ADDITIONAL_DOWN || eType == GET_ADDITIONAL_UP)
    {
        // A finger more or less starts a new recognition.
        Reset();
    }
    // Fewer than two fingers yield nothing, whatever the current type.
    if (ms_uiActivePointers <= 1)
    {
        return nullptr;
    }

    ms_iSkipIndex = (eType == GET_ADDITIONAL_UP) ? iIndex : -1;
    float vSumX = 0.0f;
    float vSumY = 0.0f;
    for (unsigned int i = 0; i < cuiMaxPointers; ++i)
    {
        if (ms_akPointers[i].m_bIsActive && static_cast<int>(i) != ms_iSkipIndex)
        {
            vSumX += static_cast<float>(ms_akPointers[i].m_iX);
            vSumY += static_cast<float>(ms_akPointers[i].m_iY);
        }
    }
    // With fingers at (0, 0) and (100, 0) the focus is (50, 0).
    const float vCount = static_cast<float>(ms_uiActivePointers);
    ms_kFocusPoint = CGUIPoint(vSumX / vCount, vSumY / vCount);
    // Here the jump of the mean caused by a changed finger set is not counted as a pan. On a move,
    // the difference is real movement.
    if (eType != GET_MOVE)
    {
        // A change of fingers moves nothing.
        ms_kLastFocus = ms_kFocusPoint;
    }

    CGUIEvent* pkEvent = nullptr;
    switch (ms_eCurrentType)
    {
    // Scale is tested first, then scroll, then rotation. The move that recognises a type emits no
    // event.
    case GT_NONE:
        UpdateScale();
        // For example, a span going from 100 to 121 changes by 21, which is at least 20, so the
        // gesture is a pinch.
        if (std::fabs(ms_vCurrentSpan - ms_vPreviousSpan) >= cvScaleRecognition)
        {
            ms_eCurrentType = GT_SCALE;
        }
        else
        {
            UpdateScroll();
            if (std::fabs(ms_vCurrentScrollX) >= cvScrollRecognition ||
                std::fabs(ms_vCurrentScrollY) >= cvScrollRecognition)
            {
                ms_eCurrentType = GT_SCROLL;
            }
            else
            {
                UpdateRotation();
                if (std::fabs(ms_vCurrentAngle) >= cvRotationRecognition)
                {
                    ms_eCurrentType = GT_ROTATE;
                }
            }
        }
        break;
    case GT_SCALE:
    {
        UpdateScale();
        // The reference span advances only when an event is emitted, so changes below 0.5 add up
        // until they reach a step.
        const float vDelta = ms_vCurrentSpan - ms_vPreviousSpan;
        if (std::fabs(vDelta) >= cvScaleStep)
        {
            // Carries the first finger's down position, not the focus.
            pkEvent = new CGUIGestureEvent(ET_SCALE, ms_iDownX, ms_iDownY, vDelta, ms_vCurrentSpanX,
                                           ms_vCurrentSpanY, 0);
            ms_vPreviousSpan = ms_vCurrentSpan;
        }
        break;
    }
    case GT_SCROLL:
    {
        // Movement since the previous report, not since recognition began.
        const float vDeltaX = ms_kFocusPoint.m_vX - ms_kLastFocus.m_vX;
        const float vDeltaY = ms_kFocusPoint.m_vY - ms_kLastFocus.m_vY;
        float vDelta = vDeltaX;
        unsigned int uiModifiers = CGUIEvent::GKM_SHIFT;
        // The larger axis wins, and a tie goes to X, which is sent with Shift. For example, a
        // delta of (3, -7) gives a vertical wheel of -7 without modifiers.
        if (std::fabs(vDeltaX) < std::fabs(vDeltaY))
        {
            vDelta = vDeltaY;
            uiModifiers = 0;
        }
        pkEvent = new CGUIMouseEvent(ET_MOUSEWHEEL, static_cast<int>(ms_kFocusPoint.m_vX),
                                     static_cast<int>(ms_kFocusPoint.m_vY), false, false, uiModifiers, vDelta);
        break;
    }
    default:
        break;
    }
    // Becomes the reference for the next report's movement.
    ms_kLastFocus = ms_kFocusPoint;
    return pkEvent;
}
