// Conversions between Zov_String and std::string (UTF-8) or UTF-16 code
// units, for building inputs and readable comparisons in tests.
#ifndef ONDRIVEL_TEST_ZOV_STRING_TEXT_H
#define ONDRIVEL_TEST_ZOV_STRING_TEXT_H

#include <string>
#include <vector>

#include "Zov_String.h"

namespace TestSupport
{

/// The text in UTF-8 (up to its first 0 unit).
inline std::string ToStd(const Zov_String& kText)
{
    const unsigned int uiSize = kText.ToUTF8(nullptr);
    std::string kOut(uiSize + 1, '\0');
    kText.ToUTF8(reinterpret_cast<unsigned char*>(&kOut[0]));
    kOut.resize(uiSize);
    return kOut;
}

/// A string made from 0-terminated UTF-8.
inline Zov_String FromUTF8(const char* pcText)
{
    return Zov_String(pcText, 0, Zov_String::eUTF8);
}

/// A string holding the UTF-16 code units (a 0 is appended).
inline Zov_String FromUnits(const std::vector<unsigned short>& kUnits)
{
    std::vector<unsigned short> kTerminated(kUnits);
    kTerminated.push_back(0);
    return Zov_String(kTerminated.data());
}

} // namespace TestSupport

#endif
