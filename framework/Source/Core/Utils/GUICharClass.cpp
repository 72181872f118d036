/*
 * Classifies UTF-16 code units as letters, digits or white space. Codes below 128 go to the C
 * library; codes from 128 to 0xFFFF go to a binary search over the sorted run table.
 */
#include "GUICharClass.h"

#include <cctype>

unsigned int GUICharClasses(unsigned int uiCode)
{
    if (uiCode < 128u)
    {
        // The C library's classes are defined for these codes (and only for
        // single-byte ones): no Unicode code unit ever reaches them above.
        const int iCode = static_cast<int>(uiCode);
        unsigned int uiClasses = 0u;
        if (std::isalpha(iCode))
        {
            uiClasses |= GUI_CHAR_LETTER;
        }
        if (std::isdigit(iCode))
        {
            uiClasses |= GUI_CHAR_DIGIT;
        }
        if (std::isspace(iCode))
        {
            uiClasses |= GUI_CHAR_SPACE;
        }
        return uiClasses;
    }
    // The table's bounds are 16-bit, so codes above this range cannot be in it.
    if (uiCode > 0xFFFFu)
    {
        return 0u;
    }
    // Searches the half-open range [uiLow, uiHigh) of runs. A code between two runs ends with the
    // range empty and gets 0.
    unsigned int uiLow = 0;
    unsigned int uiHigh = g_uiGUICharClassRunCount;
    while (uiLow < uiHigh)
    {
        // Written so that uiLow + uiHigh cannot overflow.
        const unsigned int uiMid = uiLow + (uiHigh - uiLow) / 2u;
        const GUICharClassRun_t& rkRun = g_akGUICharClassRuns[uiMid];
        if (uiCode < rkRun.usFirst)
        {
            uiHigh = uiMid;
        }
        else if (uiCode > rkRun.usLast)
        {
            uiLow = uiMid + 1u;
        }
        else
        {
            return rkRun.ubClasses;
        }
    }
    return 0u;
}

bool GUICharIsLetter(unsigned int uiCode)
{
    return (GUICharClasses(uiCode) & GUI_CHAR_LETTER) != 0u;
}

bool GUICharIsDigit(unsigned int uiCode)
{
    return (GUICharClasses(uiCode) & GUI_CHAR_DIGIT) != 0u;
}

bool GUICharIsSpace(unsigned int uiCode)
{
    return (GUICharClasses(uiCode) & GUI_CHAR_SPACE) != 0u;
}
