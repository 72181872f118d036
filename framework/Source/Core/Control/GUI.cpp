/*
 * Runs the GUI root. The single CGUI instance registers itself in a static pointer when built,
 * GetInstance hands it out, and the destructor clears it again. RunOnce drives one pass over
 * input, event dispatch, cursor, commands, timers, data-pool notices, connections on desktop
 * builds, redraw and image prefetch. Each phase is wrapped by RunPhase, so a throw in one phase
 * does not skip the rest. The idle time computed at the end of a pass becomes the input wait of
 * the next, shared through ms_uiIdleTime. The four-way focus search keeps its best candidate in
 * members that FourWayFocusNext resets before each search and that OfferFourWayCandidate narrows.
 */
#include "GUI.h"

#include <memory>

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIFakeMouseCursor.h"
#include "GUIFileSysWrap.h"
#include "GUIInputMedia.h"
#include "GUIProfiler.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIText.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#ifdef ONDRIVEL_DESKTOP
#include "GUIConnectionHandler.h"
#endif

namespace
{
// The largest unsigned value, meaning no candidate yet: every real distance is at most this, so
// the first offer is taken unless it is below the minimum or was already refused.
const unsigned int cuiNoDistance = 0xFFFFFFFFu;

/// Runs one phase of the main loop. Whatever it throws (the containers
/// throw plain values) is traced with the phase's text, and the iteration
/// goes on.
template <class TPhase>
void RunPhase(const char* pcFailure, TPhase fPhase)
{
    try
    {
        fPhase();
    }
    catch (...)
    {
        // The trace sits in a try of its own, so a logging failure is swallowed too and never
        // leaves RunOnce.
        try
        {
            GUILOG(GUI_TRACE_ERROR, pcFailure);
        }
        catch (...)
        {
            // A trace that fails must not end the loop either.
        }
    }
}
} // namespace

// Set by Init and cleared by the destructor; it is the only record of which object is the root.
CGUI* CGUI::ms_pkInstance = nullptr;
// Atomic because IsRunning may be read from other threads while the GUI thread writes it.
std::atomic<bool> CGUI::ms_bRunning(false);
unsigned int CGUI::ms_uiIdleTime = 0;

CGUI& CGUI::GetInstance()
{
    if (ms_pkInstance == nullptr)
    {
        // A programming error: nothing may ask for the root before it exists.
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGUI::GetInstance: No instance of CGUI exists.\n");
    }
    return *ms_pkInstance;
}

CGUI::CGUI(const float& vXPos, const float& vYPos, const float& vWidth, const float& vHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vXPos, vYPos, vWidth, vHeight, eID), m_uiDistance(cuiNoDistance),
      m_kObjectToFocus(nullptr), m_uiMinDistance(0), m_pkMouseCursor(nullptr)
{
    // Init throws before touching any static state when a root already exists, so a refused second
    // root leaves the first one registered.
    Init();
}

void CGUI::Init()
{
    if (ms_pkInstance != nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "Trying to create a second instance of CGUI!\n");
    }
    // The cursor and the shared static focus pointers of CGUIObject are cleared, so a new root
    // starts with none of them set.
    m_pkMouseCursor = nullptr;
    CGUIObject::ms_pkFocusTerminatingObj = nullptr;
    CGUIObject::ms_pkFirstRequestedObj = nullptr;
    // The loop flag and the pending wait start cleared; Run or RunOnce sets the flag again.
    ms_bRunning = false;
    ms_uiIdleTime = 0;
    CGUIText::ms_kHyphen = "-";
    CGUIText::ms_kEllipsis = "...";
    CGUIDataPool::Init();
    // Registered only after the data pool is initialised, so GetInstance succeeds only for a fully
    // set-up root.
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    // The children go while the root is still the instance, so their
    // invalidations and notices reach it; then the root steps down.
    RemoveAllChildren();
    // The cursor goes after the children and before the instance pointer is cleared.
    delete m_pkMouseCursor;
    m_pkMouseCursor = nullptr;
    if (ms_pkInstance == this)
    {
        ms_pkInstance = nullptr;
    }
    // Each subsystem is de-initialised only if the component manager holds it, so a root torn down
    // before a handler was installed does not fail on it; the manager deletes its instances last,
    // after the file system and data pool are de-initialised.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasCommandHandler())
    {
        rkManager.GetCommandHandler().DeInit();
    }
    if (rkManager.HasGfxWrap())
    {
        rkManager.GetGfxWrap().DeInit();
    }
    if (rkManager.HasResourceManager())
    {
        rkManager.GetResourceManager().DeInit();
    }
    if (rkManager.HasResourceFileHandler())
    {
        rkManager.GetResourceFileHandler().DeInit();
    }
    CGUIFileSysWrap::GetInstance().DeInit();
    CGUIDataPool::DeInit();
    rkManager.DeleteInstances();
}

// --- main loop -------------------------------------------------------------------------------

bool CGUI::Run()
{
    ms_bRunning = true;
    while (ms_bRunning)
    {
        RunOnce();
    }
    // False once the loop has ended, since it only ends when the flag was cleared.
    return ms_bRunning;
}

bool CGUI::RunOnce()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    ms_bRunning = true;
    CGUIProfiler& rkProfiler = rkManager.GetProfiler();
    rkProfiler.BeginLoop();

    // The iteration owns the event and deletes it on every way out.
    std::unique_ptr<CGUIEvent> pkEvent;
    // The wait is the idle time computed at the end of the previous iteration, copied before the
    // phases reset it.
    const unsigned int uiWait = ms_uiIdleTime;
    RunPhase("CGUI::RunOnce: Caught an exception while waiting for input.\n",
             [&]() { pkEvent.reset(rkManager.GetInputMedia().GetEvent(uiWait)); });

    rkProfiler.BeginProcess();
    // Cleared before any phase runs, so if the idle computation below throws, the next iteration
    // waits 0 ms and polls instead of reusing an old wait.
    ms_uiIdleTime = 0;
    CGUITimer& rkTimer = rkManager.GetTimer();
    // Processing starts here, so time spent waiting for input is not counted against the idle time
    // below.
    const unsigned int uiStart = rkTimer.GetTime();

    RunPhase("CGUI::RunOnce: Caught an exception during event handling.\n",
             [&]() { rkManager.GetEventHandler().HandleEvent(pkEvent.get()); });
    // This phase runs only while EnableMouseCursor has created a cursor.
    if (m_pkMouseCursor != nullptr)
    {
        RunPhase("CGUI::RunOnce: Caught an exception while moving the mouse cursor.\n",
                 [&]() { m_pkMouseCursor->Update(); });
    }
    RunPhase("CGUI::RunOnce: Caught an exception during command processing.\n",
             [&]() { rkManager.GetCommandHandler().Process(); });
    RunPhase("CGUI::RunOnce: Caught an exception during timer processing.\n", [&]() { rkTimer.Process(); });
    RunPhase("CGUI::RunOnce: Caught an exception during DataPool processing.\n",
             []() { CGUIDataPool::ProcessNotifications(); });
#ifdef ONDRIVEL_DESKTOP
    RunPhase("CGUI::RunOnce: Caught an exception during Connection processing.\n",
             [&]() { rkManager.GetConnectionHandler().Process(); });
#endif
    RunPhase("CGUI::RunOnce: An error occurred while redrawing the GUI.\n",
             [&]() { rkManager.GetGfxWrap().RedrawGUI(); });
    RunPhase("CGUI::RunOnce: Caught an exception while prefetching images.\n",
             [&]() { rkManager.GetResourceManager().PrefetchNow(); });

    RunPhase("CGUI::RunOnce: Caught an exception while computing the idle time.\n", [&]() {
        const unsigned int uiIdle = GetIdleTime();
        // An unsigned difference: a wrap of the millisecond clock does no harm.
        const unsigned int uiSpent = rkTimer.GetTime() - uiStart;
        // Example: an idle time of 50 ms with 20 ms spent gives a wait of 30 ms; 60 ms spent gives
        // 0, so an overrun never turns into a huge unsigned wait.
        ms_uiIdleTime = uiSpent > uiIdle ? 0u : uiIdle - uiSpent;
    });
    rkProfiler.EndLoop();
    return ms_bRunning;
}

void CGUI::Quit()
{
    // Only clears the flag; the iteration in progress still finishes all its phases, and RunOnce
    // then returns false.
    ms_bRunning = false;
}

void CGUI::RequestQuit()
{
    Quit();
}

unsigned int CGUI::GetIdleTime() const
{
    // Pending notifications must be delivered on the next pass without waiting for input.
    if (CGUIDataPool::GetNumberOfPendingNotifications() > 0)
    {
        return 0;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    unsigned int uiIdle = rkManager.GetTimer().GetIdleTime();
    const unsigned int uiCommands = rkManager.GetCommandHandler().GetIdleTime();
    const unsigned int uiEvents = rkManager.GetEventHandler().GetIdleTime();
    // Example: timer 100, commands 40 and events 70 give 40.
    uiIdle = uiCommands < uiIdle ? uiCommands : uiIdle;
    return uiEvents < uiIdle ? uiEvents : uiIdle;
}

// --- focus ------------------------------------------------------------------------------------

bool CGUI::FocusAny()
{
    const bool bFocussed = CGUICompositeObject::FocusAny();
    // Only a failed FocusAny reaches the event handler; a successful one is passed back unchanged.
    if (!bFocussed)
    {
        CGUIComponentManager::GetInstance().GetEventHandler().FocusLost();
    }
    return bFocussed;
}

ObjectHandle_t CGUI::GetNeighborID(const CGUIObject* pkObject, FourWayFocus_t eDirection) const
{
    if (pkObject != nullptr)
    {
        // A null object, or a direction other than the four listed, gives NO_HANDLE.
        switch (eDirection)
        {
        case FOCUS_LEFT:
            return pkObject->GetNeighborLeftID();
        case FOCUS_RIGHT:
            return pkObject->GetNeighborRightID();
        case FOCUS_UP:
            return pkObject->GetNeighborTopID();
        case FOCUS_DOWN:
            return pkObject->GetNeighborBottomID();
        default:
            break;
        }
    }
    return NO_HANDLE;
}

void CGUI::OfferFourWayCandidate(CGUIObject* pkCandidate, unsigned int uiDistance)
{
    // A candidate farther than the current best, nearer than a retry's minimum, or already refused
    // is dropped; an equal distance replaces the best, so the last of equally near candidates
    // wins.
    if (uiDistance > m_uiDistance || uiDistance < m_uiMinDistance || m_pSameDistanceObjects.Contains(pkCandidate))
    {
        return;
    }
    m_kObjectToFocus = pkCandidate;
    m_uiDistance = uiDistance;
}

void CGUI::FourWayFocusNext(FourWayFocus_t eDirection)
{
    // Every search starts from scratch: no best, no minimum and no refused objects.
    m_uiDistance = cuiNoDistance;
    m_kObjectToFocus = nullptr;
    m_uiMinDistance = 0;
    m_pSameDistanceObjects.RemoveAll();
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // Without a focussed object there is no origin to search from, and nothing changes.
    if (pkFocussed == nullptr)
    {
        return;
    }

    // Explicit neighbours; a chain that comes back to an object already
    // visited ends like one that names nothing.
    ObjectPtrList kVisited;
    // The loop stops on an ID of 0, on an ID not found under the root, or on a repeat. Example: A
    // is focussed and names B; B refuses and names A; reaching A returns with the focus unchanged.
    for (ObjectHandle_t eID = GetNeighborID(pkFocussed, eDirection); static_cast<int>(eID) != 0;)
    {
        CGUIObject* pkNeighbor = GetObjectByID(eID, false);
        if (pkNeighbor == nullptr || kVisited.Contains(pkNeighbor))
        {
            break;
        }
        // Reaching the focussed object itself ends the search as done, leaving the focus where it
        // is.
        if (pkNeighbor == pkFocussed || pkNeighbor->RequestFocus())
        {
            return;
        }
        kVisited.AddAtEnd(pkNeighbor);
        eID = GetNeighborID(pkNeighbor, eDirection);
    }

    // Geometric search, inside the nearest stop-focus object when there is one.
    CGUIObject* pkScope = this;
    // Walks up from the focussed object; the nearest stop-focus object on the way, possibly the
    // object itself, bounds the search, and otherwise the root does.
    for (CGUIObject* pkCur = pkFocussed; pkCur != nullptr; pkCur = pkCur->GetParent())
    {
        if (pkCur->IsStopFocus())
        {
            pkScope = pkCur;
            break;
        }
    }
    if (pkScope->FourWayNext(eDirection))
    {
        return;
    }
    // A candidate that refuses is excluded with everything nearer, and the
    // others at its distance are tried before farther ones.
    while (m_kObjectToFocus != nullptr)
    {
        if (m_kObjectToFocus->RequestFocus())
        {
            return;
        }
        // Example: candidates at 4, 4 and 9; the first at 4 refuses, so the retry keeps the
        // minimum at 4, skips that one and takes the other 4, and only after that one refuses does
        // 9 come up. The loop ends when a retry offers nothing.
        m_pSameDistanceObjects.AddAtEnd(m_kObjectToFocus);
        m_kObjectToFocus = nullptr;
        m_uiMinDistance = m_uiDistance;
        m_uiDistance = cuiNoDistance;
        if (FourWayNext(eDirection))
        {
            return;
        }
    }
}

// --- cursor, hooks, version --------------------------------------------------------------------

bool CGUI::DoPostDraw()
{
    // The cursor's draw result, or false when no cursor exists.
    return m_pkMouseCursor != nullptr ? m_pkMouseCursor->DoDraw() : false;
}

void CGUI::EnableMouseCursor()
{
    // A second call keeps the existing cursor.
    if (m_pkMouseCursor == nullptr)
    {
        m_pkMouseCursor = new CGUIFakeMouseCursor();
        // Positioned at once, not only at the next iteration's cursor phase.
        m_pkMouseCursor->Update();
    }
}

void CGUI::DisableMouseCursor()
{
    // Deleting a null pointer does nothing, so this also works when no cursor was enabled; the
    // whole root area is invalidated so the last drawn cursor gets painted over.
    delete m_pkMouseCursor;
    m_pkMouseCursor = nullptr;
    InvalidateArea();
}

void CGUI::SetCursorImage(const ImageResource_t& eImage)
{
    if (m_pkMouseCursor != nullptr)
    {
        m_pkMouseCursor->SetCursorImage(eImage);
    }
}

void CGUI::DoCallAPI(const Zov_String&, const Zov_String&)
{
}

CGUIObject* CGUI::LoadDialog(const Zov_String& kDialogName, bool& bUseSnapshot, GUIBitmapPlaneID_t& /*eBitmapPlaneID*/)
{
    // Set first, so it is false on failure as well.
    bUseSnapshot = false;
    // The reader is pushed as the active one while it lives; whatever was
    // active before is active again when it goes.
    std::unique_ptr<CGUIStreamReader> pkReader;
    try
    {
        CGUIFactoryManager& rkFactoryManager = CGUIComponentManager::GetInstance().GetFactoryManager();
        // Every mode other than XML reads binary.
        if (rkFactoryManager.GetDefaultStreamingMode() != FILE_TYPE_XML)
        {
            pkReader.reset(new CGUIStreamReaderBinary());
        }
        else
        {
            pkReader.reset(new CGUIStreamReaderXML());
        }
        // The dialog is loaded before the unique_ptr releases the reader, so it is read while that
        // reader is active.
        return rkFactoryManager.LoadDialogFromFile(kDialogName);
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("could not load dialog '") + kDialogName + "'.\n");
        return nullptr;
    }
}

const Zov_String& CGUI::GetVersionString()
{
    // Built once on the first call and returned by reference from then on.
    static const Zov_String kVersion = Zov_String(ONDRIVEL_VERSION_MAJOR) + "." + Zov_String(ONDRIVEL_VERSION_MINOR) +
                                       "." + Zov_String(ONDRIVEL_VERSION_REV);
    return kVersion;
}

const Zov_String& CGUI::GetPlatformString()
{
#if defined(ONDRIVEL_FIRMWARE)
    static const char* const pcPlatform = "RZ/A2M";
    static const char* const pcSystem = "FreeRTOS";
#elif defined(ONDRIVEL_DESKTOP)
    static const char* const pcPlatform = "X64";
    static const char* const pcSystem = "WIN32";
#else
    static const char* const pcPlatform = "unknown";
    static const char* const pcSystem = "No OS";
#endif
#if defined(_MSC_VER)
    static const char* const pcCompiler = "MSVC";
#elif defined(__GNUC__)
    static const char* const pcCompiler = "GCC";
#else
    static const char* const pcCompiler = "unknown";
#endif
    static const Zov_String kPlatform = Zov_String(pcPlatform) + ", " + pcSystem + ", " + pcCompiler;
    return kPlatform;
}
