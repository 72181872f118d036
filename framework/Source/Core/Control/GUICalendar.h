#ifndef GUI_CALENDAR_H
#define GUI_CALENDAR_H

#include "GUIColorPropertyObserver.h"
#include "GUILocalisationHandler.h"
#include "GUINinePatch.h"
#include "GUIObject.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"

/// One month as a grid of day numbers under a headline (month name and
/// year) and a row of weekday names. The selected day is drawn over a
/// marker image; a tap on a day selects it; with touch control a swipe
/// pages by month (vertical) or by year (horizontal). Days of the
/// neighbouring months can fill the empty cells. Month and weekday names
/// are fixed strings or localised texts that follow language changes.
/// Every change of the date is published to the data pool as "Y-MM-DD".
///
/// Weekdays are numbered 0 = Sunday to 6 = Saturday, months 1 to 12; years
/// start at 1 (a stream's year is limited to 3000). Colours live in the slots INDEX_HEADLINECOLOR
/// (headline and weekday names), INDEX_ACTIVECOLOR (the month's days) and
/// INDEX_INACTIVECOLOR (the neighbouring months' days). The calendar holds
/// one request on each of its two images and three fonts.
class CGUICalendar : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUICALENDAR_CONTROL_CLASS_VERSION = 4;
    static constexpr unsigned int GUICALENDAR_CONTROL_CLASS_MIN_VERSION = 1;

    static constexpr unsigned int INDEX_HEADLINECOLOR = 0;
    static constexpr unsigned int INDEX_ACTIVECOLOR = 1;
    static constexpr unsigned int INDEX_INACTIVECOLOR = 2;

    /// The first year (the weekday count needs it) and the last one a
    /// stream may give.
    static constexpr unsigned int MIN_YEAR = 1;
    static constexpr unsigned int MAX_YEAR = 3000;

    /// The default names: "January" ... "December", and "S", "M", "T", "W",
    /// "T", "F", "S" from Sunday on.
    static const Zov_String kMonths[12];
    static const Zov_String kDays[7];

    /// For factories: 1 January 2019, weeks starting on Monday.
    CGUICalendar();
    CGUICalendar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                 const float& vHeight, const ObjectHandle_t& eID);
    /// Copies every attribute; the copy holds requests of its own.
    CGUICalendar(const CGUICalendar& rkOther);
    CGUICalendar& operator=(const CGUICalendar& rkOther);
    ~CGUICalendar() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoDraw() override;
    /// Selects the day of the tapped cell of the grid; false outside the
    /// month's days (and outside the grid's 7 columns and 6 rows).
    bool DoClick(const float& vX, const float& vY) override;
    /// Notes the press; returns the touch-control flag.
    bool DoButtonDown(const float& vX, const float& vY) override;
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// A swipe pages: left / right by year, up / down by month.
    bool DoDragEnd(const float& vX, const float& vY) override;
    void SetWidth(const float& vWidth) override;
    void SetHeight(const float& vHeight) override;
    bool IsHighlightable() const override { return false; }
    using CGUIColorPropertyObserver::OnNotification;
    /// A bound colour or the language changed: colours and names are read again.
    void OnNotification() override;

    /// Ignored unless day, month and year (from 1 on) form a date.
    void SetDate(const unsigned char& ubDay, const unsigned char& ubMonth, const unsigned int& uiYear);
    void GetDate(unsigned char& rubDay, unsigned char& rubMonth, unsigned int& ruiYear) const;
    /// Page by a month or a year; the selected day is shortened to the new
    /// month's length. Nothing happens before year 1 or past the largest
    /// unsigned year.
    void PreviousMonth();
    void NextMonth();
    void PreviousYear();
    void NextYear();

    /// A fixed month name (index 0 to 11; others are ignored).
    void SetMonthText(const unsigned char& ubIndex, const Zov_String& kText);
    /// The localised text of the ID as month name (follows the language).
    void SetMonthText(const unsigned char& ubIndex, const TextResource_t& eTextID);
    /// A fixed weekday name (index 0 = Sunday to 6; others are ignored).
    void SetDayText(const unsigned char& ubIndex, const Zov_String& kText);
    void SetDayText(const unsigned char& ubIndex, const TextResource_t& eTextID);
    /// The names as shown; empty beyond the tables.
    Zov_String GetMonthText(const unsigned char& ubIndex) const;
    Zov_String GetDayText(const unsigned char& ubIndex) const;
    TextResource_t GetMonthTextID(const unsigned char& ubIndex) const;
    TextResource_t GetDayTextID(const unsigned char& ubIndex) const;

    void SetHeadlineColor(const unsigned int& uiColor);
    void SetHeadlineColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_HEADLINECOLOR, eProperty); }
    void SetFontColor(const unsigned int& uiColor);
    void SetFontColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_ACTIVECOLOR, eProperty); }
    void SetInactiveFontColor(const unsigned int& uiColor);
    void SetInactiveFontColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_INACTIVECOLOR, eProperty); }
    unsigned int GetHeadlineColor() const { return GetColorValue(INDEX_HEADLINECOLOR); }
    unsigned int GetFontColor() const { return GetColorValue(INDEX_ACTIVECOLOR); }
    unsigned int GetInactiveFontColor() const { return GetColorValue(INDEX_INACTIVECOLOR); }

    /// For each image that differs: the new one requested, the old one freed.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reMarker) const;
    CGUINinePatch& GetBackgroundNinePatch() { return m_kBackground; }
    CGUINinePatch& GetMarkerNinePatch() { return m_kMarker; }
    /// Cell size; 0 derives it from the object's size.
    void SetDaySize(const float& vWidth, const float& vHeight);
    void GetDaySize(float& rvWidth, float& rvHeight) const;
    void SetShowHeadLine(const bool& bShow);
    bool GetShowHeadLine() const { return m_bShowHeadLine; }
    /// Height of the headline and of the weekday row.
    void SetHeadlineHeight(const float& vHeight);
    float GetHeadlineHeight() const { return m_vHeadlineHeight; }
    void SetHeadlineFont(const FontResource_t& eFont);
    FontResource_t GetHeadlineFont() const { return m_eHeadlineFontID; }
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFontID; }
    void SetInactiveFont(const FontResource_t& eFont);
    FontResource_t GetInactiveFont() const { return m_eInactiveFontID; }
    void SetShowWeekDays(const bool& bShow);
    bool GetShowWeekDays() const { return m_bShowWeekDays; }
    /// Weekday of the first column (modulo 7).
    void SetFirstDayOfWeek(const unsigned char& ubDay);
    unsigned char GetFirstDayOfWeek() const { return m_ubFirstDayOfWeek; }
    void SetFillEmptySpaces(const bool& bFill);
    bool GetFillEmptySpaces() const { return m_bFillEmptySpaces; }
    void SetTouchControl(const bool& bTouch) { m_bTouchControl = bTouch; }
    bool GetTouchControl() const { return m_bTouchControl; }

    /// What the shown month derives: the weekday of the 1st, the number of
    /// days, the column of the 1st, the cell size and the rows above the grid.
    unsigned char GetFirstWeekDayOfMonth() const { return m_ubFirstWeekDayOfMonth; }
    unsigned char GetNumberOfDays() const { return m_ubNumberOfDays; }
    unsigned char GetStartCell() const { return m_ubStartCell; }
    void GetCellSize(float& rvWidth, float& rvHeight) const;
    float GetGridYOffset() const { return m_vYOffset; }
    /// The selected date as published: "Y-MM-DD".
    Zov_String GetDateText() const;

    static bool IsLeapYear(const unsigned int& uiYear);
    /// Days of the month (1 to 12) in the year.
    static unsigned char CalculateNumberOfDays(const unsigned char& ubMonth, const unsigned int& uiYear);
    /// The weekday of a date (0 = Sunday) for years from 1 on.
    static unsigned char CalcWeekdayFromDate(const unsigned char& ubDay, const unsigned char& ubMonth,
                                             const unsigned int& uiYear);

private:
    void Init();
    /// Frees the images and fonts (their IDs become 0).
    void DeInit();
    void CopyAttributes(const CGUICalendar& rkOther);
    void UpdateValues();
    void RefreshTexts();
    void UnregisterFromLocalisation();
    /// Requests the new font, frees the held one, stores the new one.
    void SwapFont(FontResource_t& reHeld, const FontResource_t& eNew);
    void PrintDayCentered(float vX, float vY, unsigned int uiDay);
    static bool IsValidInput(unsigned int uiDay, unsigned int uiMonth, unsigned int uiYear);

    unsigned char m_ubDay = 1;
    unsigned char m_ubMonth = 1;
    unsigned int m_uiYear = 2019;
    float m_vDayWidth = 0.0f;
    float m_vDayHeight = 0.0f;
    bool m_bShowHeadLine = true;
    float m_vHeadlineHeight = 30.0f;
    FontResource_t m_eHeadlineFontID = static_cast<FontResource_t>(0);
    ImageResource_t m_eBackgroundImageID = static_cast<ImageResource_t>(0);
    CGUINinePatch m_kBackground;
    ImageResource_t m_eMarkerImageID = static_cast<ImageResource_t>(0);
    CGUINinePatch m_kMarker;
    FontResource_t m_eFontID = static_cast<FontResource_t>(0);
    FontResource_t m_eInactiveFontID = static_cast<FontResource_t>(0);
    bool m_bShowWeekDays = true;
    unsigned char m_ubFirstDayOfWeek = 1;
    bool m_bFillEmptySpaces = true;
    bool m_bTouchControl = true;
    TextResource_t m_eTextMonths[12];
    Zov_String m_kTextMonths[12];
    TextResource_t m_eTextDays[7];
    Zov_String m_kTextDays[7];
    unsigned char m_ubFirstWeekDayOfMonth = 0;
    unsigned char m_ubNumberOfDays = 31;
    float m_vAdvanceX = 0.0f;
    float m_vAdvanceY = 0.0f;
    float m_vYOffset = 0.0f;
    unsigned char m_ubStartCell = 0;
    float m_vDragStartX = 0.0f;
    float m_vDragStartY = 0.0f;
    /// Registered with the localisation handler (some name is a text ID).
    bool m_bLocalisationObserved = false;
};

#endif // GUI_CALENDAR_H
