#include "GUILayoutHelper.h"

#include "GUICompositeObject.h"

float CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    float vX = 0.0f;
    for (const CGUIObject* pkCur = pkObject; pkCur != nullptr; pkCur = pkCur->GetParent())
    {
        vX += pkCur->GetRelXPos();
    }
    return vX;
}

float CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    float vY = 0.0f;
    for (const CGUIObject* pkCur = pkObject; pkCur != nullptr; pkCur = pkCur->GetParent())
    {
        vY += pkCur->GetRelYPos();
    }
    return vY;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return CGUIRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    const float vX = GetCurrentAbsXPos(pkObject);
    const float vY = GetCurrentAbsYPos(pkObject);
    return CGUIRect(vX, vY, vX + pkObject->GetWidth(), vY + pkObject->GetHeight());
}
