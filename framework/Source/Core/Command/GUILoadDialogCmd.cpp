/*
 * A command that loads a dialog file through the factory manager and hangs the result under a
 * parent chosen by ID, then deletes a second object chosen by ID. Do runs the steps in that order.
 * FindParent picks the parent and falls back towards the root. DeleteObject refuses the root, the
 * new dialog and the dialog's ancestors. An ID of 0 means no parent was given, so the root is
 * used, or nothing is to be deleted. The loaded dialog is kept in a safe pointer for
 * GetLoadedDialog.
 */
#include "GUILoadDialogCmd.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
// ID 0 marks an unset parent ID or delete ID.
const ObjectHandle_t ceNoHandle = static_cast<ObjectHandle_t>(0);

// Formats an ID as its integer for the error lines.
Zov_String IDText(ObjectHandle_t eID)
{
    return Zov_String(static_cast<int>(eID));
}
} // namespace

CGUILoadDialogCmd::CGUILoadDialogCmd() : CGUICommand(0, 0, true), m_eParent(ceNoHandle), m_eDelete(ceNoHandle)
{
    SetXMLTag("GUILoadDialogCommand");
}

CGUILoadDialogCmd::CGUILoadDialogCmd(const Zov_String& rkFileName, ObjectHandle_t eParent, ObjectHandle_t eDelete)
    : CGUICommand(0, 0, true), m_kFileName(rkFileName), m_eParent(eParent), m_eDelete(eDelete)
{
    SetXMLTag("GUILoadDialogCommand");
}

void CGUILoadDialogCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(LOADDIALOGCMD_CLASSVERSION, 0);
    const Zov_String kFileName = rkReader.ReadString(XMLTAG_DIALOGFILENAME);
    const ObjectHandle_t eParent = rkReader.ReadObjectID(XMLTAG_PARENTOBJECTID);
    const ObjectHandle_t eDelete = rkReader.ReadObjectID(XMLTAG_DELETEOBJECTID);
    // All three fields and the base part are read before any member changes, so a throw partway
    // keeps the previous values.
    CGUICommand::ReadFromStream();
    m_kFileName = kFileName;
    m_eParent = eParent;
    m_eDelete = eDelete;
}

void CGUILoadDialogCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_LOAD_DIALOG, LOADDIALOGCMD_CLASSVERSION);
    rkWriter.WriteString(m_kFileName, XMLTAG_DIALOGFILENAME);
    rkWriter.WriteObjectID(m_eParent, XMLTAG_PARENTOBJECTID);
    rkWriter.WriteObjectID(m_eDelete, XMLTAG_DELETEOBJECTID);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUILoadDialogCmd::Do()
{
    CGUIObject* pkDialog = nullptr;
    if (!m_kFileName.IsEmpty())
    {
        // A refused name ends the run like a file that does not open: the
        // object to be replaced stays.
        if (!CGUIResourceFileHandler::AcceptNameFromGUIFile(m_kFileName, "CGUILoadDialogCmd::Do"))
        {
            return;
        }
        pkDialog = CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromFile(m_kFileName);
        // This is set on every load attempt, so a failed load also clears the dialog of an earlier
        // run.
        m_pkLoadedDialog = pkDialog;
        if (pkDialog == nullptr)
        {
            // A broken file (reported by the loader) replaces nothing: the
            // object it was to replace stays on the screen.
            GUILOG(GUI_TRACE_ERROR, Zov_String("CGUILoadDialogCmd::Do: No dialog loaded from '") + m_kFileName +
                                        "'. Nothing is deleted.\n");
            return;
        }
    }
    // With no file named, pkDialog stays null, so the parent step is skipped while the delete step
    // still runs with only the root refused. For example, an empty file name with delete ID 7
    // deletes object 7 unless it is the root.
    if (pkDialog != nullptr)
    {
        pkDialog->SetParent(FindParent());
    }
    if (m_eDelete != ceNoHandle)
    {
        DeleteObject(pkDialog);
    }
}

CGUICompositeObject* CGUILoadDialogCmd::FindParent() const
{
    CGUI& rkRoot = CGUI::GetInstance();
    if (m_eParent == ceNoHandle)
    {
        return &rkRoot;
    }
    CGUIObject* pkFound = rkRoot.GetObjectByID(m_eParent, false);
    if (pkFound == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") +
                                    IDText(m_eParent) + " not found. Using root object.\n");
        return &rkRoot;
    }
    if (!pkFound->IsCompositeObject())
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUILoadDialogCmd::Do: Designated parent object with ID ") +
                                    IDText(m_eParent) + " is no composite object. Using its parent instead.\n");
        // SetParent takes only a composite, so the found object's own parent takes the dialog, or
        // the root when it has none.
        return pkFound->GetParent() != nullptr ? pkFound->GetParent() : &rkRoot;
    }
    return static_cast<CGUICompositeObject*>(pkFound);
}

void CGUILoadDialogCmd::DeleteObject(const CGUIObject* pkDialog) const
{
    CGUI& rkRoot = CGUI::GetInstance();
    CGUIObject* pkFound = rkRoot.GetObjectByID(m_eDelete, false);
    if (pkFound == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUILoadDialogCmd::Do: Object for deletion not found. ID ") + IDText(m_eDelete) + ".\n");
        return;
    }
    // Deleting the root would end the program's tree under the main loop;
    // deleting the new dialog or what holds it would undo the load.
    if (pkFound == &rkRoot)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUILoadDialogCmd::Do: Object for deletion with ID ") + IDText(m_eDelete) +
                                    " is the root object. Nothing is deleted.\n");
        return;
    }
    // IsDescendantOf(pkFound) is true when pkFound stands above the dialog in the tree, so
    // deleting it would take the dialog along.
    if (pkDialog != nullptr && (pkFound == pkDialog || pkDialog->IsDescendantOf(pkFound)))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUILoadDialogCmd::Do: Object for deletion with ID ") + IDText(m_eDelete) +
                                    " is the loaded dialog or holds it. Nothing is deleted.\n");
        return;
    }
    // Reached only for an object that is neither the root, nor the dialog, nor above the dialog.
    delete pkFound;
}
