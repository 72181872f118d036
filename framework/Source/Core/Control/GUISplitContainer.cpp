/*
 * Lays out at most two child panes on either side of a draggable splitter bar and streams that
 * layout. The splitter position is the bar's centre, measured along the height for horizontal
 * orientation and along the width for vertical. After every change to the children, size,
 * position, handle size or orientation, AdjustContainers computes both panes' rectangles and
 * m_kSplitterRect from that position. The mouse handlers track whether the pointer is over the
 * bar, which can be widened for hit tests; pressing on the bar and dragging moves it, and a double
 * click centres it. DoPostDraw paints the bar over the children, as an image or as a filled
 * colour, in a normal or highlighted form.
 */
#include "GUISplitContainer.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
// Closing comment tag written and expected after the split container's own values.
const char* const cpcEndTag = "/GUISplitContainer";
/// Sizes at or below this are refused: the panes would have no room.
const float cvMinSize = 20.0f;

// Fetches the resource manager from the component manager on every call.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

// Without a size the splitter position starts at 0; the handle size defaults to 5.
CGUISplitContainer::CGUISplitContainer()
    : CGUICompositeObject(), CGUIColorPropertyObserver(), m_eSplitterOrientation(CGUICommonEnums::OR_HORIZONTAL),
      m_vSplitterPosition(0.0f), m_vSplitterSize(5.0f), m_eSplitterImage(DUMMY_IMAGE),
      m_eSplitterImageH(DUMMY_IMAGE), m_uiSplitterEnlarge(0), m_pkContainer1(nullptr), m_pkContainer2(nullptr),
      m_kSplitterRect(), m_bInsideHandle(false), m_bDragging(false)
{
    Init();
}

// The default orientation is horizontal, which splits along the height, so the bar starts at half
// the height.
CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(),
      m_eSplitterOrientation(CGUICommonEnums::OR_HORIZONTAL), m_vSplitterPosition(vHeight / 2.0f),
      m_vSplitterSize(5.0f), m_eSplitterImage(DUMMY_IMAGE), m_eSplitterImageH(DUMMY_IMAGE), m_uiSplitterEnlarge(0),
      m_pkContainer1(nullptr), m_pkContainer2(nullptr), m_kSplitterRect(), m_bInsideHandle(false), m_bDragging(false)
{
    Init();
}

CGUISplitContainer::CGUISplitContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUISplitContainer(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
    // Sets the position again from the rectangle's y extent, after the delegated constructor has
    // already placed it.
    m_vSplitterPosition = (kRect.GetY2() - kRect.GetY1()) / 2.0f;
}

CGUISplitContainer::~CGUISplitContainer()
{
    DeInit();
}

// Both colour slots start fixed at the same value and are not bound to a global property.
void CGUISplitContainer::Init()
{
    SetXMLTag(XMLTAG_SPLITCONTAINER);
    AddColorProperty(INDEX_COLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLORHIGHLIGHTED, false, 0xFF000000u, DUMMY_PROPERTY);
}

void CGUISplitContainer::DeInit()
{
    // The members are cleared before freeing, so no ID outlives its request.
    const ImageResource_t eImage = m_eSplitterImage;
    const ImageResource_t eImageH = m_eSplitterImageH;
    m_eSplitterImage = DUMMY_IMAGE;
    m_eSplitterImageH = DUMMY_IMAGE;
    // Without a resource manager the IDs are dropped without being freed.
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeImageResource(eImage);
        Resources().FreeImageResource(eImageH);
    }
}

// --- children -----------------------------------------------------------------------------------

bool CGUISplitContainer::AddObject(CGUIObject* pkObject)
{
    // A third child is refused before the base class sees it.
    if (GetNumberOfChildren() >= 2)
    {
        return false;
    }
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (bAdded)
    {
        // The first child always becomes pane 1; a second child fills whichever pane slot is
        // empty.
        if (GetNumberOfChildren() == 1)
        {
            m_pkContainer1 = pkObject;
            m_pkContainer2 = nullptr;
        }
        else if (m_pkContainer1 == nullptr)
        {
            m_pkContainer1 = pkObject;
        }
        else if (m_pkContainer2 == nullptr)
        {
            m_pkContainer2 = pkObject;
        }
    }
    // Runs whether or not the base class accepted the object; the base result is passed on.
    AdjustContainers();
    return bAdded;
}

bool CGUISplitContainer::AddObject(CGUIObject* pkObject, const unsigned int& uiIndex)
{
    if (pkObject == nullptr || GetNumberOfChildren() >= 2)
    {
        return false;
    }
    // Index 0 with a child present: removing the old child promotes nothing (pane 2 is null),
    // adding the new one makes it pane 1, and re-adding the old one makes it pane 2.
    if (uiIndex == 0)
    {
        CGUIObject* pkOld = GetChild(0);
        if (pkOld == nullptr)
        {
            // No child exists yet, so the object just becomes pane 1; the inner result is not
            // checked.
            AddObject(pkObject);
            return true;
        }
        RemoveObject(pkOld);
        AddObject(pkObject);
        AddObject(pkOld);
        return true;
    }
    // Index 1 is only accepted while exactly one child exists; any other index returns false.
    if (uiIndex == 1 && GetNumberOfChildren() == 1)
    {
        AddObject(pkObject);
        return true;
    }
    return false;
}

void CGUISplitContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject != nullptr && pkObject == m_pkContainer1)
    {
        // Removing pane 1 promotes pane 2 to pane 1, so a sole remaining child always sits first.
        m_pkContainer1 = m_pkContainer2;
        m_pkContainer2 = nullptr;
    }
    else if (pkObject != nullptr && pkObject == m_pkContainer2)
    {
        m_pkContainer2 = nullptr;
    }
    AdjustContainers();
}

// --- geometry -----------------------------------------------------------------------------------

float CGUISplitContainer::SplitExtent() const
{
    // Vertical orientation splits across the width; every other value uses the height.
    return m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL ? m_vWidth : m_vHeight;
}

void CGUISplitContainer::SetWidth(const float& vWidth)
{
    // A NaN width, or one not above cvMinSize, fails the comparison and is ignored.
    if (vWidth == m_vWidth || !(vWidth > cvMinSize))
    {
        return;
    }
    const float vOld = m_vWidth;
    CGUICompositeObject::SetWidth(vWidth);
    // The position scales only when the width is the split axis. Example: width 200 to 300 moves a
    // position of 50 to 75. A zero old width skips the division.
    if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL && vOld != 0.0f)
    {
        m_vSplitterPosition = m_vSplitterPosition / vOld * m_vWidth;
    }
    AdjustContainers();
}

void CGUISplitContainer::SetHeight(const float& vHeight)
{
    if (vHeight == m_vHeight || !(vHeight > cvMinSize))
    {
        return;
    }
    const float vOld = m_vHeight;
    CGUICompositeObject::SetHeight(vHeight);
    if (m_eSplitterOrientation == CGUICommonEnums::OR_HORIZONTAL && vOld != 0.0f)
    {
        m_vSplitterPosition = m_vSplitterPosition / vOld * m_vHeight;
    }
    AdjustContainers();
}

void CGUISplitContainer::SetHandlePosition(const float& vPosition)
{
    const float vHalf = m_vSplitterSize * 0.5f;
    // A position that is no number (a broken file) goes to the start.
    float vNew = std::isfinite(vPosition) ? vPosition : vHalf;
    // Clamps into [half, extent - half]. Example: size 5 and extent 100 give [2.5, 97.5], so 120
    // becomes 97.5. The upper clamp runs last, so it wins when the extent is smaller than the
    // size.
    if (vNew < vHalf)
    {
        vNew = vHalf;
    }
    if (vNew > SplitExtent() - vHalf)
    {
        vNew = SplitExtent() - vHalf;
    }
    m_vSplitterPosition = vNew;
    AdjustContainers();
}

void CGUISplitContainer::SetHandlePosition(const float& vAbsX, const float& vAbsY)
{
    if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        // Only the coordinate along the split axis matters; it is made relative to the container's
        // current screen position.
        SetHandlePosition(vAbsX - GetCurrentAbsXPos());
    }
    else
    {
        SetHandlePosition(vAbsY - GetCurrentAbsYPos());
    }
}

void CGUISplitContainer::CenterSplitterHandle()
{
    // Not clamped. Example: extent 100 and size 5 give a position of 47.5.
    m_vSplitterPosition = (SplitExtent() - m_vSplitterSize) * 0.5f;
    AdjustContainers();
}

void CGUISplitContainer::SetHandleSize(const float& vSize)
{
    if (vSize != m_vSplitterSize)
    {
        // Only a real change triggers a new layout.
        m_vSplitterSize = vSize;
        AdjustContainers();
    }
}

void CGUISplitContainer::SetHandleOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    if (eOrientation != m_eSplitterOrientation)
    {
        // The position is kept as is; it is then measured along the other axis.
        m_eSplitterOrientation = eOrientation;
        AdjustContainers();
    }
}

void CGUISplitContainer::AdjustContainers()
{
    const float h = m_vSplitterSize * 0.5f;
    const float p = m_vSplitterPosition;
    const float W = m_vWidth;
    const float H = m_vHeight;
    // Both ends are floored. Example: position 50 and size 5 give vLow = floor(47.5) = 47 and
    // vHigh = floor(52.5) = 52.
    const float vLow = std::floor(p - h);
    const float vHigh = std::floor(p + h);
    auto fnPlace = [](CGUIObject* pkPane, float vX, float vY, float vWidth, float vHeight) {
        if (pkPane != nullptr)
        {
            pkPane->SetRelXPos(vX);
            pkPane->SetRelYPos(vY);
            pkPane->SetWidth(vWidth);
            pkPane->SetHeight(vHeight);
        }
    };
    switch (m_eSplitterOrientation)
    {
    case CGUICommonEnums::OR_HORIZONTAL:
        // With height 200, pane 1 gets y 0 to 47 and pane 2 gets y 52 with height 148; the bar
        // fills the 5 pixels between them.
        fnPlace(m_pkContainer1, 0.0f, 0.0f, W, vLow);
        fnPlace(m_pkContainer2, 0.0f, vHigh, W, H - vHigh);
        m_kSplitterRect = CGUIRect(0.0f, vLow, W, vHigh);
        break;
    case CGUICommonEnums::OR_VERTICAL:
        fnPlace(m_pkContainer1, 0.0f, 0.0f, vLow, H);
        fnPlace(m_pkContainer2, vHigh, 0.0f, W - vHigh, H);
        m_kSplitterRect = CGUIRect(vLow, 0.0f, vHigh, H);
        break;
    // An unknown orientation leaves the panes and the bar rectangle as they were and invalidates
    // nothing.
    default:
        return;
    }
    InvalidateChildren();
}

bool CGUISplitContainer::IsInsideSplitter(const float& vAbsX, const float& vAbsY) const
{
    // A splitter rectangle that is not IsComprehensive is never hit.
    if (!m_kSplitterRect.IsComprehensive())
    {
        return false;
    }
    float x1 = m_kSplitterRect.GetX1();
    float y1 = m_kSplitterRect.GetY1();
    float x2 = m_kSplitterRect.GetX2();
    float y2 = m_kSplitterRect.GetY2();
    const float vEnlarge = static_cast<float>(m_uiSplitterEnlarge);
    // Enlarging widens only the thickness of the bar, by m_uiSplitterEnlarge on each side; its
    // length is unchanged.
    if (m_eSplitterOrientation == CGUICommonEnums::OR_VERTICAL)
    {
        x1 -= vEnlarge;
        x2 += vEnlarge;
    }
    else
    {
        y1 -= vEnlarge;
        y2 += vEnlarge;
    }
    const float vX = GetCurrentAbsXPos();
    const float vY = GetCurrentAbsYPos();
    // Half-open test: the top and left edges count as inside, the bottom and right edges do not.
    return vX + x1 <= vAbsX && vAbsX < vX + x2 && vY + y1 <= vAbsY && vAbsY < vY + y2;
}

// --- looks --------------------------------------------------------------------------------------

void CGUISplitContainer::SetHandleImage(const ImageResource_t& eImage, const ImageResource_t& eImageHighlighted)
{
    // Each slot is replaced only when its ID changes.
    if (eImage != m_eSplitterImage)
    {
        NGUIHeldImages::Replace({&m_eSplitterImage}, {eImage});
    }
    if (eImageHighlighted != m_eSplitterImageH)
    {
        NGUIHeldImages::Replace({&m_eSplitterImageH}, {eImageHighlighted});
    }
}

void CGUISplitContainer::GetHandleImage(ImageResource_t& eImage, ImageResource_t& eImageHighlighted) const
{
    eImage = m_eSplitterImage;
    eImageHighlighted = m_eSplitterImageH;
}

void CGUISplitContainer::SetHandleColor(const unsigned int& uiColor, const unsigned int& uiColorHighlighted)
{
    SetColorProperty(INDEX_COLOR, uiColor);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, uiColorHighlighted);
}

void CGUISplitContainer::SetHandleColor(const GlobalProperty_t& eColor, const GlobalProperty_t& eColorHighlighted)
{
    SetColorProperty(INDEX_COLOR, eColor);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, eColorHighlighted);
}

void CGUISplitContainer::GetHandleColor(unsigned int& uiColor, unsigned int& uiColorHighlighted) const
{
    uiColor = GetColorValue(INDEX_COLOR);
    uiColorHighlighted = GetColorValue(INDEX_COLORHIGHLIGHTED);
}

bool CGUISplitContainer::DoPostDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vX = GetAbsXPos();
    const float vY = GetAbsYPos();
    // The bar rectangle is relative to the container, so it is moved to screen coordinates here.
    const CGUIRect kBar(vX + m_kSplitterRect.GetX1(), vY + m_kSplitterRect.GetY1(), vX + m_kSplitterRect.GetX2(),
                        vY + m_kSplitterRect.GetY2());
    // The highlighted look applies while m_bInsideHandle is set.
    const ImageResource_t eImage = m_bInsideHandle ? m_eSplitterImageH : m_eSplitterImage;
    if (eImage != DUMMY_IMAGE)
    {
        rkGfx.BlitImgExt(eImage, kBar, true, 255);
    }
    else
    {
        // The colour is used only when the chosen image is DUMMY_IMAGE, so a missing highlighted
        // image falls back to the highlighted colour even when a normal image is set.
        rkGfx.SetForegroundColor(GetColorValue(m_bInsideHandle ? INDEX_COLORHIGHLIGHTED : INDEX_COLOR));
        rkGfx.FilledRect(kBar);
    }
    return true;
}

// --- events -------------------------------------------------------------------------------------

bool CGUISplitContainer::DoMouseEnter(const float& vAbsX, const float& vAbsY)
{
    return DoMouseMove(vAbsX, vAbsY);
}

bool CGUISplitContainer::DoMouseMove(const float& vAbsX, const float& vAbsY)
{
    // During a drag the hover flag is frozen, so the bar stays highlighted when the pointer runs
    // off it.
    if (m_bDragging)
    {
        return false;
    }
    // Returns true only while the pointer is over the bar.
    m_bInsideHandle = IsInsideSplitter(vAbsX, vAbsY);
    InvalidateAll();
    return m_bInsideHandle;
}

bool CGUISplitContainer::DoMouseLeave(const float&, const float&)
{
    // A leave during a drag keeps the highlight; the event is never consumed.
    if (!m_bDragging)
    {
        m_bInsideHandle = false;
        InvalidateAll();
    }
    return false;
}

bool CGUISplitContainer::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // Dragging starts on any press, but only a press on the bar sets m_bInsideHandle, which DoDrag
    // needs before it moves anything.
    m_bDragging = true;
    m_bInsideHandle = IsInsideSplitter(vAbsX, vAbsY);
    InvalidateAll();
    return m_bInsideHandle;
}

bool CGUISplitContainer::DoDrag(const float&, const float&, const float& vAbsX, const float& vAbsY)
{
    if (m_bInsideHandle)
    {
        // Invalidates before and after the move, so both the old and the new bar areas repaint.
        InvalidateAll();
        SetHandlePosition(vAbsX, vAbsY);
        InvalidateAll();
    }
    return m_bInsideHandle;
}

bool CGUISplitContainer::DoButtonUp(const float&, const float&)
{
    // Returns whether the press was on the bar.
    m_bDragging = false;
    const bool bWasInside = m_bInsideHandle;
    if (m_bInsideHandle)
    {
        m_bInsideHandle = false;
        InvalidateAll();
    }
    return bWasInside;
}

bool CGUISplitContainer::DoDragEnd(const float&, const float&)
{
    // Clears both flags without invalidating, and always consumes the event.
    m_bDragging = false;
    m_bInsideHandle = false;
    return true;
}

bool CGUISplitContainer::DoDoubleClick(const float& vAbsX, const float& vAbsY)
{
    // Only a double click on the bar centres it.
    const bool bInside = IsInsideSplitter(vAbsX, vAbsY);
    if (bInside)
    {
        InvalidateAll();
        CenterSplitterHandle();
        InvalidateAll();
    }
    return bInside;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUISplitContainer::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUISPLITCONTAINER_CLASS_VERSION, GUISPLITCONTAINER_CLASS_MIN_VERSION);
    // The composite part is read first, so the children exist before the panes are taken from
    // them.
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_SPLITCONTAINER);
    const int iOrientation = rkReader.ReadInt("Orientation");
    const float vPosition = rkReader.ReadFloat("SplitterPosition");
    const float vSize = rkReader.ReadFloat("SplitterSize");
    // Streams before version 2 carry no enlarge value, so the current one is kept.
    unsigned int uiEnlarge = m_uiSplitterEnlarge;
    if (uiVersion >= 2)
    {
        uiEnlarge = rkReader.ReadUInt("SplitterEnlarge");
    }
    const ImageResource_t eImage = rkReader.ReadImageID("SplitterImage");
    const ImageResource_t eImageH = rkReader.ReadImageID("SplitterImageH");
    const ColorValue_t kColor = rkReader.ReadColor("SplitterColor");
    const ColorValue_t kColorH = rkReader.ReadColor("SplitterColorH");
    rkReader.DeleteCommentTag(cpcEndTag);

    // Values are applied only after the end tag has been read.
    SetColorProperty(INDEX_COLOR, kColor);
    SetColorProperty(INDEX_COLORHIGHLIGHTED, kColorH);
    SetHandleImage(eImage, eImageH);
    m_eSplitterOrientation = static_cast<CGUICommonEnums::Orientation_t>(iOrientation);
    m_vSplitterSize = vSize;
    m_uiSplitterEnlarge = uiEnlarge;
    // Pane order follows child order; with fewer children, the missing slots come back as whatever
    // GetChild returns.
    m_pkContainer1 = GetChild(0);
    m_pkContainer2 = GetChild(1);
    // A zero extent with a NaN or infinite position goes to SetHandlePosition, which turns the
    // position into half the handle size.
    if (SplitExtent() == 0.0f && std::isfinite(vPosition))
    {
        // Nothing to clamp against yet (a container the factory made and
        // that a later layout sizes): the position stays as written.
        m_vSplitterPosition = vPosition;
        AdjustContainers();
    }
    else
    {
        SetHandlePosition(vPosition);
    }
}

void CGUISplitContainer::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SPLITCONTAINER, GUISPLITCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_SPLITCONTAINER);
    rkWriter.WriteInt(static_cast<int>(m_eSplitterOrientation), "Orientation");
    rkWriter.WriteFloat(m_vSplitterPosition, "SplitterPosition");
    rkWriter.WriteFloat(m_vSplitterSize, "SplitterSize");
    // The enlarge value is always written, matching the read order for version 2 and later.
    rkWriter.WriteUInt(m_uiSplitterEnlarge, "SplitterEnlarge");
    rkWriter.WriteImageID(m_eSplitterImage, "SplitterImage");
    rkWriter.WriteImageID(m_eSplitterImageH, "SplitterImageH");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR), "SplitterColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLORHIGHLIGHTED), "SplitterColorH");
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
