#ifndef GUI_H
#define GUI_H

#include <atomic>

#include "GUIBitmapPlane.h"
#include "GUICompositeObject.h"
#include "Zov_String.h"

class CGUIFakeMouseCursor;

/// The root of the GUI tree and the owner of the main loop. Exactly one
/// instance exists while a GUI runs; the application derives its own root
/// from it, builds it after the platform wrappers are installed, and calls
/// Run.
///
/// Each iteration (RunOnce) takes one input event, dispatches it, runs
/// commands, timers and data-pool notifications, redraws what was
/// invalidated and computes how long the next wait for input may last. An
/// exception of any type in one phase is traced and the iteration goes on
/// with the next phase. Everything here runs in the GUI thread; IsRunning
/// may be read from any thread.
class CGUI : public CGUICompositeObject
{
public:
    static constexpr int ONDRIVEL_VERSION_MAJOR = 2;
    static constexpr int ONDRIVEL_VERSION_MINOR = 6;
    static constexpr unsigned int ONDRIVEL_VERSION_REV = 7285;

    /// The single instance; only valid while IsCreated() is true.
    static CGUI& GetInstance();
    static bool IsCreated() { return ms_pkInstance != nullptr; }
    /// Whether the main loop continues; any thread.
    static bool IsRunning() { return ms_bRunning; }

    /// Deletes the children, steps down as the instance, de-initialises the
    /// command handler, graphics wrapper, resource file handler, file system
    /// and data pool, and lets the component manager delete its handlers.
    /// The wrappers stay installed.
    virtual ~CGUI();

    /// Runs iterations until Quit; returns false.
    bool Run();
    /// One iteration of the main loop; returns whether the loop continues.
    bool RunOnce();
    /// The loop ends after the iteration in progress.
    void Quit();

    /// Milliseconds the next wait for input may last: 0 while data-pool
    /// notifications are pending, else the smallest idle time of the timer,
    /// the command handler and the event handler.
    unsigned int GetIdleTime() const;

    /// The four-way (arrow key) focus search: explicit neighbours first,
    /// then the nearest focussable object in the direction's sector.
    void FourWayFocusNext(FourWayFocus_t eDirection);
    /// The object's explicit neighbour ID for the direction; 0 for others.
    ObjectHandle_t GetNeighborID(const CGUIObject* pkObject, FourWayFocus_t eDirection) const;
    /// A candidate of the running four-way search at squared distance
    /// uiDistance; nearer than the minimum, farther than the best or
    /// already tried is ignored, equal distances let the last one win.
    void OfferFourWayCandidate(CGUIObject* pkCandidate, unsigned int uiDistance);
    /// Forgets the chosen candidate of the four-way search.
    void ClearFourWayCandidate() { m_kObjectToFocus = nullptr; }

    /// The composite's FocusAny; when nothing took the focus, the focus is lost.
    virtual bool FocusAny();
    /// Draws the mouse cursor over everything when it is enabled.
    virtual bool DoPostDraw();

    /// Creates the software mouse cursor (once) and moves it to the pointer.
    void EnableMouseCursor();
    /// Deletes the software mouse cursor.
    void DisableMouseCursor();
    /// Hands the image to the cursor, when there is one.
    void SetCursorImage(const ImageResource_t& eImage);

    /// Calls Quit; applications may override it, for example to ask first.
    virtual void RequestQuit();
    /// Called by every object's destructor except the root's own; does
    /// nothing here, for derived roots that hold object pointers.
    virtual void NotifyOfDestruction(const CGUIObject* /*pkObject*/) {}
    /// Application functions by name; nothing here.
    virtual void DoCallAPI(const Zov_String& kAPI, const Zov_String& kParam);
    /// Loads the dialog kDialogName (the name without suffix) in the factory
    /// manager's default streaming mode, through a stream reader of its own
    /// that is gone again afterwards. Every failure is traced ("could not
    /// load dialog") and yields null. The dialog has no parent yet: the
    /// caller adds it where it belongs. bUseSnapshot becomes false;
    /// eBitmapPlaneID is for derived roots that load dialogs otherwise.
    virtual CGUIObject* LoadDialog(const Zov_String& kDialogName, bool& bUseSnapshot,
                                   GUIBitmapPlaneID_t& eBitmapPlaneID);

    /// "2.6.7285".
    static const Zov_String& GetVersionString();
    /// Platform, operating system and compiler, joined by ", ".
    static const Zov_String& GetPlatformString();

protected:
    /// A composite without parent on that rectangle (which invalidates the
    /// whole area: the graphics wrapper must be installed first). A second
    /// instance is refused with CGUIException.
    CGUI(const float& vXPos, const float& vYPos, const float& vWidth, const float& vHeight,
         const ObjectHandle_t& eID);

private:
    CGUI(const CGUI&);
    CGUI& operator=(const CGUI&);

    void Init();

    static CGUI* ms_pkInstance;
    static std::atomic<bool> ms_bRunning;
    /// The wait of the next iteration, computed by the previous one.
    static unsigned int ms_uiIdleTime;

    unsigned int m_uiDistance;
    CGUIObject* m_kObjectToFocus;
    unsigned int m_uiMinDistance;
    ObjectPtrList m_pSameDistanceObjects;
    CGUIFakeMouseCursor* m_pkMouseCursor;
};

#endif // GUI_H
