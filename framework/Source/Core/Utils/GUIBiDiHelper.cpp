/*
 * Keeps the process-wide bidirectional switch in one static flag and tells whether a text holds
 * any right-to-left unit.
 */
#include "GUIBiDiHelper.h"

#include "GUIBidi.h"

bool CGUIBiDiHelper::ms_bActive = false;

void CGUIBiDiHelper::SetActive(const bool& bActive)
{
    ms_bActive = bActive;
}

bool CGUIBiDiHelper::IsActive()
{
    return ms_bActive;
}

bool CGUIBiDiHelper::IsBiDi(const Zov_String& kText)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    // Scans up to the first 0 unit and stops at the first R, AL or AN unit; plain Latin text
    // returns false.
    for (unsigned int i = 0; pusUnits[i] != 0; ++i)
    {
        const int iClass = GUIBidi::ClassFromChWS(pusUnits[i]);
        if (iClass == GUIBidi::R || iClass == GUIBidi::AL || iClass == GUIBidi::AN)
        {
            return true;
        }
    }
    return false;
}
