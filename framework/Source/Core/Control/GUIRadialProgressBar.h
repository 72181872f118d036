#ifndef GUI_RADIAL_PROGRESS_BAR_H
#define GUI_RADIAL_PROGRESS_BAR_H

#include "GUIRadialBar.h"

/// The display-only radial bar: its value moves by one step on Increase and
/// Decrease (clamped by the range). Never highlighted, not focussable;
/// range 0 ... 100 by default. No stream fields beyond the radial bar's.
class CGUIRadialProgressBar : public CGUIRadialBar
{
public:
    static constexpr unsigned int GUIRADIALPROGRESSBAR_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_RADIALPROGRESSBAR = "GUIRadialProgressBar";

    /// For factories: value 0 of 0 ... 100.
    CGUIRadialProgressBar();
    CGUIRadialProgressBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                          const float& vHeight, const ObjectHandle_t& eID);
    CGUIRadialProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// The radial bar's copy.
    CGUIRadialProgressBar(const CGUIRadialProgressBar& rkOther);
    /// The radial bar's assignment.
    CGUIRadialProgressBar& operator=(const CGUIRadialProgressBar& rkOther);
    virtual ~CGUIRadialProgressBar();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// One step up (down), clamped by the range; true in every case.
    virtual bool Increase() override;
    virtual bool Decrease() override;
    virtual bool IsHighlightable() const override { return false; }
    /// The object's size only (nothing of the bar depends on it beyond
    /// drawing).
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;

    /// The value plus (bInc) or minus one step, set through SetValue; true.
    bool IncrementValue(bool bInc);

protected:
    void Init();
};

#endif // GUI_RADIAL_PROGRESS_BAR_H
