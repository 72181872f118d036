/*
 * Keeps the text in an owned CGUIEditableText label (m_pkText) that the control creates, clones on
 * copy, replaces on SetLabel or stream read, and deletes with itself. Character input, keys and
 * mouse events edit that label and move its cursor and selection. Each edit then scrolls the label
 * so the cursor shows, invalidates the control, and reports the new text through
 * NotifyTextChanged, first to text-changed observers and then to value observers. While the
 * control has focus, the cursor blinks because the control is registered as an animation callback
 * on the manager's timer, and StopCursorBlinking and the destructor unregister it. m_iMaxLength
 * limits the text through Capacity, and m_eAcceptedChars decides which characters may be typed.
 */
#include "GUIEdit.h"

#include <algorithm>

#include "GUICharClass.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"

namespace
{
// Shortcut to the component manager singleton, which gives access to the timer, event handler,
// factories and localisation handler.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

/// A string of one UTF-16 code unit.
Zov_String OneUnit(unsigned short usUnit)
{
    // The buffer is zero-terminated and is also passed with the count 1.
    const unsigned short ausUnits[2] = {usUnit, 0};
    return Zov_String(ausUnits, 1);
}

/// The first uiCount units of the text.
Zov_String HeadOf(const Zov_String& kText, unsigned int uiCount)
{
    // Example: for "abc", a count of 3 or 5 returns the whole text, 2 returns "ab", and 0 takes
    // its own branch and returns an empty string rather than calling SubString.
    if (uiCount >= kText.GetLength())
    {
        return kText;
    }
    return uiCount == 0 ? Zov_String("") : kText.SubString(0, uiCount);
}

/// Whether the modifiers of the event being handled hold Shift.
bool ShiftInCurrentEvent()
{
    // Without an event handler there is no current event, which counts as no Shift.
    if (!Manager().HasEventHandler())
    {
        return false;
    }
    const CGUIEvent* pkEvent = Manager().GetEventHandler().GetCurrentEvent();
    // DoButtonDown receives no modifiers, so it reads Shift from the event currently being
    // handled; a null event counts as no Shift.
    return pkEvent != nullptr && (pkEvent->GetModifiers() & CGUIEvent::GKM_SHIFT) != 0;
}
} // namespace

// --- construction -----------------------------------------------------------------------------------

CGUIEdit::CGUIEdit()
    : CGUIObject(), m_pkText(nullptr), m_bPreviousCharacterWasIntermittent(false), m_eAcceptedChars(AC_ALL),
      m_iMaxLength(UNLIMITED_LENGTH), m_bResetCursorWhenFocusLost(true)
{
    // The label needs this control as its containing object, so it is created in the body; Init
    // then sizes and aligns it.
    m_pkText = NewLabel(Zov_String(""));
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const Zov_String& rkText, AcceptedChars_t eAcceptedChars,
                   const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkText(nullptr),
      m_bPreviousCharacterWasIntermittent(false), m_eAcceptedChars(eAcceptedChars), m_iMaxLength(UNLIMITED_LENGTH),
      m_bResetCursorWhenFocusLost(true)
{
    m_pkText = NewLabel(rkText);
    Init();
}

CGUIEdit::CGUIEdit(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& rkText,
                   AcceptedChars_t eAcceptedChars, const ObjectHandle_t& eID)
    : CGUIEdit(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), rkText, eAcceptedChars,
               eID)
{
}

// m_pkText starts null so that CopyAttributes has nothing to delete; the copy gets its own clone
// of the label and does not share it.
CGUIEdit::CGUIEdit(const CGUIEdit& rkOther)
    : CGUIObject(rkOther), m_pkText(nullptr), m_bPreviousCharacterWasIntermittent(false),
      m_eAcceptedChars(rkOther.m_eAcceptedChars), m_iMaxLength(rkOther.m_iMaxLength),
      m_bResetCursorWhenFocusLost(rkOther.m_bResetCursorWhenFocusLost)
{
    CopyAttributes(rkOther);
}

CGUIEdit& CGUIEdit::operator=(const CGUIEdit& rkOther)
{
    if (this != &rkOther)
    {
        // The base part is assigned first, then CopyAttributes replaces the target's label with a
        // clone of the source's and deletes the old one.
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIEdit::~CGUIEdit()
{
    // The control owns its label.
    delete m_pkText;
    m_pkText = nullptr;
    // The timer may already be gone at this point, so it is checked first; removing the callback
    // keeps the timer from calling DoAnimate on a deleted control.
    if (Manager().HasTimer())
    {
        Manager().GetTimer().RemoveAnimationCallback(this);
    }
}

CGUIEditableText* CGUIEdit::NewLabel(const Zov_String& kText)
{
    // The label starts at position and size zero in this control; the constructors' Init gives it
    // the control's height and the label area width.
    return new CGUIEditableText(this, kText, 0.0f, 0.0f, 0.0f, false);
}

void CGUIEdit::Init()
{
    // Init also sets m_iMaxLength back to UNLIMITED_LENGTH and sets m_bStopFocus, so calling it
    // later drops any limit that was set.
    if (m_pkText != nullptr)
    {
        m_pkText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_LEFT);
        m_pkText->SetTextHeight(m_vHeight);
        m_pkText->SetTextWidth(LabelAreaWidth());
    }
    m_bPreviousCharacterWasIntermittent = false;
    m_iMaxLength = UNLIMITED_LENGTH;
    m_bStopFocus = true;
    SetXMLTag(XMLTAG_EDIT);
}

void CGUIEdit::CopyAttributes(const CGUIEdit& rkSource)
{
    CGUIEditableText* pkCopy = nullptr;
    if (rkSource.m_pkText != nullptr)
    {
        // dynamic_cast yields null for a clone of another class, which leaves the control without
        // a label; the methods check m_pkText for null.
        pkCopy = dynamic_cast<CGUIEditableText*>(rkSource.m_pkText->Clone());
    }
    // The old label is deleted only after the clone has been made from the source.
    delete m_pkText;
    m_pkText = pkCopy;
    if (m_pkText != nullptr)
    {
        // Makes this control the clone's containing object.
        m_pkText->SetContainingObject(this);
    }
    m_eAcceptedChars = rkSource.m_eAcceptedChars;
    m_iMaxLength = rkSource.m_iMaxLength;
    m_bResetCursorWhenFocusLost = rkSource.m_bResetCursorWhenFocusLost;
    // A provisional multi-tap character of the source is not carried over: the next character is
    // inserted, not replaced.
    m_bPreviousCharacterWasIntermittent = false;
    SetXMLTag(XMLTAG_EDIT);
}

// --- label and settings -----------------------------------------------------------------------------

void CGUIEdit::AdoptLabel(CGUIEditableText* pkText)
{
    // Shared by SetLabel and ReadFromStream. Every cursor and deletion call in this control uses
    // line index 0.
    pkText->SetContainingObject(this);
    if (!pkText->IsTextSingleLine())
    {
        // Cursor moves, multi-tap and deletion work on the first line only.
        GUILOG(GUI_TRACE_WARNING, "CGUIEdit: a multi-line label is edited as a single line.\n");
        pkText->SetWordWrap(false, 0.0f);
    }
}

void CGUIEdit::SetLabel(CGUIEditableText* pkText)
{
    // Refusing null keeps the current label in place.
    if (pkText == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIEdit::SetLabel: a control without label is refused.\n");
        return;
    }
    // Handing over the current label again must not delete it, or m_pkText would point to freed
    // memory.
    if (pkText == m_pkText)
    {
        return;
    }
    // The control's area is invalidated while it still shows the old label.
    InvalidateArea();
    // The control takes ownership of pkText.
    delete m_pkText;
    m_pkText = pkText;
    AdoptLabel(m_pkText);
    m_bPreviousCharacterWasIntermittent = false;
    EnsureCursorVisible();
}

void CGUIEdit::WarnNegativeMaxLength(int iMaxLength)
{
    GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIEdit: the maximum length ") + Zov_String(iMaxLength) +
                                  Zov_String(" is negative; the control accepts no characters.\n"));
}

void CGUIEdit::SetMaxLength(int iMaxLength)
{
    // A negative limit is stored anyway; Capacity treats it as 0.
    if (iMaxLength < 0)
    {
        WarnNegativeMaxLength(iMaxLength);
    }
    m_iMaxLength = iMaxLength;
    // Text shown by a text ID is never cut. Example: "abcdef" with a new limit of 4 becomes "abcd"
    // through Delete(4, 6), and observers are notified.
    if (m_pkText != nullptr && !m_pkText->IsTextID() && TextLength() > Capacity())
    {
        m_pkText->Delete(Capacity(), TextLength(), 0, 0);
        EnsureCursorVisible();
        InvalidateArea();
        NotifyTextChanged();
    }
}

float CGUIEdit::LabelAreaWidth() const
{
    // The label's own rule: a single line is as wide as its text and the
    // cursor behind it, and at least as wide as the control.
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    m_pkText->GetRequiredOrgTextSpace(vWidth, vHeight);
    // Example: text 80 wide with a cursor 2 wide in a control 100 wide gives 100; text 150 wide
    // gives 152.
    return std::max(vWidth + m_pkText->GetCursorWidth(), m_vWidth);
}

unsigned int CGUIEdit::TextLength() const
{
    // The character index of the last cursor position is the length of the first line.
    return m_pkText != nullptr ? m_pkText->GetLastCursorPos().m_uiCharIndex : 0u;
}

unsigned int CGUIEdit::Capacity() const
{
    // Example: 10 gives 10, while 0 or -3 give 0, so DoChar and InsertTextString then add nothing.
    return m_iMaxLength > 0 ? static_cast<unsigned int>(m_iMaxLength) : 0u;
}

unsigned int CGUIEdit::CursorChar() const
{
    return m_pkText != nullptr ? m_pkText->GetCursorPosition().m_uiCharIndex : 0u;
}

bool CGUIEdit::IsCharAllowed(unsigned int uiChar) const
{
    // AC_DIGITS allows only the ASCII digits 48 to 57. Any value without a case, AC_NONE among
    // them, allows nothing.
    switch (m_eAcceptedChars)
    {
    case AC_ALL:
        return true;
    case AC_LETTERS:
        return GUICharIsLetter(uiChar) || GUICharIsSpace(uiChar);
    case AC_DIGITS:
        return uiChar >= 48u && uiChar <= 57u;
    case AC_ALPHANUMERIC:
        return GUICharIsLetter(uiChar) || GUICharIsDigit(uiChar) || GUICharIsSpace(uiChar);
    default:
        return false;
    }
}

Zov_String CGUIEdit::GetAcceptedPart(const Zov_String& rkText) const
{
    // Filters unit by unit. Example with AC_DIGITS: "a1", a tab, "2" gives "12", because units
    // below 32 are always dropped. A null buffer gives an empty result.
    const unsigned short* pusUnits = rkText.GetInternalUTF16();
    Zov_String kResult("");
    for (unsigned int i = 0; pusUnits != nullptr && i < rkText.GetLength(); ++i)
    {
        if (pusUnits[i] >= 32u && IsCharAllowed(pusUnits[i]))
        {
            kResult += OneUnit(pusUnits[i]);
        }
    }
    return kResult;
}

// --- text ---------------------------------------------------------------------------------------------

void CGUIEdit::NotifyTextChanged()
{
    if (m_pkText == nullptr)
    {
        return;
    }
    // The text shown: masked in password mode.
    const CGUIValue kValue(*m_pkText->GetText(), CGUIValue::ZOV_STRING);
    // Either party may delete the edit (or its dialog): callers make this
    // their last step or watch the edit's life.
    CGUILifeWatch kWatch(LifeWatch());
    // Text-changed observers receive the parent object. Value observers are notified only if the
    // control still exists afterwards.
    m_kTextChangedSubject.NotifyObservers(kValue, m_pkParentObject, 0, 0);
    // After the control is deleted, reading any member would touch freed memory.
    if (kWatch.Gone())
    {
        return;
    }
    NotifyValueObservers(kValue, 0, 0);
}

void CGUIEdit::SetTextString(const Zov_String& rkTextString)
{
    if (m_pkText == nullptr)
    {
        return;
    }
    // Cut to the capacity: "hello" with a limit of 3 becomes "hel", and a capacity of 0 gives an
    // empty text.
    m_pkText->SetTextString(HeadOf(rkTextString, Capacity()));
    // A pending multi-tap character is ended.
    m_bPreviousCharacterWasIntermittent = false;
    EnsureCursorVisible();
    InvalidateArea();
    NotifyTextChanged();
}

void CGUIEdit::SetTextID(const TextResource_t& eTextID)
{
    // The handler answers an unknown ID with its empty dummy text: ask it
    // first, so that such an ID leaves the text as it is.
    CGUILocalisationHandler& rkTexts = Manager().GetLocalisationHandler();
    const Zov_String* pkText = rkTexts.IsValidID(eTextID) ? rkTexts.GetText(eTextID) : nullptr;
    if (pkText == nullptr)
    {
        return;
    }
    // Goes through SetTextString, so the resource text is cut and reported like any other set
    // text.
    SetTextString(Zov_String(*pkText));
}

void CGUIEdit::InsertTextString(const Zov_String& rkTextString)
{
    // A label that shows a text ID is not edited.
    if (m_pkText == nullptr || m_pkText->IsTextID())
    {
        return;
    }
    // The selection is replaced: it is deleted first, and the room left is measured afterwards.
    // Example: 8 characters with capacity 10 leave room for "ab" of "abcd".
    m_pkText->DeleteSelection();
    const unsigned int uiLength = TextLength();
    if (uiLength < Capacity())
    {
        m_pkText->Insert(HeadOf(rkTextString, Capacity() - uiLength));
    }
    EnsureCursorVisible();
    InvalidateArea();
    // Observers are notified even when nothing fitted.
    NotifyTextChanged();
}

Zov_String CGUIEdit::GetSelectedTextString() const
{
    return m_pkText != nullptr ? m_pkText->GetSelectedText() : Zov_String("");
}

Zov_String CGUIEdit::DeleteSelectedTextString()
{
    if (m_pkText == nullptr)
    {
        return Zov_String("");
    }
    // The selection is read before it is deleted, so the deleted text can be returned.
    const Zov_String kTaken = m_pkText->GetSelectedText();
    m_pkText->DeleteSelection();
    EnsureCursorVisible();
    InvalidateArea();
    NotifyTextChanged();
    return kTaken;
}

// --- cursor ---------------------------------------------------------------------------------------------

void CGUIEdit::EnsureCursorVisible()
{
    if (m_pkText == nullptr)
    {
        return;
    }
    // Scrolls by changing the label's offset relative to the control; the cursor's absolute X is
    // compared with the control's visible width.
    const float vCursorX = m_pkText->GetCursorAbsRect().GetX1();
    const float vLeft = GetAbsXPos();
    const float vCursorWidth = m_pkText->GetCursorWidth();
    float vRelX = m_pkText->GetRelXPos();
    if (vCursorX < vLeft)
    {
        // Example: with the left edge at 100, a cursor at 90 and a cursor width of 2, the offset
        // grows by 12 and the cursor lands at 102.
        vRelX += vLeft - vCursorX + vCursorWidth;
    }
    else if (vCursorX > vLeft + m_vWidthVisible)
    {
        // Example: with the left edge at 0, visible width 100, a cursor at 130, width 2 and offset
        // -10, the new offset is -42, which moves the cursor to 98.
        vRelX = vRelX - vCursorX + vLeft + m_vWidthVisible - vCursorWidth;
    }
    const float vTextWidth = m_pkText->GetTextWidth();
    // Clamp: a label wider than the control never scrolls past its own end. Example: text 300 wide
    // in a control 100 wide with offset -250 gets -200. A positive offset, or a label that fits,
    // goes back to 0.
    if (vTextWidth > m_vWidth && vRelX + vTextWidth <= m_vWidth)
    {
        vRelX = m_vWidth - vTextWidth;
    }
    else if (vRelX > 0.0f || vTextWidth <= m_vWidth)
    {
        vRelX = 0.0f;
    }
    // The label is written only when the offset changed.
    if (vRelX != m_pkText->GetRelXPos())
    {
        m_pkText->SetRelXPos(vRelX);
    }
}

void CGUIEdit::StartCursorBlinking()
{
    if (m_pkText != nullptr)
    {
        // The cursor is shown at once, so each restart begins visible.
        m_pkText->SetCursorVisible(true);
    }
    CGUITimer& rkTimer = Manager().GetTimer();
    // The callback is removed before it is added again, so repeated calls from keys and clicks do
    // not stack registrations. This call assumes the timer exists.
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(CURSOR_BLINK_INTERVAL, this);
}

void CGUIEdit::StopCursorBlinking()
{
    if (m_pkText != nullptr)
    {
        m_pkText->SetCursorVisible(false);
    }
    if (Manager().HasTimer())
    {
        Manager().GetTimer().RemoveAnimationCallback(this);
    }
}

// Called by the timer every CURSOR_BLINK_INTERVAL while registered.
void CGUIEdit::DoAnimate(const float&)
{
    if (m_pkText != nullptr)
    {
        // Invalidates the cursor's rectangle only.
        m_pkText->ToggleCursor();
    }
}

// --- events ---------------------------------------------------------------------------------------------

void CGUIEdit::GetFocus()
{
    CGUIObject::GetFocus();
    StartCursorBlinking();
}

void CGUIEdit::LoseFocus()
{
    CGUIObject::LoseFocus();
    if (m_pkText == nullptr)
    {
        return;
    }
    // The selection is always dropped. Only with m_bResetCursorWhenFocusLost does the cursor go
    // back to the start and the blinking stop; otherwise both stay as they are.
    m_pkText->ResetSelection();
    if (m_bResetCursorWhenFocusLost)
    {
        m_pkText->SetCursorPosition(0, 0);
        EnsureCursorVisible();
        StopCursorBlinking();
    }
    InvalidateArea();
}

bool CGUIEdit::DoChar(const unsigned int& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int&)
{
    // One UTF-16 code unit: a larger code is no character of this text, and
    // cutting it to its low bits would insert a wrong one.
    if (uiKey < 32u || uiKey > 0xFFFFu || m_pkText == nullptr)
    {
        return false;
    }
    // GK_INTERMIT marks a provisional multi-tap character, which skips the character set check.
    const bool bIntermittent = eKeyIdentifier == GK_INTERMIT;
    if (!bIntermittent && !IsCharAllowed(uiKey))
    {
        return false;
    }
    if (m_pkText->IsTextID())
    {
        return false;
    }
    const bool bSelection = m_pkText->HasSelection();
    const unsigned int uiSelStart = m_pkText->GetSelectionStart().m_uiCharIndex;
    const unsigned int uiSelEnd = m_pkText->GetSelectionEnd().m_uiCharIndex;
    const unsigned int uiSelected = bSelection && uiSelEnd > uiSelStart ? uiSelEnd - uiSelStart : 0u;
    const unsigned int uiPlace = bSelection ? uiSelStart : CursorChar();
    // A provisional character is replaced, so it does not count against the
    // maximum length (multi-tap input must be able to cycle the last place).
    const unsigned int uiReplaced = m_bPreviousCharacterWasIntermittent && uiPlace > 0 ? 1u : 0u;
    // Computed in 64 bits. Example with capacity 10: 10 characters with 3 selected gives 8 and is
    // accepted; no selection and nothing provisional gives 11 and is refused; a provisional
    // character at a place above 0 gives 10 and is accepted.
    const unsigned long long ullResult =
        static_cast<unsigned long long>(TextLength()) - uiSelected - uiReplaced + 1u;
    if (ullResult > Capacity())
    {
        return false;
    }
    if (bSelection)
    {
        m_pkText->DeleteSelection();
    }
    // The previous key's flag decides whether to replace; the current key's flag is kept for the
    // next key.
    const bool bReplace = m_bPreviousCharacterWasIntermittent;
    m_bPreviousCharacterWasIntermittent = bIntermittent;
    if (bReplace)
    {
        // The replaced unit is the one just before the cursor, which is the provisional character
        // typed last.
        const unsigned int c = CursorChar();
        if (c > 0)
        {
            m_pkText->Delete(c - 1, c, 0, 0);
        }
    }
    m_pkText->Insert(OneUnit(static_cast<unsigned short>(uiKey)));
    EnsureCursorVisible();
    InvalidateArea();
    NotifyTextChanged();
    return false;
}

bool CGUIEdit::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const unsigned int& uiModifiers)
{
    // Deleting text notifies observers, which may delete the control, so the watch is checked only
    // after the switch.
    CGUILifeWatch kWatch(LifeWatch());
    CGUIEditableText* pkText = m_pkText;
    if (eKeyIdentifier == GK_ACTION)
    {
        // GK_ACTION makes the control unfocussable.
        SetFocussable(false);
    }
    else if (pkText != nullptr)
    {
        const bool bShift = (uiModifiers & CGUIEvent::GKM_SHIFT) != 0;
        const bool bString = !pkText->IsTextID();
        const bool bSelection = pkText->HasSelection();
        const unsigned int n = TextLength();
        const unsigned int c = CursorChar();
        const unsigned int s = pkText->GetSelectionStart().m_uiCharIndex;
        const unsigned int e = pkText->GetSelectionEnd().m_uiCharIndex;
        auto fnGo = [pkText, bShift](unsigned int x) {
            if (bShift)
            {
                pkText->ExtendSelection(x, 0);
            }
            else
            {
                pkText->SetCursorPosition(x, 0);
            }
        };
        switch (eKeyIdentifier)
        {
        case GK_RIGHT:
        case GK_DOWN:
            if (!bSelection)
            {
                // A label showing a text ID keeps the cursor at 0.
                fnGo(bString ? std::min(c + 1, n) : 0u);
                StartCursorBlinking();
            }
            else if (!bShift)
            {
                // Without Shift, the selection collapses to its end.
                pkText->SetCursorPosition(e, 0);
            }
            else if (bString)
            {
                // When the cursor is not at the selection's end, the start moves. Example:
                // selection 2..5 with the cursor at 2 extends to 3, and with the cursor at 5 it
                // extends to 6. Both are capped at the text length.
                pkText->ExtendSelection(c != e ? std::min(s + 1, n) : std::min(e + 1, n), 0);
            }
            break;
        case GK_LEFT:
        case GK_UP:
            if (!bSelection)
            {
                fnGo(c > 0 ? c - 1 : 0u);
                StartCursorBlinking();
            }
            else if (!bShift)
            {
                const CGUIEditableText::CursorPos_t kStart = pkText->GetSelectionStart();
                // Without Shift, the selection collapses to its start, line included.
                pkText->SetCursorPosition(kStart.m_uiCharIndex, kStart.m_uiLineIndex);
            }
            else if (c != s)
            {
                // Mirrors the right key. Example: selection 2..5 with the cursor at 5 goes to 4,
                // and with the cursor at 2 it goes to 1.
                pkText->ExtendSelection(e > 0 ? e - 1 : 0u, 0);
            }
            else
            {
                pkText->ExtendSelection(c > 0 ? c - 1 : 0u, 0);
            }
            break;
        case GK_ESCAPE:
            if (bSelection)
            {
                pkText->ResetSelection();
            }
            break;
        case GK_DELETE:
            if (bSelection)
            {
                // Only the branches that delete something notify observers. The Delete key does
                // nothing on a text ID when there is no selection.
                pkText->DeleteSelection();
                NotifyTextChanged();
            }
            else if (bString && c < n)
            {
                pkText->Delete(c, c + 1, 0, 0);
                NotifyTextChanged();
            }
            break;
        case GK_BACKSPACE:
            if (bSelection)
            {
                pkText->DeleteSelection();
                NotifyTextChanged();
            }
            else if (c > 0)
            {
                pkText->Delete(c - 1, c, 0, 0);
                NotifyTextChanged();
            }
            break;
        case GK_HOME:
            fnGo(0);
            break;
        case GK_END:
            // End does nothing on a text ID.
            if (bString)
            {
                fnGo(n);
            }
            break;
        default:
            break;
        }
    }
    if (kWatch.Gone())
    {
        // Deleted by an observer of the changed text.
        return false;
    }
    // Runs after every key, unhandled ones included.
    EnsureCursorVisible();
    InvalidateArea();
    return false;
}

bool CGUIEdit::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    if (m_pkText == nullptr)
    {
        return false;
    }
    // The click point, taken relative to the control, is turned into the nearest cursor position.
    const CGUIEditableText::CursorPos_t kPlace =
        m_pkText->GetBestCursorPosition(vAbsX - GetAbsXPos(), vAbsY - GetAbsYPos());
    EnsureCursorVisible();
    // A control that is not focussable neither moves its cursor nor handles the click.
    if (!IsFocussable())
    {
        return false;
    }
    // Shift-click extends the selection; a plain click places the cursor and drops the selection.
    if (ShiftInCurrentEvent())
    {
        m_pkText->ExtendSelection(kPlace.m_uiCharIndex, 0);
    }
    else
    {
        m_pkText->SetCursorPosition(kPlace.m_uiCharIndex, kPlace.m_uiLineIndex);
        m_pkText->ResetSelection();
    }
    StartCursorBlinking();
    InvalidateArea();
    return true;
}

bool CGUIEdit::DoDrag(const float&, const float&, const float& vAbsX, const float& vAbsY)
{
    if (m_pkText == nullptr)
    {
        return false;
    }
    const CGUIEditableText::CursorPos_t kPlace =
        m_pkText->GetBestCursorPosition(vAbsX - GetAbsXPos(), vAbsY - GetAbsYPos());
    // A focussable control extends the selection from where the button went down; otherwise only
    // the cursor follows the drag.
    if (IsFocussable())
    {
        m_pkText->ExtendSelection(kPlace.m_uiCharIndex, kPlace.m_uiLineIndex);
    }
    else
    {
        m_pkText->SetCursorPosition(kPlace.m_uiCharIndex, kPlace.m_uiLineIndex);
    }
    EnsureCursorVisible();
    InvalidateArea();
    return true;
}

bool CGUIEdit::DoDoubleClick(const float&, const float&)
{
    if (!IsFocussable() || m_pkText == nullptr)
    {
        return false;
    }
    m_pkText->SelectAll();
    EnsureCursorVisible();
    // The new selection must be drawn like that of a button-down or a drag.
    InvalidateArea();
    return true;
}

// --- geometry and drawing ---------------------------------------------------------------------------------

void CGUIEdit::SetWidth(const float& vWidth)
{
    // LabelAreaWidth reads the new m_vWidth.
    CGUIObject::SetWidth(vWidth);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextWidth(LabelAreaWidth());
    }
}

void CGUIEdit::SetHeight(const float& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    if (m_pkText != nullptr)
    {
        m_pkText->SetTextHeight(m_vHeight);
    }
}

bool CGUIEdit::DoDraw()
{
    if (m_pkText != nullptr)
    {
        // The label draws itself; the result is true even without a label.
        m_pkText->PrintText();
    }
    return true;
}

// --- streaming ---------------------------------------------------------------------------------------------

void CGUIEdit::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactories = Manager().GetFactoryManager();
    // Layouts: from version 4, the base part comes first, then the label, the character set, the
    // maximum length and the reset flag, and version 5 adds comment tags around the fields.
    // Earlier versions have the label and fields first and the base part last, and only version 3
    // has a reset flag; others keep the current one.
    const unsigned int v = ReadStreamingHeader(GUIEDIT_CLASS_VERSION, GUIEDIT_CLASS_MINVERSION);
    // Everything of the control's own is taken over once the whole control
    // was read.
    CGUIText* pkLoaded = nullptr;
    int iAccepted = static_cast<int>(m_eAcceptedChars);
    int iMaxLength = m_iMaxLength;
    bool bResetCursor = m_bResetCursorWhenFocusLost;
    // If any read throws, the loaded text is deleted and the exception goes on, while the label
    // and fields of the control stay unchanged.
    try
    {
        if (v >= 4)
        {
            CGUIObject::ReadFromStream();
            pkLoaded = rkFactories.LoadTextFromStream<CGUIText>();
            if (v >= 5)
            {
                rkReader.DeleteCommentTag(XMLTAG_EDIT);
            }
            iAccepted = rkReader.ReadInt(XMLTAG_ACCEPTEDCHARSET);
            iMaxLength = rkReader.ReadInt(XMLTAG_MAXLENGTH);
            bResetCursor = rkReader.ReadBool(XMLTAG_RESETCURSOR);
            if (v >= 5)
            {
                rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_EDIT);
            }
        }
        else
        {
            pkLoaded = rkFactories.LoadTextFromStream<CGUIText>();
            iAccepted = rkReader.ReadInt(XMLTAG_ACCEPTEDCHARSET);
            iMaxLength = rkReader.ReadInt(XMLTAG_MAXLENGTH);
            if (v == 3)
            {
                bResetCursor = rkReader.ReadBool(XMLTAG_RESETCURSOR);
            }
            CGUIObject::ReadFromStream();
        }
    }
    catch (...)
    {
        delete pkLoaded;
        throw;
    }

    // Text of another class is dropped and replaced by an empty default label.
    CGUIEditableText* pkLabel = dynamic_cast<CGUIEditableText*>(pkLoaded);
    if (pkLabel == nullptr)
    {
        delete pkLoaded;
        GUILOG(GUI_TRACE_WARNING,
               "CGUIEdit: Failed to load CGUIEditableText from Stream. Creating a default one. \n");
        pkLabel = NewLabel(Zov_String(""));
    }
    delete m_pkText;
    m_pkText = pkLabel;
    AdoptLabel(m_pkText);
    // A value outside AC_ALL..AC_NONE keeps the previous character set.
    if (iAccepted >= AC_ALL && iAccepted <= AC_NONE)
    {
        m_eAcceptedChars = static_cast<AcceptedChars_t>(iAccepted);
    }
    else
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIEdit: unknown accepted character set ") + Zov_String(iAccepted) +
                                      Zov_String(" ignored.\n"));
    }
    // Unlike SetMaxLength, this does not cut the loaded text to the limit.
    if (iMaxLength < 0)
    {
        WarnNegativeMaxLength(iMaxLength);
    }
    m_iMaxLength = iMaxLength;
    m_bResetCursorWhenFocusLost = bResetCursor;
    m_bPreviousCharacterWasIntermittent = false;

    // A label narrower than the control fills the control's whole area.
    if (m_pkText->GetTextWidth() < m_vWidth)
    {
        // Each value is written only if it differs.
        if (m_pkText->GetRelXPos() != 0.0f)
        {
            m_pkText->SetRelXPos(0.0f);
        }
        if (m_pkText->GetRelYPos() != 0.0f)
        {
            m_pkText->SetRelYPos(0.0f);
        }
        if (m_pkText->GetTextWidth() != m_vWidth)
        {
            m_pkText->SetTextWidth(m_vWidth);
        }
        if (m_pkText->GetTextHeight() != m_vHeight)
        {
            m_pkText->SetTextHeight(m_vHeight);
        }
    }
}

void CGUIEdit::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The field order matches the v >= 5 branch of ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_EDIT, GUIEDIT_CLASS_VERSION);
    // The header was written above, so the base part omits its class ID.
    CGUIObject::WriteToStream(false);
    rkWriter.WriteTextToFile(m_pkText);
    rkWriter.WriteCommentTag(XMLTAG_EDIT);
    rkWriter.WriteInt(static_cast<int>(m_eAcceptedChars), XMLTAG_ACCEPTEDCHARSET);
    rkWriter.WriteInt(m_iMaxLength, XMLTAG_MAXLENGTH);
    rkWriter.WriteBool(m_bResetCursorWhenFocusLost, XMLTAG_RESETCURSOR);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_EDIT);
    WriteStreamingFooter(bWriteClassID);
}
