#ifndef GUI_LOAD_DIALOG_CMD_H
#define GUI_LOAD_DIALOG_CMD_H

#include "GUICommand.h"
#include "GUIStreamingTypes.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_String.h"

class CGUIObject;
class CGUICompositeObject;

/// Loads a dialog file, places the new dialog under a parent object and
/// then deletes another object (typically the dialog it replaces).
///
/// Objects are looked up by ID under the root at the moment the command
/// runs, invisible ones included. The root itself, the dialog just placed
/// and its ancestors are never deleted: such a delete ID is refused with an
/// error line. File names that would leave the resource folder are refused
/// before anything is opened.
class CGUILoadDialogCmd : public CGUICommand
{
public:
    static constexpr unsigned int LOADDIALOGCMD_CLASSVERSION = 1;
    static constexpr const char* XMLTAG_DIALOGFILENAME = "DialogFileName";
    static constexpr const char* XMLTAG_PARENTOBJECTID = "ParentObjectID";
    static constexpr const char* XMLTAG_DELETEOBJECTID = "DeleteObjectID";

    CGUILoadDialogCmd();
    /// No dialog loaded yet.
    CGUILoadDialogCmd(const Zov_String& rkFileName, ObjectHandle_t eParent, ObjectHandle_t eDelete);

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// Loads and places the dialog (when a file is named), then runs the
    /// delete step. A file that opens nowhere throws, which ends the run
    /// before the parent and delete steps; a file that yields no dialog ends
    /// it as well, with an error line.
    virtual void Do();

    const Zov_String& GetFileName() const { return m_kFileName; }
    ObjectHandle_t GetParentID() const { return m_eParent; }
    ObjectHandle_t GetDeleteID() const { return m_eDelete; }
    /// The dialog of the last run that loaded one; null once the tree has
    /// deleted it. The tree owns it.
    CGUIObject* GetLoadedDialog() const { return m_pkLoadedDialog.get(); }

private:
    /// The parent of a new dialog: the designated object when it is a
    /// composite, else as the error lines say.
    CGUICompositeObject* FindParent() const;
    /// Deletes the object of m_eDelete unless it is the root, pkDialog or an
    /// ancestor of pkDialog.
    void DeleteObject(const CGUIObject* pkDialog) const;

    Zov_String m_kFileName;
    ObjectHandle_t m_eParent;
    ObjectHandle_t m_eDelete;
    CSafeGUIObjectPtr m_pkLoadedDialog;
};

#endif // GUI_LOAD_DIALOG_CMD_H
