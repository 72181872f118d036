/*
 * Draws a composite as a frame of one-pixel lines inset by the margins, its top edge broken by an
 * owned text label, and streams the frame's settings. Every constructor runs Init, which creates
 * an empty label, and the destructor's DeInit deletes it. Copying replaces that label with a clone
 * through SetText, which deletes whatever label it replaces. Most setters store a value and
 * invalidate the area, and AddObject lets the container grow when auto size is on. ReadFromStream
 * reads everything into locals and commits only after the closing tag, in the same order
 * WriteToStream writes.
 */
#include "GUIGroupContainer.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Closing tag of the container's own block; it is written after the label, and on reading it is
// checked before anything is committed.
const char* const cpcEndTag = "/GUIGroupContainer";
} // namespace

CGUIGroupContainer::CGUIGroupContainer()
    : CGUICompositeObject(), m_vFrameMarginX(0.0f), m_vFrameMarginY(0.0f), m_vFramePaddingX(5.0f),
      m_vFramePaddingY(5.0f), m_uiFrameColor(0xFF000000u), m_pkLabel(nullptr), m_bAutoSize(false)
{
    // Init sets the same defaults again and also creates the label that DeInit deletes.
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_vFrameMarginX(0.0f), m_vFrameMarginY(0.0f),
      m_vFramePaddingX(5.0f), m_vFramePaddingY(5.0f), m_uiFrameColor(0xFF000000u), m_pkLabel(nullptr),
      m_bAutoSize(false)
{
    Init();
}

CGUIGroupContainer::CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUIGroupContainer(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUIGroupContainer::CGUIGroupContainer(const CGUIGroupContainer& rkOther)
    : CGUICompositeObject(rkOther), m_vFrameMarginX(0.0f), m_vFrameMarginY(0.0f), m_vFramePaddingX(5.0f),
      m_vFramePaddingY(5.0f), m_uiFrameColor(0xFF000000u), m_pkLabel(nullptr), m_bAutoSize(false)
{
    Init();
    // SetText, called inside CopyAttributes, deletes the empty label Init just made and installs a
    // clone of the source's label.
    CopyAttributes(rkOther);
}

CGUIGroupContainer& CGUIGroupContainer::operator=(const CGUIGroupContainer& rkOther)
{
    if (this != &rkOther)
    {
        CGUICompositeObject::operator=(rkOther);
        // The base assignment runs first; CopyAttributes then swaps in a clone of the source label
        // and deletes the current one.
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIGroupContainer::~CGUIGroupContainer()
{
    DeInit();
}

void CGUIGroupContainer::Init()
{
    m_vFrameMarginX = 0.0f;
    m_vFrameMarginY = 0.0f;
    m_vFramePaddingX = 5.0f;
    m_vFramePaddingY = 5.0f;
    m_uiFrameColor = 0xFF000000u;
    // The label is held through m_pkLabel and deleted in DeInit, so every constructor must pass
    // through here exactly once.
    m_pkLabel = new CGUIText(this, Zov_String(), 0.0f, 0.0f, true);
    SetXMLTag(XMLTAG_GROUPCONTAINER);
    m_bAutoSize = false;
}

void CGUIGroupContainer::DeInit()
{
    delete m_pkLabel;
    m_pkLabel = nullptr;
}

void CGUIGroupContainer::CopyAttributes(const CGUIGroupContainer& rkSource)
{
    m_vFrameMarginX = rkSource.m_vFrameMarginX;
    m_vFrameMarginY = rkSource.m_vFrameMarginY;
    m_vFramePaddingX = rkSource.m_vFramePaddingX;
    m_vFramePaddingY = rkSource.m_vFramePaddingY;
    m_uiFrameColor = rkSource.m_uiFrameColor;
    m_bAutoSize = rkSource.m_bAutoSize;
    // A source without a label leaves this container with none, since SetText deletes the current
    // label and stores null.
    SetText(rkSource.m_pkLabel != nullptr ? rkSource.m_pkLabel->Clone() : nullptr);
}

// --- label and frame ----------------------------------------------------------------------------

void CGUIGroupContainer::SetText(CGUIText* pkLabel)
{
    // Guards against installing the held label again, which the delete below would otherwise
    // destroy while it stays stored.
    if (pkLabel == m_pkLabel)
    {
        return;
    }
    delete m_pkLabel;
    m_pkLabel = pkLabel;
    if (m_pkLabel != nullptr)
    {
        // A label handed in from elsewhere, such as a clone or one read from a stream, is pointed
        // at this container.
        m_pkLabel->SetContainingObject(this);
    }
    InvalidateArea();
}

void CGUIGroupContainer::SetLabel(const Zov_String& kText)
{
    if (m_pkLabel == nullptr)
    {
        // Without a label, a new one is made and passed through SetText so that it is attached and
        // the area invalidated.
        SetText(new CGUIText(this, kText, 0.0f, 0.0f, true));
        return;
    }
    m_pkLabel->SetTextString(kText);
    InvalidateArea();
}

void CGUIGroupContainer::SetLabel(const TextResource_t& eTextID)
{
    if (m_pkLabel == nullptr)
    {
        SetText(new CGUIText(this, eTextID, 0.0f, 0.0f, true));
        return;
    }
    m_pkLabel->SetTextID(eTextID);
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameMarginX(const float& vMargin)
{
    m_vFrameMarginX = vMargin;
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameMarginY(const float& vMargin)
{
    m_vFrameMarginY = vMargin;
    InvalidateArea();
}

void CGUIGroupContainer::SetFrameMargin(const float& vMarginX, const float& vMarginY)
{
    m_vFrameMarginX = vMarginX;
    m_vFrameMarginY = vMarginY;
    InvalidateArea();
}

void CGUIGroupContainer::SetFramePadding(const float& vPaddingX, const float& vPaddingY)
{
    m_vFramePaddingX = vPaddingX;
    m_vFramePaddingY = vPaddingY;
}

void CGUIGroupContainer::SetFrameColor(const unsigned int& uiColor)
{
    m_uiFrameColor = uiColor;
    InvalidateArea();
}

bool CGUIGroupContainer::AddObject(CGUIObject* pkObject)
{
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    // A refused child, or auto size off, leaves the size alone; the base's result is passed on
    // either way.
    if (!bAdded || !m_bAutoSize)
    {
        return bAdded;
    }
    // Example with margin 0 and padding 5: a container 100 wide and a child at x 80 that is 30
    // wide give a right edge of 110, which is past 100 - 5 = 95, so the width becomes 115.
    const float vRight = pkObject->GetRelXPos() + pkObject->GetWidth();
    if (vRight > m_vWidth - (m_vFrameMarginX + m_vFramePaddingX))
    {
        SetWidth(vRight + m_vFrameMarginX + m_vFramePaddingX);
        if (m_pkLabel != nullptr)
        {
            // The label keeps the same inset on both sides: a width of 115 gives it 115 - 2 × (0 +
            // 5) = 105.
            m_pkLabel->SetTextWidth(m_vWidth - 2.0f * (m_vFrameMarginX + m_vFramePaddingX));
        }
    }
    const float vBottom = pkObject->GetRelYPos() + pkObject->GetHeight();
    if (vBottom > m_vHeight - (m_vFrameMarginY + m_vFramePaddingY))
    {
        // The height grows the same way, and the label's width does not depend on it.
        SetHeight(vBottom + m_vFrameMarginY + m_vFramePaddingY);
    }
    return bAdded;
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIGroupContainer::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float x1 = GetAbsXPos();
    const float y1 = GetAbsYPos();
    // The frame follows the visible size, not the full size.
    const float x2 = x1 + m_vWidthVisible;
    const float y2 = y1 + m_vHeightVisible;
    const float mx = m_vFrameMarginX;
    const float my = m_vFrameMarginY;
    rkGfx.SetForegroundColor(m_uiFrameColor);
    rkGfx.SetLineWidth(1.0f);
    // Left, right and bottom edges come first; the top edge is drawn last, in two pieces around
    // the label.
    rkGfx.Line(CGUIRect(x1 + mx, y1 + my, x1 + mx, y2 - my));
    rkGfx.Line(CGUIRect(x2 - mx, y1 + my, x2 - mx, y2 - my));
    rkGfx.Line(CGUIRect(x1 + mx, y2 - my, x2 - mx, y2 - my));
    if (m_pkLabel == nullptr)
    {
        return true;
    }
    float vTextWidth = 0.0f;
    float vTextHeight = 0.0f;
    // Only the width is used: the top line resumes at the label's x plus its text width.
    m_pkLabel->GetRequiredTextSpace(vTextWidth, vTextHeight);
    const float vLabelX = x1 + m_pkLabel->GetRelXPos();
    // First top segment, from the frame's left corner to where the label starts; the label's
    // relative x is added to the container's absolute origin.
    rkGfx.Line(CGUIRect(x1 + mx, y1 + my, vLabelX, y1 + my));
    m_pkLabel->PrintText();
    // Colour and line width are set again so that the second top segment uses the frame's colour,
    // whatever state printing the label left in the graphics wrapper.
    rkGfx.SetForegroundColor(m_uiFrameColor);
    rkGfx.SetLineWidth(1.0f);
    rkGfx.Line(CGUIRect(vLabelX + vTextWidth, y1 + my, x2 - mx, y1 + my));
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIGroupContainer::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUIGROUPCONTAINER_CLASS_VERSION, GUIGROUPCONTAINER_CLASS_MIN_VERSION);
    // The base's fields come first in the stream, as WriteToStream puts them.
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_GROUPCONTAINER);
    const float vMarginX = rkReader.ReadFloat("FrameMarginX");
    const float vMarginY = rkReader.ReadFloat("FrameMarginY");
    const unsigned int uiColor = rkReader.ReadHex("FrameColor");
    const bool bAutoSize = rkReader.ReadBool("AutoSize");
    // The old label stays until the new one and the closing tag were read.
    CGUIText* pkLabel = CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream<CGUIText>();
    // If the closing tag is missing, the newly read label is deleted and the exception passed on,
    // leaving the frame values and the held label untouched.
    try
    {
        rkReader.DeleteCommentTag(cpcEndTag);
    }
    catch (...)
    {
        delete pkLabel;
        throw;
    }
    m_vFrameMarginX = vMarginX;
    m_vFrameMarginY = vMarginY;
    m_uiFrameColor = uiColor;
    m_bAutoSize = bAutoSize;
    // SetText deletes the old label, attaches the new one and invalidates the area.
    SetText(pkLabel);
}

void CGUIGroupContainer::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writes the header with the current class version, then the base without its own class ID, in
    // the order ReadFromStream expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GROUPCONTAINER, GUIGROUPCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GROUPCONTAINER);
    rkWriter.WriteFloat(m_vFrameMarginX, "FrameMarginX");
    rkWriter.WriteFloat(m_vFrameMarginY, "FrameMarginY");
    rkWriter.WriteHex(m_uiFrameColor, "FrameColor");
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    // The label is written between the auto size flag and the closing tag, the place where
    // ReadFromStream loads it.
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
