#include "GUIRange.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

#include <cstdint>

namespace
{
const unsigned int cuiRangeClassVersion = 1;

/// Truncates towards zero into [iMin, iMax]; NaN gives iMin. Every caller
/// passes bounds of the range, so the result is always a valid value.
int TruncateInto(double dValue, int iMin, int iMax)
{
    if (!(dValue > static_cast<double>(iMin)))
    {
        return iMin;
    }
    if (dValue >= static_cast<double>(iMax))
    {
        return iMax;
    }
    return static_cast<int>(dValue);
}

/// Truncates a non-negative step; the span of a range fits in 32 bits.
unsigned int TruncateStep(double dValue)
{
    if (!(dValue > 0.0))
    {
        return 0;
    }
    if (dValue >= 4294967295.0)
    {
        return 0xFFFFFFFFu;
    }
    return static_cast<unsigned int>(dValue);
}

float ClampFraction(float vFraction)
{
    if (!(vFraction > 0.0f))
    {
        return 0.0f; // also NaN
    }
    return (vFraction > 1.0f) ? 1.0f : vFraction;
}
} // namespace

CGUIRange::CGUIRange()
    : m_vPercentValue(0.0f),
      m_iValue(0),
      m_uiStepSize(1),
      m_iMaxValue(100),
      m_iMinValue(0),
      m_eBase(BASE_AT_MINIMUM),
      m_bMaximumLevelIsAlwaysValid(false)
{
    m_kXMLTag = "CGUIRange";
}

CGUIRange::~CGUIRange()
{
}

unsigned int CGUIRange::GetLevelPercentage() const
{
    return static_cast<unsigned int>(ClampFraction(m_vPercentValue) * 100.0f + 0.5f);
}

void CGUIRange::SetValue(int iNewValue)
{
    if (iNewValue == m_iValue)
    {
        return;
    }
    ClipToBounds(iNewValue);
    RoundToNextStep(iNewValue);
    m_iValue = iNewValue;
    CalcLevel();
}

void CGUIRange::SetRange(int iMinValue, int iMaxValue)
{
    if (iMinValue > iMaxValue)
    {
        const int iTemp = iMinValue;
        iMinValue = iMaxValue;
        iMaxValue = iTemp;
    }
    if (iMinValue == m_iMinValue && iMaxValue == m_iMaxValue)
    {
        return;
    }
    m_iMinValue = iMinValue;
    m_iMaxValue = iMaxValue;
    ClipToBounds(m_iValue);
    CalcLevel();
}

void CGUIRange::SetStepSize(unsigned int uiIntValues)
{
    if (uiIntValues == m_uiStepSize)
    {
        return;
    }
    m_uiStepSize = uiIntValues;
    int iRounded = m_iValue;
    RoundToNextStep(iRounded);
    SetValue(iRounded);
}

void CGUIRange::SetStepSizeLevelPercentage(unsigned int uiPercentage)
{
    if (uiPercentage > 100)
    {
        uiPercentage = 100;
    }
    // Multiplied first: exact in double, so whole percentages of any span
    // give whole steps.
    const double dSpan = static_cast<double>(m_iMaxValue) - static_cast<double>(m_iMinValue);
    SetStepSize(TruncateStep(dSpan * static_cast<double>(uiPercentage) / 100.0));
}

void CGUIRange::SetStepSizeLevel(float vPercent)
{
    const double dSpan = static_cast<double>(m_iMaxValue) - static_cast<double>(m_iMinValue);
    SetStepSize(TruncateStep(dSpan * static_cast<double>(ClampFraction(vPercent))));
}

void CGUIRange::SetLevelPercentage(unsigned int uiPercentage)
{
    if (uiPercentage > 100)
    {
        uiPercentage = 100;
    }
    // In double rather than float: the span of a wide range does not fit a
    // float's mantissa, and the target must never leave the bounds.
    const double dSpan = static_cast<double>(m_iMaxValue) - static_cast<double>(m_iMinValue);
    const double dOffset = dSpan * static_cast<double>(uiPercentage) / 100.0;
    const double dTarget = (m_eBase == BASE_AT_MAXIMUM) ? static_cast<double>(m_iMaxValue) - dOffset
                                                        : static_cast<double>(m_iMinValue) + dOffset;
    SetValue(TruncateInto(dTarget, m_iMinValue, m_iMaxValue));
}

void CGUIRange::SetLevel(float vPercent)
{
    SetLevelPercentage(static_cast<unsigned int>(ClampFraction(vPercent) * 100.0f));
}

bool CGUIRange::Increase()
{
    const int64_t llNext = static_cast<int64_t>(m_iValue) + m_uiStepSize;
    if (llNext > m_iMaxValue)
    {
        return false;
    }
    SetValue(static_cast<int>(llNext));
    return true;
}

bool CGUIRange::Decrease()
{
    const int64_t llNext = static_cast<int64_t>(m_iValue) - m_uiStepSize;
    if (llNext < m_iMinValue)
    {
        return false;
    }
    SetValue(static_cast<int>(llNext));
    return true;
}

void CGUIRange::SetBase(Base_t eBase)
{
    if (eBase == m_eBase)
    {
        return;
    }
    // The mirror image of a value inside the bounds is inside them as well.
    const int64_t llMin = m_iMinValue;
    const int64_t llMax = m_iMaxValue;
    const int64_t llValue = m_iValue;
    const int64_t llMirrored = (m_eBase == BASE_AT_MAXIMUM) ? llMin + (llMax - llValue) : llMax - (llValue - llMin);
    m_iValue = static_cast<int>(llMirrored);
    m_eBase = eBase;
}

void CGUIRange::RoundToNextStep(int& iRangeValue) const
{
    if (m_uiStepSize <= 1)
    {
        return;
    }
    if (m_bMaximumLevelIsAlwaysValid && (iRangeValue == m_iMaxValue || iRangeValue == m_iMinValue))
    {
        return;
    }
    // Truncating division towards zero, in 64 bits: the distance to the
    // minimum may exceed 32 bits. The result lies between the minimum and the
    // value, so it fits an int.
    const int64_t llDistance = static_cast<int64_t>(iRangeValue) - m_iMinValue;
    const int64_t llStep = m_uiStepSize;
    iRangeValue = static_cast<int>(m_iMinValue + (llDistance / llStep) * llStep);
}

void CGUIRange::ClipToBounds(int& iRangeValue) const
{
    if (iRangeValue < m_iMinValue)
    {
        iRangeValue = m_iMinValue;
    }
    else if (iRangeValue > m_iMaxValue)
    {
        iRangeValue = m_iMaxValue;
    }
}

void CGUIRange::CalcLevel()
{
    if (m_iMaxValue == m_iMinValue)
    {
        m_vPercentValue = 0.0f;
        return;
    }
    const double dSpan = static_cast<double>(m_iMaxValue) - static_cast<double>(m_iMinValue);
    m_vPercentValue = static_cast<float>((static_cast<double>(m_iValue) - static_cast<double>(m_iMinValue)) / dSpan);
}

void CGUIRange::WriteToStream(bool /*bWriteClassID*/)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(false, "", 0, cuiRangeClassVersion);
    rkWriter.WriteInt(static_cast<int>(m_eBase), "Base");
    rkWriter.WriteBool(m_bMaximumLevelIsAlwaysValid, "ExtremeLevelsAreAlwaysValid");
    rkWriter.WriteInt(m_iMinValue, "MinValue");
    rkWriter.WriteInt(m_iMaxValue, "MaxValue");
    rkWriter.WriteInt(static_cast<int>(m_uiStepSize), "StepSize");
    rkWriter.WriteInt(m_iValue, "Value");
    WriteStreamingFooter(false);
}

void CGUIRange::ReadFromStream()
{
    ReadStreamingHeader(cuiRangeClassVersion, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const int iBase = rkReader.ReadInt("Base");
    const bool bExtremeLevelsValid = rkReader.ReadBool("ExtremeLevelsAreAlwaysValid");
    const int iMinValue = rkReader.ReadInt("MinValue");
    const int iMaxValue = rkReader.ReadInt("MaxValue");
    const unsigned int uiStepSize = static_cast<unsigned int>(rkReader.ReadInt("StepSize"));
    const int iValue = rkReader.ReadInt("Value");

    // Only the low byte names the base; anything but the two ends would leave
    // the range measuring from nowhere.
    const unsigned int uiBase = static_cast<unsigned int>(iBase) & 0xFFu;
    if (uiBase != BASE_AT_MINIMUM && uiBase != BASE_AT_MAXIMUM)
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIRange::ReadFromStream: Unknown base " + Zov_String(uiBase) + ".\n");
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }

    SetBase(static_cast<Base_t>(uiBase));
    m_bMaximumLevelIsAlwaysValid = bExtremeLevelsValid;
    SetRange(iMinValue, iMaxValue);
    SetStepSize(uiStepSize);
    SetValue(iValue);
    // SetBase keeps the level of the old base, and SetValue of an unchanged
    // value does not recompute it: a range just read must report the level
    // of what it holds.
    CalcLevel();
}
