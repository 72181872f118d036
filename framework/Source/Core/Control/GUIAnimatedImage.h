#ifndef GUI_ANIMATED_IMAGE_H
#define GUI_ANIMATED_IMAGE_H

#include "GUIImage.h"
#include "Zov_TArray.h"

/// An image control that shows a list of frames one after the other, one
/// frame per timer call of the frame delay: forward, repeated, or back and
/// forth (toggle). The frame shown can also be set by index or by value (the
/// data pool). Frames are drawn at the control's size in the image
/// control's placement.
///
/// Ownership: every frame in the list stands for one request on the resource
/// manager; the frame shown is also the image control's image, with a
/// request of its own. GUI thread only.
class CGUIAnimatedImage : public CGUIImage
{
public:
    static constexpr unsigned int GUIANIMATEDIMAGE_CLASS_VERSION = 5;
    static constexpr unsigned int GUIANIMATEDIMAGE_CLASS_MIN_VERSION = 2;
    static constexpr const char* XMLTAG_ANIMATEDIMAGE = "GUIAnimatedImage";
    static constexpr const char* XMLTAG_IMAGES = "Images";
    static constexpr const char* XMLTAG_NUMBEROFIMAGES = "NumberOfImages";
    static constexpr const char* XMLTAG_AUTOSTART = "AutoStart";
    static constexpr const char* XMLTAG_REPEAT = "Repeat";
    static constexpr const char* XMLTAG_TOGGLE = "Toggle";
    static constexpr const char* XMLTAG_FRAMEDELAY = "FrameDelay";

    /// For factories: no frames, repeat and auto start on, delay 0.
    CGUIAnimatedImage();
    /// No frames, repeat and auto start on, a frame delay of uiMs; the
    /// animation is not started.
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bStretchBlit,
                      unsigned int uiMs, const ObjectHandle_t& eID);
    CGUIAnimatedImage(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                      const float& vHeight, const bool& bStretchBlit, unsigned int uiMs, const ObjectHandle_t& eID);
    /// The image control's copy, the frames (requests of its own) and the
    /// settings; the copy is not running.
    CGUIAnimatedImage(const CGUIAnimatedImage& rkOther);
    /// As the copy: the image control's assignment, the frames (requested
    /// before the old ones are freed) and the settings; stops the animation.
    CGUIAnimatedImage& operator=(const CGUIAnimatedImage& rkOther);

    /// Stops and frees the frames.
    virtual ~CGUIAnimatedImage();

    /// The frames read replace the held ones once the whole control was
    /// read; then the first frame shows, and with auto start it runs.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Nothing without an image, else the image control's drawing.
    virtual bool DoDraw() override;
    /// Shows the frame of the value's index and hands the value on to the
    /// data-pool connector (also for the index already shown); true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIImage::SetValue;
    virtual void StopAnimation() override;
    /// Runs at the frame delay (not at all for a delay of 0).
    virtual void StartAnimation() override;
    /// One frame further per call, whatever vTimes says.
    virtual void DoAnimate(const float& vTimes) override;

    /// Requests the new frames, frees the old ones and shows the frame at
    /// the visible index (folded into the new list; nothing for none).
    void SetImages(Zov_TArray<ImageResource_t>& aImages);
    /// The frame at the index, DUMMY_IMAGE beyond the list.
    ImageResource_t GetImage(const unsigned int& uiIndex) const;
    unsigned int GetNumberOfImages() const { return m_aImageIDs.GetQuantity(); }
    /// Nothing for an empty list; the index is folded into the list, and a
    /// new one shows its frame (at the control's size) and redraws.
    void SetAnimationIndex(const unsigned int& uiIndex);
    unsigned int GetIndexOfVisibleImage() const { return m_uiVisibleImageIndex; }

    /// Stops, stores the delay and starts again (also a stopped control).
    void SetFrameDelay(const unsigned int& uiMs);
    unsigned int GetFrameDelay() const { return m_uiFrameDelay; }
    void SetRepeat(const bool& bRepeat) { m_bRepeat = bRepeat; }
    bool GetRepeat() const { return m_bRepeat; }
    void SetAutoStart(const bool& bAutoStart) { m_bAutoStart = bAutoStart; }
    bool GetAutoStart() const { return m_bAutoStart; }
    /// Switching toggle off also turns the run forward.
    void SetToggle(const bool& bToggle);
    bool GetToggle() const { return m_bToggle; }

    /// Reads the frames block of a stream ("Images", "NumberOfImages", that
    /// many "ImageID", "/Images") into raImages without requesting them. A
    /// negative count or one that the bytes left cannot hold is logged for
    /// the class pcClass and refused with a CGUIStreamingException before
    /// anything is allocated.
    static void ReadImageList(Zov_TArray<ImageResource_t>& raImages, const char* pcClass);
    /// Writes the frames block.
    static void WriteImageList(const Zov_TArray<ImageResource_t>& raImages);
    /// Requests every image of raNew, then frees every image of raHeld and
    /// takes the new list over.
    static void ReplaceImageList(Zov_TArray<ImageResource_t>& raHeld, const Zov_TArray<ImageResource_t>& raNew);
    /// Empties the list and frees each image it held.
    static void FreeImageList(Zov_TArray<ImageResource_t>& raHeld);
    /// The image at the index, DUMMY_IMAGE beyond the list.
    static ImageResource_t ImageAt(const Zov_TArray<ImageResource_t>& raImages, const unsigned int& uiIndex);
    /// Nothing for an empty list; the index folded into the list becomes
    /// ruiVisible when it differs, and its image rkControl's image (at the
    /// control's size), which redraws.
    static void ShowListIndex(CGUIImage& rkControl, const Zov_TArray<ImageResource_t>& raImages,
                              unsigned int& ruiVisible, const unsigned int& uiIndex);

protected:
    // Converts old streams, which wrote the stack as an animated image.
    friend class CGUIImageStack;

    /// Empties the frame list; XML tag.
    void Init();
    /// Stops, frees every frame and empties the list.
    void DeInit();

    Zov_TArray<ImageResource_t> m_aImageIDs;
    bool m_bRepeat;
    bool m_bAutoStart;
    unsigned int m_uiFrameDelay;
    unsigned int m_uiVisibleImageIndex;
    bool m_bToggle;
    bool m_bForward;

private:
    /// Shows the frame at the visible index (folded into the list), or no
    /// image for an empty list, and redraws.
    void ShowVisibleFrame();
};

#endif // GUI_ANIMATED_IMAGE_H
