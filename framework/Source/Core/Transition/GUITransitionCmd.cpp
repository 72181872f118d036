/*
 * Implements the transition command: constructors funnel into Init, a factory maps the 23 command
 * types to effect objects, and Do runs a switch guarded against exceptions. Run finds the
 * destination (first from a file, then by ID), checks it against the source, places it above the
 * source, then picks the handed-over effect or a new one and starts it. On any path where no
 * effect starts, a dialog loaded by this run is deleted through the pointer Do owns.
 * m_pkTransition and m_bGivenTransitionPending are shared by Run and the destructor to decide who
 * deletes a handed-over effect. ReadFromStream checks every value before it assigns any member.
 */
#include "GUITransitionCmd.h"

#include <climits>

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GUITransitionBlend.h"
#include "GUITransitionDissolve.h"
#include "GUITransitionEnterLeave.h"
#include "GUITransitionPush.h"
#include "GUITransitionRotation.h"

namespace
{
// A handle of 0 stands for no object: no destination by ID, or no source to look up.
const ObjectHandle_t ceNoHandle = static_cast<ObjectHandle_t>(0);

/// Throws the streaming exception of a field value the class cannot take.
void RefuseValue(const char* pcTag, int iValue)
{
    // The thrown exception carries the reader's current line; it leaves ReadFromStream before any
    // member is assigned.
    GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), CGUIStreamReader::GetInstance().GetCurLine(),
                                                  Zov_String(), Zov_String()),
                           Zov_String("GUITransitionCmd::ReadFromStream: Invalid value ") + Zov_String(iValue) +
                               " of " + pcTag + ".\n");
}
} // namespace

CGUITransitionCmd::CGUITransitionCmd() : CGUICommand(0, 0, true)
{
    Init(BLEND_ONLY, ceNoHandle, ceNoHandle, Zov_String(), DEFAULT_TRANSITION_TIME);
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const Zov_String& rkDestFileName)
    : CGUICommand(0, 0, true)
{
    Init(eTransType, eSource, ceNoHandle, rkDestFileName, DEFAULT_TRANSITION_TIME);
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const Zov_String& rkDestFileName, const unsigned int& uiTransitionTime)
    : CGUICommand(0, 0, true)
{
    Init(eTransType, eSource, ceNoHandle, rkDestFileName, uiTransitionTime);
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDest)
    : CGUICommand(0, 0, true)
{
    Init(eTransType, eSource, eDest, Zov_String(), DEFAULT_TRANSITION_TIME);
}

CGUITransitionCmd::CGUITransitionCmd(const TransitionType_t& eTransType, const ObjectHandle_t& eSource,
                                     const ObjectHandle_t& eDest, const unsigned int& uiTransitionTime)
    : CGUICommand(0, 0, true)
{
    Init(eTransType, eSource, eDest, Zov_String(), uiTransitionTime);
}

CGUITransitionCmd::CGUITransitionCmd(CGUITransitionBase* pkTransition, const ObjectHandle_t& eSource,
                                     const Zov_String& rkDestFileName)
    : CGUICommand(0, 0, true)
{
    // Init clears the pending flag, so the given effect must be stored and flagged after it.
    Init(BLEND_ONLY, eSource, ceNoHandle, rkDestFileName, DEFAULT_TRANSITION_TIME);
    m_pkTransition = pkTransition;
    m_bGivenTransitionPending = pkTransition != nullptr;
}

void CGUITransitionCmd::Init(TransitionType_t eType, ObjectHandle_t eSource, ObjectHandle_t eDest,
                             const Zov_String& rkFileName, unsigned int uiTime)
{
    m_eTransitionType = eType;
    // Every constructor starts with linear easing; only SetEasing or a version 2 stream changes
    // it.
    m_eEasingType = CGUIEasing::EASE_LINEAR;
    m_uiTransitionTime = uiTime;
    m_eSource = eSource;
    m_eDest = eDest;
    m_kDestFileName = rkFileName;
    m_bGivenTransitionPending = false;
    SetXMLTag("GUITransitionCmd");
}

CGUITransitionCmd::~CGUITransitionCmd()
{
    // An effect deletes itself only at the end of a run: one that was handed
    // over for that and never ran would be lost.
    CGUITransitionBase* pkGiven = GetTransition();
    // Deleted only while still pending, automatically deleting and not running; an effect that is
    // not automatically deleting stays with the caller.
    if (m_bGivenTransitionPending && pkGiven != nullptr && pkGiven->IsAutoDelete() && !pkGiven->IsActive())
    {
        delete pkGiven;
    }
}

CGUITransitionBase* CGUITransitionCmd::GetTransition() const
{
    return static_cast<CGUITransitionBase*>(m_pkTransition.get());
}

CGUITransitionBase* CGUITransitionCmd::CreateTransition(TransitionType_t eType, unsigned int uiTransitionTime,
                                                        CGUIEasing::EasingType_t eEasing)
{
    typedef CGUITransitionBlend Blend;
    typedef CGUITransitionPush Push;
    typedef CGUITransitionRotation Rotation;
    typedef CGUITransitionEnterLeave EnterLeave;
    const unsigned int& t = uiTransitionTime;
    const bool bAutoDelete = true;
    switch (eType)
    {
        case BLEND_ONLY: return new Blend(t, Blend::BLEND_ONLY, eEasing, bAutoDelete);
        case BLEND_FADE: return new Blend(t, Blend::BLEND_FADE, eEasing, bAutoDelete);
        case BLEND_AND_SHRINK: return new Blend(t, Blend::BLEND_AND_SHRINK, eEasing, bAutoDelete);
        case BLEND_AND_ZOOM: return new Blend(t, Blend::BLEND_AND_ZOOM, eEasing, bAutoDelete);
        case PUSH_FROM_LEFT: return new Push(t, Push::FROM_LEFT, eEasing, bAutoDelete);
        case PUSH_FROM_RIGHT: return new Push(t, Push::FROM_RIGHT, eEasing, bAutoDelete);
        case PUSH_FROM_TOP: return new Push(t, Push::FROM_TOP, eEasing, bAutoDelete);
        case PUSH_FROM_BOTTOM: return new Push(t, Push::FROM_BOTTOM, eEasing, bAutoDelete);
        case ROTATE_X_AXIS_CW: return new Rotation(t, Rotation::X_AXIS_CW, eEasing, bAutoDelete);
        case ROTATE_X_AXIS_CCW: return new Rotation(t, Rotation::X_AXIS_CCW, eEasing, bAutoDelete);
        case ROTATE_Y_AXIS_CW: return new Rotation(t, Rotation::Y_AXIS_CW, eEasing, bAutoDelete);
        case ROTATE_Y_AXIS_CCW: return new Rotation(t, Rotation::Y_AXIS_CCW, eEasing, bAutoDelete);
        // The dissolve is built without the easing.
        case DISSOLVE: return new CGUITransitionDissolve(t, bAutoDelete);
        case BLEND_ONLY_SIMPLE: return new Blend(t, Blend::BLEND_ONLY_SIMPLE, eEasing, bAutoDelete);
        case BLEND_FADE_SIMPLE: return new Blend(t, Blend::BLEND_FADE_SIMPLE, eEasing, bAutoDelete);
        case ENTER_FROM_LEFT: return new EnterLeave(t, EnterLeave::ENTER_FROM_LEFT, eEasing, bAutoDelete);
        case ENTER_FROM_RIGHT: return new EnterLeave(t, EnterLeave::ENTER_FROM_RIGHT, eEasing, bAutoDelete);
        case ENTER_FROM_TOP: return new EnterLeave(t, EnterLeave::ENTER_FROM_TOP, eEasing, bAutoDelete);
        case ENTER_FROM_BOTTOM: return new EnterLeave(t, EnterLeave::ENTER_FROM_BOTTOM, eEasing, bAutoDelete);
        case LEAVE_TO_LEFT: return new EnterLeave(t, EnterLeave::LEAVE_TO_LEFT, eEasing, bAutoDelete);
        case LEAVE_TO_RIGHT: return new EnterLeave(t, EnterLeave::LEAVE_TO_RIGHT, eEasing, bAutoDelete);
        case LEAVE_TO_TOP: return new EnterLeave(t, EnterLeave::LEAVE_TO_TOP, eEasing, bAutoDelete);
        case LEAVE_TO_BOTTOM: return new EnterLeave(t, EnterLeave::LEAVE_TO_BOTTOM, eEasing, bAutoDelete);
    }
    // Reached for any value outside the table, for example a type 23 read from a stream.
    return nullptr;
}

void CGUITransitionCmd::DropLoadedDestination(CSafeGUIObjectPtr& rkLoaded)
{
    CGUIObject* pkLoaded = rkLoaded.get();
    if (pkLoaded == nullptr)
    {
        return;
    }
    GUILOG(GUI_TRACE_ERROR, "CGUITransitionCmd::Do: The transition did not start. The destination dialog loaded for "
                            "it is deleted again.\n");
    // The pointer is cleared before deletion, so a second call returns at once instead of deleting
    // twice.
    rkLoaded = nullptr;
    delete pkLoaded;
}

void CGUITransitionCmd::Do()
{
    // Kept in Do, so that after an exception leaves Run the handlers still reach the dialog Run
    // loaded.
    CSafeGUIObjectPtr kLoaded;
    try
    {
        Run(kLoaded);
    }
    catch (CGUIException& rkException)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUITransitionCmd::Do: Caught an exception. The transition is "
                                           "aborted.\n") +
                                    rkException.Report());
        DropLoadedDestination(kLoaded);
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUITransitionCmd::Do: Caught an exception. The transition is aborted.\n");
        DropLoadedDestination(kLoaded);
    }
}

void CGUITransitionCmd::Run(CSafeGUIObjectPtr& rkLoaded)
{
    if (!CGUI::IsCreated())
    {
        GUILOG(GUI_TRACE_ERROR, "CGUITransitionCmd::Do: No root object. Aborting\n");
        return;
    }
    CGUI& rkRoot = CGUI::GetInstance();

    CGUIObject* pkDest = nullptr;
    // A file name takes precedence; the destination ID is consulted only when the load yields
    // null.
    if (!m_kDestFileName.IsEmpty())
    {
        // The name comes from a GUI file: it is held to the resource folder as
        // the load-dialog command's is; a refused name changes nothing.
        if (!CGUIResourceFileHandler::AcceptNameFromGUIFile(m_kDestFileName, "CGUITransitionCmd::Do"))
        {
            return;
        }
        try
        {
            pkDest = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kDestFileName);
        }
        catch (...)
        {
            GUILOG(GUI_TRACE_DEBUG, "CGUITransitionCmd::Do: Destination-dialog not found. Aborting\n");
            // A load that throws leaves nothing loaded, so there is nothing to delete.
            return;
        }
        // From here on, every early exit must drop rkLoaded, or the loaded dialog would stay
        // attached nowhere.
        rkLoaded = pkDest;
    }
    if (pkDest == nullptr && m_eDest != ceNoHandle)
    {
        pkDest = rkRoot.GetObjectByID(m_eDest, false);
    }
    if (pkDest == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUITransitionCmd::Do: Destination object not found. Aborting\n");
        return;
    }

    // A source handle of 0 means no source; a handle that finds nothing is treated the same way.
    CGUIObject* pkSource = m_eSource != ceNoHandle ? rkRoot.GetObjectByID(m_eSource, false) : nullptr;
    // IDs come from GUI files: the root must never be deleted or moved, and
    // a source inside its destination cannot be replaced by it.
    if (pkDest == &rkRoot || pkSource == &rkRoot || pkDest == pkSource ||
        (pkSource != nullptr && pkSource->IsDescendantOf(pkDest)))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUITransitionCmd::Do: Source ") + Zov_String(static_cast<int>(m_eSource)) +
                                    " and destination cannot be switched (the root object, the same object, or "
                                    "the source inside the destination). Aborting\n");
        DropLoadedDestination(rkLoaded);
        return;
    }
    if (pkSource == nullptr)
    {
        // Without a source the destination is put on top of the root, and nothing is deleted at
        // the end.
        pkDest->SetParent(&rkRoot);
        rkRoot.DrawOnTop(pkDest);
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUITransitionCmd::Do: Source object not found. ID ") +
                                      Zov_String(static_cast<int>(m_eSource)) +
                                      ". Dialog will not be deleted at the end of the transition.\n");
    }
    else
    {
        CGUICompositeObject* pkParent = pkSource->GetParent();
        pkDest->SetParent(pkParent);
        // The destination is drawn directly above the source in the source's parent.
        pkParent->DrawOnTopOf(pkDest, pkSource);
    }

    // The handed-over effect is used only on the first run; later runs create a new effect from
    // the type.
    const bool bUseGiven = m_bGivenTransitionPending && GetTransition() != nullptr;
    CGUITransitionBase* pkTransition =
        bUseGiven ? GetTransition() : CreateTransition(m_eTransitionType, m_uiTransitionTime, m_eEasingType);
    if (pkTransition == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUITransitionCmd::Do: Unknown transition type ") +
                                    Zov_String(static_cast<int>(m_eTransitionType)) + ". Aborting\n");
        DropLoadedDestination(rkLoaded);
        return;
    }
    // Stored before the start so that GetTransition reports the effect; it reads null once the
    // effect deletes itself.
    m_pkTransition = pkTransition;
    try
    {
        // The command always asks for the source to be deleted at the end.
        pkTransition->StartTransition(pkSource, pkDest, true);
    }
    catch (...)
    {
        // Only an effect created here is deleted. A handed-over one stays pending for its owner or
        // the destructor; the rethrow lets Do drop the loaded dialog.
        if (!bUseGiven)
        {
            delete pkTransition;
        }
        throw;
    }
    // StartTransition leaves the effect inactive when it refuses because an object already takes
    // part in a running transition.
    if (!pkTransition->IsActive())
    {
        // Refused (an object is busy): nobody else would delete the effect.
        if (!bUseGiven)
        {
            delete pkTransition;
        }
        DropLoadedDestination(rkLoaded);
        return;
    }
    // After a successful start the handed-over effect counts as used, and the loaded dialog now
    // belongs to the tree, so the guard must not delete it.
    m_bGivenTransitionPending = false;
    rkLoaded = nullptr;
}

void CGUITransitionCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_DIALOG_TRANSITION,
                         GUI_TRANSITION_COMMAND_CLASS_VERSION);
    // The fields are written in the order ReadFromStream reads them; the destination ID is not
    // among them.
    rkWriter.WriteString(m_kDestFileName, XMLTAG_DESTDIALOGFILENAME);
    rkWriter.WriteObjectID(m_eSource, XMLTAG_SOURCEOBJECTID);
    rkWriter.WriteInt(static_cast<int>(m_eTransitionType), XMLTAG_TRANSITIONTYPE);
    rkWriter.WriteInt(static_cast<int>(m_eEasingType), XMLTAG_EASINGTYPE);
    // The stream holds a signed value; no transition lasts 24 days.
    const unsigned int uiTime = m_uiTransitionTime > static_cast<unsigned int>(INT_MAX)
                                    ? static_cast<unsigned int>(INT_MAX)
                                    : m_uiTransitionTime;
    rkWriter.WriteInt(static_cast<int>(uiTime), XMLTAG_TRANSITIONTIME);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUITransitionCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version comes from the header: a version 1 stream has no easing field, so that read is
    // skipped.
    const unsigned int uiVersion =
        ReadStreamingHeader(GUI_TRANSITION_COMMAND_CLASS_VERSION, GUI_TRANSITION_COMMAND_CLASS_MIN_VERSION);
    // Read into locals: a stream that fails halfway leaves the command as it was.
    const Zov_String kFileName = rkReader.ReadString(XMLTAG_DESTDIALOGFILENAME);
    const ObjectHandle_t eSource = rkReader.ReadObjectID(XMLTAG_SOURCEOBJECTID);
    // A type outside the table is kept: the run reports it.
    const int iType = rkReader.ReadInt(XMLTAG_TRANSITIONTYPE);
    CGUIEasing::EasingType_t eEasing = CGUIEasing::EASE_LINEAR;
    if (uiVersion == 1)
    {
        // Version 1 has no easing: the transitions run linearly.
    }
    else
    {
        const int iEasing = rkReader.ReadInt(XMLTAG_EASINGTYPE);
        // Valid easings run from 0 to EASE_NUM_OF minus 1.
        if (iEasing < 0 || iEasing >= static_cast<int>(CGUIEasing::EASE_NUM_OF))
        {
            RefuseValue(XMLTAG_EASINGTYPE, iEasing);
        }
        eEasing = static_cast<CGUIEasing::EasingType_t>(iEasing);
    }
    const int iTime = rkReader.ReadInt(XMLTAG_TRANSITIONTIME);
    // A negative time is refused; 0 is accepted and makes the effect jump to its end.
    if (iTime < 0)
    {
        RefuseValue(XMLTAG_TRANSITIONTIME, iTime);
    }
    // The base command's fields come last, matching the write order; a failure there also leaves
    // every member unchanged.
    CGUICommand::ReadFromStream();

    // Members are assigned only after every read succeeded; m_eDest is never read and keeps its
    // value.
    m_kDestFileName = kFileName;
    m_eSource = eSource;
    m_eTransitionType = static_cast<TransitionType_t>(iType);
    m_eEasingType = eEasing;
    m_uiTransitionTime = static_cast<unsigned int>(iTime);
}
