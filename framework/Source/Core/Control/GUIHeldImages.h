#ifndef GUI_HELD_IMAGES_H
#define GUI_HELD_IMAGES_H

#include <initializer_list>

#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"

/// The bookkeeping of the image IDs a control holds, one resource request
/// each, shared by the controls that hold several.
namespace NGUIHeldImages
{

/// Makes the IDs that kHeld point to hold kNew, in order: every new ID is
/// requested before any old one is freed, so that an image that stays in use
/// is never unloaded in between. kNew is a copy, so its IDs may be read from
/// the held ones.
inline void Replace(std::initializer_list<ImageResource_t*> kHeld, std::initializer_list<ImageResource_t> kNew)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    for (ImageResource_t eImage : kNew)
    {
        rkResources.RequestImageResource(eImage);
    }
    const ImageResource_t* peNew = kNew.begin();
    for (ImageResource_t* peHeld : kHeld)
    {
        if (peNew == kNew.end())
        {
            break;
        }
        const ImageResource_t eOld = *peHeld;
        *peHeld = *peNew++;
        rkResources.FreeImageResource(eOld);
    }
}

/// Frees the IDs that kHeld point to, each set to DUMMY_IMAGE before it is
/// freed so that nothing can free it twice; without a resource manager (it
/// went first at shutdown) the IDs are only reset.
inline void Free(std::initializer_list<ImageResource_t*> kHeld)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    const bool bResources = rkManager.HasResourceManager();
    for (ImageResource_t* peHeld : kHeld)
    {
        const ImageResource_t eImage = *peHeld;
        *peHeld = DUMMY_IMAGE;
        if (bResources)
        {
            rkManager.GetResourceManager().FreeImageResource(eImage);
        }
    }
}

} // namespace NGUIHeldImages

#endif // GUI_HELD_IMAGES_H
