/*
 * Reacts to one of two gestures, chosen by m_eType. DoScale resizes the associated object by the
 * gesture's scale times a stored factor, and DoScroll moves it by the scroll delta. Each handler
 * returns false when the gesture is not its type and true otherwise, even when no object is
 * attached. Both handlers invalidate the object's area before and after the change, so the old and
 * the new extent are both covered. Streaming stores the type, the keep-centre flag and the factor;
 * reading takes all three before assigning any.
 */
#include "GUIMultiTouchBehaviour.h"

#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const char* const XMLTAG_GESTURETYPE = "GestureType";
const char* const XMLTAG_KEEPCENTER = "KeepCenter";
const char* const XMLTAG_FACTOR = "Factor";
} // namespace

CGUIMultitouchBehaviour::CGUIMultitouchBehaviour() : CGUIMultitouchBehaviour(MT_SCALE, false, 0.0f)
{
}

CGUIMultitouchBehaviour::CGUIMultitouchBehaviour(const MultitouchType_t& eType, const bool& bKeepCenter,
                                                 const float& vFactor)
    : CGUIBehaviourDecorator(nullptr), m_eType(eType), m_bKeepCenter(bKeepCenter), m_vFactor(vFactor)
{
    SetXMLTag("GUIMultitouchBehaviour");
}

CGUIMultitouchBehaviour::~CGUIMultitouchBehaviour()
{
}

bool CGUIMultitouchBehaviour::DoScale(const float& vScale)
{
    if (m_eType != MT_SCALE)
    {
        return false;
    }
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
    {
        return true;
    }
    // The same delta goes to both sides. Example: factor 2 and scale 5 give a delta of 10, so a
    // 100x40 object becomes 110x50, and with the centre kept its relative position moves by -5 on
    // each axis.
    const float vDelta = vScale * m_vFactor;
    pkObject->InvalidateArea();
    // A pinch never turns the object inside out: the size stops at 0.
    const float vOldWidth = pkObject->GetWidth();
    const float vOldHeight = pkObject->GetHeight();
    const float vWidth = vOldWidth + vDelta;
    const float vHeight = vOldHeight + vDelta;
    // Example of the clamp: a delta of -30 on a width of 20 gives 0, so the keep-centre step
    // shifts the object by +10, half of the real shrink, not by 15.
    pkObject->SetWidth(vWidth > 0.0f ? vWidth : 0.0f);
    pkObject->SetHeight(vHeight > 0.0f ? vHeight : 0.0f);
    if (m_bKeepCenter)
    {
        // Half of what each side actually grew by, so the centre stays.
        pkObject->SetRelXPos(pkObject->GetRelXPos() - (pkObject->GetWidth() - vOldWidth) * 0.5f);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - (pkObject->GetHeight() - vOldHeight) * 0.5f);
    }
    pkObject->InvalidateArea();
    return true;
}

bool CGUIMultitouchBehaviour::DoScroll(const float& /*vAbsX*/, const float& /*vAbsY*/, const float& vDelta,
                                       const bool& bModifierActive)
{
    if (m_eType != MT_SCROLL)
    {
        return false;
    }
    CGUIObject* pkObject = GetAssociatedObject();
    if (pkObject == nullptr)
    {
        return true;
    }
    pkObject->InvalidateArea();
    if (bModifierActive)
    {
        // The delta is added as is. Example: a delta of -12 without the modifier lifts the object
        // by 12.
        pkObject->SetRelXPos(pkObject->GetRelXPos() + vDelta);
    }
    else
    {
        pkObject->SetRelYPos(pkObject->GetRelYPos() + vDelta);
    }
    pkObject->InvalidateArea();
    return true;
}

void CGUIMultitouchBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_MULTITOUCH_BEHAVIOUR_CLASS_VERSION, 0);
    const unsigned int uiType = rkReader.ReadUInt(XMLTAG_GESTURETYPE);
    const bool bKeepCenter = rkReader.ReadBool(XMLTAG_KEEPCENTER);
    const float vFactor = rkReader.ReadFloat(XMLTAG_FACTOR);
    // The type is 8 bits wide; one of no known gesture reacts to nothing.
    m_eType = static_cast<MultitouchType_t>(uiType & 0xFFu);
    m_bKeepCenter = bKeepCenter;
    m_vFactor = vFactor;
}

void CGUIMultitouchBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_MULTITOUCH,
                         GUI_MULTITOUCH_BEHAVIOUR_CLASS_VERSION);
    // The enum is written as its unsigned value, 0 or 1, matching the ReadUInt above, whose result
    // the reader masks back to the enum's width.
    rkWriter.WriteUInt(m_eType, XMLTAG_GESTURETYPE);
    rkWriter.WriteBool(m_bKeepCenter, XMLTAG_KEEPCENTER);
    rkWriter.WriteFloat(m_vFactor, XMLTAG_FACTOR);
    WriteStreamingFooter(bWriteClassID);
}
