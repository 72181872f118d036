#include "DemoBackground.h"

#include "DemoIDs.h"
#include "GUICompositeObject.h"
#include "GUIGeometryObject.h"
#include "GUIImage.h"

bool DemoBackground::IsImage(ImageResource_t eImage)
{
    return eImage == IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE || eImage == IMG_ONDRIVEL_DEMO_BACKGROUND_RAW ||
           eImage == IMG_ONDRIVEL_DEMO_BACKGROUND_RLE;
}

void DemoBackground::Show(CGUICompositeObject* pkDialog, ImageResource_t eImage, unsigned int uiColor,
                          bool bResetImage)
{
    if (pkDialog == nullptr)
    {
        return;
    }
    CGUIGeometryObject* pkGeometry =
        dynamic_cast<CGUIGeometryObject*>(pkDialog->GetObjectByID(OBJ_BACKGROUND_GEO, false));
    CGUIImage* pkImage = dynamic_cast<CGUIImage*>(pkDialog->GetObjectByID(OBJ_BACKGROUND_IMAGE, false));
    if (IsImage(eImage))
    {
        if (pkImage != nullptr)
        {
            pkImage->SetImage(eImage, false);
            pkImage->SetInvisible(false);
            pkImage->InvalidateArea();
        }
        if (pkGeometry != nullptr)
        {
            pkGeometry->SetInvisible(true);
        }
        return;
    }
    if (pkImage != nullptr)
    {
        if (bResetImage)
        {
            pkImage->SetImage(DUMMY_IMAGE, false);
        }
        pkImage->SetInvisible(true);
    }
    if (pkGeometry != nullptr)
    {
        pkGeometry->SetColor(uiColor);
        pkGeometry->SetInvisible(false);
        pkGeometry->InvalidateArea();
    }
}
