/*
 * The base node of the GUI tree: it holds relative geometry plus "visible" copies of it, state
 * flags, a link to a composite parent, and optionally a behaviour decorator, a layouter, a
 * data-pool connector and a bitmap plane. Most work goes through singletons: the component
 * manager's event handler, timer and graphics wrapper, the CGUI root and the data pool. Focus
 * traversal moves upward through the parents' FocusNext and FocusPrevious and shares two static
 * pointers for the length of one traversal: the first candidate asked and the object that ends the
 * walk. Redraw needs run from InvalidateArea, which marks the object and passes its clipped
 * rectangle on, to UpdateInvalidation, which takes over the current geometry as the visible one.
 * Streaming reads and writes the fields in a versioned order.
 */
#include "GUIObject.h"

#include "GUI.h"
#include "GUIAnimationHandler.h"
#include "GUIBehaviourDecorator.h"
#include "GUIBitmapPlane.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIDrawClip.h"
#include "GUIEventHandler.h"
#include "GUIFactoryManager.h"
#include "GUILayoutHelper.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GfxWrap.h"
#include "SafeGUIObjectPtr.h"
#include "GUITrace.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>
#ifdef __GNUG__
#include <cxxabi.h>
#endif

namespace
{
/// The dynamic class name of an object, for trace lines.
Zov_String RunTimeClassName(const CGUIObject& rkObject)
{
    // The name from typeid is compiler-specific; with GCC-compatible compilers it is a mangled
    // name, turned readable below.
    const char* pcName = typeid(rkObject).name();
#ifdef __GNUG__
    int iStatus = 0;
    // __cxa_demangle returns a buffer allocated with malloc, which must be given back with
    // std::free; a status of 0 means success.
    char* pcDemangled = abi::__cxa_demangle(pcName, nullptr, nullptr, &iStatus);
    if (iStatus == 0 && pcDemangled != nullptr)
    {
        Zov_String kName(pcDemangled);
        std::free(pcDemangled);
        return kName;
    }
    // std::free accepts a null pointer, so this is right whether demangling failed with or without
    // a buffer.
    std::free(pcDemangled);
#endif
    // Without demangling the raw typeid name is used.
    return Zov_String(pcName);
}


CGfxWrap& GfxWrap()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// The offsets of a four-way candidate's centre from the focussed object's,
/// truncated toward zero; dy is positive when the candidate lies higher.
/// Kept in double: geometry from a stream may lie far beyond the int range,
/// where an integer conversion or square would be undefined. Within that
/// range the values are exactly the truncated integers.
void CentreOffsets(const CGUIObject& rkCandidate, const CGUIObject& rkFocussed, double& rdDX, double& rdDY)
{
    // The cast makes the subtraction happen in double. Example: candidate centre x 130.7, focussed
    // 100.2 gives dx = trunc(30.5) = 30; focussed centre y 200, candidate 150 gives dy = 50, the
    // candidate lying higher.
    rdDX = std::trunc(static_cast<double>(rkCandidate.GetAbsXPosCenter()) - rkFocussed.GetAbsXPosCenter());
    rdDY = std::trunc(static_cast<double>(rkFocussed.GetAbsYPosCenter()) - rkCandidate.GetAbsYPosCenter());
}

/// The event handler when one exists; objects never create it themselves.
CGUIEventHandler* ExistingEventHandler()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasEventHandler() ? &rkManager.GetEventHandler() : nullptr;
}

/// Stores a changed position or size value and tells the layouter which one
/// changed; an unchanged value does nothing.
void SetLayoutValue(float& rvField, float vValue, CGUILayouter* pkLayouter, CGUILayouter::eMovedEdges_t eChange)
{
    // A NaN value compares unequal to everything, so it is always stored and reported to the
    // layouter.
    if (vValue != rvField)
    {
        rvField = vValue;
        if (pkLayouter != nullptr)
        {
            pkLayouter->InitLayouter(eChange);
        }
    }
}
} // namespace

// The object that ends the running FocusNext or FocusPrevious walk, set when a traversal starts.
const CGUIObject* CGUIObject::ms_pkFocusTerminatingObj = nullptr;
// The first object asked for the focus in the running traversal; meeting it again means the walk
// went round once without success.
const CGUIObject* CGUIObject::ms_pkFirstRequestedObj = nullptr;

CGUIObject::CGUIObject()
{
    // Unlike the other constructors, nothing is invalidated, as there is neither geometry nor
    // parent yet.
    Init(nullptr, 0.0f, 0.0f, 0.0f, 0.0f, NO_HANDLE);
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
                       const float& vHeight, const ObjectHandle_t& eID)
{
    Init(pkParent, vXPos, vYPos, vWidth, vHeight, eID);
    // After Init, which may already have put the object into its parent, so its area is drawn.
    InvalidateArea();
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
{
    Init(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID);
    InvalidateArea();
}

CGUIObject::CGUIObject(const CGUIObject& rkOther) : CGUIBehaviour(rkOther), CGUIAnimatable(rkOther)
{
    // Init gives the copy a fresh UUID and no parent, behaviour, layouter or connector. It runs
    // with NO_HANDLE, so the data pool is not told of the copy, although the assignment then
    // copies the source's ID.
    Init(nullptr, 0.0f, 0.0f, 0.0f, 0.0f, NO_HANDLE);
    *this = rkOther;
}

CGUIObject& CGUIObject::operator=(const CGUIObject& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    // Only the object's own fields: a tree position, a decorator, a layouter
    // and a plane cannot belong to two objects.
    m_vXPosRel = rkOther.m_vXPosRel;
    m_vYPosRel = rkOther.m_vYPosRel;
    m_vWidth = rkOther.m_vWidth;
    m_vHeight = rkOther.m_vHeight;
    // The UUID is not copied: each object keeps the one Init generated for it.
    m_eID = rkOther.m_eID;
    m_eNeighborRightID = rkOther.m_eNeighborRightID;
    m_eNeighborLeftID = rkOther.m_eNeighborLeftID;
    m_eNeighborBottomID = rkOther.m_eNeighborBottomID;
    m_eNeighborTopID = rkOther.m_eNeighborTopID;
    m_vWidthVisible = rkOther.m_vWidthVisible;
    m_vHeightVisible = rkOther.m_vHeightVisible;
    m_vXPosRelVisible = rkOther.m_vXPosRelVisible;
    m_vYPosRelVisible = rkOther.m_vYPosRelVisible;
    m_bStopFocus = rkOther.m_bStopFocus;
    m_bClickThrough = rkOther.m_bClickThrough;
    m_bIsFocussable = rkOther.m_bIsFocussable;
    m_bIsGrayedOut = rkOther.m_bIsGrayedOut;
    m_bIsInvisible = rkOther.m_bIsInvisible;
    m_bIsDisabled = rkOther.m_bIsDisabled;
    m_ubAlpha = rkOther.m_ubAlpha;
    // Copies the tag too, so a copy streams under the same tag as its source.
    SetXMLTag(rkOther.GetXMLTag());
    return *this;
}

void CGUIObject::Init(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
                      const float& vHeight, const ObjectHandle_t& eID)
{
    // Each object gets a new UUID; ReadFromStream may replace it with a stored one.
    m_kUUID = GenerateUUID();
    m_vXPosRel = vXPos;
    m_vYPosRel = vYPos;
    m_vWidth = vWidth;
    m_vHeight = vHeight;
    m_pkParentObject = nullptr;
    m_pkBehaviour = nullptr;
    m_pkLayouter = nullptr;
    m_pkDataPoolConnector = nullptr;
    m_pkLifeWatch = nullptr;
    m_eID = eID;
    m_eNeighborRightID = NO_HANDLE;
    m_eNeighborLeftID = NO_HANDLE;
    m_eNeighborBottomID = NO_HANDLE;
    m_eNeighborTopID = NO_HANDLE;
    // The visible copies start equal to the requested geometry; UpdateInvalidation refreshes them
    // later.
    m_vWidthVisible = vWidth;
    m_vHeightVisible = vHeight;
    m_vXPosRelVisible = vXPos;
    m_vYPosRelVisible = vYPos;
    m_vXPosAbsParent = 0.0f;
    m_vYPosAbsParent = 0.0f;
    m_bStopFocus = false;
    m_bClickThrough = false;
    m_bIsFocussable = true;
    m_bIsGrayedOut = false;
    m_bIsInvisible = false;
    m_bIsDisabled = false;
    m_bMarkedForInvalidation = false;
    m_bDrawSnapshot = false;
    m_uiBitmapID = 0;
    // Fully opaque; HandleDraw applies this alpha to everything the object draws.
    m_ubAlpha = 255;
    SetXMLTag("GUIObject");
    // Only objects with a nonzero ID are announced to the data pool.
    if (static_cast<int>(eID) != 0)
    {
        CGUIDataPool::NotifyOfCreation(this);
    }
    // Done last, so that whatever AddObject reads from the object is already set.
    if (pkParent != nullptr)
    {
        pkParent->AddObject(this);
    }
}

CGUIObject::~CGUIObject()
{
    // First, so that every watch on this object reports it gone before any callback below can run.
    CGUILifeWatch::Destroyed(m_pkLifeWatch);
    if (m_pkBehaviour != nullptr)
    {
        m_pkBehaviour->OnDelete();
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Each registry that may still point at this object is told of its end, and none of them is
    // created for that.
    if (CGUIEventHandler* pkHandler = ExistingEventHandler())
    {
        pkHandler->NotifyOfDestruction(this);
    }
    // The root is itself an object; it is not asked to forget itself while being destroyed.
    if (CGUI::IsCreated() && &CGUI::GetInstance() != static_cast<const CGUIObject*>(this))
    {
        CGUI::GetInstance().NotifyOfDestruction(this);
    }
    CSafeGUIObjectPtr::NotifyOfDestruction(this);
    if (rkManager.HasTimer())
    {
        CGUITimer& rkTimer = rkManager.GetTimer();
        // Looped until the timer reports no callback left for this object, however many it has.
        while (rkTimer.IsAnimating(this))
        {
            rkTimer.RemoveAnimationCallback(this);
        }
    }
    // Its animations are stopped or deleted as the handler's policy says; no
    // handler is brought up for that.
    if (CGUIAnimationHandler* pkAnimations = CGUIAnimationHandler::GetExisting())
    {
        pkAnimations->NotifyOfDestruction(this);
    }
    if (m_pkParentObject != nullptr)
    {
        m_pkParentObject->RemoveObject(this);
    }
    InvalidateArea();
    // Detaches the decorator, which then deletes itself, and disposes a layouter bound to this
    // object.
    SetBehaviour(nullptr);
    SetLayouter(nullptr);
    // The graphics wrapper is only asked when it exists; it deletes every bitmap plane belonging
    // to this object.
    if (rkManager.HasGfxWrap())
    {
        rkManager.GetGfxWrap().DeleteBitmapPlanes(this);
    }
    // Its destruction unbinds it from every entry.
    delete m_pkDataPoolConnector;
    m_pkDataPoolConnector = nullptr;
}

// --- data pool ---------------------------------------------------------------

bool CGUIObject::SetValue(const CGUIValue& kValue)
{
    if (m_pkDataPoolConnector != nullptr)
    {
        // The value is passed to observers as cell (0, 0); without a connector there is nobody to
        // tell. The result is false in every case.
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    }
    return false;
}

bool CGUIObject::SetValue(CDataPoolEntry& rkEntry)
{
    if (m_pkBehaviour != nullptr)
    {
        // The behaviour learns which entry changed before the observers get its value at (0, 0).
        m_pkBehaviour->OnDataPool(rkEntry.GetID());
    }
    return SetValue(rkEntry.Get(0, 0));
}

CDataPoolConnector* CGUIObject::GetDataPoolConnector()
{
    if (m_pkDataPoolConnector == nullptr)
    {
        // Created on first use and owned by this object; the destructor deletes it.
        m_pkDataPoolConnector = new CDataPoolConnector(this);
    }
    return m_pkDataPoolConnector;
}

void CGUIObject::AddValueObserver(CGUIObserver* pkObserver)
{
    GetDataPoolConnector()->AddObserver(pkObserver);
}

void CGUIObject::RemoveValueObserver(CGUIObserver* pkObserver)
{
    GetDataPoolConnector()->RemoveObserver(pkObserver);
}

void CGUIObject::NotifyValueObservers(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY)
{
    if (m_pkDataPoolConnector != nullptr)
    {
        // Unlike adding an observer, notifying never creates a connector.
        m_pkDataPoolConnector->NotifyObservers(kValue, this, uiX, uiY);
    }
}

void CGUIObject::NotifyOfCreation()
{
    CGUIDataPool::NotifyOfCreation(this);
}

// --- streaming ---------------------------------------------------------------

void CGUIObject::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The class ID is written only when bWriteClassID is set.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_OBJECT, GUIOBJECT_CLASS_VERSION);
    rkWriter.WriteCommentTag("GUIObject");
    // This order is the order ReadFromStream takes for streams of version 7 and later.
    rkWriter.WriteUUID(m_kUUID, XMLTAG_UUID);
    rkWriter.WriteFloat(m_vXPosRel, XMLTAG_XPOS);
    rkWriter.WriteFloat(m_vYPosRel, XMLTAG_YPOS);
    rkWriter.WriteFloat(m_vWidth, XMLTAG_WIDTH);
    rkWriter.WriteFloat(m_vHeight, XMLTAG_HEIGHT);
    rkWriter.WriteObjectID(m_eID, XMLTAG_OBJECTID);
    rkWriter.WriteBool(m_bIsFocussable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bIsInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bIsGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bIsDisabled, XMLTAG_DISABLED);
    rkWriter.WriteBool(m_bClickThrough, XMLTAG_CLICKTHROUGH);
    rkWriter.WriteUByte(m_ubAlpha, XMLTAG_ALPHA);
    // The four neighbour IDs are written only when at least one differs from NO_HANDLE; the flag
    // tells the reader whether they follow.
    const bool bOverridden = m_eNeighborRightID != NO_HANDLE || m_eNeighborLeftID != NO_HANDLE ||
                             m_eNeighborTopID != NO_HANDLE || m_eNeighborBottomID != NO_HANDLE;
    rkWriter.WriteBool(bOverridden, XMLTAG_OVERRIDDENNEIGHBORS);
    if (bOverridden)
    {
        rkWriter.WriteObjectID(m_eNeighborRightID, XMLTAG_NEIGHBORRIGHT);
        rkWriter.WriteObjectID(m_eNeighborLeftID, XMLTAG_NEIGHBORLEFT);
        rkWriter.WriteObjectID(m_eNeighborTopID, XMLTAG_NEIGHBORTOP);
        rkWriter.WriteObjectID(m_eNeighborBottomID, XMLTAG_NEIGHBORBOTTOM);
    }
    // Both are handed to the writer, which also receives null when none is set.
    rkWriter.WriteBehaviourToFile(m_pkBehaviour);
    rkWriter.WriteLayouterToFile(m_pkLayouter);
    rkWriter.WriteCommentTag("/GUIObject");
    WriteStreamingFooter(bWriteClassID);
}

void CGUIObject::ReadFromStream()
{
    // Dropped first so that an object read twice does not keep a decorator or layouter the stream
    // does not contain.
    SetBehaviour(nullptr);
    SetLayouter(nullptr);

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Returns the stream's version of this class; the branches below follow it. From version 4 the
    // fields sit between comment tags, from 7 a UUID is stored, and from 3 the click-through flag.
    const unsigned int uiVersion = ReadStreamingHeader(GUIOBJECT_CLASS_VERSION, GUIOBJECT_CLASS_MINVERSION);
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("GUIObject");
    }
    if (uiVersion >= 7)
    {
        m_kUUID = rkReader.ReadUUID(XMLTAG_UUID);
    }
    // Read into a local array so that all four values can be checked before any field is set.
    float avGeometry[4];
    static const char* const apcGeometryTags[4] = {XMLTAG_XPOS, XMLTAG_YPOS, XMLTAG_WIDTH, XMLTAG_HEIGHT};
    for (int i = 0; i < 4; ++i)
    {
        avGeometry[i] = rkReader.ReadFloat(apcGeometryTags[i]);
    }
    // Read before the check so that a warning can name the object.
    m_eID = rkReader.ReadObjectID(XMLTAG_OBJECTID);
    // Positions and sizes from a file may be NaN or infinite; nothing
    // downstream (layout, hit tests, focus search, drawing) expects them.
    for (int i = 0; i < 4; ++i)
    {
        if (!std::isfinite(avGeometry[i]))
        {
            GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIObject::ReadFromStream: ") + apcGeometryTags[i] +
                                          " of object #" + Zov_String(static_cast<int>(m_eID)) +
                                          " is not a finite number; set to 0.\n");
            avGeometry[i] = 0.0f;
        }
    }
    // Visible and actual geometry are set alike, so no old visible area is left behind.
    m_vXPosRel = m_vXPosRelVisible = avGeometry[0];
    m_vYPosRel = m_vYPosRelVisible = avGeometry[1];
    m_vWidth = m_vWidthVisible = avGeometry[2];
    m_vHeight = m_vHeightVisible = avGeometry[3];
    m_bIsFocussable = rkReader.ReadBool(XMLTAG_FOCUSSABLE);
    m_bIsInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    m_bIsGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    m_bIsDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
    if (uiVersion >= 3)
    {
        m_bClickThrough = rkReader.ReadBool(XMLTAG_CLICKTHROUGH);
    }
    auto kReadNeighbours = [&]() {
        // When the flag is false the four neighbour IDs keep the values they had.
        if (rkReader.ReadBool(XMLTAG_OVERRIDDENNEIGHBORS))
        {
            m_eNeighborRightID = rkReader.ReadObjectID(XMLTAG_NEIGHBORRIGHT);
            m_eNeighborLeftID = rkReader.ReadObjectID(XMLTAG_NEIGHBORLEFT);
            m_eNeighborTopID = rkReader.ReadObjectID(XMLTAG_NEIGHBORTOP);
            m_eNeighborBottomID = rkReader.ReadObjectID(XMLTAG_NEIGHBORBOTTOM);
        }
    };
    // Up to version 5 the neighbours come before the alpha; versions 0 and 1 store no alpha and
    // leave the current one.
    if (uiVersion <= 5)
    {
        kReadNeighbours();
        if (uiVersion >= 2 && uiVersion <= 4)
        {
            // Old streams store the alpha as an integer; values outside a byte
            // are clamped rather than wrapped.
            const int iAlpha = rkReader.ReadInt(XMLTAG_ALPHA);
            // Example: 300 becomes 255 and -5 becomes 0, where a plain cast would give 44 and 251.
            m_ubAlpha = static_cast<unsigned char>(iAlpha < 0 ? 0 : (iAlpha > 255 ? 255 : iAlpha));
        }
        else if (uiVersion == 5)
        {
            m_ubAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        }
    }
    else
    {
        m_ubAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        kReadNeighbours();
    }

    CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
    // A null result leaves the object without a decorator, since the old one was removed at the
    // start.
    CGUIBehaviourDecorator* pkBehaviour = rkFactoryManager.LoadBehaviourFromStream();
    if (pkBehaviour != nullptr)
    {
        SetBehaviour(pkBehaviour);
    }
    CGUILayouter* pkLayouter = rkFactoryManager.LoadLayouterFromStream();
    if (pkLayouter != nullptr)
    {
        // Bound through the layouter itself, then laid out on all edges at once.
        pkLayouter->SetAssociatedObject(this);
        pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    }
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("/GUIObject");
    }
    if (m_pkBehaviour != nullptr)
    {
        // Last among the reads, so the decorator sees the fully read object.
        m_pkBehaviour->OnCreate();
    }
    InvalidateArea();
}

// --- focus ---------------------------------------------------------------------

const CGUIObject* CGUIObject::FindFocusTerminatingObject() const
{
    // The root (the object without parent) never terminates a traversal.
    for (const CGUIObject* pkCur = this; pkCur != nullptr && pkCur->m_pkParentObject != nullptr;
         pkCur = pkCur->m_pkParentObject)
    {
        // Ends at the first object with the stop flag, or at the first composite whose focus
        // cycles inside it, looking from this object upward.
        if (pkCur->m_bStopFocus ||
            (pkCur->IsCompositeObject() && static_cast<const CGUICompositeObject*>(pkCur)->CanBeCyclicFocussed()))
        {
            return pkCur;
        }
    }
    return nullptr;
}

CGUIObject::FocusTry_t CGUIObject::TryFocusInTraversal(const char* pcCaller, bool bByAddress)
{
    if (ms_pkFirstRequestedObj == this)
    {
        // Back at the first candidate of this traversal without success.
        return FOCUS_TRY_LOOPED;
    }
    if (ms_pkFirstRequestedObj == nullptr)
    {
        // The first object asked in a traversal is remembered, so the walk knows when it has gone
        // round once.
        ms_pkFirstRequestedObj = this;
    }
    GUILOG(GUI_TRACE_DEBUG, Zov_String(pcCaller) + "Calling RequestFocus() on object #" +
                                (bByAddress ? Zov_String(static_cast<const void*>(this))
                                            : Zov_String(static_cast<int>(m_eID))) +
                                " (" + RunTimeClassName(*this) + ").\n");
    // FOCUS_TRY_REFUSED lets the caller go on to the next candidate.
    return RequestFocus() ? FOCUS_TRY_TAKEN : FOCUS_TRY_REFUSED;
}

bool CGUIObject::StartFocusTraversal(const char* pcCaller, bool& rbResult)
{
    // A new traversal forgets the first candidate of any earlier one.
    ms_pkFirstRequestedObj = nullptr;
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    if (pkFocussed == nullptr)
    {
        // With no focus anywhere, the root is asked to focus any object, when the root exists.
        rbResult = CGUI::IsCreated() && CGUI::GetInstance().FocusAny();
        return false;
    }
    if (pkFocussed != this)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String(pcCaller) +
                                    "Warning, called with default parameters on unfocussed object. This offences "
                                    "against our calling convention.\n");
        rbResult = false;
        return false;
    }
    // True: this object holds the focus and the walk may go on from it.
    return true;
}

bool CGUIObject::FocusStep(CGUIObject* pkReferenceObject, bool bForward)
{
    const char* pcCaller = bForward ? "CGUIObject::FocusNext: " : "CGUIObject::FocusPrevious: ";
    // A null reference starts a traversal from the focussed object; otherwise this object is a
    // candidate inside a running walk.
    if (pkReferenceObject == nullptr)
    {
        bool bResult = false;
        if (!StartFocusTraversal(pcCaller, bResult))
        {
            return bResult;
        }
        if (m_pkParentObject == nullptr)
        {
            // The focussed root cannot pass the focus on; when it may not even hold it, the focus
            // is dropped.
            if (!IsFocussable())
            {
                CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
            }
            return false;
        }
        ms_pkFocusTerminatingObj = FindFocusTerminatingObject();
        // A focussed object with the stop flag keeps the focus.
        if (m_bStopFocus)
        {
            return false;
        }
        return ParentFocusStep(bForward);
    }
    if (!IsFocussed())
    {
        const FocusTry_t eTry = TryFocusInTraversal(pcCaller, false);
        if (eTry != FOCUS_TRY_REFUSED)
        {
            return eTry == FOCUS_TRY_TAKEN;
        }
    }
    // The walk ends at the root or at the terminating object when it has the stop flag; a cycling
    // composite lets the walk go to its parent, whose FocusNext or FocusPrevious decides.
    if (m_pkParentObject == nullptr || (this == ms_pkFocusTerminatingObj && m_bStopFocus))
    {
        return false;
    }
    return ParentFocusStep(bForward);
}

bool CGUIObject::ParentFocusStep(bool bForward)
{
    // Callers check beforehand that a parent exists; the parent then picks the next candidate
    // after this one.
    return bForward ? m_pkParentObject->FocusNext(this, true) : m_pkParentObject->FocusPrevious(this, true);
}

bool CGUIObject::FocusDownStep(bool bForward, bool bByAddress)
{
    // The root has no siblings to go on to.
    if (m_pkParentObject == nullptr)
    {
        return false;
    }
    if (!IsFocussed())
    {
        const FocusTry_t eTry =
            TryFocusInTraversal(bForward ? "CGUIObject::FocusNextDown: " : "CGUIObject::FocusPreviousDown: ", bByAddress);
        if (eTry != FOCUS_TRY_REFUSED)
        {
            return eTry == FOCUS_TRY_TAKEN;
        }
    }
    return ParentFocusStep(bForward);
}

bool CGUIObject::FocusPrevious(CGUIObject* pkReferenceObject, const bool&)
{
    // The bool argument is ignored.
    return FocusStep(pkReferenceObject, false);
}

bool CGUIObject::FocusNext(CGUIObject* pkReferenceObject, const bool&)
{
    return FocusStep(pkReferenceObject, true);
}

bool CGUIObject::FocusNextDown()
{
    return FocusDownStep(true, false);
}

bool CGUIObject::FocusPreviousDown()
{
    return FocusDownStep(false, false);
}

bool CGUIObject::IsInSector(FourWayFocus_t eDirection) const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    const CGUIObject* pkFocussed = pkHandler != nullptr ? pkHandler->GetFocussedObject() : nullptr;
    // Without a focussed object no sector exists, and any candidate the root is collecting is
    // cleared.
    if (pkFocussed == nullptr)
    {
        if (CGUI::IsCreated())
        {
            CGUI::GetInstance().ClearFourWayCandidate();
        }
        return false;
    }
    // A NaN offset fails every comparison: such an object lies in no sector.
    double dDX = 0.0;
    double dDY = 0.0;
    CentreOffsets(*this, *pkFocussed, dDX, dDY);
    // Each sector spans 45 degrees on either side of its axis, and each diagonal belongs to one
    // sector only: (30, 30) is up, (-30, 30) left, (-30, -30) down and (30, -30) right. An offset
    // of (0, 0) lies in no sector.
    switch (eDirection)
    {
    case FOCUS_LEFT:
        return dDX < 0 && (dDY <= 0 ? dDX < dDY : -dDX >= dDY);
    case FOCUS_RIGHT:
        return dDX > 0 && (dDY < 0 ? -dDY <= dDX : dDX > dDY);
    case FOCUS_UP:
        return dDY > 0 && (dDX <= 0 ? -dDX < dDY : dDX <= dDY);
    case FOCUS_DOWN:
        return dDY < 0 && (dDX < 0 ? dDX >= dDY : -dDY > dDX);
    default:
        return false;
    }
}

bool CGUIObject::FourWayNext(FourWayFocus_t eDirection)
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    const CGUIObject* pkFocussed = pkHandler != nullptr ? pkHandler->GetFocussedObject() : nullptr;
    // Only a focussable object other than the focussed one, lying in the given direction, can be a
    // candidate.
    if (pkFocussed == nullptr || pkFocussed == this || !IsFocussable() || !IsInSector(eDirection) ||
        !CGUI::IsCreated())
    {
        return false;
    }
    double dDX = 0.0;
    double dDY = 0.0;
    CentreOffsets(*this, *pkFocussed, dDX, dDY);
    // The root keeps distances in 32 bits: farther ones all count as the
    // farthest, which still leaves them candidates.
    const double dDistance = dDX * dDX + dDY * dDY;
    const unsigned int uiDistance =
        dDistance < 4294967295.0 ? static_cast<unsigned int>(dDistance) : 0xFFFFFFFFu;
    CGUI::GetInstance().OfferFourWayCandidate(this, uiDistance);
    // The root chooses among the offered candidates; this call returns false in every case.
    return false;
}

bool CGUIObject::FocusAny()
{
    return RequestFocus();
}

bool CGUIObject::ClaimFocus()
{
    // The root, having no parent, never claims the focus.
    return m_pkParentObject != nullptr && m_pkParentObject->ClaimFocus();
}

bool CGUIObject::RequestFocus()
{
    // An object that may not be focussed never takes the focus.
    if (!IsFocussable())
    {
        return false;
    }
    CGUIEventHandler& rkHandler = CGUIComponentManager::GetInstance().GetEventHandler();
    CGUIObject* pkFocussed = rkHandler.GetFocussedObject();
    if (pkFocussed == this)
    {
        return true;
    }
    // The current holder may refuse to give up the focus: ClaimFocus returning true keeps it
    // there.
    if (pkFocussed != nullptr && pkFocussed->ClaimFocus())
    {
        return false;
    }
    rkHandler.SetFocussedObject(this);
    return true;
}

void CGUIObject::SetNeighborIDs(const ObjectHandle_t& eLeft, const ObjectHandle_t& eRight,
                                const ObjectHandle_t& eTop, const ObjectHandle_t& eBottom)
{
    // The neighbours are stored only; WriteToStream writes them when any is set.
    m_eNeighborLeftID = eLeft;
    m_eNeighborRightID = eRight;
    m_eNeighborTopID = eTop;
    m_eNeighborBottomID = eBottom;
}

// --- geometry --------------------------------------------------------------------

void CGUIObject::SetRelXPos(const float& vXPos)
{
    // The layouter hears only of a value that really changed.
    SetLayoutValue(m_vXPosRel, vXPos, m_pkLayouter, CGUILayouter::CHANGED_RELXPOS);
}

void CGUIObject::SetRelYPos(const float& vYPos)
{
    SetLayoutValue(m_vYPosRel, vYPos, m_pkLayouter, CGUILayouter::CHANGED_RELYPOS);
}

void CGUIObject::SetWidth(const float& vWidth)
{
    SetLayoutValue(m_vWidth, vWidth, m_pkLayouter, CGUILayouter::CHANGED_WIDTH);
}

void CGUIObject::SetHeight(const float& vHeight)
{
    SetLayoutValue(m_vHeight, vHeight, m_pkLayouter, CGUILayouter::CHANGED_HEIGHT);
}

void CGUIObject::SetRelRect(const CGUIRect& kRect)
{
    // Four separate calls, so the layouter may be told up to four times, once per changed edge.
    SetRelXPos(kRect.GetX1());
    SetRelYPos(kRect.GetY1());
    SetWidth(kRect.GetWidth());
    SetHeight(kRect.GetHeight());
}

float CGUIObject::GetCurrentAbsXPos() const
{
    return CGUILayoutHelper::GetCurrentAbsXPos(this);
}

float CGUIObject::GetCurrentAbsYPos() const
{
    return CGUILayoutHelper::GetCurrentAbsYPos(this);
}

CGUIRect CGUIObject::GetCurrentAbsRect() const
{
    return CGUILayoutHelper::GetCurrentAbsRect(this);
}

float CGUIObject::GetDistanceRight() const
{
    // The gap between the object's right edge and the parent's: with parent width 200, x 50 and
    // width 100 it is 50. The root yields 0.
    return m_pkParentObject == nullptr ? 0.0f : m_pkParentObject->GetWidth() - (m_vXPosRel + m_vWidth);
}

float CGUIObject::GetDistanceBottom() const
{
    return m_pkParentObject == nullptr ? 0.0f : m_pkParentObject->GetHeight() - (m_vYPosRel + m_vHeight);
}

void CGUIObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    if (m_pkLayouter != nullptr)
    {
        // Without a layouter nothing is moved.
        m_pkLayouter->DoLayout(eMovedEdges);
    }
}

// --- tree ----------------------------------------------------------------------------

void CGUIObject::SetParent(CGUICompositeObject* pkParent)
{
    if (pkParent == m_pkParentObject)
    {
        return;
    }
    if (pkParent == nullptr)
    {
        // A null parent detaches the object.
        SetParentInternal(nullptr);
        return;
    }
    // A parent inside this object's own subtree (at any depth) would close a
    // cycle: the tree would own itself and every walk would loop.
    if (static_cast<const CGUIObject*>(pkParent) == this || pkParent->IsDescendantOf(this))
    {
        return;
    }
    // The parent's AddObject sets up the link from its side.
    pkParent->AddObject(this);
}

void CGUIObject::SetParentInternal(CGUICompositeObject* pkParent)
{
    // The old area is invalidated while the object still hangs in the old parent, and the new area
    // after the move below.
    InvalidateArea();
    if (m_pkParentObject != nullptr)
    {
        CGUICompositeObject* pkOld = m_pkParentObject;
        // Cleared before RemoveObject, so a call back from there finds the object already
        // detached.
        m_pkParentObject = nullptr;
        pkOld->RemoveObject(this);
    }
    m_pkParentObject = pkParent;
    if (m_pkLayouter != nullptr)
    {
        // The layouter places the object again relative to its new parent.
        m_pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    }
    InvalidateArea();
}

bool CGUIObject::IsDescendantOf(const CGUIObject* pkObject) const
{
    // Only a composite can have descendants.
    if (pkObject == nullptr || !pkObject->IsCompositeObject())
    {
        return false;
    }
    for (const CGUIObject* pkCur = m_pkParentObject; pkCur != nullptr; pkCur = pkCur->m_pkParentObject)
    {
        if (pkCur == pkObject)
        {
            return true;
        }
    }
    return false;
}

CGUIObject* CGUIObject::GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible)
{
    // NO_HANDLE never matches; with bOnlyVisible only this object's own invisible flag is checked.
    if (eID != NO_HANDLE && eID == m_eID && !(bOnlyVisible && m_bIsInvisible))
    {
        return this;
    }
    return nullptr;
}

// --- behaviour and layouter --------------------------------------------------------

void CGUIObject::SetBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour == m_pkBehaviour)
    {
        return;
    }
    CGUIBehaviourDecorator* pkOld = m_pkBehaviour;
    m_pkBehaviour = pkBehaviour;
    // The old decorator is released only when it is still bound to this object.
    if (pkOld != nullptr && pkOld->GetObject() == this)
    {
        // Without object and parent the old decorator deletes itself.
        pkOld->SetObject(nullptr);
    }
    if (pkBehaviour != nullptr)
    {
        pkBehaviour->SetObject(this);
    }
}

void CGUIObject::SetLayouter(CGUILayouter* pkLayouter)
{
    if (pkLayouter == m_pkLayouter)
    {
        return;
    }
    CGUILayouter* pkOld = m_pkLayouter;
    m_pkLayouter = pkLayouter;
    if (pkLayouter != nullptr)
    {
        // A layouter serves one object: taking it over clears the previous holder's pointer, when
        // that holder still points at it.
        CGUIObject* pkPreviousHolder = pkLayouter->m_pkObject;
        pkLayouter->SetAssociatedObject(this);
        if (pkPreviousHolder != nullptr && pkPreviousHolder != this && pkPreviousHolder->m_pkLayouter == pkLayouter)
        {
            pkPreviousHolder->m_pkLayouter = nullptr;
        }
    }
    // The old layouter is disposed only when it is still bound to this object.
    if (pkOld != nullptr && pkOld->m_pkObject == this)
    {
        pkOld->m_pkObject = nullptr;
        // The old layouter may be inside its own layout pass (a layout that
        // re-binds its object); it is then deleted when that pass ends.
        CGUILayouter::Dispose(pkOld);
    }
}

// --- state flags ----------------------------------------------------------------------

void CGUIObject::SetFocussable(const bool& bFocussable)
{
    if (m_bIsFocussable && !bFocussable && IsFocussed())
    {
        // The focus leaves with a notification (an input field's end of
        // input), whose observers may delete this object.
        CGUILifeWatch kWatch(LifeWatch());
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        if (kWatch.Gone())
        {
            return;
        }
    }
    m_bIsFocussable = bFocussable;
}

void CGUIObject::SetGrayedOut(const bool& bGrayedOut)
{
    // The focus is dropped even when the object is already grayed out, before the check for a
    // change.
    if (bGrayedOut && IsFocussed())
    {
        CGUILifeWatch kWatch(LifeWatch());
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        if (kWatch.Gone())
        {
            return;
        }
    }
    if (bGrayedOut == m_bIsGrayedOut)
    {
        return;
    }
    if (bGrayedOut && IsHighlighted())
    {
        // A grayed object cannot stay highlighted.
        CGUIComponentManager::GetInstance().GetEventHandler().SetHighlightedObject(nullptr);
    }
    m_bIsGrayedOut = bGrayedOut;
    InvalidateArea();
}

void CGUIObject::SetDisabled(const bool& bDisabled)
{
    if (bDisabled && IsFocussed())
    {
        CGUILifeWatch kWatch(LifeWatch());
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
        if (kWatch.Gone())
        {
            return;
        }
    }
    // The area is redrawn only when a highlight was removed; the flag is stored whether it changed
    // or not.
    if (bDisabled && IsHighlighted())
    {
        CGUIComponentManager::GetInstance().GetEventHandler().SetHighlightedObject(nullptr);
        InvalidateArea();
    }
    m_bIsDisabled = bDisabled;
}

void CGUIObject::SetInvisible(const bool& bInvisible)
{
    if (bInvisible && !m_bIsInvisible)
    {
        if (CGUIEventHandler* pkHandler = ExistingEventHandler())
        {
            CGUIObject* pkFocussed = pkHandler->GetFocussedObject();
            // Hiding also drops a focus held by any object inside this one.
            if (pkFocussed != nullptr && (pkFocussed == this || pkFocussed->IsDescendantOf(this)))
            {
                CGUILifeWatch kWatch(LifeWatch());
                pkHandler->FocusLost();
                if (kWatch.Gone())
                {
                    return;
                }
            }
        }
    }
    if (bInvisible == m_bIsInvisible)
    {
        return;
    }
    // Invalidated before and after the flag changes, because InvalidateArea does nothing while the
    // object is invisible: hiding clears the old area with the first call, showing draws it with
    // the second.
    InvalidateArea();
    m_bIsInvisible = bInvisible;
    InvalidateArea();
    // Last: the decorator may delete itself or this object.
    if (m_pkBehaviour != nullptr)
    {
        if (bInvisible)
        {
            m_pkBehaviour->OnHide();
        }
        else
        {
            m_pkBehaviour->OnShow();
        }
    }
}

void CGUIObject::SetAlpha(unsigned char ubAlpha)
{
    m_ubAlpha = ubAlpha;
    // Every call redraws, even when the alpha does not change.
    InvalidateArea();
}

bool CGUIObject::IsHighlightable() const
{
    // Only the object's own flags count here; IsClickable also looks at the ancestors and at modal
    // dialogs.
    return !m_bIsGrayedOut && !m_bIsInvisible && !m_bIsDisabled;
}

bool CGUIObject::IsClickable() const
{
    if (m_bIsGrayedOut || m_bIsInvisible || m_bIsDisabled)
    {
        return false;
    }
    for (const CGUIObject* pkCur = m_pkParentObject; pkCur != nullptr; pkCur = pkCur->m_pkParentObject)
    {
        if (pkCur->m_bIsInvisible)
        {
            return false;
        }
    }
    return CGUIComponentManager::GetInstance().GetEventHandler().IsWithinModalDialogIfAny(this);
}

bool CGUIObject::IsFocussed() const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr && pkHandler->GetFocussedObject() == this;
}

bool CGUIObject::IsHighlighted() const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr && pkHandler->GetHighlightedObject() == this;
}

bool CGUIObject::IsPressed() const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr && pkHandler->GetPressedObject() == this;
}

bool CGUIObject::IsDragged() const
{
    CGUIEventHandler* pkHandler = ExistingEventHandler();
    return pkHandler != nullptr && pkHandler->GetDraggedObject() == this;
}

// --- invalidation and drawing ----------------------------------------------------

void CGUIObject::InvalidateArea()
{
    if (m_bIsInvisible)
    {
        return;
    }
    CGUIRect kRect = GetAbsRect();
    // True from the check means the area must not be invalidated: a hidden ancestor, or a tree not
    // hanging below an existing root.
    if (!CalculateInvalidatedRect(kRect))
    {
        // Marked so that UpdateInvalidation invalidates again at the new geometry.
        m_bMarkedForInvalidation = true;
        GfxWrap().InvalidateRect(kRect);
    }
}

bool CGUIObject::CalculateInvalidatedRect(CGUIRect& kRect) const
{
    const bool bRootExists = CGUI::IsCreated();
    // The root's own area is never clipped.
    if (bRootExists && static_cast<const CGUIObject*>(&CGUI::GetInstance()) == this)
    {
        return false;
    }
    const CGUIObject* pkTop = this;
    for (const CGUIObject* pkCur = m_pkParentObject; pkCur != nullptr; pkCur = pkCur->m_pkParentObject)
    {
        // Clipped to each ancestor in turn; when the root is reached the rectangle is what can
        // show on screen.
        kRect.InterSect(pkCur->GetAbsRect());
        if (pkCur->m_bIsInvisible)
        {
            return true;
        }
        pkTop = pkCur;
    }
    // When no root exists, every visible object is invalidated.
    return bRootExists && pkTop != static_cast<const CGUIObject*>(&CGUI::GetInstance());
}

void CGUIObject::UpdateInvalidation()
{
    if (m_pkParentObject != nullptr)
    {
        m_vXPosAbsParent = m_pkParentObject->GetAbsXPos();
        m_vYPosAbsParent = m_pkParentObject->GetAbsYPos();
    }
    else
    {
        m_vXPosAbsParent = 0.0f;
        m_vYPosAbsParent = 0.0f;
    }
    // The current geometry becomes the visible one, the one last sent for redraw.
    m_vXPosRelVisible = m_vXPosRel;
    m_vYPosRelVisible = m_vYPosRel;
    m_vWidthVisible = m_vWidth;
    m_vHeightVisible = m_vHeight;
    if (m_bMarkedForInvalidation)
    {
        InvalidateArea();
        // Cleared after the call, since InvalidateArea sets the mark again.
        m_bMarkedForInvalidation = false;
    }
}

void CGUIObject::HandleDraw(const CGUIRect& kRect)
{
    if (m_bIsInvisible)
    {
        return;
    }
    CGfxWrap& rkWrap = GfxWrap();
    CGUIRect kClip;
    // False when the object's area and the requested rectangle leave nothing to draw.
    if (!GUIClipForDraw(rkWrap, GetAbsRect(), kRect, kClip))
    {
        return;
    }
    // The scope applies this object's alpha to all drawing below and ends it when HandleDraw
    // returns.
    CGfxWrap::CGlobalAlphaScope kAlpha(rkWrap, m_ubAlpha);
    if (m_bDrawSnapshot)
    {
        DoDrawSnapshot();
    }
    else
    {
        DoDraw();
    }
}

bool CGUIObject::DoDraw()
{
    // A plain object draws nothing; derived classes draw their content.
    return false;
}

// --- snapshots and bitmap planes ------------------------------------------------

bool CGUIObject::CreateBitmapPlane()
{
    // A bitmap ID of 0 means no plane; a second call keeps the existing plane.
    if (m_uiBitmapID != 0)
    {
        return false;
    }
    m_uiBitmapID = GfxWrap().CreateBitmapPlane(*this, m_vWidth, m_vHeight);
    return true;
}

CGUIBitmapPlane& CGUIObject::GetBitmapPlane() const
{
    return GfxWrap().GetBitmapPlane(m_uiBitmapID);
}

void CGUIObject::EnableSnapshotDrawing()
{
    m_bDrawSnapshot = true;
    // Only makes the plane when there is none; its content comes from CreateSnapshot.
    CreateBitmapPlane();
}

void CGUIObject::DisableSnapshotDrawing(bool bDeleteSnapshot)
{
    m_bDrawSnapshot = false;
    // With bDeleteSnapshot false the plane is kept for a later EnableSnapshotDrawing.
    if (bDeleteSnapshot && m_uiBitmapID != 0)
    {
        GfxWrap().DeleteBitmapPlane(m_uiBitmapID);
        m_uiBitmapID = 0;
    }
}

bool CGUIObject::DoDrawSnapshot()
{
    CGfxWrap& rkWrap = GfxWrap();
    rkWrap.SetForegroundColor(255, 255, 255, 255);
    rkWrap.GetBitmapPlane(m_uiBitmapID).DoDraw();
    return true;
}

void CGUIObject::CreateSnapshot(unsigned int uiBackColor)
{
    CreateBitmapPlane();
    CGfxWrap& rkWrap = GfxWrap();
    CGfxWrap::CRenderTargetScope kTarget(rkWrap);
    rkWrap.DrawToBitmap(m_uiBitmapID);
    // Bits 16 to 23, 8 to 15, 0 to 7 and 24 to 31 go to Clear's four arguments in that order:
    // 0x80FF0000 gives 255, 0, 0 and 128.
    rkWrap.GetBitmapPlane(m_uiBitmapID)
        .Clear(static_cast<unsigned char>(uiBackColor >> 16), static_cast<unsigned char>(uiBackColor >> 8),
               static_cast<unsigned char>(uiBackColor), static_cast<unsigned char>(uiBackColor >> 24));
    // Drawn at (0, 0), so the object fills the plane from its top-left corner.
    RenderToBitmap(m_uiBitmapID, 0.0f, 0.0f);
}

void CGUIObject::RenderToBitmap(unsigned int uiBitmapID, float vXPos, float vYPos)
{
    // Everything changed here is put back by the guard's destructor, also
    // when drawing throws: the object returns to its parent and place, the
    // wrapper to its render target, invalidated and clip rectangles.
    struct CRestore
    {
        CGUIObject& m_rkObject;
        bool m_bInvisible;
        bool m_bDrawSnapshot;
        CGUICompositeObject* m_pkParent;
        float m_vXPos;
        float m_vYPos;
        bool m_bMarked;
        bool m_bDetached;
        ~CRestore()
        {
            m_rkObject.m_bDrawSnapshot = m_bDrawSnapshot;
            if (m_bDetached)
            {
                m_rkObject.m_pkParentObject = m_pkParent;
                m_rkObject.m_vXPosRel = m_vXPos;
                m_rkObject.m_vYPosRel = m_vYPos;
                m_rkObject.UpdateInvalidationTree();
                m_rkObject.m_bMarkedForInvalidation = m_bMarked;
            }
            // Last, after the object is back in its parent and place, so hide or show callbacks
            // see it where it belongs.
            m_rkObject.SetInvisible(m_bInvisible);
        }
    };
    CRestore kRestore{*this, m_bIsInvisible, m_bDrawSnapshot, m_pkParentObject, m_vXPosRel, m_vYPosRel,
                      m_bMarkedForInvalidation, false};
    // Made visible so HandleDraw draws it; snapshot mode is left off so the object does not draw
    // its own plane into that plane.
    SetInvisible(false);
    m_bDrawSnapshot = false;
    // Without a parent, the given position is taken as its place in the bitmap.
    m_pkParentObject = nullptr;
    m_vXPosRel = vXPos;
    m_vYPosRel = vYPos;
    // Set only after the fields changed: if SetInvisible above ends the call early, the guard has
    // nothing to put back into the tree.
    kRestore.m_bDetached = true;
    m_bMarkedForInvalidation = false;
    UpdateInvalidationTree();

    CGfxWrap& rkWrap = GfxWrap();
    CGfxWrap::CRenderTargetScope kTarget(rkWrap);
    rkWrap.DrawToBitmap(uiBitmapID);
    CGUIBitmapPlane& rkPlane = rkWrap.GetBitmapPlane(uiBitmapID);
    // The whole plane is the drawing area.
    HandleDraw(CGUIRect(0.0f, 0.0f, rkPlane.GetWidth(), rkPlane.GetHeight()));
}

CGUIObject* CGUIObject::FindObject(const float& vX, const float& vY)
{
    // A hidden or click-through object lets the point through to whatever lies beneath it.
    if (m_bIsInvisible || m_bClickThrough)
    {
        return nullptr;
    }
    return GetAbsRect().IsInside(vX, vY) ? this : nullptr;
}
