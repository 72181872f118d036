/*
 * A display-only radial bar: not focussable, range 0 ... 100 starting at 0, and Increase and
 * Decrease each move the value by one step of the range through IncrementValue. For streaming it
 * wraps the radial bar's block in its own header, which carries a class ID and a footer only when
 * asked to.
 */
#include "GUIRadialProgressBar.h"

#include <cstdint>

#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"

CGUIRadialProgressBar::CGUIRadialProgressBar() : CGUIRadialBar()
{
    // Runs after the radial bar's constructor and replaces its XML tag, range and value.
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                             const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIRadialProgressBar::CGUIRadialProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                             const ObjectHandle_t& eID)
    : CGUIRadialProgressBar(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUIRadialProgressBar::CGUIRadialProgressBar(const CGUIRadialProgressBar& rkOther) : CGUIRadialBar(rkOther)
{
    // Init is not called, so the range and value come from the radial bar's copy; only the tag is
    // set again.
    SetXMLTag(XMLTAG_RADIALPROGRESSBAR);
}

CGUIRadialProgressBar& CGUIRadialProgressBar::operator=(const CGUIRadialProgressBar& rkOther)
{
    CGUIRadialBar::operator=(rkOther);
    return *this;
}

CGUIRadialProgressBar::~CGUIRadialProgressBar()
{
}

void CGUIRadialProgressBar::Init()
{
    SetFocussable(false);
    SetRange(0, 100);
    SetValue(CGUIValue(0));
    SetXMLTag(XMLTAG_RADIALPROGRESSBAR);
}

bool CGUIRadialProgressBar::IncrementValue(bool bInc)
{
    const int64_t llStep = m_kRange.GetStepSize();
    // Summed in 64 bits, so value plus or minus the step cannot overflow int before ClampToInt.
    // Example: value 2147483647 plus step 1 gives 2147483648 here, not a wrapped int.
    const int64_t llValue = static_cast<int64_t>(m_kRange.GetValue()) + (bInc ? llStep : -llStep);
    SetValue(CGUIValue(ClampToInt(llValue)));
    return true;
}

void CGUIRadialProgressBar::SetWidth(const float& vWidth)
{
    CGUIRadialBar::SetWidth(vWidth);
}

void CGUIRadialProgressBar::SetHeight(const float& vHeight)
{
    CGUIRadialBar::SetHeight(vHeight);
}

bool CGUIRadialProgressBar::Increase()
{
    return IncrementValue(true);
}

bool CGUIRadialProgressBar::Decrease()
{
    return IncrementValue(false);
}

void CGUIRadialProgressBar::ReadFromStream()
{
    // Its own header (version 1 only), then the radial bar's header and block.
    ReadStreamingHeader(GUIRADIALPROGRESSBAR_CLASS_VERSION, GUIRADIALPROGRESSBAR_CLASS_VERSION);
    CGUIRadialBar::ReadFromStream();
}

void CGUIRadialProgressBar::WriteToStream(bool bWriteClassID)
{
    // The class ID goes only into this outer header; the inner block is written with false, and
    // the footer is written under the same condition.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIALPROGRESSBAR,
                         GUIRADIALPROGRESSBAR_CLASS_VERSION);
    CGUIRadialBar::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
