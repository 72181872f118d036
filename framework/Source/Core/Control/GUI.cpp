#include "GUI.h"

#include "GUIException.h"
#include "GUITrace.h"

CGUI* CGUI::ms_pkInstance = nullptr;

CGUI& CGUI::GetInstance()
{
    if (ms_pkInstance == nullptr)
    {
        // A programming error: nothing may ask for the root before it exists.
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGUI::GetInstance: No instance of CGUI exists.\n");
    }
    return *ms_pkInstance;
}

CGUI::CGUI(const float& vXPos, const float& vYPos, const float& vWidth, const float& vHeight,
           const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vXPos, vYPos, vWidth, vHeight, eID)
{
    Init();
}

void CGUI::Init()
{
    if (ms_pkInstance != nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "Trying to create a second instance of CGUI!\n");
    }
    CGUIObject::ms_pkFocusTerminatingObj = nullptr;
    CGUIObject::ms_pkFirstRequestedObj = nullptr;
    ms_pkInstance = this;
}

CGUI::~CGUI()
{
    // The children go while the root is still the instance, so their
    // invalidations and notices reach it; then the root steps down.
    RemoveAllChildren();
    if (ms_pkInstance == this)
    {
        ms_pkInstance = nullptr;
    }
}
