#ifndef DEMO_OBJECTS_H
#define DEMO_OBJECTS_H

#include "GUI.h"
#include "GUICompositeObject.h"

/// How the screen classes find their objects: the dialog in the root's whole
/// tree, the objects in the dialog, invisible ones included. An object that
/// is missing or of another class than the screen expects reads as null, so
/// that only the part of the screen that needs it is left out.
class DemoObjects
{
public:
    /// The dialog with this ID as a composite; null without root or dialog.
    static CGUICompositeObject* FindDialog(const ObjectHandle_t& eDialogID)
    {
        if (!CGUI::IsCreated())
        {
            return nullptr;
        }
        return dynamic_cast<CGUICompositeObject*>(CGUI::GetInstance().GetObjectByID(eDialogID, false));
    }

    /// The object with this ID in the dialog if it is a T; null otherwise.
    template <class T>
    static T* Find(CGUICompositeObject* pkDialog, const ObjectHandle_t& eID)
    {
        return pkDialog != nullptr ? dynamic_cast<T*>(pkDialog->GetObjectByID(eID, false)) : nullptr;
    }

private:
    DemoObjects();
};

#endif // DEMO_OBJECTS_H
