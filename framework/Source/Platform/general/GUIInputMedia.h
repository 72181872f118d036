#ifndef GUI_INPUT_MEDIA_H
#define GUI_INPUT_MEDIA_H

/// Base of every input source (touch, mouse, keyboard, recorded events).
///
/// Created by the platform's start-up code and installed in the component
/// manager before the root object exists; deleted through DeleteInstance.
class CGUIInputMedia
{
public:
    /// How events are acquired: polled by the main loop, or delivered by a
    /// device callback. Stored in 8 bits.
    enum AcquisitionType_t
    {
        Polling = 0,
        Callback = 1
    };

    /// Logs the destruction and has the component manager delete the input media.
    static void DeleteInstance();

    /// Fetches pending device input. The base does nothing.
    virtual void PollEvent();

    virtual ~CGUIInputMedia();

    bool IsQueued() const { return m_bQueuedEvents; }
    AcquisitionType_t GetAcquisitionType() const { return m_eType; }

protected:
    CGUIInputMedia(const bool& bQueuedEvents, const AcquisitionType_t& eType);

private:
    CGUIInputMedia(const CGUIInputMedia&);
    CGUIInputMedia& operator=(const CGUIInputMedia&);

    bool m_bQueuedEvents;
    AcquisitionType_t m_eType;
};

#endif // GUI_INPUT_MEDIA_H
