/*
 * Runs the Container dialog: a carousel whose tilt, radius and number of entries follow three
 * sliders, plus toggles for the carousel's flow mode, a page container's dragging and a wheel
 * container's cyclic scrolling. Init looks up the objects, numbers the carousel's buttons under
 * the simple skins, and creates one observer per slider; each observer registers with its slider
 * and writes the slider's value into the carousel when notified. The count observer keeps its own
 * entry count, starting at START_COUNT, and appends or deletes buttons at the end. Init calls
 * DeInit first, which deletes the observers and removes the screen from the timer's animation
 * callbacks.
 */
#include "DemoContainer.h"

#include "DemoLookup.h"
#include "GUIBaseSlider.h"
#include "GUIButton.h"
#include "GUICarousel.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIPageContainer.h"
#include "GUIResourceManager.h"
#include "GUIText.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GUIWheelContainer.h"

namespace
{

/// A numbered button of the simple skins: the label fills the button,
/// centred, inside a border of 5 pixels.
void NumberButton(CGUIButton& rkButton, unsigned int uiNumber)
{
    // The label is the number alone, e.g. "3" for the third entry.
    rkButton.SetLabel(Zov_String(uiNumber));
    rkButton.GetNinePatch().Assign(DemoContainer::LABEL_BORDER, DemoContainer::LABEL_BORDER,
                                   DemoContainer::LABEL_BORDER, DemoContainer::LABEL_BORDER);
}

} // namespace

// --- observers ---------------------------------------------------------------------------------

SliderObserver::SliderObserver(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider, const char* pcMissing)
    : m_pkTargetObject(pkTargetObject)
{
    // Without a slider nothing is registered, so OnNotification is never called, but the target is
    // still stored.
    if (pkSlider == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, pcMissing);
        return;
    }
    pkSlider->GetDataPoolConnector()->AddObserver(this);
}

ObsvSliderTilt::ObsvSliderTilt(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider)
    : SliderObserver(pkTargetObject, pkSlider, "TILT_OBSERVER: Slider is missing\n")
{
}

void ObsvSliderTilt::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* /*pkUpdatedObject*/,
                                    unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    if (m_pkTargetObject != nullptr)
    {
        // The slider value is used as the angle as it stands, with no clamping.
        m_pkTargetObject->SetTiltAngle(kObservedValue.ToFloat());
        m_pkTargetObject->InvalidateArea();
    }
}

ObsvSliderRadius::ObsvSliderRadius(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider)
    : SliderObserver(pkTargetObject, pkSlider, "RADIUS_OBSERVER: Slider is missing\n")
{
}

void ObsvSliderRadius::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* /*pkUpdatedObject*/,
                                      unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    if (m_pkTargetObject != nullptr)
    {
        m_pkTargetObject->SetRadius(kObservedValue.ToFloat());
        m_pkTargetObject->InvalidateArea();
    }
}

ObsvSliderCount::ObsvSliderCount(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider)
    : SliderObserver(pkTargetObject, pkSlider, "COUNT_OBSERVER: Slider is missing\n"),
      m_eImages{IMG_CAROUSELIMG, IMG_CAROUSELIMG2, IMG_CAROUSELIMG3, IMG_CAROUSELIMG4, IMG_CAROUSELIMG5},
      m_uiCount(START_COUNT)
{
}

void ObsvSliderCount::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* /*pkUpdatedObject*/,
                                     unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    if (m_pkTargetObject == nullptr)
    {
        return;
    }
    float vWanted = kObservedValue.ToFloat();
    // New entries take the first entry's alpha and size: it must stay.
    if (!(vWanted >= 1.0f))
    {
        // The negated test also turns a NaN value into 1; anything below 1 becomes 1.
        vWanted = 1.0f;
    }
    // The direction is decided by the carousel's actual child count, while the removal below steps
    // by m_uiCount.
    const float vPresent = static_cast<float>(m_pkTargetObject->GetNumberOfChildren());
    if (vPresent > vWanted)
    {
        // Entries go from the end and at least one stays. Example: count 5, wanted 2.4 removes
        // children 4, 3 and 2, leaving count 2.
        while (static_cast<float>(m_uiCount) > vWanted && m_uiCount > 1)
        {
            --m_uiCount;
            // A missing child still lowers the count.
            CGUIObject* pkEntry = m_pkTargetObject->GetChild(m_uiCount);
            if (pkEntry != nullptr)
            {
                m_pkTargetObject->RemoveObject(pkEntry);
                delete pkEntry;
            }
            m_pkTargetObject->InvalidateArea();
        }
        return;
    }
    CGUIObject* pkFirst = m_pkTargetObject->GetChild(0);
    // With no first child new entries are fully opaque (255).
    const unsigned char ubAlpha = pkFirst != nullptr ? pkFirst->GetAlpha() : 255;
    const bool bSimpleSkin = DemoContainer::IsSimpleSkin();
    // A fractional difference is rounded up.
    const float vTarget = static_cast<float>(m_uiCount) + (vWanted - vPresent);
    // Example: count 5, 5 present, wanted 7.5 gives target 7.5, so entries are appended at counts
    // 5, 6 and 7, ending at 8.
    while (static_cast<float>(m_uiCount) < vTarget)
    {
        AppendEntry(bSimpleSkin, ubAlpha);
    }
}

void ObsvSliderCount::AppendEntry(bool bSimpleSkin, unsigned char ubAlpha)
{
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    // Every new entry takes entry 0's original size, or 0 by 0 when none is known.
    if (!m_pkTargetObject->GetOriginalSize(0, vWidth, vHeight))
    {
        vWidth = 0.0f;
        vHeight = 0.0f;
    }
    // Made with its parent, the button is added to the carousel, which
    // records its size and arranges the entries anew.
    CGUIButton* pkButton = new CGUIButton(m_pkTargetObject, 0.0f, 0.0f, vWidth, vHeight,
                                          bSimpleSkin ? Zov_String("1") : Zov_String(), CGUICommandPtr(), NO_HANDLE);
    if (bSimpleSkin)
    {
        // The number is the entry's position, one past the current count.
        NumberButton(*pkButton, m_uiCount + 1);
    }
    if (CGUIText* pkLabel = pkButton->GetLabel())
    {
        pkLabel->SetFont(HEADER_FNT);
        pkLabel->SetTextColor(PROP_TEXT_COLOR_DEFAULT, PROP_TEXT_COLOR_DEFAULT, PROP_TEXT_COLOR_DEFAULT,
                              PROP_TEXT_COLOR_DEFAULT);
    }
    // Images cycle through the five: count 5 picks m_eImages[1], count 9 m_eImages[0].
    const ImageResource_t eImage = m_eImages[(m_uiCount + 1) % 5];
    pkButton->SetImages(eImage, eImage, eImage, eImage, eImage);
    pkButton->SetAlpha(ubAlpha);
    m_pkTargetObject->InvalidateArea();
    // The count rises only here, which ends the append loop in OnNotification.
    ++m_uiCount;
}

// --- the screen --------------------------------------------------------------------------------

DemoContainer::DemoContainer()
    : m_pkObserverTilt(nullptr), m_pkObserverRadius(nullptr), m_pkObserverNumber(nullptr), m_pkCarousel(nullptr),
      m_bFlowModeActive(false), m_pkPageContainer(nullptr), m_pkWheelContainer(nullptr)
{
}

DemoContainer::~DemoContainer()
{
    DeInit();
}

// Without a resource manager the skin counts as not simple.
bool DemoContainer::IsSimpleSkin()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceManager())
    {
        return false;
    }
    const Zov_String kImages = rkManager.GetResourceManager().GetImagesFilename();
    // Only these two image-file names match, exactly.
    return kImages == "LightSimple" || kImages == "DarkSimple";
}

void DemoContainer::Init()
{
    DeInit();
    // The flag starts as normal mode; ChangeCarouselMode flips it from there.
    m_bFlowModeActive = false;
    m_pkDialog = DemoLookup::Dialog(DLG_CONTAINER);
    m_pkCarousel = DemoLookup::Find<CGUICarousel>(m_pkDialog, CAROUSEL_TEST);
    m_pkPageContainer = DemoLookup::Find<CGUIPageContainer>(m_pkDialog, OBJ_PAGECONTAINER);
    m_pkWheelContainer = DemoLookup::Find<CGUIWheelContainer>(m_pkDialog, OBJ_WHEELCONTAINER);
    // Without the carousel no observers are made, but the page and wheel toggles still work.
    if (m_pkCarousel == nullptr)
    {
        return;
    }
    if (IsSimpleSkin())
    {
        // Children that are not buttons are skipped, but numbers follow child positions, so a
        // skipped child leaves a gap.
        for (unsigned int i = 0; i < m_pkCarousel->GetNumberOfChildren(); ++i)
        {
            CGUIButton* pkButton = dynamic_cast<CGUIButton*>(m_pkCarousel->GetChild(i));
            if (pkButton == nullptr)
            {
                continue;
            }
            NumberButton(*pkButton, i + 1);
            if (CGUIText* pkLabel = pkButton->GetLabel())
            {
                // The label is stretched to the button's size so that centring places it in the
                // middle.
                pkLabel->SetTextWidth(pkButton->GetWidth());
                pkLabel->SetTextHeight(pkButton->GetHeight());
                pkLabel->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
            }
        }
    }
    m_pkObserverTilt = new ObsvSliderTilt(m_pkCarousel, DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, SLIDER_TILT));
    m_pkObserverRadius =
        new ObsvSliderRadius(m_pkCarousel, DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, SLIDER_RADIUS));
    m_pkObserverNumber =
        new ObsvSliderCount(m_pkCarousel, DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, NUMBER_OF_ELEMENTS));
}

void DemoContainer::DeInit()
{
    delete m_pkObserverTilt;
    m_pkObserverTilt = nullptr;
    delete m_pkObserverRadius;
    m_pkObserverRadius = nullptr;
    delete m_pkObserverNumber;
    m_pkObserverNumber = nullptr;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The callback is removed only when a timer exists.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void DemoContainer::ChangeCarouselMode()
{
    if (m_pkCarousel == nullptr)
    {
        return;
    }
    m_bFlowModeActive = !m_bFlowModeActive;
    // The selected entry is taken before the mode changes, then jumped back to; a negative index
    // means none is selected.
    const int iSelected = m_pkCarousel->GetSelectedIndex();
    CGUIObject* pkSelected = iSelected >= 0 ? m_pkCarousel->GetChild(static_cast<unsigned int>(iSelected)) : nullptr;
    m_pkCarousel->EnableFlowMode(m_bFlowModeActive);
    m_pkCarousel->SetPerspectiveFactor(m_bFlowModeActive ? FLOW_PERSPECTIVE : NORMAL_PERSPECTIVE);
    if (pkSelected != nullptr)
    {
        m_pkCarousel->JumpToObject(pkSelected);
    }
    m_pkCarousel->InvalidateArea();
}

void DemoContainer::HandleCallAPI(const Zov_String& kAPI, Zov_String /*kParam*/)
{
    if (kAPI == "ToggleFlow")
    {
        ChangeCarouselMode();
    }
    else if (kAPI == "ToggleDrag")
    {
        if (m_pkPageContainer != nullptr)
        {
            m_pkPageContainer->SetDragActive(!m_pkPageContainer->GetDragActive());
        }
    }
    else if (kAPI == "ToggleCyclic")
    {
        if (m_pkWheelContainer != nullptr)
        {
            m_pkWheelContainer->SetCyclic(!m_pkWheelContainer->IsCyclic());
        }
    }
}
