#ifndef DEMO_BASE_H
#define DEMO_BASE_H

#include "Zov_String.h"

class CGUICompositeObject;

/// Base of the demo's screen classes. A screen class exists only while its
/// dialog is open: the root object creates it when the dialog is opened,
/// calls Init, forwards the screen's API calls to HandleCallAPI and deletes
/// it when the dialog is left. The dialog belongs to the object tree.
class DemoBase
{
public:
    DemoBase() : m_pkDialog(nullptr) {}
    virtual ~DemoBase() {}

    /// Looks up the screen's objects in its dialog and wires them up.
    virtual void Init() = 0;
    /// Undoes what Init set up; the destructors of the screens call it.
    virtual void DeInit() = 0;
    /// An API call of the screen's dialog; the base does nothing.
    virtual void HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}

    CGUICompositeObject* GetDialog() const { return m_pkDialog; }

protected:
    /// The screen's dialog; not owned.
    CGUICompositeObject* m_pkDialog;

private:
    DemoBase(const DemoBase&);
    DemoBase& operator=(const DemoBase&);
};

#endif // DEMO_BASE_H
