#ifndef GUI_TRANSITION_CMD_H
#define GUI_TRANSITION_CMD_H

#include "GUICommand.h"
#include "GUIEasing.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_String.h"

class CGUIObject;
class CGUITransitionBase;

/// Switches the screen from one object (usually the current dialog) to
/// another with one of 23 transition effects.
///
/// Run by the command handler, it takes the destination (a dialog loaded
/// from a file, or an object of the tree by ID), places it directly above
/// the source in the source's parent, and starts the effect, which deletes
/// the source at its end. A destination this run loaded is deleted again
/// when the effect does not start, so that repeated taps never stack
/// dialogs. The destination ID is not streamed.
class CGUITransitionCmd : public CGUICommand
{
public:
    enum TransitionType_t : int
    {
        BLEND_ONLY = 0,
        BLEND_FADE = 1,
        BLEND_AND_SHRINK = 2,
        BLEND_AND_ZOOM = 3,
        PUSH_FROM_LEFT = 4,
        PUSH_FROM_RIGHT = 5,
        PUSH_FROM_TOP = 6,
        PUSH_FROM_BOTTOM = 7,
        ROTATE_X_AXIS_CW = 8,
        ROTATE_X_AXIS_CCW = 9,
        ROTATE_Y_AXIS_CW = 10,
        ROTATE_Y_AXIS_CCW = 11,
        DISSOLVE = 12,
        BLEND_ONLY_SIMPLE = 13,
        BLEND_FADE_SIMPLE = 14,
        ENTER_FROM_LEFT = 15,
        ENTER_FROM_RIGHT = 16,
        ENTER_FROM_TOP = 17,
        ENTER_FROM_BOTTOM = 18,
        LEAVE_TO_LEFT = 19,
        LEAVE_TO_RIGHT = 20,
        LEAVE_TO_TOP = 21,
        LEAVE_TO_BOTTOM = 22
    };

    static constexpr unsigned int GUI_TRANSITION_COMMAND_CLASS_VERSION = 2;
    static constexpr unsigned int GUI_TRANSITION_COMMAND_CLASS_MIN_VERSION = 1;
    static constexpr unsigned int DEFAULT_TRANSITION_TIME = 1000;

    static constexpr const char* XMLTAG_DESTDIALOGFILENAME = "DestDialogFileName";
    static constexpr const char* XMLTAG_SOURCEOBJECTID = "SourceObjectID";
    static constexpr const char* XMLTAG_TRANSITIONTYPE = "TransitionType";
    static constexpr const char* XMLTAG_EASINGTYPE = "EasingType";
    static constexpr const char* XMLTAG_TRANSITIONTIME = "TransitionTime";

    CGUITransitionCmd();
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                      const Zov_String& rkDestFileName);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                      const Zov_String& rkDestFileName, const unsigned int& uiTransitionTime);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource, const ObjectHandle_t& eDest);
    CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource, const ObjectHandle_t& eDest,
                      const unsigned int& uiTransitionTime);
    /// Runs the given effect on its first run (the type applies to later
    /// runs). An automatically deleting effect that never ran is deleted with
    /// the command; any other stays the caller's.
    CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource,
                      const Zov_String& rkDestFileName);
    virtual ~CGUITransitionCmd();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// Never throws: every failure is logged and leaves the tree as it was.
    virtual void Do();

    void SetTransitionTime(const unsigned int& uiTransitionTime) { m_uiTransitionTime = uiTransitionTime; }
    unsigned int GetTransitionTime() const { return m_uiTransitionTime; }
    void SetSourceObjectID(const ObjectHandle_t& eSource) { m_eSource = eSource; }
    ObjectHandle_t GetSourceObjectID() const { return m_eSource; }
    void SetDestinationObjectID(const ObjectHandle_t& eDest) { m_eDest = eDest; }
    ObjectHandle_t GetDestinationObjectID() const { return m_eDest; }
    void SetTransitionType(const TransitionType_t& eType) { m_eTransitionType = eType; }
    TransitionType_t GetTransitionType() const { return m_eTransitionType; }
    void SetEasing(const CGUIEasing::EasingType_t& eEasing) { m_eEasingType = eEasing; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }
    void SetDestinationFileName(const Zov_String& rkName) { m_kDestFileName = rkName; }
    const Zov_String& GetDestinationFileName() const { return m_kDestFileName; }

    /// The effect of the last run while it lives (or the given one that has
    /// not run yet); null otherwise.
    CGUITransitionBase* GetTransition() const;

    /// A new automatically deleting effect of the type, with the time and
    /// the easing (the dissolve takes only the time); null for a type
    /// outside 0 to 22.
    static CGUITransitionBase* CreateTransition(TransitionType_t eType, unsigned int uiTransitionTime,
                                                CGUIEasing::EasingType_t eEasing);

private:
    void Init(TransitionType_t eType, ObjectHandle_t eSource, ObjectHandle_t eDest, const Zov_String& rkFileName,
              unsigned int uiTime);
    /// Do without the exception guard. rkLoaded receives a destination
    /// loaded from the file, for the guard to delete on failure.
    void Run(CSafeGUIObjectPtr& rkLoaded);
    /// Deletes a destination this run loaded, with an error line.
    static void DropLoadedDestination(CSafeGUIObjectPtr& rkLoaded);

    /// Safe: the effect deletes itself when it ends, and this reads null then.
    CSafeGUIObjectPtr m_pkTransition;
    TransitionType_t m_eTransitionType;
    CGUIEasing::EasingType_t m_eEasingType;
    unsigned int m_uiTransitionTime;
    ObjectHandle_t m_eSource;
    ObjectHandle_t m_eDest;
    Zov_String m_kDestFileName;
    /// The effect given at construction has not run yet.
    bool m_bGivenTransitionPending;
};

#endif // GUI_TRANSITION_CMD_H
