/*
 * Plays an MJPEG clip, named by a general resource ID, inside a control. SetMovie turns the ID
 * into a path, opens the file and has the decoder parse it into video data. It then allocates a
 * pixel buffer in the screen format and registers that buffer as a dynamic image. While playing,
 * the timer calls DoAnimate once per frame interval; DoAnimate advances a fractional frame time,
 * and GotoFrame decodes the chosen frame into the buffer and refreshes the image. DoDraw blits the
 * image and an optional time bar. While m_bHoldsVideoID is set, the ID is requested and observed,
 * so a resource change reloads the file.
 */
#include "GUIVideo.h"

#include <cmath>
#include <new>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIImageData.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIVideoData.h"
#include "GUIVideoDecoderMJPEG.h"
#include "GfxWrap.h"
#include "Zov_File.h"

namespace
{
/// A 64-bit number in decimal (without the C library's "%llu", which small
/// C libraries leave out).
Zov_String Decimal(unsigned long long ullValue)
{
    // Room for the largest 64-bit value (20 digits) plus the terminator.
    char acText[24];
    char* pcDigit = acText + sizeof(acText) - 1;
    *pcDigit = '\0';
    // Digits are written from the end backwards: 305 puts '5', '0', '3' and returns "305"; the
    // do-while turns 0 into "0".
    do
    {
        *--pcDigit = static_cast<char>('0' + ullValue % 10);
        ullValue /= 10;
    } while (ullValue != 0);
    return Zov_String(pcDigit);
}

/// Whether the general-resource table has a slot for the ID (the manager
/// throws for IDs outside it).
bool HasGeneralResourceSlot(GeneralResource_t eID)
{
    // The slot index is the ID's distance past RES_START_TAG less one, so RES_START_TAG + 1 is
    // slot 0. The signed 64-bit arithmetic makes IDs at or below the tag negative instead of
    // wrapping.
    const long long llIndex = static_cast<long long>(eID) - static_cast<long long>(RES_START_TAG) - 1;
    const CGUIGeneralResourceManager& rkManager = CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    return llIndex >= 0 && llIndex < static_cast<long long>(rkManager.GetNOFResources());
}
} // namespace

CGUIVideo::CGUIVideo() : CGUIObject()
{
    // Each control makes its own decoder, which only the destructor deletes; assignment keeps it.
    Init();
}

CGUIVideo::CGUIVideo(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vXPos, vYPos, vWidth, vHeight, eID)
{
    Init();
}

CGUIVideo::CGUIVideo(const CGUIVideo& rkOther)
    : CGUIObject(rkOther), CGUIGeneralResourceObserver()
{
    Init();
    // CopyAttributes loads the other control's video again through SetMovie, so the copy gets its
    // own video data, buffer and image.
    CopyAttributes(rkOther);
}

CGUIVideo& CGUIVideo::operator=(const CGUIVideo& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        // DeInit resets the ID to DUMMY_RESOURCE and drops this control's request and observer.
        // Without the reset, SetMovie's same-ID check would skip loading when both controls show
        // the same video.
        DeInit();
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIVideo::~CGUIVideo()
{
    DeInit();
    delete m_pkDecoder;
}

void CGUIVideo::Init()
{
    m_pkDecoder = new CGUIVideoDecoderMJPEG();
    SetXMLTag("GUIVideo");
}

void CGUIVideo::CopyAttributes(const CGUIVideo& rkOther)
{
    m_uiStartFrame = rkOther.m_uiStartFrame;
    m_bAutoStart = rkOther.m_bAutoStart;
    m_bLoop = rkOther.m_bLoop;
    m_bShowTimeBar = rkOther.m_bShowTimeBar;
    SetMovie(rkOther.m_eVideoID);
}

void CGUIVideo::DeInit()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Must run before the ID is reset, since it frees and unobserves m_eVideoID.
    ReleaseVideoResource();
    m_eVideoID = DUMMY_RESOURCE;
    // Without a timer there is no callback to remove.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    ReleaseVideo();
}

void CGUIVideo::ReleaseVideo()
{
    // An image ID of 0 means nothing is registered; DoDraw then draws the diagonal.
    if (m_eImageID != 0)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().FreeImageResource(m_eImageID);
        m_eImageID = static_cast<ImageResource_t>(0);
    }
    delete[] m_pkPixelBuffer;
    m_pkPixelBuffer = nullptr;
    delete m_pkVideoData;
    m_pkVideoData = nullptr;
}

void CGUIVideo::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIVIDEO_CLASS_VERSION, GUIVIDEO_CLASS_MIN_VERSION);
    CGUIObject::ReadFromStream();
    rkReader.DeleteCommentTag("GUIVideo");
    // Everything is read before anything is applied: a stream that ends
    // half-way leaves the video and its resources as they were.
    const GeneralResource_t eVideoID = rkReader.ReadGeneralResourceID(XMLTAG_VIDEOID);
    const unsigned int uiStartFrame = rkReader.ReadUInt(XMLTAG_STARTFRAME);
    const bool bAutoStart = rkReader.ReadBool(XMLTAG_AUTOSTART);
    const bool bLoop = rkReader.ReadBool(XMLTAG_LOOP);
    // Streams below version 2 have no time-bar entry, so the current setting stays.
    bool bShowTimeBar = m_bShowTimeBar;
    if (uiVersion >= 2)
    {
        bShowTimeBar = rkReader.ReadBool(XMLTAG_SHOWTIMEBAR);
    }
    rkReader.DeleteCommentTag("/GUIVideo");

    // Stops playback and frees the old video first. The ID is now DUMMY_RESOURCE, so SetMovie
    // below loads even an unchanged ID again.
    DeInit();
    m_vCurrentTime = 0.0f;
    m_uiStartFrame = uiStartFrame;
    m_bAutoStart = bAutoStart;
    m_bLoop = bLoop;
    m_bShowTimeBar = bShowTimeBar;
    SetMovie(eVideoID);
    if (m_bAutoStart)
    {
        Play();
    }
    InvalidateArea();
}

void CGUIVideo::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_VIDEO, GUIVIDEO_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag("GUIVideo");
    // The order of entries must match ReadFromStream: ID, start frame, auto start, loop, then time
    // bar.
    rkWriter.WriteGeneralResourceID(m_eVideoID, XMLTAG_VIDEOID);
    rkWriter.WriteUInt(m_uiStartFrame, XMLTAG_STARTFRAME);
    rkWriter.WriteBool(m_bAutoStart, XMLTAG_AUTOSTART);
    rkWriter.WriteBool(m_bLoop, XMLTAG_LOOP);
    rkWriter.WriteBool(m_bShowTimeBar, XMLTAG_SHOWTIMEBAR);
    rkWriter.WriteCommentTag("/GUIVideo");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIVideo::SetMovie(const GeneralResource_t& eID)
{
    // Setting the current ID again neither reloads nor rewinds the clip.
    if (eID == m_eVideoID)
    {
        return;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    // The old ID's request and observer are dropped before m_eVideoID changes.
    ReleaseVideoResource();
    m_eVideoID = eID;
    if (eID == DUMMY_RESOURCE)
    {
        // No video any more: nothing of the old one stays on screen.
        ReleaseVideo();
        InvalidateArea();
        return;
    }
    if (!HasGeneralResourceSlot(eID))
    {
        // Kept, so that a dialog written without its resource list keeps
        // its video; nothing is requested or shown for it.
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIVideo::SetMovie: Invalid video ID ") + Zov_String(static_cast<int>(eID)) + ".\n");
        ReleaseVideo();
        InvalidateArea();
        return;
    }
    // The file is loaded before the ID is requested; the flag records that ReleaseVideoResource
    // must undo the request and the observer.
    SetMovie(rkResources.GetGeneralResourcePath(eID));
    rkResources.RequestGeneralResource(eID);
    rkManager.GetGeneralResourceManager().AddObserver(eID, this);
    m_bHoldsVideoID = true;
}

void CGUIVideo::ReleaseVideoResource()
{
    // IDs never requested (the dummy or one without a slot) are neither freed nor unobserved.
    if (m_bHoldsVideoID)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetGeneralResourceManager().RemoveObserver(m_eVideoID, this);
        rkManager.GetResourceManager().FreeGeneralResource(m_eVideoID);
        m_bHoldsVideoID = false;
    }
}

void CGUIVideo::SetMovie(const Zov_String& kPath)
{
    // An empty path leaves the loaded video, its buffer and its image untouched.
    if (kPath.IsEmpty())
    {
        return;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Freed before opening, so a file that fails to open or parse leaves no stale picture.
    ReleaseVideo();
    InvalidateArea();
    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIVideo::SetMovie: could not open '") + kPath + "'\n");
        return;
    }
    // With nothrow new a failed allocation yields null, which is handled like a clip that cannot
    // be parsed.
    m_pkVideoData = new (std::nothrow) CGUIVideoData();
    if (m_pkVideoData == nullptr || !m_pkDecoder->Decode(*m_pkVideoData, pkFile))
    {
        // Only a video that could be parsed is kept: without one the control
        // draws its diagonal and the timer step does nothing. The decoder's
        // reason is a debug line; that the clip does not play is an error
        // the trace must show.
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIVideo::SetMovie: '") + kPath +
                                    "' is no MJPEG video that can be played; the control shows no picture.\n");
        delete m_pkVideoData;
        m_pkVideoData = nullptr;
        rkFiles.Close(pkFile);
        return;
    }
    const CGUICommonEnums::ImageType_t eFormat = rkManager.GetGfxWrap().GetScreenFormat();
    // The top byte of the format's code, except for RGB_565_A8 (3 bytes).
    const unsigned int uiBPP = CGUIImageData::BytesPerPixel(eFormat);
    // Computed in 64 bits so that large frames do not wrap before the limit check: 4 bytes × 1920
    // × 1080 = 8,294,400.
    const unsigned long long ullSize =
        static_cast<unsigned long long>(uiBPP) * m_pkVideoData->GetWidth() * m_pkVideoData->GetHeight();
    GUILOG(GUI_TRACE_DEBUG,
           Zov_String("CGUIVideo::SetMovie: allocating ") + Decimal(ullSize) + " bytes for memory image\n");
    // When the size is too large or zero, the video data stays but no buffer or image exists.
    // GotoFrame and DoAnimate then return early and DoDraw shows the diagonal.
    if (ullSize > CGUIVideoData::MAX_FRAME_BYTES)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIVideo::SetMovie: a frame of ") + Decimal(ullSize) +
                                    " bytes exceeds the limit of " + Decimal(CGUIVideoData::MAX_FRAME_BYTES) +
                                    " bytes.\n");
    }
    else if (ullSize > 0)
    {
        // The value-initialised buffer starts zero-filled until the first frame is decoded into
        // it.
        m_pkPixelBuffer = new (std::nothrow) unsigned char[static_cast<size_t>(ullSize)]();
        if (m_pkPixelBuffer == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR, "CGUIVideo::SetMovie: no memory left for the frame.\n");
        }
        else
        {
            CGUIResourceManager& rkResources = rkManager.GetResourceManager();
            m_eImageID = rkResources.RegisterDynamicImage(m_pkPixelBuffer, m_pkVideoData->GetWidth(),
                                                          m_pkVideoData->GetHeight(), eFormat, false);
            // The request keeps the slot from being handed out again to
            // another memory image while this one shows it.
            rkResources.RequestImageResource(m_eImageID);
            // The decoder needs the pixel size and the screen format before GotoFrame decodes the
            // start frame into the buffer.
            m_pkDecoder->SetBPP(static_cast<unsigned char>(uiBPP));
            m_pkDecoder->SetDestinationFormat(eFormat);
            GotoFrame(m_uiStartFrame);
        }
    }
    // Frames are later read from the video data, not from the file, so the file is closed once
    // loading ends.
    rkFiles.Close(pkFile);
}

void CGUIVideo::OnResourceChange()
{
    // Reloading by path keeps the existing request and observer for the same ID.
    if (m_bHoldsVideoID)
    {
        SetMovie(CGUIComponentManager::GetInstance().GetResourceManager().GetGeneralResourcePath(m_eVideoID));
    }
}

unsigned int CGUIVideo::FrameInterval() const
{
    // Frame times under a millisecond would give an interval of 0, which
    // the timer ignores: such a video would never play.
    const unsigned int uiInterval = m_pkVideoData->GetMicroSecondsPerFrame() / 1000u;
    // 40000 µs per frame gives 40 ms; 500 µs gives 0, which is raised to 1.
    return uiInterval == 0 ? 1u : uiInterval;
}

void CGUIVideo::Play()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Play clears any earlier registration before adding; Resume adds without clearing. Neither
    // changes the current time.
    rkTimer.RemoveAnimationCallback(this);
    if (m_pkVideoData != nullptr)
    {
        rkTimer.AddAnimationCallback(FrameInterval(), this);
    }
}

void CGUIVideo::Resume()
{
    if (m_pkVideoData != nullptr)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(FrameInterval(), this);
    }
}

void CGUIVideo::Pause()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

void CGUIVideo::Stop()
{
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // Rewinds the frame time and shows the start frame again.
    m_vCurrentTime = 0.0f;
    GotoFrame(m_uiStartFrame);
}

void CGUIVideo::GotoFrame(const unsigned int& uiFrame)
{
    if (m_pkVideoData == nullptr || m_pkPixelBuffer == nullptr || m_pkDecoder == nullptr)
    {
        return;
    }
    m_pkVideoData->SetCurrentFrame(uiFrame);
    unsigned int uiOffset = 0;
    unsigned int uiSize = 0;
    m_pkVideoData->GetFrameData(uiOffset, uiSize);
    // A frame the file does not contain ({0, 0}) or one that failed to
    // decode leaves the last picture in the buffer.
    const unsigned char* pubData = m_pkVideoData->GetData();
    // The bounds check is done in 64 bits so that a corrupt offset plus size cannot wrap past the
    // data length.
    if (pubData != nullptr && uiSize > 0 &&
        static_cast<unsigned long long>(uiOffset) + uiSize <= m_pkVideoData->GetDataLength())
    {
        m_pkDecoder->DecodeFrame(pubData + uiOffset, uiSize, m_pkPixelBuffer);
    }
    // The image is refreshed even when nothing was decoded, so it shows the buffer as it stands.
    CGUIComponentManager::GetInstance().GetResourceManager().RefreshImageResource(m_eImageID, m_pkPixelBuffer);
    InvalidateArea();
}

void CGUIVideo::SetAutoStart(const bool& bAutoStart)
{
    if (bAutoStart == m_bAutoStart)
    {
        return;
    }
    m_bAutoStart = bAutoStart;
    if (m_bAutoStart)
    {
        Play();
    }
}

void CGUIVideo::DoAnimate(const float& vTimes)
{
    if (m_pkPixelBuffer == nullptr || m_pkDecoder == nullptr || m_pkVideoData == nullptr)
    {
        return;
    }
    // The frame time is counted in frames. With 10 frames, 8.2 + 1.5 = 9.7 shows frame 9; 8.6 +
    // 1.5 = 10.1 reaches the end, and the clip then loops to frame 0 or stops.
    const float vFrames = static_cast<float>(m_pkVideoData->GetNumberOfFrames());
    if (m_vCurrentTime + vTimes < vFrames)
    {
        // Frames that fall between two steps are skipped: playback keeps
        // real time when decoding is slow.
        m_vCurrentTime += vTimes;
        GotoFrame(static_cast<unsigned int>(std::floor(m_vCurrentTime)));
    }
    else if (m_bLoop)
    {
        m_vCurrentTime = 0.0f;
        GotoFrame(0);
    }
    else
    {
        // Stop removes the callback and shows the start frame.
        Stop();
    }
}

bool CGUIVideo::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vX = GetAbsXPos();
    const float vY = GetAbsYPos();
    const float vW = m_vWidthVisible;
    const float vH = m_vHeightVisible;
    // With no image, a diagonal line crosses the visible area instead.
    if (m_eImageID == 0)
    {
        rkGfx.SetForegroundColor(NO_VIDEO_COLOR);
        rkGfx.Line(CGUIRect(vX, vY, vX + vW, vY + vH));
        return true;
    }
    rkGfx.BlitImgExt(m_eImageID, vX, vY, m_vWidth, m_vHeight, true, 255);
    if (m_bShowTimeBar && m_pkVideoData != nullptr)
    {
        rkGfx.SetForegroundColor(TIMEBAR_BACKGROUND_COLOR);
        rkGfx.FilledRect(CGUIRect(vX, vY + vH - TIMEBAR_HEIGHT, vX + vW, vY + vH));
        const unsigned int uiFrames = m_pkVideoData->GetNumberOfFrames();
        const unsigned int uiCurrent = m_pkVideoData->GetCurrentFrame();
        // A video of one frame stands at its last frame: a full bar (and no
        // division by zero).
        if (uiCurrent != 0 || uiFrames == 1)
        {
            // With 11 frames and frame 5 showing, vPart is 5 / 10 = 0.5, a half-width bar; frame 0
            // shows only the background.
            const float vPart =
                uiFrames > 1 ? static_cast<float>(uiCurrent) / static_cast<float>(uiFrames - 1) : 1.0f;
            rkGfx.SetForegroundColor(TIMEBAR_PROGRESS_COLOR);
            rkGfx.FilledRect(CGUIRect(vX, vY + vH - TIMEBAR_HEIGHT, vX + vPart * m_vWidth, vY + vH));
        }
    }
    return true;
}

unsigned int CGUIVideo::GetCurrentFrame() const
{
    // Like the getters below, this returns 0 when no video is loaded.
    return m_pkVideoData != nullptr ? m_pkVideoData->GetCurrentFrame() : 0;
}

unsigned int CGUIVideo::GetLengthInFrames() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetNumberOfFrames() : 0;
}

unsigned int CGUIVideo::GetVideoWidth() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetWidth() : 0;
}

unsigned int CGUIVideo::GetVideoHeight() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetHeight() : 0;
}

unsigned int CGUIVideo::GetVideoBytePerPixel() const
{
    return m_pkVideoData != nullptr ? m_pkVideoData->GetBytePerPixel() : 0;
}

unsigned int CGUIVideo::GetLengthInMS() const
{
    if (m_pkVideoData == nullptr)
    {
        return 0;
    }
    // Frames × µs per frame in 64 bits: 250 × 40000 = 10,000,000 µs, which gives 10000 ms. Results
    // beyond 32 bits are clamped to the largest unsigned int.
    const unsigned long long ullMS =
        static_cast<unsigned long long>(m_pkVideoData->GetNumberOfFrames()) * m_pkVideoData->GetMicroSecondsPerFrame() /
        1000ull;
    return ullMS > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(ullMS);
}
