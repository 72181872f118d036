#ifndef GUI_FLOAT_CAST_H
#define GUI_FLOAT_CAST_H

#include <climits>

/// Float to integer conversions that are defined for every value: the C++
/// conversion is undefined for a value that the integer cannot hold (a
/// negative size as unsigned, an infinite position as int). Both truncate
/// toward zero; values out of range saturate at the integer's limits and a
/// value that is not a number gives 0.
class CGUIFloatCast
{
public:
    static int ToInt(double dValue)
    {
        if (!(dValue == dValue))
        {
            return 0;
        }
        if (dValue >= static_cast<double>(INT_MAX))
        {
            return INT_MAX;
        }
        if (dValue <= static_cast<double>(INT_MIN))
        {
            return INT_MIN;
        }
        return static_cast<int>(dValue);
    }

    /// Negative values (and not-a-number) give 0.
    static unsigned int ToUInt(double dValue)
    {
        if (!(dValue > 0.0))
        {
            return 0u;
        }
        if (dValue >= static_cast<double>(UINT_MAX))
        {
            return UINT_MAX;
        }
        return static_cast<unsigned int>(dValue);
    }
};

#endif
