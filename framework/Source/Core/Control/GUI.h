#ifndef GUI_H
#define GUI_H

#include "GUICompositeObject.h"

/// The root of the GUI tree. Exactly one instance exists while a GUI runs;
/// the application derives its own root from it.
///
/// Here the part the object tree and the graphics wrapper rely on: the
/// single instance, its creation check, and the destruction notice of every
/// object. The main loop and the focus search come with the event dispatch.
class CGUI : public CGUICompositeObject
{
public:
    /// The single instance; only valid while IsCreated() is true.
    static CGUI& GetInstance();
    static bool IsCreated() { return ms_pkInstance != nullptr; }

    virtual ~CGUI();

    /// Called by every object's destructor except the root's own; does
    /// nothing here, for derived roots that hold object pointers.
    virtual void NotifyOfDestruction(const CGUIObject* /*pkObject*/) {}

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
};

#endif // GUI_H
