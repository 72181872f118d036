#include "GUIText.h"

Zov_String CGUIText::ms_kHyphen;
Zov_String CGUIText::ms_kEllipsis;
