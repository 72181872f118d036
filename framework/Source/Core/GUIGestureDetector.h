#ifndef GUI_GESTURE_DETECTOR_H
#define GUI_GESTURE_DETECTOR_H

#include "GUIPoint.h"

class CGUIEvent;

/// Turns the raw multi-touch reports of a platform (finger down, up, moved,
/// each with a pointer ID and a position) into framework events: a
/// two-finger pinch becomes ET_SCALE gesture events, a two-finger pan
/// ET_MOUSEWHEEL events (horizontal pans with Shift).
///
/// Static state only, not guarded: every report must come from one thread.
/// Single-finger input is not its business; while fewer than two pointers
/// are down nothing is returned. Every change in the number of fingers
/// starts the recognition again.
class CGUIGestureDetector
{
public:
    enum GestureEventType_t : unsigned char
    {
        GET_PRIMARY_DOWN = 0,
        GET_PRIMARY_UP = 1,
        GET_ADDITIONAL_DOWN = 2,
        GET_ADDITIONAL_UP = 3,
        GET_MOVE = 4
    };

    enum GestureType_t : unsigned char
    {
        GT_NONE = 0,
        GT_SCALE = 1,
        GT_SCROLL = 2,
        GT_ROTATE = 3
    };

    /// One tracked pointer.
    struct PointerState_t
    {
        PointerState_t() : m_bIsActive(false), m_bIsPrimary(false), m_uiPointerID(0), m_iX(0), m_iY(0) {}
        PointerState_t(bool bIsActive, bool bIsPrimary, unsigned int uiPointerID, int iX, int iY)
            : m_bIsActive(bIsActive), m_bIsPrimary(bIsPrimary), m_uiPointerID(uiPointerID), m_iX(iX), m_iY(iY)
        {
        }

        bool m_bIsActive;
        bool m_bIsPrimary;
        unsigned int m_uiPointerID;
        int m_iX;
        int m_iY;
    };

    /// A new event (owned by the caller) for the report, or null.
    static CGUIEvent* ProcessEvent(const GestureEventType_t& eType, const PointerState_t& kPointerState);

private:
    CGUIGestureDetector();

    static const unsigned int cuiMaxPointers = 3;

    /// Whether the report changed a slot; the slot's index goes to iPointerIndex.
    static bool UpdatePointer(const GestureEventType_t& eType, const PointerState_t& kPointerState,
                              int& iPointerIndex);
    /// The slot of the active pointer with that ID, or -1.
    static int FindPointer(unsigned int uiPointerID);
    static void ClearPointers();
    static void Reset();
    static void UpdateScale();
    static void UpdateScroll();
    /// Rotation is not measured.
    static void UpdateRotation() {}

    static PointerState_t ms_akPointers[cuiMaxPointers];
    static unsigned int ms_uiActivePointers;
    static int ms_iSkipIndex;
    static CGUIPoint ms_kFocusPoint;
    static CGUIPoint ms_kLastFocus;
    static float ms_vCurrentSpanX;
    static float ms_vCurrentSpanY;
    static float ms_vCurrentSpan;
    static float ms_vPreviousSpan;
    static float ms_vAverageDeviationX;
    static float ms_vAverageDeviationY;
    static float ms_vCurrentScrollX;
    static float ms_vCurrentScrollY;
    static float ms_vCurrentAngle;
    static int ms_iDownX;
    static int ms_iDownY;
    static GestureType_t ms_eCurrentType;
};

#endif // GUI_GESTURE_DETECTOR_H
