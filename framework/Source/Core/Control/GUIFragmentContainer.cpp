/*
 * Shows a dialog file, named by string, inside a rectangle: either as a loaded subtree made its
 * only child, or as a bitmap plane snapshot drawn at its position. Loading is lazy:
 * SetFragmentName only marks the name, and LoadFragment runs on stream reading or on the first
 * draw without a fragment. Recursion is refused when the name is already being loaded, nesting is
 * too deep, or an ancestor carries the loaded top object's ID. Without a fragment a placeholder
 * cross is drawn, and with auto size the container takes the fragment's size and refuses outside
 * resizing.
 */
#include "GUIFragmentContainer.h"

#include <vector>

#include "GUI.h"
#include "GUIBitmapPlane.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIResourceFileHandler.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
const char* const cpcEndTag = "/GUIFragmentContainer";
const char* const cpcRecursionTrace = "CGUIFragmentContainer::SetFragmentName: Recursion detected.\n";

/// The names of the fragments whose loading runs at this moment, outermost
/// first (GUI thread only). A fragment file that names itself, directly or
/// through others, is caught here even when no ID tells it.
std::vector<Zov_String>& NamesBeingLoaded()
{
    // A function static keeps the list shared by every container while it loads, including
    // containers inside the fragment being read.
    static std::vector<Zov_String> s_kNames;
    return s_kNames;
}

/// Keeps a name on the list for the time of one load.
class CLoadingName
{
public:
    // The destructor pops the name even when LoadDialog throws, so the list stays balanced.
    explicit CLoadingName(const Zov_String& kName) { NamesBeingLoaded().push_back(kName); }
    ~CLoadingName() { NamesBeingLoaded().pop_back(); }

private:
    CLoadingName(const CLoadingName&);
    CLoadingName& operator=(const CLoadingName&);
};

// Both drawing paths use the single graphics wrapper held by the component manager.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}
} // namespace

CGUIFragmentContainer::CGUIFragmentContainer()
    : CGUICompositeObject(), m_kFragmentName(), m_bAutoSize(false), m_pkContainedFragment(), m_bUseSnapshot(false),
      m_eBitmapPlaneID(0), m_bFragmentNameChanged(false)
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                             const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kFragmentName(), m_bAutoSize(false),
      m_pkContainedFragment(), m_bUseSnapshot(false), m_eBitmapPlaneID(0), m_bFragmentNameChanged(false)
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                             const ObjectHandle_t& eID)
    : CGUIFragmentContainer(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUIFragmentContainer::~CGUIFragmentContainer()
{
    DeInit();
}

void CGUIFragmentContainer::Init()
{
    SetXMLTag(XMLTAG_FRAGMENTCONTAINER);
    // Resets every field, so the container starts without a fragment and without a pending name.
    m_kFragmentName = Zov_String();
    m_bAutoSize = false;
    m_pkContainedFragment = nullptr;
    m_bUseSnapshot = false;
    m_eBitmapPlaneID = 0;
    m_bFragmentNameChanged = false;
}

void CGUIFragmentContainer::DeInit()
{
    // The pointer reads null once the application deleted the fragment, so
    // it is never deleted twice.
    CGUIObject* pkFragment = m_pkContainedFragment.get();
    m_pkContainedFragment = nullptr;
    // The pointer is cleared before the delete, so code reached from the deletion finds no
    // fragment.
    delete pkFragment;
}

void CGUIFragmentContainer::SetFragmentName(const Zov_String& kFragmentName)
{
    m_kFragmentName = kFragmentName;
    // Loading waits for the next draw or stream read; the flag is what lets LoadFragment run
    // again.
    m_bFragmentNameChanged = true;
    InvalidateArea();
}

void CGUIFragmentContainer::SetWidth(const float& vWidth)
{
    // With auto size, the fragment dictates the size. LoadFragment therefore calls the base class
    // directly, bypassing this refusal.
    if (m_bAutoSize && m_pkContainedFragment.get() != nullptr)
    {
        return;
    }
    CGUICompositeObject::SetWidth(vWidth);
}

void CGUIFragmentContainer::SetHeight(const float& vHeight)
{
    if (m_bAutoSize && m_pkContainedFragment.get() != nullptr)
    {
        return;
    }
    CGUICompositeObject::SetHeight(vHeight);
}

// --- loading ------------------------------------------------------------------------------------

bool CGUIFragmentContainer::IsRecursive(const CGUIObject* pkLoaded) const
{
    const ObjectHandle_t eID = pkLoaded->GetID();
    // NO_HANDLE is shared by objects without an ID, so matching it would refuse unrelated
    // fragments.
    if (eID == NO_HANDLE)
    {
        return false;
    }
    // The search starts at the parent, so the container's own ID is never compared.
    for (const CGUIObject* pkAncestor = GetParent(); pkAncestor != nullptr; pkAncestor = pkAncestor->GetParent())
    {
        if (pkAncestor->GetID() == eID)
        {
            return true;
        }
    }
    return false;
}

void CGUIFragmentContainer::RefuseRecursion(CGUIObject* pkLoaded)
{
    // Called with null when no object was loaded yet; deleting null does nothing.
    delete pkLoaded;
    m_pkContainedFragment = nullptr;
    m_bUseSnapshot = false;
    m_eBitmapPlaneID = 0;
    GUILOG(GUI_TRACE_ERROR, cpcRecursionTrace);
}

void CGUIFragmentContainer::LoadFragment()
{
    if (!m_bFragmentNameChanged || m_kFragmentName.IsEmpty())
    {
        return;
    }
    // The flag is cleared before any early return, so a name that fails a check is not retried on
    // every draw.
    m_bFragmentNameChanged = false;
    // Any previous fragment is dropped before the checks, so a rejected name leaves the container
    // empty with the placeholder.
    DeInit();
    // Names come from dialog files: only names inside the resource folder.
    if (!CGUIResourceFileHandler::AcceptNameFromGUIFile(m_kFragmentName, "CGUIFragmentContainer::LoadFragment"))
    {
        return;
    }
    if (!CGUI::IsCreated())
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIFragmentContainer::LoadFragment: no root object to load '") +
                                    m_kFragmentName + "'.\n");
        return;
    }
    // A fragment that is being loaded already, at any depth, would load
    // itself again and again (its top object may carry no ID, and while it
    // is read the container has no parent to compare with).
    std::vector<Zov_String>& rkLoading = NamesBeingLoaded();
    // If A holds a container for B and B one for A, the list reads A, B when the inner A would
    // load. A is found, and that load is refused.
    bool bNested = rkLoading.size() >= MAX_NESTING;
    for (const Zov_String& rkName : rkLoading)
    {
        bNested = bNested || rkName == m_kFragmentName;
    }
    if (bNested)
    {
        RefuseRecursion(nullptr);
        return;
    }
    CGUIObject* pkLoaded = nullptr;
    {
        // The name stays on the list only while the dialog is read, so containers nested in it see
        // it.
        CLoadingName kLoading(m_kFragmentName);
        pkLoaded = CGUI::GetInstance().LoadDialog(m_kFragmentName, m_bUseSnapshot, m_eBitmapPlaneID);
    }
    if (pkLoaded == nullptr)
    {
        return;
    }
    if (IsRecursive(pkLoaded))
    {
        RefuseRecursion(pkLoaded);
        return;
    }
    m_pkContainedFragment = pkLoaded;
    // m_bUseSnapshot as it stands after the call decides the mode. A non snapshot fragment
    // replaces all children and becomes the only child.
    if (!m_bUseSnapshot)
    {
        RemoveAllChildren();
        pkLoaded->SetParent(this);
        InvalidateArea();
    }
    if (m_bAutoSize)
    {
        // The base class setters are called because this class's own setters would refuse once a
        // fragment is set.
        CGUICompositeObject::SetWidth(pkLoaded->GetWidth());
        CGUICompositeObject::SetHeight(pkLoaded->GetHeight());
    }
}

// --- drawing ------------------------------------------------------------------------------------

bool CGUIFragmentContainer::DoDraw()
{
    // A name without a fragment means either a pending load or a fragment the application deleted.
    // LoadFragment only acts when the name flag is set.
    if (!m_kFragmentName.IsEmpty() && m_pkContainedFragment.get() == nullptr)
    {
        LoadFragment();
        if (m_pkContainedFragment.get() != nullptr && !m_bUseSnapshot)
        {
            // Loaded in the middle of a redraw: the new subtree is drawn in
            // this pass with its geometry brought up to date, and the whole
            // container again in the next one (invalidation is closed while
            // the wrapper redraws).
            UpdateInvalidation();
            // Raising the flag directly lets the next pass redraw the whole container, since
            // invalidation cannot be requested during this redraw.
            m_bMarkedForInvalidation = true;
        }
    }
    if (m_bUseSnapshot)
    {
        // Forcing the flag makes snapshot mode reload the fragment on every draw. Clearing it
        // afterwards also covers the empty name path, where LoadFragment returns before clearing
        // it.
        m_bFragmentNameChanged = true;
        LoadFragment();
        m_bFragmentNameChanged = false;
    }
    CGUIObject* pkFragment = m_pkContainedFragment.get();
    if (pkFragment == nullptr)
    {
        // Returning true here means an empty or failed container still counts as drawn.
        DrawPlaceholder();
        return true;
    }
    if (m_bUseSnapshot)
    {
        DrawSnapshot();
    }
    return true;
}

void CGUIFragmentContainer::DrawPlaceholder()
{
    CGfxWrap& rkGfx = Gfx();
    const float vX1 = GetAbsXPos();
    const float vY1 = GetAbsYPos();
    // The placeholder uses the visible size, so a clipped container is filled only where it shows.
    const float vX2 = vX1 + m_vWidthVisible;
    const float vY2 = vY1 + m_vHeightVisible;
    rkGfx.SetForegroundColor(0xFF44FF11u);
    rkGfx.FilledRect(CGUIRect(vX1, vY1, vX2, vY2));
    // The current line width is saved so it can be restored after the diagonals are drawn at width
    // 2.
    const float vLineWidth = rkGfx.GetLineWidth();
    rkGfx.SetLineWidth(2.0f);
    rkGfx.SetForegroundColor(0xFFFF66AAu);
    rkGfx.Line(CGUIRect(vX1, vY1, vX2, vY2));
    rkGfx.Line(CGUIRect(vX2, vY1, vX1, vY2));
    // Whatever draws next keeps its own line width.
    rkGfx.SetLineWidth(vLineWidth);
}

void CGUIFragmentContainer::DrawSnapshot()
{
    // Plane ID 0 stands for no plane and is only traced at debug level.
    if (m_eBitmapPlaneID == 0)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIFragmentContainer::DoDraw: bitmapplane not set.\n");
        return;
    }
    CGUIObject* pkFragment = m_pkContainedFragment.get();
    CGUIBitmapPlane& rkPlane = Gfx().GetBitmapPlane(m_eBitmapPlaneID);
    const float vSavedX = rkPlane.GetXPos2D();
    const float vSavedY = rkPlane.GetYPos2D();
    // The plane is shared, so only its position is saved and restored. The size and alpha set here
    // remain on it after the draw.
    rkPlane.SetPos2D(GetAbsXPos(), GetAbsYPos() - 0.5f);
    rkPlane.SetWidth(pkFragment->GetWidth(), false);
    rkPlane.SetHeight(pkFragment->GetHeight(), false);
    rkPlane.SetAlphaValues(m_ubAlpha, m_ubAlpha, m_ubAlpha, m_ubAlpha);
    rkPlane.DoDraw();
    rkPlane.SetPos2D(vSavedX, vSavedY);
}

bool CGUIFragmentContainer::DoPostDraw()
{
    if (!m_bUseSnapshot || m_kFragmentName.IsEmpty())
    {
        return true;
    }
    CGfxWrap& rkGfx = Gfx();
    float vTextWidth = 0.0f;
    float vTextHeight = 0.0f;
    try
    {
        rkGfx.SetFont(FNT_DEFAULT);
        rkGfx.RequiredSpace(&m_kFragmentName, vTextWidth, vTextHeight);
    }
    catch (const CGUIException&)
    {
        // Traced by the font wrapper; no name without a font.
        return true;
    }
    // With width 200 and text width 80, the box starts 50 right of the left edge, is 100 wide, and
    // the text starts at 60.
    const float vLeft = GetAbsXPos() + (m_vWidth - vTextWidth) / 2.0f - 10.0f;
    const float vTop = GetAbsYPos() + (m_vHeight - vTextHeight) / 2.0f - 10.0f;
    rkGfx.SetForegroundColor(0x40FFFFFFu);
    rkGfx.FilledRect(CGUIRect(vLeft, vTop, vLeft + vTextWidth + 20.0f, vTop + vTextHeight + 20.0f));
    rkGfx.SetForegroundColor(0x40000000u);
    rkGfx.Text(GetAbsXPos() + (m_vWidth - vTextWidth) / 2.0f, GetAbsYPos() + (m_vHeight - vTextHeight) / 2.0f,
               &m_kFragmentName);
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIFragmentContainer::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The old fragment is deleted before the base class reads this container's children.
    DeInit();
    ReadStreamingHeader(GUIFRAGMENTCONTAINER_CLASS_VERSION, GUIFRAGMENTCONTAINER_CLASS_MIN_VERSION);
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_FRAGMENTCONTAINER);
    const Zov_String kName = rkReader.ReadString(XMLTAG_FRAGMENTFILENAME);
    const bool bAutoSize = rkReader.ReadBool(XMLTAG_AUTOSIZE);
    rkReader.DeleteCommentTag(cpcEndTag);
    // SetFragmentName raises the flag, so the LoadFragment below loads immediately instead of
    // waiting for a draw.
    SetFragmentName(kName);
    // Auto size is set before loading so the fragment's size is taken in the same pass.
    SetAutoSize(bAutoSize);
    LoadFragment();
}

void CGUIFragmentContainer::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The field order here must match ReadFromStream: name, then auto size, then the end tag.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_FRAGMENTCONTAINER,
                         GUIFRAGMENTCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_FRAGMENTCONTAINER);
    rkWriter.WriteString(m_kFragmentName, XMLTAG_FRAGMENTFILENAME);
    rkWriter.WriteBool(m_bAutoSize, XMLTAG_AUTOSIZE);
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
