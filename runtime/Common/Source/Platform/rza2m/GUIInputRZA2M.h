#ifndef GUI_INPUT_RZA2M_H
#define GUI_INPUT_RZA2M_H

#include "GUIInputMedia.h"
#include "r_touch_panel_api.h"

/// The firmware's input media: the board's touch panel as mouse events. The
/// panel is mounted turned by 180 degrees, so positions are mirrored; a
/// report in the same state that moved no more than the filter delta on
/// either axis is dropped. The driver calls in from its own task; the GUI
/// task takes the events from the media's queue, so a quick tap keeps both
/// its press and its release.
class CGUIInputRZA2M : public CGUIInputMedia
{
public:
    /// Installs a new media when the component manager has none; otherwise
    /// does nothing (the panel is not opened).
    static void CreateInstance(const int& iX, const int& iY, const int& iWidth, const int& iHeight,
                               const int& iFilterDelta, const unsigned& uiInterruptLevel, const int& iTaskPriority);

    CGUIInputRZA2M(const int& iX, const int& iY, const int& iWidth, const int& iHeight, const int& iFilterDelta,
                   const unsigned& uiInterruptLevel, const int& iTaskPriority);
    /// Closes the panel (no callback runs afterwards).
    ~CGUIInputRZA2M() override;

    /// Turns one panel report into an event. Driver task only.
    void AddEvent(TP_TouchFinger_st kFinger);

private:
    CGUIInputRZA2M(const CGUIInputRZA2M&);
    CGUIInputRZA2M& operator=(const CGUIInputRZA2M&);

    int m_iTouchFilterDelta;
    TpEvt_EntryType m_eLastTouchEvent;
    int m_iLastPositionX;
    int m_iLastPositionY;
    int m_iLastDraggedX;
    int m_iLastDraggedY;
};

#endif // GUI_INPUT_RZA2M_H
