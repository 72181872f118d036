#ifndef GUI_INPUT_CALIBRATION_H
#define GUI_INPUT_CALIBRATION_H

#include "GUI.h"

/// The root object of the input calibration run: a black screen that asks
/// for a click on a target in the top-left corner, then on one in the
/// bottom-right corner. The start-up hands the two points to the input
/// media (the second as its size, the first as its offset). Any click after
/// the second ends the run.
class CGUIInputCalibration : public CGUI
{
public:
    /// A root of that size at (0, 0), without points yet.
    CGUIInputCalibration(const unsigned& uiWidth, const unsigned& uiHeight);
    virtual ~CGUIInputCalibration();

    /// Records the point while fewer than two are there; from the second
    /// point on every click asks the main loop to end. Always true.
    virtual bool DoClick(const float& vX, const float& vY);
    /// The black screen with the target still to be clicked.
    virtual bool DoDraw();

    /// The first and second point, each coordinate truncated toward zero;
    /// 0 for a point not clicked.
    void GetFirstPoint(int& iX, int& iY) const;
    void GetSecondPoint(int& iX, int& iY) const;

private:
    CGUIInputCalibration(const CGUIInputCalibration&);
    CGUIInputCalibration& operator=(const CGUIInputCalibration&);

    unsigned char m_ubMargin;
    unsigned char m_ubPointCount;
    float m_avX[2];
    float m_avY[2];
};

#endif // GUI_INPUT_CALIBRATION_H
