/*
 * Shows a list of image frames one after another on the control's image and keeps one
 * resource-manager request per listed frame. ReplaceImageList and FreeImageList are the only
 * places that change those requests, so every path that changes or drops the list goes through
 * them. The timer calls DoAnimate once per frame delay once StartAnimation has registered the
 * control. SetAnimationIndex and SetValue also change the frame, and both go through
 * ShowListIndex. ReadFromStream collects a whole stream into locals before taking any of it over,
 * and WriteToStream always writes the newest layout.
 */
#include "GUIAnimatedImage.h"

#include "GUIComponentManager.h"
#include "GUICopyMembers.h"
#include "GUIFactory.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "Zov_File.h"

namespace
{
CGUIResourceManager& Resources()
{
    // Every request and release below goes through this one resource manager.
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

/// The fewest bytes an image ID takes in any stream form (binary: one
/// 32-bit word at 8-bit alignment).
const unsigned int cuiMinImageIDBytes = 4;
} // namespace

CGUIAnimatedImage::CGUIAnimatedImage()
    : CGUIImage(), m_aImageIDs(), m_bRepeat(true), m_bAutoStart(true), m_uiFrameDelay(0), m_uiVisibleImageIndex(0),
      m_bToggle(false), m_bForward(true)
{
    // Gives the list its empty state and sets the XML tag shared by all constructors.
    Init();
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bStretchBlit,
                                     unsigned int uiMs, const ObjectHandle_t& eID)
    : CGUIAnimatedImage(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bStretchBlit,
                        uiMs, eID)
{
}

CGUIAnimatedImage::CGUIAnimatedImage(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                     const float& vWidth, const float& vHeight, const bool& bStretchBlit,
                                     unsigned int uiMs, const ObjectHandle_t& eID)
    : CGUIImage(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, bStretchBlit, eID), m_aImageIDs(), m_bRepeat(true),
      m_bAutoStart(true), m_uiFrameDelay(uiMs), m_uiVisibleImageIndex(0), m_bToggle(false), m_bForward(true)
{
    Init();
}

CGUIAnimatedImage::CGUIAnimatedImage(const CGUIAnimatedImage& rkOther)
    : CGUIImage(rkOther), m_aImageIDs(), m_bRepeat(rkOther.m_bRepeat), m_bAutoStart(rkOther.m_bAutoStart),
      m_uiFrameDelay(rkOther.m_uiFrameDelay), m_uiVisibleImageIndex(rkOther.m_uiVisibleImageIndex),
      m_bToggle(rkOther.m_bToggle), m_bForward(rkOther.m_bForward)
{
    // Init empties the list first, so the copy's frames come only from this call, with requests of
    // its own.
    Init();
    ReplaceImageList(m_aImageIDs, rkOther.m_aImageIDs);
}

CGUIAnimatedImage& CGUIAnimatedImage::operator=(const CGUIAnimatedImage& rkOther)
{
    if (this != &rkOther)
    {
        // Unregisters from the timer, so the assigned object is never stepped while its list is
        // being swapped.
        StopAnimation();
        CGUIImage::operator=(rkOther);
        ReplaceImageList(m_aImageIDs, rkOther.m_aImageIDs);
        CopyMembers(*this, rkOther, &CGUIAnimatedImage::m_bRepeat, &CGUIAnimatedImage::m_bAutoStart,
                    &CGUIAnimatedImage::m_uiFrameDelay, &CGUIAnimatedImage::m_uiVisibleImageIndex,
                    &CGUIAnimatedImage::m_bToggle, &CGUIAnimatedImage::m_bForward);
    }
    return *this;
}

CGUIAnimatedImage::~CGUIAnimatedImage()
{
    DeInit();
}

void CGUIAnimatedImage::Init()
{
    // The list must be empty before the first ReplaceImageList, or that call would free images it
    // never requested.
    m_aImageIDs.SetQuantity(0, false);
    SetXMLTag(XMLTAG_ANIMATEDIMAGE);
}

void CGUIAnimatedImage::DeInit()
{
    // The timer must stop calling back before the frames go.
    StopAnimation();
    FreeImageList(m_aImageIDs);
}

// --- frames -------------------------------------------------------------------------------------

void CGUIAnimatedImage::ReplaceImageList(Zov_TArray<ImageResource_t>& raHeld,
                                         const Zov_TArray<ImageResource_t>& raNew)
{
    CGUIResourceManager& rkResources = Resources();
    // New first: an image in both lists stays loaded.
    for (unsigned int i = 0; i < raNew.GetQuantity(); ++i)
    {
        // Each entry is requested once, so a frame listed twice holds two requests and is freed
        // twice later.
        rkResources.RequestImageResource(raNew[i]);
    }
    for (unsigned int i = 0; i < raHeld.GetQuantity(); ++i)
    {
        rkResources.FreeImageResource(raHeld[i]);
    }
    // The copy is taken only after all requests and releases, so the list and its requests never
    // disagree.
    raHeld = raNew;
}

void CGUIAnimatedImage::FreeImageList(Zov_TArray<ImageResource_t>& raHeld)
{
    // The list goes with its requests, so that nothing can free them twice.
    Zov_TArray<ImageResource_t> aHeld;
    aHeld = raHeld;
    raHeld.SetQuantity(0, false);
    // Without a resource manager the list is only emptied and nothing is freed.
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        for (unsigned int i = 0; i < aHeld.GetQuantity(); ++i)
        {
            Resources().FreeImageResource(aHeld[i]);
        }
    }
}

ImageResource_t CGUIAnimatedImage::ImageAt(const Zov_TArray<ImageResource_t>& raImages, const unsigned int& uiIndex)
{
    // For example, with 3 frames index 3 gives DUMMY_IMAGE rather than reading past the list.
    return uiIndex < raImages.GetQuantity() ? raImages[uiIndex] : DUMMY_IMAGE;
}

void CGUIAnimatedImage::ShowListIndex(CGUIImage& rkControl, const Zov_TArray<ImageResource_t>& raImages,
                                      unsigned int& ruiVisible, const unsigned int& uiIndex)
{
    const unsigned int uiCount = raImages.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    // Out-of-range indices wrap: with 4 frames, index 6 shows frame 2.
    const unsigned int uiFolded = uiIndex % uiCount;
    if (uiFolded == ruiVisible)
    {
        // The same frame again causes no image change and no redraw.
        return;
    }
    ruiVisible = uiFolded;
    rkControl.SetImage(raImages[uiFolded], false);
    rkControl.InvalidateArea();
}

void CGUIAnimatedImage::SetImages(Zov_TArray<ImageResource_t>& aImages)
{
    ReplaceImageList(m_aImageIDs, aImages);
    ShowVisibleFrame();
}

ImageResource_t CGUIAnimatedImage::GetImage(const unsigned int& uiIndex) const
{
    return ImageAt(m_aImageIDs, uiIndex);
}

void CGUIAnimatedImage::SetAnimationIndex(const unsigned int& uiIndex)
{
    ShowListIndex(*this, m_aImageIDs, m_uiVisibleImageIndex, uiIndex);
}

void CGUIAnimatedImage::ShowVisibleFrame()
{
    const unsigned int uiCount = m_aImageIDs.GetQuantity();
    if (uiCount != 0)
    {
        // When the list is empty the index is left alone, which avoids a modulo by zero; GetImage
        // then yields DUMMY_IMAGE, so no image is shown.
        m_uiVisibleImageIndex %= uiCount;
    }
    SetImage(GetImage(m_uiVisibleImageIndex), false);
    InvalidateArea();
}

bool CGUIAnimatedImage::SetValue(const CGUIValue& kValue)
{
    // A negative value wraps as unsigned before folding: -1 becomes 4294967295, which for 3 frames
    // folds to frame 0.
    SetAnimationIndex(static_cast<unsigned int>(kValue.ToInt()));
    // The connector is notified even when the frame shown did not change.
    if (DataPoolConnectorExists())
    {
        NotifyValueObservers(kValue, 0, 0);
    }
    return true;
}

// --- animation ----------------------------------------------------------------------------------

void CGUIAnimatedImage::StopAnimation()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Checking first lets destruction run when no timer exists.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIAnimatedImage::StartAnimation()
{
    // Removing any earlier callback first keeps the control registered at most once.
    StopAnimation();
    // A delay of 0 leaves the control unregistered, so it stays on its frame.
    if (m_uiFrameDelay != 0)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiFrameDelay, this);
    }
}

void CGUIAnimatedImage::SetFrameDelay(const unsigned int& uiMs)
{
    // A delay change only takes effect through a new registration.
    StopAnimation();
    m_uiFrameDelay = uiMs;
    StartAnimation();
}

void CGUIAnimatedImage::SetToggle(const bool& bToggle)
{
    if (bToggle == m_bToggle)
    {
        return;
    }
    m_bToggle = bToggle;
    if (!m_bToggle)
    {
        // Once the ping-pong ends, the run goes forward again from wherever it is.
        m_bForward = true;
    }
}

void CGUIAnimatedImage::DoAnimate(const float&)
{
    // Signed 64-bit lets the step below go to -1 before the range check.
    const long long llCount = static_cast<long long>(m_aImageIDs.GetQuantity());
    if (llCount == 0)
    {
        // An empty list has nothing to step through, so the timer callback is dropped.
        StopAnimation();
        return;
    }
    const long long llVisible = static_cast<long long>(m_uiVisibleImageIndex);
    long long llNext = m_bForward ? llVisible + 1 : llVisible - 1;
    // Trace with 3 frames, toggle on: going forward at 2, the next index 3 is out of range, so 1
    // is shown and the run turns backward; going backward at 0, the next index -1 is out of range,
    // so 1 is shown and the run turns forward.
    if (llNext < 0 || llNext >= llCount)
    {
        if (!m_bRepeat)
        {
            // A finished run keeps the frame it reached.
            StopAnimation();
            return;
        }
        if (m_bToggle)
        {
            llNext = m_bForward ? llVisible - 1 : llVisible + 1;
            m_bForward = !m_bForward;
        }
        else
        {
            m_bForward = true;
            llNext = 0;
        }
        // A single frame toggles onto itself.
        if (llNext < 0 || llNext >= llCount)
        {
            // With 1 frame and toggle, forward at 0 gives 1, the reverse gives -1, and both fall
            // back here to 0.
            llNext = 0;
        }
    }
    SetAnimationIndex(static_cast<unsigned int>(llNext));
    // Redraws every step, also when ShowListIndex found the same frame and did not redraw.
    InvalidateArea();
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIAnimatedImage::DoDraw()
{
    // With no frame set, nothing is drawn, but the call still reports success.
    if (m_eImage != DUMMY_IMAGE)
    {
        CGUIImage::DoDraw();
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIAnimatedImage::ReadImageList(Zov_TArray<ImageResource_t>& raImages, const char* pcClass)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(XMLTAG_IMAGES);
    const int iCount = rkReader.ReadInt(XMLTAG_NUMBEROFIMAGES);
    Zov_File* pkFile = rkReader.GetStreamingFile();
    const unsigned long long ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    // Each ID takes at least 4 bytes, so 40 bytes left allow at most 10 IDs and a count of 11 is
    // refused. Without a streaming file, any count above 0 is refused.
    if (iCount < 0 || static_cast<unsigned long long>(iCount) > ullRemaining / cuiMinImageIDBytes)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               Zov_String(pcClass) + "::ReadFromStream: Invalid number of images " +
                                   Zov_String(iCount) + " (more than the stream holds).\n");
    }
    // IDs are read into a local list, so raImages stays unchanged when a read throws.
    Zov_TArray<ImageResource_t> aImages(static_cast<unsigned int>(iCount));
    for (unsigned int i = 0; i < aImages.GetQuantity(); ++i)
    {
        aImages[i] = rkReader.ReadImageID(CGUIImage::XMLTAG_IMAGEID);
    }
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_IMAGES);
    raImages = aImages;
}

void CGUIAnimatedImage::WriteImageList(const Zov_TArray<ImageResource_t>& raImages)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The same order as ReadImageList: comment tag, count, IDs, closing tag.
    rkWriter.WriteCommentTag(XMLTAG_IMAGES);
    rkWriter.WriteInt(static_cast<int>(raImages.GetQuantity()), XMLTAG_NUMBEROFIMAGES);
    for (unsigned int i = 0; i < raImages.GetQuantity(); ++i)
    {
        rkWriter.WriteImageID(raImages[i], CGUIImage::XMLTAG_IMAGEID);
    }
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_IMAGES);
}

void CGUIAnimatedImage::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIANIMATEDIMAGE_CLASS_VERSION, GUIANIMATEDIMAGE_CLASS_MIN_VERSION);
    StopAnimation();
    // The frames and settings are taken over only once the whole control was
    // read, so that a stream that fails halfway changes no request count. The
    // image control's part of older versions swaps its image in as soon as it
    // is read: a later failure puts the former image back.
    const ImageResource_t eFormerImage = m_eImage;
    // The extra request keeps the former image loaded while older streams' image part replaces it,
    // so the catch can still show it.
    Resources().RequestImageResource(eFormerImage);
    Zov_TArray<ImageResource_t> aImages;
    BlitType_t eBlitType = m_eBlitType;
    bool bAutoStart = m_bAutoStart;
    bool bRepeat = m_bRepeat;
    // Older streams have no toggle field, so they read as toggle off.
    bool bToggle = false;
    int iFrameDelay = static_cast<int>(m_uiFrameDelay);
    try
    {
        // Version 5 reads only the object part and stores the blit type itself. Versions 3 and 4
        // read the whole image part first. Version 4 orders the fields auto start, repeat, toggle,
        // delay; version 3 orders them delay, repeat, auto start. The lowest versions put the
        // frames and settings before the image part.
        if (uiVersion >= 5)
        {
            CGUIObject::ReadFromStream();
            rkReader.DeleteCommentTag(XMLTAG_ANIMATEDIMAGE);
            ReadImageList(aImages, "CGUIAnimatedImage");
            eBlitType = static_cast<BlitType_t>(rkReader.ReadInt(CGUIImage::XMLTAG_BLITTYPE));
            bAutoStart = rkReader.ReadBool(XMLTAG_AUTOSTART);
            bRepeat = rkReader.ReadBool(XMLTAG_REPEAT);
            bToggle = rkReader.ReadBool(XMLTAG_TOGGLE);
            iFrameDelay = rkReader.ReadInt(XMLTAG_FRAMEDELAY);
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_ANIMATEDIMAGE);
        }
        else if (uiVersion == 4)
        {
            CGUIImage::ReadFromStream();
            eBlitType = m_eBlitType;
            rkReader.DeleteCommentTag(XMLTAG_ANIMATEDIMAGE);
            ReadImageList(aImages, "CGUIAnimatedImage");
            bAutoStart = rkReader.ReadBool(XMLTAG_AUTOSTART);
            bRepeat = rkReader.ReadBool(XMLTAG_REPEAT);
            bToggle = rkReader.ReadBool(XMLTAG_TOGGLE);
            iFrameDelay = rkReader.ReadInt(XMLTAG_FRAMEDELAY);
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_ANIMATEDIMAGE);
        }
        else if (uiVersion == 3)
        {
            CGUIImage::ReadFromStream();
            eBlitType = m_eBlitType;
            rkReader.DeleteCommentTag(XMLTAG_ANIMATEDIMAGE);
            ReadImageList(aImages, "CGUIAnimatedImage");
            iFrameDelay = rkReader.ReadInt(XMLTAG_FRAMEDELAY);
            bRepeat = rkReader.ReadBool(XMLTAG_REPEAT);
            bAutoStart = rkReader.ReadBool(XMLTAG_AUTOSTART);
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_ANIMATEDIMAGE);
        }
        else
        {
            ReadImageList(aImages, "CGUIAnimatedImage");
            iFrameDelay = rkReader.ReadInt(XMLTAG_FRAMEDELAY);
            bRepeat = rkReader.ReadBool(XMLTAG_REPEAT);
            CGUIImage::ReadFromStream();
            eBlitType = m_eBlitType;
        }
    }
    catch (...)
    {
        SetImage(eFormerImage, false);
        Resources().FreeImageResource(eFormerImage);
        throw;
    }
    // The extra request is released once reading succeeded, and only then are the frames' requests
    // changed.
    Resources().FreeImageResource(eFormerImage);
    ReplaceImageList(m_aImageIDs, aImages);
    m_eBlitType = eBlitType;
    m_bAutoStart = bAutoStart;
    m_bRepeat = bRepeat;
    m_bToggle = bToggle;
    // Every read restarts the run at frame 0 going forward.
    m_bForward = true;
    m_uiFrameDelay = static_cast<unsigned int>(iFrameDelay);
    m_uiVisibleImageIndex = 0;
    // The first frame shows at once (an old stream's own image stays when it
    // lists no frames).
    if (m_aImageIDs.GetQuantity() != 0 || uiVersion >= 5)
    {
        ShowVisibleFrame();
    }
    if (m_bAutoStart)
    {
        StartAnimation();
    }
}

void CGUIAnimatedImage::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version 5 layout, whose object-part-first order matches the first branch
    // of ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_ANIMATEDIMAGE, GUIANIMATEDIMAGE_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_ANIMATEDIMAGE);
    WriteImageList(m_aImageIDs);
    // The image control's part is not written, so its blit type goes here by hand.
    rkWriter.WriteInt(static_cast<int>(m_eBlitType), CGUIImage::XMLTAG_BLITTYPE);
    rkWriter.WriteBool(m_bAutoStart, XMLTAG_AUTOSTART);
    rkWriter.WriteBool(m_bRepeat, XMLTAG_REPEAT);
    rkWriter.WriteBool(m_bToggle, XMLTAG_TOGGLE);
    rkWriter.WriteInt(static_cast<int>(m_uiFrameDelay), XMLTAG_FRAMEDELAY);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_ANIMATEDIMAGE);
    WriteStreamingFooter(bWriteClassID);
}
