/*
 * Makes a text scroll like a ticker inside the area its containing object gave it. Starting a
 * scroll saves that area's size and position along the scrolling direction as a window, stretches
 * the text to its whole extent and registers with the framework timer. Each DoAnimate call then
 * shifts the position by the step size and wraps it around once the text has left the window. The
 * geometry overrides report the saved window while scrolling, PreparePrint clips drawing to it and
 * PrintText restores the clip afterwards. Assignment, direction changes and streaming stop the
 * scroll first through SetAnimationActiveInternal(false), which puts the window geometry back.
 */
#include "GUIScrollingText.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Shared access to the component manager singleton, which supplies the timer and the graphics
// wrapper used below.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}
} // namespace

// --- construction ---------------------------------------------------------------------------------

CGUIScrollingText::CGUIScrollingText() : CGUIText(nullptr, Zov_String(""), 0.0f, 0.0f, true)
{
    // Every constructor ends in Init, so each instance carries the scrolling-text XML tag and
    // rotation RO_0, whatever its base was built with.
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkContainingObject, const TextResource_t& eTextID,
                                     const float& vRelXPos, const float& vRelYPos, const bool& bSingleLine)
    : CGUIText(pkContainingObject, eTextID, vRelXPos, vRelYPos, bSingleLine)
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkContainingObject, const Zov_String& kText,
                                     const float& vRelXPos, const float& vRelYPos, const bool& bSingleLine)
    : CGUIText(pkContainingObject, kText, vRelXPos, vRelYPos, bSingleLine)
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIObject* pkContainingObject, const Zov_String* pkText,
                                     const float& vRelXPos, const float& vRelYPos, const bool& bSingleLine)
    : CGUIText(pkContainingObject, pkText, vRelXPos, vRelYPos, bSingleLine)
{
    Init();
}

// The scrolling settings keep their member defaults: SCROLL_MANUALLY, horizontal,
// DEFAULT_ANIMATION_INTERVAL and a step of 1 pixel, and the new text starts resting.
CGUIScrollingText::CGUIScrollingText(const CGUIText& rkText) : CGUIText(rkText), CGUIAnimatable()
{
    Init();
}

CGUIScrollingText::CGUIScrollingText(const CGUIScrollingText& rkOther) : CGUIText(rkOther), CGUIAnimatable()
{
    // The base copy took over the source's current geometry, which may be stretched and shifted.
    // CopySettings replaces it with the source's window when the source scrolls, and no timer
    // registration is made.
    CopySettings(rkOther);
    Init();
}

CGUIScrollingText& CGUIScrollingText::operator=(const CGUIScrollingText& rkOther)
{
    if (this != &rkOther)
    {
        // Stops this text first. CopySettings clears m_bWindowKept, so otherwise a registration or
        // stretched geometry from before would outlive the flag that tracks it.
        SetAnimationActiveInternal(false);
        CGUIText::operator=(rkOther);
        CopySettings(rkOther);
        Init();
    }
    return *this;
}

CGUIScrollingText::~CGUIScrollingText()
{
    // The animatable base removes the registration too, but only after this
    // part of the object is gone.
    if (Manager().HasTimer())
    {
        Manager().GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIScrollingText::Init()
{
    SetXMLTag(XMLTAG_SCROLLINGTEXT);
    SetRotation(CGUICommonEnums::RO_0);
}

void CGUIScrollingText::CopySettings(const CGUIScrollingText& rkOther)
{
    m_eScrollingCondition = rkOther.m_eScrollingCondition;
    m_bScrollVertical = rkOther.m_bScrollVertical;
    m_uiAnimationInterval = rkOther.m_uiAnimationInterval;
    m_iAnimationStepSize = rkOther.m_iAnimationStepSize;
    m_bIsTextCut = rkOther.m_bIsTextCut;
    m_bTextAttributesUpdated = rkOther.m_bTextAttributesUpdated;
    // The window fields start empty; a copy only gets a window once it starts scrolling itself.
    m_vNonAnimatedTextSize = 0.0f;
    m_vNonAnimatedTextPos = 0.0f;
    m_bWindowKept = false;
    if (rkOther.m_bWindowKept)
    {
        // The copy rests: its area is the source's window, not the moving
        // whole text.
        if (rkOther.m_bScrollVertical)
        {
            m_vTextHeight = rkOther.m_vNonAnimatedTextSize;
            m_vRelYPos = rkOther.m_vNonAnimatedTextPos;
        }
        else
        {
            m_vTextWidth = rkOther.m_vNonAnimatedTextSize;
            m_vRelXPos = rkOther.m_vNonAnimatedTextPos;
        }
        // The members were written directly rather than through the setters, so the layout is
        // marked stale here.
        InvalidateLayout();
    }
}

CGUIScrollingText* CGUIScrollingText::Clone() const
{
    return new CGUIScrollingText(*this);
}

// --- geometry ----------------------------------------------------------------------------------------

float CGUIScrollingText::GetTextWidth() const
{
    // Reports the saved window width only while scrolling horizontally; when resting or scrolling
    // vertically it reports the base width. The other three getters follow the same rule for their
    // own axis.
    return IsScrollingHorizontally() ? m_vNonAnimatedTextSize : m_vTextWidth;
}

float CGUIScrollingText::GetTextHeight() const
{
    return IsScrollingVertically() ? m_vNonAnimatedTextSize : m_vTextHeight;
}

float CGUIScrollingText::GetRelXPos() const
{
    return IsScrollingHorizontally() ? m_vNonAnimatedTextPos : m_vRelXPos;
}

float CGUIScrollingText::GetRelYPos() const
{
    return IsScrollingVertically() ? m_vNonAnimatedTextPos : m_vRelYPos;
}

void CGUIScrollingText::SetRelXPos(const float& vRelXPos)
{
    // While scrolling horizontally, a new position moves the window, not the moving text.
    // RestoreWindowGeometry writes it to the base when scrolling stops.
    if (IsScrollingHorizontally())
    {
        m_vNonAnimatedTextPos = vRelXPos;
    }
    else
    {
        CGUIText::SetRelXPos(vRelXPos);
    }
}

void CGUIScrollingText::SetRelYPos(const float& vRelYPos)
{
    if (IsScrollingVertically())
    {
        m_vNonAnimatedTextPos = vRelYPos;
    }
    else
    {
        CGUIText::SetRelYPos(vRelYPos);
    }
}

void CGUIScrollingText::SetTextWidth(const float& vWidth)
{
    if (!IsScrollingHorizontally())
    {
        CGUIText::SetTextWidth(vWidth);
    }
    else if (vWidth != m_vNonAnimatedTextSize)
    {
        // A changed window width may change whether the text fits, so the cut state is marked for
        // a recheck at the next CheckScrollingCondition.
        m_vNonAnimatedTextSize = vWidth;
        m_bTextAttributesUpdated = true;
    }
}

void CGUIScrollingText::SetTextHeight(const float& vHeight)
{
    if (!IsScrollingVertically())
    {
        CGUIText::SetTextHeight(vHeight);
    }
    else if (vHeight != m_vNonAnimatedTextSize)
    {
        m_vNonAnimatedTextSize = vHeight;
        m_bTextAttributesUpdated = true;
    }
}

// --- settings ----------------------------------------------------------------------------------------

void CGUIScrollingText::SetAnimationMode(ScrollingCondition_t eScrollingCondition)
{
    // Setting the current mode again returns here, so it triggers no check.
    if (eScrollingCondition == m_eScrollingCondition)
    {
        return;
    }
    m_eScrollingCondition = eScrollingCondition;
    CheckScrollingCondition();
}

void CGUIScrollingText::SetScrollVertical(bool bScrollVertical)
{
    if (bScrollVertical == m_bScrollVertical)
    {
        return;
    }
    // m_bWindowKept tells whether the text scrolls now. Stopping restores the window in the old
    // direction before the new direction is stored, and restarting saves the window in the new
    // one.
    const bool bWasScrolling = m_bWindowKept;
    SetAnimationActiveInternal(false);
    m_bScrollVertical = bScrollVertical;
    // Whether the text is cut depends on the direction.
    m_bTextAttributesUpdated = true;
    if (bWasScrolling)
    {
        SetAnimationActiveInternal(true);
    }
}

void CGUIScrollingText::SetAnimationInterval(unsigned int uiAnimationInterval)
{
    if (uiAnimationInterval == m_uiAnimationInterval)
    {
        return;
    }
    m_uiAnimationInterval = uiAnimationInterval;
    // A resting text only stores the interval, which is used at its next start.
    if (!m_bWindowKept)
    {
        return;
    }
    if (uiAnimationInterval == 0)
    {
        SetAnimationActiveInternal(false);
    }
    else
    {
        // The timer gets the new interval for this text, which is already registered.
        Manager().GetTimer().AddAnimationCallback(uiAnimationInterval, this);
    }
}

void CGUIScrollingText::SetAnimationStepSize(int iAnimationStepSize)
{
    // Takes effect at the next DoAnimate. The sign sets the direction and also the side from which
    // a text that has left the window comes back in.
    m_iAnimationStepSize = iAnimationStepSize;
}

void CGUIScrollingText::SetAnimationActive(bool bAnimationActive)
{
    SetAnimationActiveInternal(bAnimationActive);
}

// --- scrolling -----------------------------------------------------------------------------------------

void CGUIScrollingText::SetAnimationActiveInternal(bool bAnimationActive)
{
    if (bAnimationActive)
    {
        // An interval of 0 registers nothing with the timer: such a text
        // cannot scroll and keeps its size and position.
        if (m_bWindowKept || m_uiAnimationInterval == 0)
        {
            return;
        }
        // Saves the window along the scrolling direction, then stretches the base extent in that
        // direction to the whole text. The position stays unchanged, so the first pass starts at
        // the window's start.
        if (m_bScrollVertical)
        {
            m_vNonAnimatedTextSize = m_vTextHeight;
            m_vNonAnimatedTextPos = m_vRelYPos;
            CGUIText::SetTextHeight(GetRequiredTextHeightForWidth(0.0f));
        }
        else
        {
            m_vNonAnimatedTextSize = m_vTextWidth;
            m_vNonAnimatedTextPos = m_vRelXPos;
            float w = 0.0f;
            float h = 0.0f;
            // Only the width is used: a horizontally scrolling text becomes as wide as its
            // unwrapped original text.
            GetRequiredOrgTextSpace(w, h);
            CGUIText::SetTextWidth(w);
        }
        // Set before registering, so the first DoAnimate finds the window kept.
        m_bWindowKept = true;
        Manager().GetTimer().AddAnimationCallback(m_uiAnimationInterval, this);
        return;
    }
    if (!m_bWindowKept)
    {
        return;
    }
    // Geometry is restored before unregistering, and the timer is only touched when the manager
    // has one.
    RestoreWindowGeometry();
    if (Manager().HasTimer())
    {
        Manager().GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIScrollingText::RestoreWindowGeometry()
{
    // The area is invalidated both before and after the restore, so the stretched, shifted area
    // and the window are both redrawn.
    InvalidateArea();
    if (m_bWindowKept)
    {
        if (m_bScrollVertical)
        {
            CGUIText::SetTextHeight(m_vNonAnimatedTextSize);
            m_vRelYPos = m_vNonAnimatedTextPos;
        }
        else
        {
            CGUIText::SetTextWidth(m_vNonAnimatedTextSize);
            m_vRelXPos = m_vNonAnimatedTextPos;
        }
        // Clearing the window fields sends the getters and setters back to the base members once
        // m_bWindowKept is false.
        m_vNonAnimatedTextSize = 0.0f;
        m_vNonAnimatedTextPos = 0.0f;
        m_bWindowKept = false;
    }
    InvalidateArea();
}

void CGUIScrollingText::ResetTextPosition()
{
    if (!m_bWindowKept)
    {
        return;
    }
    // Only the position moves back; the stretched extent stays, so a scrolling text starts its
    // pass again at the window's start.
    InvalidateArea();
    (m_bScrollVertical ? m_vRelYPos : m_vRelXPos) = m_vNonAnimatedTextPos;
    InvalidateArea();
}

void CGUIScrollingText::DoAnimate(const float&)
{
    if (!m_bWindowKept)
    {
        return;
    }
    InvalidateArea();
    // Example, horizontal, P = 10, S = 100, E = 300, d = 2: the position falls 10, 8, ... -292.
    // There -292 + 300 = 8 < 10, so the text is fully out on the left and jumps to P + S = 110 to
    // come in from the right. A negative d moves right and restarts at P - E.
    float& rvPos = m_bScrollVertical ? m_vRelYPos : m_vRelXPos;
    const float E = m_bScrollVertical ? m_vTextHeight : m_vTextWidth;
    const float S = m_vNonAnimatedTextSize;
    const float P = m_vNonAnimatedTextPos;
    const int d = m_iAnimationStepSize;
    // The text moves while any of it is inside the window or about to come
    // in; once it has passed, it comes in again from the side it moves
    // from, so every text passes through the window in full.
    if (rvPos + E >= P && rvPos <= P + S)
    {
        rvPos -= static_cast<float>(d);
    }
    else
    {
        rvPos = d >= 1 ? P + S : P - E;
    }
    InvalidateArea();
    // In the focus modes the condition is also checked after each step, so losing focus stops the
    // text even when it is not drawn.
    if (m_eScrollingCondition == SCROLL_FOCUSED || m_eScrollingCondition == SCROLL_CUT_TEXT_FOCUSED)
    {
        CheckScrollingCondition();
    }
}

void CGUIScrollingText::CheckScrollingCondition()
{
    // Without a containing object there is no focus to ask, and the text neither starts nor stops
    // here.
    if (m_pkParentObject == nullptr)
    {
        return;
    }
    // The cut state is only recomputed when a size change, direction change or stale layout has
    // flagged it.
    if (m_bTextAttributesUpdated)
    {
        UpdateIsTextCut();
        m_bTextAttributesUpdated = false;
    }
    switch (m_eScrollingCondition)
    {
    case SCROLL_ALWAYS: SetAnimationActiveInternal(true); break;
    case SCROLL_FOCUSED: SetAnimationActiveInternal(m_pkParentObject->IsFocussed()); break;
    case SCROLL_CUT_TEXT_ALWAYS: SetAnimationActiveInternal(m_bIsTextCut); break;
    case SCROLL_CUT_TEXT_FOCUSED: SetAnimationActiveInternal(m_pkParentObject->IsFocussed() && m_bIsTextCut); break;
    // SCROLL_MANUALLY lands here: only SetAnimationActive starts or stops such a text.
    default: break;
    }
}

void CGUIScrollingText::UpdateIsTextCut()
{
    // A resting text is compared against its own area after a fresh layout.
    if (!m_bWindowKept)
    {
        AdaptText();
        // What does not fit is cut also when the layout keeps it whole: a
        // single line without an ellipsis, or the lines of a text's first
        // layout, which knows no line limit yet.
        const bool bOverflows = m_bSingleLine ? m_vRequiredOrgTextWidth > m_vTextWidth
                                              : GetRequiredTextHeight() > m_vTextHeight;
        m_bIsTextCut = IsTextCut() || bOverflows;
        return;
    }
    // A scrolling text's base extent is stretched, so it is compared against the window that the
    // getters return.
    if (m_bSingleLine)
    {
        float w = 0.0f;
        float h = 0.0f;
        GetRequiredOrgTextSpace(w, h);
        m_bIsTextCut = w > GetTextWidth();
    }
    else if (m_bScrollVertical)
    {
        // The base height becomes the whole text height, and the text is cut when that exceeds the
        // window height.
        const float vWhole = GetRequiredTextHeightForWidth(0.0f);
        CGUIText::SetTextHeight(vWhole);
        m_bIsTextCut = vWhole > GetTextHeight();
    }
    else
    {
        // Tries the window width. If all lines fit the window height at that width, the text is
        // not cut and keeps the window width. Otherwise the whole width W is put back so it can go
        // on scrolling.
        const float W = m_vTextWidth;
        const float S = GetTextWidth();
        const float H = GetTextHeight();
        CGUIText::SetTextWidth(S);
        m_bIsTextCut = H < GetRequiredTextHeightForWidth(S);
        if (m_bIsTextCut)
        {
            CGUIText::SetTextWidth(W);
        }
    }
    // Laid out for the area it has now, so that the next draw does not
    // find the layout stale and ask for another check.
    AdaptText();
}

void CGUIScrollingText::AdaptText()
{
    // A stale layout may mean a changed fit, so the cut state is flagged. CheckScrollingCondition
    // clears the flag right after its own UpdateIsTextCut.
    if (IsLayoutStale())
    {
        m_bTextAttributesUpdated = true;
    }
    CGUIText::AdaptText();
}

// --- drawing ---------------------------------------------------------------------------------------------

void CGUIScrollingText::PreparePrint()
{
    CGUIText::PreparePrint();
    // The condition is checked on every draw, which is how the automatic modes start and stop a
    // text that is shown.
    CheckScrollingCondition();
    if (!m_bWindowKept || m_pkParentObject == nullptr)
    {
        return;
    }
    const float vX = m_pkParentObject->GetAbsXPos();
    const float vY = m_pkParentObject->GetAbsYPos();
    const float S = m_vNonAnimatedTextSize;
    const float P = m_vNonAnimatedTextPos;
    // The window in absolute coordinates: the parent's position plus the saved window along the
    // scrolling direction, and the text's own position and extent across it.
    CGUIRect kWindow;
    if (m_bScrollVertical)
    {
        kWindow.Assign(vX + GetRelXPos(), vY + P, vX + GetRelXPos() + GetTextWidth(), vY + P + S);
    }
    else
    {
        kWindow.Assign(vX + P, vY + GetRelYPos(), vX + P + S, vY + GetRelYPos() + GetTextHeight());
    }
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // Intersecting with the current clip keeps the text inside any clip already in force.
    kWindow.InterSect(kClip);
    rkGfx.SetCliprect(kWindow);
}

void CGUIScrollingText::PrintText()
{
    if (m_pkParentObject == nullptr)
    {
        return;
    }
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    CGUIRect kSaved;
    // The clip is saved before the base drawing and restored after it, so whatever clip is set
    // during that drawing does not carry over to later drawing.
    rkGfx.GetCliprect(kSaved);
    CGUIText::PrintText();
    rkGfx.SetCliprect(kSaved);
}

// --- streaming -------------------------------------------------------------------------------------------

void CGUIScrollingText::WriteToStream(bool bWriteClassID)
{
    // The window is written, not where the text happens to be.
    SetAnimationActiveInternal(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The own fields follow the base text, framed by comment tags; ReadFromStream expects this
    // order from version 2 on.
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_SCROLLING_TEXT, SCROLLINGTEXT_CLASS_VERSION);
    CGUIText::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_SCROLLINGTEXT);
    rkWriter.WriteInt(static_cast<int>(m_eScrollingCondition), XMLTAG_SCROLLINGCONDITION);
    rkWriter.WriteBool(m_bScrollVertical, XMLTAG_SCROLLVERTICAL);
    rkWriter.WriteInt(static_cast<int>(m_uiAnimationInterval), XMLTAG_ANIMATIONINTERVAL);
    rkWriter.WriteInt(m_iAnimationStepSize, XMLTAG_ANIMATIONSTEPSIZE);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_SCROLLINGTEXT);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIScrollingText::ReadFromStream()
{
    SetAnimationActiveInternal(false);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(SCROLLINGTEXT_CLASS_VERSION, 0);
    int iCondition = SCROLL_MANUALLY;
    bool bVertical = false;
    int iInterval = static_cast<int>(DEFAULT_ANIMATION_INTERVAL);
    int iStep = 1;
    // The locals keep their defaults only until fnReadOwnFields runs, which both branches do.
    auto fnReadOwnFields = [&]() {
        iCondition = rkReader.ReadInt(XMLTAG_SCROLLINGCONDITION);
        bVertical = rkReader.ReadBool(XMLTAG_SCROLLVERTICAL);
        iInterval = rkReader.ReadInt(XMLTAG_ANIMATIONINTERVAL);
        iStep = rkReader.ReadInt(XMLTAG_ANIMATIONSTEPSIZE);
    };
    // Streams before version 2 hold the own fields ahead of the base text, without comment tags.
    if (uiVersion < 2)
    {
        fnReadOwnFields();
        CGUIText::ReadFromStream();
    }
    else
    {
        CGUIText::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_SCROLLINGTEXT);
        fnReadOwnFields();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_SCROLLINGTEXT);
    }
    // Checked as an unsigned char: -1 becomes 255, which is above SCROLL_MANUALLY (4), so the
    // condition falls back to SCROLL_MANUALLY.
    unsigned char ubCondition = static_cast<unsigned char>(iCondition);
    if (ubCondition > SCROLL_MANUALLY)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIScrollingText::ReadFromStream: Invalid scrolling condition ") +
                                      Zov_String(iCondition) + ". Using SCROLL_MANUALLY instead.\n");
        ubCondition = SCROLL_MANUALLY;
    }
    // A negative interval becomes 0, which SetAnimationActiveInternal refuses to start.
    if (iInterval < 0)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIScrollingText::ReadFromStream: Invalid animation interval ") +
                                      Zov_String(iInterval) + ". The text will not scroll.\n");
        iInterval = 0;
    }
    m_eScrollingCondition = static_cast<ScrollingCondition_t>(ubCondition);
    m_bScrollVertical = bVertical;
    m_uiAnimationInterval = static_cast<unsigned int>(iInterval);
    m_iAnimationStepSize = iStep;
    SetRotation(CGUICommonEnums::RO_0);
    // The text rests after the stop above, so this takes the resting branch and refreshes the cut
    // state for the next draw's check.
    UpdateIsTextCut();
}
