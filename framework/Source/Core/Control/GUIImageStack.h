#ifndef GUI_IMAGE_STACK_H
#define GUI_IMAGE_STACK_H

#include "GUIImage.h"
#include "Zov_TArray.h"

class CGUIAnimatedImage;

/// Shows one image of a list as if the images lay on a stack seen from the
/// front: the front image rests in the middle of the control at the static
/// scale. Paging forward brings the next image in large from the front while
/// the old one shrinks, rises and fades into the back; paging back reverses
/// the motion. The user pages by dragging vertically over the control (half
/// its height per page) or with the page keys; applications and the data
/// pool select an image by index. A transition lasts the frame delay, in
/// timer steps of 20 ms.
///
/// Ownership: every listed image stands for one request on the resource
/// manager; the image control's own image follows the front image with a
/// request of its own. GUI thread only.
class CGUIImageStack : public CGUIImage
{
public:
    enum AnimationDirection
    {
        AD_NONE = 0, ///< no transition yet
        AD_IN = 1,   ///< paging forward: the new front image settles in
        AD_OUT = 2   ///< paging back: the front image leaves towards the viewer
    };

    static constexpr unsigned int GUIIMAGE_STACK_CLASS_VERSION = 3;
    static constexpr const char* XMLTAG_IMAGESTACK = "GUIImageStack";
    static constexpr const char* XMLTAG_MAXSCALE = "MaxScale";
    static constexpr const char* XMLTAG_MINSCALE = "MinScale";
    static constexpr const char* XMLTAG_STATICSCALE = "StaticScale";
    /// Interval of a transition's timer steps in milliseconds.
    static constexpr unsigned int TRANSITION_INTERVAL = 20;

    /// For factories: no images, frame delay 0, scales 1.0, 0.15 and 0.5.
    CGUIImageStack();
    CGUIImageStack(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const unsigned int& uiFrameDelay, const ObjectHandle_t& eID);
    CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect, const unsigned int& uiFrameDelay,
                   const ObjectHandle_t& eID);
    /// Copies every attribute (the images with requests of its own); the
    /// copy runs no transition.
    CGUIImageStack(const CGUIImageStack& rkOther);
    /// As the copy: the image control's assignment, the images (requested
    /// before the old ones are freed), the settings; no transition runs.
    CGUIImageStack& operator=(const CGUIImageStack& rkOther);

    /// Stops and frees the images.
    virtual ~CGUIImageStack();

    /// The images read replace the held ones once the whole control was
    /// read; a version-2 stream (an animated image's record and the scales)
    /// is converted, versions 0 and 1 only give the scales.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Starts a drag.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    /// Pages once per half height dragged (down: back, up: forward); true.
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// Page down pages back, page up forward (true); other keys and stacks
    /// of fewer than two images: false.
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    /// The image behind and the front image as far as the transition has
    /// come; false for an empty list.
    virtual bool DoDraw() override;
    /// Shows the image of the value's index and hands the value on to the
    /// data-pool connector; true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIImage::SetValue;
    /// Removes the timer callback only: a transition holds where it is until
    /// StartAnimation resumes it or a new page step replaces it.
    virtual void StopAnimation() override;
    /// Resumes the timer steps of an unfinished transition; outside a
    /// transition there is nothing to run.
    virtual void StartAnimation() override;
    /// One step of the running transition: vTimes intervals of 20 ms.
    virtual void DoAnimate(const float& vTimes) override;

    /// Pages forward: nothing for fewer than two images or while the timer
    /// runs a transition.
    void ShowNext();
    /// Pages back; the index changes when the transition ends.
    void ShowPrevious();
    /// Nothing for an empty list; the index is folded into the list, and a
    /// new one becomes the front image and redraws.
    void SetAnimationIndex(const unsigned int& uiIndex);
    /// Requests the new images, frees the old ones; an index beyond the new
    /// list is folded into it.
    void SetImages(Zov_TArray<ImageResource_t>& aImages);
    /// The image at the index, DUMMY_IMAGE beyond the list.
    ImageResource_t GetImage(const unsigned int& uiIndex) const;
    unsigned int GetNumberOfImages() const { return m_aImageIDs.GetQuantity(); }
    unsigned int GetIndexOfVisibleImage() const { return m_uiVisibleImageIndex; }
    /// Stops, stores the delay (the length of a transition) and starts again.
    void SetFrameDelay(const unsigned int& uiFrameDelay);
    unsigned int GetFrameDelay() const { return m_uiFrameDelay; }
    void SetMaximumZoomFactor(const float& vScale) { m_vMaxScale = vScale; }
    float GetMaximumZoomFactor() const { return m_vMaxScale; }
    void SetMinimumZoomFactor(const float& vScale) { m_vMinScale = vScale; }
    float GetMinimumZoomFactor() const { return m_vMinScale; }
    void SetStaticZoomFactor(const float& vScale) { m_vStaticScale = vScale; }
    float GetStaticZoomFactor() const { return m_vStaticScale; }
    /// Direction of the running or last transition.
    AnimationDirection GetDirection() const { return m_eDirection; }
    /// Progress of the transition as drawn, 0 to 100 (0 at rest).
    float GetAnimationPercentage() const { return m_vAnimationPercentage; }

protected:
    /// Empties the list, focussable and enabled, no timer callback, XML tag.
    void Init();
    /// Stops, frees every image and empties the list.
    void DeInit();

    AnimationDirection m_eDirection;
    float m_vAnimationPercentage;
    Zov_TArray<ImageResource_t> m_aImageIDs;
    unsigned int m_uiFrameDelay;
    unsigned int m_uiVisibleImageIndex;
    float m_vMaxScale;
    float m_vMinScale;
    float m_vStaticScale;
    float m_vDragStartY;

private:
    /// Whether a page transition is unfinished (from ShowNext or ShowPrevious
    /// to its end; a stopped one holds until resumed or replaced).
    bool m_bInTransition;

    /// Starts a transition of the direction at the percentage.
    void StartTransition(AnimationDirection eDirection, float vPercentage);
    /// Ends the transition: no callback, the front image as the image
    /// control's, the index to the data-pool connector.
    void EndTransition();
    /// Draws the image scaled about the control's centre, moved down by
    /// vOffset, with the alpha (nothing at alpha 0).
    void DrawScaled(const ImageResource_t& eImage, float vScale, float vOffset, unsigned char ubAlpha);
    /// Reads the scales of the stream's tail.
    void ReadScales(float& rvMax, float& rvMin, float& rvStatic) const;
    /// Takes the geometry, ID, states, alpha, behaviour and layouter of an
    /// animated image read from an old stream.
    void TakeOver(CGUIAnimatedImage& rkSource);
};

#endif // GUI_IMAGE_STACK_H
