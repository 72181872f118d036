#ifndef GUI_CLOCK_H
#define GUI_CLOCK_H

#include "GUIColorPropertyObserver.h"
#include "GUIObject.h"
#include "GUIStreamingTypes.h"

/// An analogue clock face: an optional background image and three needles
/// (hour, minute, second), each a rotated image or a straight line of a
/// length, width and colour, optionally with a shadow. It keeps a time of
/// day; with auto start the timer advances it once a second. Every time set
/// through SetValue (the data pool, the timer) is published to the data pool
/// as "HH:MM:SS". It takes no input.
///
/// Colours live in the slots INDEX_COLOR_HOUR, _MINUTE, _SECOND and
/// INDEX_COLOR_SHADOW. The clock holds one request on each of its images.
class CGUIClock : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUICLOCK_CLASS_VERSION = 2;
    static constexpr unsigned int GUICLOCK_CLASS_MIN_VERSION = 1;

    static constexpr unsigned int INDEX_COLOR_HOUR = 0;
    static constexpr unsigned int INDEX_COLOR_MINUTE = 1;
    static constexpr unsigned int INDEX_COLOR_SECOND = 2;
    static constexpr unsigned int INDEX_COLOR_SHADOW = 3;

    /// Timer period of a running clock, in ms.
    static constexpr unsigned int TICK_INTERVAL = 1000;
    static constexpr unsigned int SECONDS_PER_DAY = 86400;

    /// For factories: 00:00:00, red needles of 50 / 140 / 140 pixels, widths 6 / 3 / 1.
    CGUIClock();
    CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
              const unsigned char& ubSecond, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
              const unsigned char& ubSecond, const unsigned int& uiHourColor, const unsigned int& uiMinuteColor,
              const unsigned int& uiSecondColor, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
              const unsigned char& ubSecond, const unsigned int& uiHourColor, const unsigned int& uiMinuteColor,
              const unsigned int& uiSecondColor, const float& vHourLength, const float& vMinuteLength,
              const float& vSecondLength, const ObjectHandle_t& eID);
    CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
              const unsigned char& ubSecond, const unsigned int& uiHourColor, const unsigned int& uiMinuteColor,
              const unsigned int& uiSecondColor, const float& vHourLength, const float& vMinuteLength,
              const float& vSecondLength, const float& vHourWidth, const float& vMinuteWidth,
              const float& vSecondWidth, const ObjectHandle_t& eID);
    /// Copies every attribute; the copy holds image requests of its own and
    /// runs when the original has auto start.
    CGUIClock(const CGUIClock& rkOther);
    CGUIClock& operator=(const CGUIClock& rkOther);
    ~CGUIClock() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    /// The background image, then the hour, minute and second needles.
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    /// Sets the time from the value as seconds of the day (modulo a day)
    /// and publishes "HH:MM:SS"; true.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    /// One step of a running clock: vTimes seconds later (fractions of a
    /// second are kept for the next step).
    void DoAnimate(const float& vTimes) override;

    /// Each stores its value modulo 24 or 60 and invalidates.
    void SetHour(const unsigned char& ubHour);
    void SetMinute(const unsigned char& ubMinute);
    void SetSecond(const unsigned char& ubSecond);
    void SetTime(const unsigned char& ubHour, const unsigned char& ubMinute, const unsigned char& ubSecond);
    unsigned char GetHour() const { return m_ubHour; }
    unsigned char GetMinute() const { return m_ubMinute; }
    unsigned char GetSecond() const { return m_ubSecond; }
    void GetTime(unsigned char& rubHour, unsigned char& rubMinute, unsigned char& rubSecond) const;
    /// The time from seconds, modulo a day.
    void SetTimeInSeconds(const unsigned int& uiSeconds);
    unsigned int GetTimeInSeconds() const;
    /// The time of day in seconds with the fraction the timer keeps.
    float GetExactSeconds() const { return m_vExactSeconds; }
    /// The start time given at construction or in the stream.
    void GetStartTime(unsigned char& rubHour, unsigned char& rubMinute, unsigned char& rubSecond) const;

    /// For each image that differs: the new one requested, the old one freed.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour, const ImageResource_t& eMinute,
                   const ImageResource_t& eSecond);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reHour, ImageResource_t& reMinute,
                   ImageResource_t& reSecond) const;
    /// No images: every needle a line.
    void SetStandardImages();

    void SetHourNeedleColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_HOUR, uiColor); }
    void SetHourNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_HOUR, eProperty); }
    void SetMinuteNeedleColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_MINUTE, uiColor); }
    void SetMinuteNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_MINUTE, eProperty); }
    void SetSecondNeedleColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_SECOND, uiColor); }
    void SetSecondNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SECOND, eProperty); }
    void SetShadowColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_SHADOW, uiColor); }
    void SetShadowColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SHADOW, eProperty); }
    unsigned int GetHourNeedleColor() const { return GetColorValue(INDEX_COLOR_HOUR); }
    unsigned int GetMinuteNeedleColor() const { return GetColorValue(INDEX_COLOR_MINUTE); }
    unsigned int GetSecondNeedleColor() const { return GetColorValue(INDEX_COLOR_SECOND); }
    unsigned int GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }

    void SetHourNeedleLength(const float& vLength);
    void SetMinuteNeedleLength(const float& vLength);
    void SetSecondNeedleLength(const float& vLength);
    void SetHourNeedleWidth(const float& vWidth);
    void SetMinuteNeedleWidth(const float& vWidth);
    void SetSecondNeedleWidth(const float& vWidth);
    float GetHourNeedleLength() const { return m_vHourNeedleLength; }
    float GetMinuteNeedleLength() const { return m_vMinuteNeedleLength; }
    float GetSecondNeedleLength() const { return m_vSecondNeedleLength; }
    float GetHourNeedleWidth() const { return m_vHourNeedleWidth; }
    float GetMinuteNeedleWidth() const { return m_vMinuteNeedleWidth; }
    float GetSecondNeedleWidth() const { return m_vSecondNeedleWidth; }
    void ShowShadows(const bool& bShow);
    bool ShowShadows() const { return m_bShowShadows; }
    void ShowSecondHandle(const bool& bShow);
    bool ShowSecondHandle() const { return m_bShowSecondHandle; }

    /// Runs the clock from the timer (one step a second) or stops it.
    void SetAutoStart(const bool& bAutoStart);
    bool GetAutoStart() const { return m_bAutoStart; }

    /// Needle angles in degrees clockwise from 12 o'clock, as the next
    /// drawing uses them.
    void RecalculateAngles();
    float GetHourAngle() const { return m_vHourAngle; }
    float GetMinuteAngle() const { return m_vMinuteAngle; }
    float GetSecondAngle() const { return m_vSecondAngle; }

private:
    void Init(unsigned char ubHour, unsigned char ubMinute, unsigned char ubSecond, unsigned int uiHourColor,
              unsigned int uiMinuteColor, unsigned int uiSecondColor, float vHourLength, float vMinuteLength,
              float vSecondLength, float vHourWidth, float vMinuteWidth, float vSecondWidth);
    /// Frees the images (their IDs become 0) and stops the timer.
    void DeInit();
    void CopyAttributes(const CGUIClock& rkOther);
    void CalculateEndpoint(float vAngle, float vLength);
    void DrawNeedle(float vAngle, float vWidth, float vLength, unsigned int uiColor, unsigned int uiShadowColor,
                    const ImageResource_t& eImage);
    /// Stores the start time (modulo 24, 60, 60) as the displayed time.
    void StartAt(unsigned int uiHour, unsigned int uiMinute, unsigned int uiSecond);

    ImageResource_t m_eImageBackground = static_cast<ImageResource_t>(0);
    ImageResource_t m_eImageHourHandle = static_cast<ImageResource_t>(0);
    ImageResource_t m_eImageMinuteHandle = static_cast<ImageResource_t>(0);
    ImageResource_t m_eImageSecondHandle = static_cast<ImageResource_t>(0);
    unsigned char m_ubHour = 0;
    unsigned char m_ubMinute = 0;
    unsigned char m_ubSecond = 0;
    unsigned char m_ubStartHours = 0;
    unsigned char m_ubStartMinutes = 0;
    unsigned char m_ubStartSeconds = 0;
    float m_vHourAngle = 0.0f;
    float m_vMinuteAngle = 0.0f;
    float m_vSecondAngle = 0.0f;
    float m_vExactSeconds = 0.0f;
    float m_vEndX = 0.0f;
    float m_vEndY = 0.0f;
    bool m_bShowShadows = false;
    float m_vHourNeedleLength = 50.0f;
    float m_vMinuteNeedleLength = 140.0f;
    float m_vSecondNeedleLength = 140.0f;
    float m_vHourNeedleWidth = 6.0f;
    float m_vMinuteNeedleWidth = 3.0f;
    float m_vSecondNeedleWidth = 1.0f;
    bool m_bShowSecondHandle = true;
    bool m_bAutoStart = false;
};

#endif // GUI_CLOCK_H
