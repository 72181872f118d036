#ifndef GUI_CHECK_BOX_H
#define GUI_CHECK_BOX_H

#include "GUIBaseCheckBox.h"
#include "GUINinePatch.h"
#include "GUIStandardIDs.h"

/// The ten state images of an image check box or an image radio button: one
/// per selected state (selected, not selected) and visual state (normal,
/// highlighted, pressed, grayed out, focussed).
///
/// Every held image other than DUMMY_IMAGE stands for one request on the
/// resource manager, from the moment it is set until it is replaced or the
/// set is destroyed. Not copyable: owners copy by Set.
class CGUICheckBoxImages
{
public:
    static constexpr unsigned int NOF_IMAGES = 10;

    /// The slots, in the order of the parameters of Set (and of the fields
    /// of the first stream versions): selected focussed, highlighted,
    /// pressed, normal, grayed out, then the same not selected.
    enum Slot_t : unsigned int
    {
        SELECTED_FOCUSSED = 0,
        SELECTED_HIGHLIGHTED,
        SELECTED_PRESSED,
        SELECTED_NORMAL,
        SELECTED_GRAYEDOUT,
        NOTSELECTED_FOCUSSED,
        NOTSELECTED_HIGHLIGHTED,
        NOTSELECTED_PRESSED,
        NOTSELECTED_NORMAL,
        NOTSELECTED_GRAYEDOUT
    };

    typedef ImageResource_t Images_t[NOF_IMAGES];
    typedef const char* const Tags_t[NOF_IMAGES];

    /// No images.
    CGUICheckBoxImages();
    /// Frees the held images.
    ~CGUICheckBoxImages();

    /// Requests the new images first and frees the held ones afterwards, so
    /// that an image held before and after is never unloaded in between;
    /// the counts end as one request per held image.
    void Set(const Images_t& aeImages);
    /// The same with the ten images in the order of the slots.
    void Set(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
             const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
             const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
             const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
             const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    /// Frees every held image and holds none.
    void Free();
    /// Holds no image without freeing anything (for fresh objects).
    void SetDummy();
    ImageResource_t Get(Slot_t eSlot) const { return m_aeImages[eSlot]; }
    const Images_t& GetAll() const { return m_aeImages; }

    /// The image of the state: by the selected state, then the first of
    /// pressed, highlighted, focussed, grayed out that holds, else normal.
    ImageResource_t ForState(bool bSelected, bool bPressed, bool bHighlighted, bool bFocussed,
                             bool bGrayedOut) const;

    /// The ten IDs as ImageID fields in the order of aeSlots, each under the
    /// tag of its slot (apcTags is indexed by slot).
    void Write(const Slot_t (&aeSlots)[NOF_IMAGES], const Tags_t& apcTags) const;
    /// The ten IDs read in the order of aeSlots, each under the tag of its
    /// slot, into aeImages (nothing held changes).
    static void Read(Images_t& aeImages, const Slot_t (&aeSlots)[NOF_IMAGES], const Tags_t& apcTags);

    /// The slots in the order of the parameters of Set.
    static constexpr Slot_t PARAMETER_ORDER[NOF_IMAGES] = {
        SELECTED_FOCUSSED,    SELECTED_HIGHLIGHTED,    SELECTED_PRESSED,    SELECTED_NORMAL,    SELECTED_GRAYEDOUT,
        NOTSELECTED_FOCUSSED, NOTSELECTED_HIGHLIGHTED, NOTSELECTED_PRESSED, NOTSELECTED_NORMAL, NOTSELECTED_GRAYEDOUT};
    /// The slots in the order of the streams' current fields: selected
    /// normal, highlighted, pressed, grayed out, focussed, then not selected.
    static constexpr Slot_t FIELD_ORDER[NOF_IMAGES] = {
        SELECTED_NORMAL,    SELECTED_HIGHLIGHTED,    SELECTED_PRESSED,    SELECTED_GRAYEDOUT,    SELECTED_FOCUSSED,
        NOTSELECTED_NORMAL, NOTSELECTED_HIGHLIGHTED, NOTSELECTED_PRESSED, NOTSELECTED_GRAYEDOUT, NOTSELECTED_FOCUSSED};

private:
    CGUICheckBoxImages(const CGUICheckBoxImages&);
    CGUICheckBoxImages& operator=(const CGUICheckBoxImages&);

    Images_t m_aeImages;
};

/// The check box of streamed dialogs: the base check box with ten state
/// images, each stretched as a nine-patch into the icon rectangle of the
/// layout (the first state that holds wins: pressed, highlighted, focussed,
/// grayed out). A state without image draws only the label. Toggling,
/// notifications, the command and the label are the base check box's.
///
/// With the global property GUI_PROP_USE_STANDARD_IMAGES new boxes take the
/// framework's standard check-box images. GUI thread only.
class CGUICheckBox : public CGUIBaseCheckBox
{
public:
    static constexpr unsigned int GUICHECKBOX_CLASS_VERSION = 3;
    static constexpr const char* XMLTAG_CHECKBOX = "GUICheckBox";

    /// For factories (the factory switches the standard images off while it
    /// constructs).
    CGUICheckBox();
    CGUICheckBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                 const float& vHeight, const bool& bSelected, const ObjectHandle_t& eID);
    CGUICheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, const bool& bSelected,
                 const ObjectHandle_t& eID);
    /// The base check box's copy with the source's images (requested for
    /// the copy) and nine-patch.
    CGUICheckBox(const CGUICheckBox& rkOther);
    CGUICheckBox& operator=(const CGUICheckBox& rkOther);

    /// Frees the images.
    virtual ~CGUICheckBox();

    /// The images read replace the held ones once the whole box was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The state image in the icon rectangle, then the label beside it.
    virtual bool DoDraw() override;

    /// Images and nine-patch of rkSource.
    void CopyAttributes(const CGUICheckBox& rkSource);

    /// Requests the ten images and frees the held ones (an image held before
    /// and after keeps its count); no invalidation.
    void SetImages(const ImageResource_t& eSelectedFocussed, const ImageResource_t& eSelectedHighlighted,
                   const ImageResource_t& eSelectedPressed, const ImageResource_t& eSelectedNormal,
                   const ImageResource_t& eSelectedGrayedOut, const ImageResource_t& eNotSelectedFocussed,
                   const ImageResource_t& eNotSelectedHighlighted, const ImageResource_t& eNotSelectedPressed,
                   const ImageResource_t& eNotSelectedNormal, const ImageResource_t& eNotSelectedGrayedOut);
    /// The framework's ten standard check-box images.
    void SetStandardImages();
    /// No images, without freeing anything (for fresh objects).
    void SetDummyImages() { m_kImages.SetDummy(); }
    const CGUICheckBoxImages& GetImageSet() const { return m_kImages; }

    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

    /// Draws the state image of rkBox from rkImages into its icon
    /// rectangle; the image radio button draws the same way.
    static void DrawStateImage(const CGUIBaseCheckBox& rkBox, const CGUICheckBoxImages& rkImages,
                               const CGUINinePatch& rkNinePatch, const CGUIRect& kAbsIconRect);

protected:
    /// Standard images when the property asks for them, nine-patch 0.
    void Init();
    /// Frees the ten images.
    void DeInit() { m_kImages.Free(); }

    CGUICheckBoxImages m_kImages;
    CGUINinePatch m_kNinePatch;
};

#endif // GUI_CHECK_BOX_H
