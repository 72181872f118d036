#ifndef DEMO_LOOKUP_H
#define DEMO_LOOKUP_H

#include "DemoIDs.h"
#include "GUI.h"
#include "GUICompositeObject.h"

/// How the demo's screens find their objects: a dialog in the whole tree,
/// an object in a dialog, invisible ones included. An object that is missing
/// or of another class is null, so each screen skips what its dialog lacks.
class DemoLookup
{
public:
    /// The dialog with this ID under the root object; null without a root,
    /// without such an object or when it is no composite.
    static CGUICompositeObject* Dialog(const ObjectHandle_t& eDialogID)
    {
        if (!CGUI::IsCreated())
        {
            return nullptr;
        }
        return dynamic_cast<CGUICompositeObject*>(CGUI::GetInstance().GetObjectByID(eDialogID, false));
    }

    /// The object with this ID in the dialog as a T; null when the dialog or
    /// the object is missing or the object is no T.
    template <class T>
    static T* Find(CGUICompositeObject* pkDialog, const ObjectHandle_t& eID)
    {
        if (pkDialog == nullptr)
        {
            return nullptr;
        }
        return dynamic_cast<T*>(pkDialog->GetObjectByID(eID, false));
    }
};

#endif // DEMO_LOOKUP_H
