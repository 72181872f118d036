#ifndef GUI_VIDEO_H
#define GUI_VIDEO_H

#include "GUIGeneralResourceManager.h"
#include "GUIObject.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"

class CGUIVideoData;
class CGUIVideoDecoder;

/// Plays a motion-JPEG video (a general resource) inside the control.
///
/// The video is parsed once; one frame of the screen's pixel format is kept
/// in a buffer registered as a dynamic image, which the timer step decodes
/// the due frame into and which is drawn stretched over the control. The
/// control can loop, shows its start frame when stopped, can start by
/// itself and draw a thin progress bar, reloads the video when its general
/// resource is loaded anew, and takes no input. Without a playable video
/// it draws a red diagonal.
///
/// Resources: the control holds one request on its general resource (and
/// observes it) and the dynamic image of its frame; both are given back
/// when the video changes, when a stream is read and on destruction.
class CGUIVideo : public CGUIObject, public CGUIGeneralResourceObserver
{
public:
    static constexpr unsigned int GUIVIDEO_CLASS_VERSION = 2;
    static constexpr unsigned int GUIVIDEO_CLASS_MIN_VERSION = 1;

    static constexpr const char* XMLTAG_VIDEOID = "VideoID";
    static constexpr const char* XMLTAG_STARTFRAME = "StartFrame";
    static constexpr const char* XMLTAG_AUTOSTART = "AutoStart";
    static constexpr const char* XMLTAG_LOOP = "Loop";
    static constexpr const char* XMLTAG_SHOWTIMEBAR = "ShowTimeBar";

    /// Colours of the time bar and of the diagonal drawn without a video.
    static constexpr unsigned int TIMEBAR_BACKGROUND_COLOR = 0xFF888888u;
    static constexpr unsigned int TIMEBAR_PROGRESS_COLOR = 0xFF0000FFu;
    static constexpr unsigned int NO_VIDEO_COLOR = 0xFFFF0000u;
    static constexpr float TIMEBAR_HEIGHT = 10.0f;

    CGUIVideo();
    CGUIVideo(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
              const float& vHeight, const ObjectHandle_t& eID);
    /// Copies the settings and loads the same video (a request of its own).
    CGUIVideo(const CGUIVideo& rkOther);
    CGUIVideo& operator=(const CGUIVideo& rkOther);
    ~CGUIVideo() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    void DoAnimate(const float& vTimes) override;
    void OnResourceChange() override;

    /// The video of the general resource eID (0: none). Nothing happens for
    /// the current ID.
    void SetMovie(const GeneralResource_t& eID);
    /// Loads the video file at kPath (nothing for an empty path).
    void SetMovie(const Zov_String& kPath);

    /// Plays from the current position with one timer step per frame.
    void Play();
    /// Like Play, without removing a running timer entry first.
    void Resume();
    /// Stops the timer; the position stays.
    void Pause();
    /// Stops the timer, goes back to the start and shows the start frame.
    void Stop();
    /// Shows frame uiFrame (the current one again when uiFrame is past the
    /// end).
    void GotoFrame(const unsigned int& uiFrame);

    /// Plays at once when switched on.
    void SetAutoStart(const bool& bAutoStart);
    bool GetAutoStart() const { return m_bAutoStart; }
    void SetLoop(const bool& bLoop) { m_bLoop = bLoop; }
    bool GetLoop() const { return m_bLoop; }
    void SetShowTimeBar(const bool& bShow) { m_bShowTimeBar = bShow; }
    bool GetShowTimeBar() const { return m_bShowTimeBar; }
    void SetStartFrame(const unsigned int& uiFrame) { m_uiStartFrame = uiFrame; }
    unsigned int GetStartFrame() const { return m_uiStartFrame; }

    /// The video's values; 0 without a video.
    unsigned int GetCurrentFrame() const;
    unsigned int GetLengthInFrames() const;
    unsigned int GetVideoWidth() const;
    unsigned int GetVideoHeight() const;
    unsigned int GetVideoBytePerPixel() const;
    /// Frame count x frame time in ms (64-bit arithmetic, at most 0xFFFFFFFF).
    unsigned int GetLengthInMS() const;

    GeneralResource_t GetVideoID() const { return m_eVideoID; }
    /// The dynamic image of the frame buffer; 0 without one.
    ImageResource_t GetImageID() const { return m_eImageID; }
    /// Playback position in frames.
    float GetCurrentTime() const { return m_vCurrentTime; }

private:
    void Init();
    /// Gives back every resource and stops playback.
    void DeInit();
    /// Drops the parsed video, the frame buffer and its image.
    void ReleaseVideo();
    /// Gives back the request on the video's general resource and stops
    /// observing it (when held).
    void ReleaseVideoResource();
    void CopyAttributes(const CGUIVideo& rkOther);
    /// Timer interval of one frame in ms, at least 1.
    unsigned int FrameInterval() const;

    GeneralResource_t m_eVideoID = DUMMY_RESOURCE;
    unsigned int m_uiStartFrame = 0;
    bool m_bAutoStart = false;
    bool m_bLoop = false;
    bool m_bShowTimeBar = false;
    CGUIVideoData* m_pkVideoData = nullptr;
    CGUIVideoDecoder* m_pkDecoder = nullptr;
    unsigned char* m_pkPixelBuffer = nullptr;
    ImageResource_t m_eImageID = static_cast<ImageResource_t>(0);
    float m_vCurrentTime = 0.0f;
    /// The general resource of m_eVideoID is requested and observed (an ID
    /// outside the general-resource table is kept but not held).
    bool m_bHoldsVideoID = false;
};

#endif // GUI_VIDEO_H
