#include "GUIFakeMouseCursor.h"

CGUIFakeMouseCursor::CGUIFakeMouseCursor()
{
}

CGUIFakeMouseCursor::~CGUIFakeMouseCursor()
{
}

void CGUIFakeMouseCursor::Update()
{
}

bool CGUIFakeMouseCursor::DoDraw()
{
    return true;
}

void CGUIFakeMouseCursor::SetCursorImage(const ImageResource_t&)
{
}
