/*
 * Runs the Controls dialog: a slider driving a radial progress bar and a status image, three
 * sliders mixing a colour shown on a geometry, a range slider whose two values are printed in a
 * text field, and buttons stepping a segment bar. Init creates one observer object for the
 * progress slider and one for the colour sliders, and makes the screen itself the range slider's
 * observer. HandleCallAPI steps the segment bar within its range. SetColor and GetColor move a
 * colour into the sliders and read the mixed colour back; DeInit deletes the two observer objects.
 */
#include "DemoControls.h"

#include "DemoLookup.h"
#include "GUIBaseSlider.h"
#include "GUIBaseTextField.h"
#include "GUICheckBox.h"
#include "GUIGeometryObject.h"
#include "GUIImage.h"
#include "GUIRadialProgressBar.h"
#include "GUIRangeSlider.h"
#include "GUISegmentBar.h"
#include "GUIText.h"
#include "GUITrace.h"
#include "GUIValue.h"

namespace
{

/// The low 8 bits of the slider's value.
unsigned int Component(const CGUIBaseSlider& rkSlider)
{
    // Masking keeps 0-255: a value of 300 (0x12C) gives 44 (0x2C).
    return static_cast<unsigned int>(rkSlider.GetRange().GetValue()) & 0xFFu;
}

/// Replaces the 8 bits at uiShift of the colour.
unsigned int WithComponent(unsigned int uiColor, unsigned int uiShift, unsigned int uiComponent)
{
    // Example: 0xFF112233 with shift 8 and component 0xAB gives 0xFF11AB33.
    return (uiColor & ~(0xFFu << uiShift)) | (uiComponent << uiShift);
}

void SetComponent(CGUIBaseSlider* pkSlider, unsigned int uiColor, unsigned int uiShift)
{
    if (pkSlider != nullptr)
    {
        pkSlider->SetValue(CGUIValue((uiColor >> uiShift) & 0xFFu));
    }
}

// Bit positions in 0xAARRGGBB; the alpha bits are never touched.
const unsigned int RED_SHIFT = 16;
const unsigned int GREEN_SHIFT = 8;
const unsigned int BLUE_SHIFT = 0;

} // namespace

// --- progress bar and image -----------------------------------------------------------------

ObsvProgressImg::ObsvProgressImg(CGUIRadialProgressBar* pkBar, CGUIImage* pkImage, CGUIBaseSlider* pkSlider)
    : m_pkTargetObject(pkBar), m_pkTargetImageObject(pkImage)
{
    if (pkSlider != nullptr)
    {
        pkSlider->AddValueObserver(this);
    }
    else
    {
        GUILOG(GUI_TRACE_ERROR, "SLIDER_OBSERVER: Slider is missing\n");
    }
}

void ObsvProgressImg::OnNotification(const CGUIValue& kValue, const CGUIObject* /*pkUpdatedObject*/,
                                     unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    if (m_pkTargetObject == nullptr)
    {
        return;
    }
    const float vValue = kValue.ToFloat();
    m_pkTargetObject->SetValue(CGUIValue(static_cast<double>(vValue)));
    m_pkTargetObject->InvalidateArea();
    // The progress bar is updated even when the image is missing; the error is then logged on
    // every notification.
    if (m_pkTargetImageObject == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "SLIDER_OBSERVER: IMAGE COULD NOT BE FOUND\n");
        return;
    }
    // Green between the limits, limits included; grey below LOW_LIMIT, blue above HIGH_LIMIT.
    ImageResource_t eImage = IMG_ROUND_BUTTON_PRESSED_GREEN;
    if (vValue < LOW_LIMIT)
    {
        eImage = IMG_ROUND_BUTTON_STD_GRAY;
    }
    else if (vValue > HIGH_LIMIT)
    {
        eImage = IMG_ROUND_BUTTON_HOVER_BLUE;
    }
    m_pkTargetImageObject->SetImage(eImage, false);
    m_pkTargetImageObject->InvalidateArea();
}

// --- colour mixer ---------------------------------------------------------------------------

ObsvGeometry::ObsvGeometry(CGUIBaseSlider* pkRed, CGUIBaseSlider* pkGreen, CGUIBaseSlider* pkBlue,
                           CGUIGeometryObject* pkGeometry)
    : m_pkGeometry(pkGeometry), m_pkSliderRed(pkRed), m_pkSliderGreen(pkGreen), m_pkSliderBlue(pkBlue)
{
    for (CGUIBaseSlider* pkSlider : {pkRed, pkGreen, pkBlue})
    {
        if (pkSlider != nullptr)
        {
            pkSlider->AddValueObserver(this);
        }
    }
    // The geometry shows the sliders' colour from the start.
    for (CGUIBaseSlider* pkSlider : {pkRed, pkGreen, pkBlue})
    {
        // Once per slider, with that slider as the updated object, so each channel is copied in;
        // the value argument is ignored, and a null slider is dropped by the null check.
        OnNotification(CGUIValue(0), pkSlider, 0, 0);
    }
}

void ObsvGeometry::OnNotification(const CGUIValue& /*kValue*/, const CGUIObject* pkUpdatedObject,
                                  unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    if (pkUpdatedObject == nullptr || m_pkGeometry == nullptr)
    {
        return;
    }
    // Starts from the geometry's current colour, so the other channels and alpha are kept.
    unsigned int uiColor = m_pkGeometry->GetColor();
    // A notification from any other object sets the same colour again.
    if (pkUpdatedObject == m_pkSliderRed)
    {
        uiColor = WithComponent(uiColor, RED_SHIFT, Component(*m_pkSliderRed));
    }
    else if (pkUpdatedObject == m_pkSliderGreen)
    {
        uiColor = WithComponent(uiColor, GREEN_SHIFT, Component(*m_pkSliderGreen));
    }
    else if (pkUpdatedObject == m_pkSliderBlue)
    {
        uiColor = WithComponent(uiColor, BLUE_SHIFT, Component(*m_pkSliderBlue));
    }
    m_pkGeometry->SetColor(uiColor);
    m_pkGeometry->InvalidateArea();
}

// --- the screen -----------------------------------------------------------------------------

DemoControls::DemoControls()
    : m_pkGeometry(nullptr), m_pkSliderRed(nullptr), m_pkSliderGreen(nullptr), m_pkSliderBlue(nullptr),
      m_pkRangeSlider(nullptr), m_pkRangeText(nullptr), m_pkSegmentBar(nullptr), m_pkProgressImg(nullptr),
      m_pkGeometryObserver(nullptr), m_uiColor(0)
{
}

DemoControls::~DemoControls()
{
    DeInit();
}

void DemoControls::Init()
{
    m_pkDialog = DemoLookup::Dialog(DLG_CONTROLS);
    if (m_pkDialog == nullptr)
    {
        return;
    }
    CGUIBaseSlider* pkSlider = DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, SLIDER_HORIZONTAL);
    // The previous observer is deleted first, so a repeated Init does not keep two; a new one is
    // made even without a slider.
    delete m_pkProgressImg;
    m_pkProgressImg = new ObsvProgressImg(DemoLookup::Find<CGUIRadialProgressBar>(m_pkDialog, PROGRESS_HORIZONTAL),
                                          DemoLookup::Find<CGUIImage>(m_pkDialog, IMG_CHANGE), pkSlider);
    if (pkSlider != nullptr)
    {
        // Set after the observer exists, so a notification from this change, if the slider sends
        // one, reaches the progress bar and image.
        pkSlider->SetValue(CGUIValue(START_VALUE));
    }

    m_pkGeometry = DemoLookup::Find<CGUIGeometryObject>(m_pkDialog, GEO_COLOR);
    m_pkSliderRed = DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, SLIDER_R);
    m_pkSliderGreen = DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, SLIDER_G);
    m_pkSliderBlue = DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, SLIDER_B);
    // Without the geometry no new colour observer is made.
    if (m_pkGeometry != nullptr)
    {
        delete m_pkGeometryObserver;
        m_pkGeometryObserver = new ObsvGeometry(m_pkSliderRed, m_pkSliderGreen, m_pkSliderBlue, m_pkGeometry);
    }

    m_pkRangeSlider = DemoLookup::Find<CGUIRangeSlider>(m_pkDialog, OBJ_RANGESLIDER);
    m_pkRangeText = DemoLookup::Find<CGUIBaseTextField>(m_pkDialog, OBJ_RANGE_TEXT);
    if (m_pkRangeSlider != nullptr && m_pkRangeText != nullptr)
    {
        // Called directly so the text shows the range before the slider's first change.
        OnNotification(CGUIValue(0), m_pkRangeSlider, 0, 0);
        m_pkRangeSlider->AddValueObserver(this);
    }

    m_pkSegmentBar = DemoLookup::Find<CGUISegmentBar>(m_pkDialog, OBJ_SEGMENT_BAR);
}

void DemoControls::DeInit()
{
    delete m_pkProgressImg;
    m_pkProgressImg = nullptr;
    delete m_pkGeometryObserver;
    m_pkGeometryObserver = nullptr;
}

void DemoControls::HandleCallAPI(const Zov_String& kAPI, Zov_String /*kParam*/)
{
    // Without the segment bar every API call does nothing.
    if (m_pkSegmentBar == nullptr)
    {
        return;
    }
    const int iValue = m_pkSegmentBar->GetRange().GetValue();
    if (kAPI == "DecSegment")
    {
        // Steps stay within 0 to the range's maximum.
        if (iValue > 0)
        {
            m_pkSegmentBar->SetValue(CGUIValue(iValue - 1));
        }
    }
    else if (kAPI == "IncSegment")
    {
        if (iValue < m_pkSegmentBar->GetRange().GetMaxValue())
        {
            m_pkSegmentBar->SetValue(CGUIValue(iValue + 1));
        }
    }
}

void DemoControls::SetColor(const unsigned int& uiColor)
{
    // Kept so GetColor can return it when there is no colour object.
    m_uiColor = uiColor;
    // Only the three colour channels reach the sliders; alpha is kept only in m_uiColor.
    SetComponent(m_pkSliderRed, uiColor, RED_SHIFT);
    SetComponent(m_pkSliderGreen, uiColor, GREEN_SHIFT);
    SetComponent(m_pkSliderBlue, uiColor, BLUE_SHIFT);
}

unsigned int DemoControls::GetColor() const
{
    // Without the colour object the colour handed in goes back unchanged:
    // the root keeps it as the background of every dialog.
    return m_pkGeometry != nullptr ? m_pkGeometry->GetColor() : m_uiColor;
}

void DemoControls::ShowNeon(bool bActive)
{
    if (CGUICheckBox* pkBox = DemoLookup::Find<CGUICheckBox>(m_pkDialog, CHK_NEON))
    {
        pkBox->SetSelected(bActive);
    }
}

void DemoControls::OnNotification(const CGUIValue& /*kValue*/, const CGUIObject* pkUpdatedObject,
                                  unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // Only the range slider is handled, and only when the text field exists.
    if (pkUpdatedObject == nullptr || pkUpdatedObject != m_pkRangeSlider || m_pkRangeText == nullptr)
    {
        return;
    }
    CGUIText* pkText = m_pkRangeText->GetText();
    if (pkText != nullptr)
    {
        // Both ends of the range, e.g. "20 - 80".
        pkText->SetTextString(Zov_String(m_pkRangeSlider->GetRange().GetValue()) + " - " +
                              Zov_String(m_pkRangeSlider->GetRange2().GetValue()));
    }
    m_pkRangeText->InvalidateArea();
}
