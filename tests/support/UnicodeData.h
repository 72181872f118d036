// UTF-16 code unit helpers and readers of Unicode's data files (as the
// unicode-data package installs them) for the bidirectional text and Arabic
// shaping tests.
#ifndef ONDRIVEL_TEST_UNICODE_DATA_H
#define ONDRIVEL_TEST_UNICODE_DATA_H

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "ZovStringText.h"
#include "Zov_String.h"

namespace TestSupport
{

typedef std::vector<unsigned short> Units;

/// The code units of a UTF-16 literal.
inline Units U(const std::u16string& kText)
{
    return Units(kText.begin(), kText.end());
}

/// A string holding a UTF-16 literal.
inline Zov_String Z(const std::u16string& kText)
{
    return Zov_String(reinterpret_cast<const unsigned short*>(kText.c_str()));
}

/// A string holding the code units.
inline Zov_String Z(const Units& kUnits)
{
    return FromUnits(kUnits);
}

/// The units as four hex digits each, for readable failures.
inline std::string Hex(const Units& kUnits)
{
    std::string kOut;
    char acBuf[8];
    for (unsigned short us : kUnits)
    {
        std::snprintf(acBuf, sizeof(acBuf), "%04X ", us);
        kOut += acBuf;
    }
    return kOut;
}

/// The path of one of Unicode's data files, e.g. "UnicodeData.txt".
inline std::string UnicodeDataFile(const char* pcName)
{
    return std::string("/usr/share/unicode/") + pcName;
}

/// The ';'-separated fields of a line of a data file, as they stand.
inline std::vector<std::string> SplitFields(const std::string& kLine)
{
    std::vector<std::string> kFields;
    std::istringstream kIn(kLine);
    std::string kField;
    while (std::getline(kIn, kField, ';'))
    {
        kFields.push_back(kField);
    }
    return kFields;
}

} // namespace TestSupport

#endif
