#ifndef DEMO_LOOKUP_H
#define DEMO_LOOKUP_H

#include "DemoIDs.h"
#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUITransitionBase.h"

/// How the demo's screens find their objects: a dialog in the whole tree,
/// an object in a dialog, invisible ones included. An object that is missing
/// or of another class is null, so each screen skips what its dialog lacks.
class DemoLookup
{
public:
    /// The dialog with this ID under the root object; null without a root,
    /// without such an object or when it is no composite. A transition that
    /// reloads the shown dialog holds two objects with its ID for a moment:
    /// the outgoing one (and all inside it) is deleted when the run ends, so
    /// a screen binds to the other one.
    static CGUICompositeObject* Dialog(const ObjectHandle_t& eDialogID)
    {
        if (!CGUI::IsCreated() || eDialogID == NO_HANDLE)
        {
            return nullptr;
        }
        return dynamic_cast<CGUICompositeObject*>(Lasting(CGUI::GetInstance(), eDialogID));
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

private:
    /// The first object with the ID in the order GetObjectByID searches
    /// (the object, then its children's trees in child order), passing over
    /// the trees of running transitions' sources.
    static CGUIObject* Lasting(CGUIObject& rkObject, const ObjectHandle_t& eID)
    {
        if (CGUITransitionBase::IsSourceOfTransition(&rkObject))
        {
            return nullptr;
        }
        if (rkObject.GetID() == eID)
        {
            return &rkObject;
        }
        if (!rkObject.IsCompositeObject())
        {
            return nullptr;
        }
        const CGUICompositeObject& rkComposite = static_cast<CGUICompositeObject&>(rkObject);
        for (ListNode<CGUIObject*>* pkNode = rkComposite.GetChildObjectsList().GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            if (CGUIObject* pkFound = Lasting(*pkNode->m_tValue, eID))
            {
                return pkFound;
            }
        }
        return nullptr;
    }
};

#endif // DEMO_LOOKUP_H
