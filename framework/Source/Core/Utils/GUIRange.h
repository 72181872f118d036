#ifndef GUI_RANGE_H
#define GUI_RANGE_H

#include "GUIStreamableObject.h"

/// Integer value range behind sliders, bars, knobs, gauges and scroll bars:
/// a value between a minimum and a maximum, snapped to a step grid, with its
/// level as a fraction and the end from which set percentages are measured.
///
/// Arithmetic on the bounds is done in 64 bits, so the full signed 32-bit
/// range (minimum INT_MIN, maximum INT_MAX) works without overflow.
class CGUIRange : public CGUIStreamableObject
{
public:
    enum Base_t : unsigned char
    {
        BASE_AT_MINIMUM = 0,
        BASE_AT_MAXIMUM = 1
    };

    /// Range 0 ... 100, value 0, step 1, base at minimum.
    CGUIRange();
    CGUIRange(const CGUIRange& rkOther) = default;
    CGUIRange& operator=(const CGUIRange& rkOther) = default;
    virtual ~CGUIRange();

    /// Reads the stream form. All fields are read before any is applied, so a
    /// failing stream leaves the range as it was.
    virtual void ReadFromStream() override;

    /// Writes "ClassVersion" 1, "Base", "ExtremeLevelsAreAlwaysValid",
    /// "MinValue", "MaxValue", "StepSize", "Value". A range carries no class
    /// ID and no block tags, whatever bWriteClassID says.
    virtual void WriteToStream(bool bWriteClassID) override;

    int GetValue() const { return m_iValue; }
    int GetMinValue() const { return m_iMinValue; }
    int GetMaxValue() const { return m_iMaxValue; }
    unsigned int GetStepSize() const { return m_uiStepSize; }
    Base_t GetBase() const { return m_eBase; }
    bool GetMaximumLevelIsAlwaysValid() const { return m_bMaximumLevelIsAlwaysValid; }
    void SetMaximumLevelIsAlwaysValid(bool bValid) { m_bMaximumLevelIsAlwaysValid = bValid; }

    /// (value - minimum) / (maximum - minimum), 0 ... 1 (0 for an empty range).
    float GetLevel() const { return m_vPercentValue; }

    /// The level in whole percent, rounded to the nearest.
    unsigned int GetLevelPercentage() const;

    /// Clamps to the bounds and rounds to the grid.
    void SetValue(int iNewValue);

    /// The smaller argument becomes the minimum; the value is clamped into
    /// the new bounds (not rounded to the grid).
    void SetRange(int iMinValue, int iMaxValue);

    /// Steps of 0 and 1 mean no grid. The value is rounded to the new grid.
    void SetStepSize(unsigned int uiIntValues);

    /// Step = (maximum - minimum) / 100 x min(percentage, 100), truncated.
    void SetStepSizeLevelPercentage(unsigned int uiPercentage);

    /// Step = (maximum - minimum) x fraction (clamped to 0 ... 1), truncated.
    void SetStepSizeLevel(float vPercent);

    /// Sets the value to the given percentage (at most 100) of the range,
    /// measured from the base end.
    void SetLevelPercentage(unsigned int uiPercentage);

    /// The fraction (clamped to 0 ... 1) in whole percent, then SetLevelPercentage.
    void SetLevel(float vPercent);

    /// Value + step; false and no change when that passes the maximum.
    bool Increase();

    /// Value - step; false and no change when that passes the minimum.
    bool Decrease();

    /// Mirrors the value inside the range when the base changes; the level
    /// is left as it was.
    void SetBase(Base_t eBase);

    /// Rounds towards the minimum onto the step grid. With the extreme-level
    /// flag set, the minimum and the maximum stay as they are.
    void RoundToNextStep(int& iRangeValue) const;

    /// Clamps the value into minimum ... maximum.
    void ClipToBounds(int& iRangeValue) const;

    /// Recomputes the level from value and bounds.
    void CalcLevel();

private:
    float m_vPercentValue;
    int m_iValue;
    unsigned int m_uiStepSize;
    int m_iMaxValue;
    int m_iMinValue;
    Base_t m_eBase;
    bool m_bMaximumLevelIsAlwaysValid;
};

#endif // GUI_RANGE_H
