/*
 * Keeps a date (day, month, year) and shows it as a month page: a headline with month name and
 * year, a row of weekday names, and a grid of 7 columns in which each day sits under its weekday,
 * optionally framed by greyed days of the months before and after. Every change of date, size or
 * layout goes through UpdateValues, which derives the cached grid values that DoDraw and DoClick
 * use and then publishes the date as text to a connected data pool. Taps on a day cell select that
 * day, and swipes page by month or by year. Month and day names are either fixed strings or text
 * IDs; while any name is an ID, the calendar observes the localisation handler so that a language
 * change reaches RefreshTexts. The fonts and images it holds are requested and freed through
 * SwapFont and SetImages, and DeInit releases them.
 */
#include "GUICalendar.h"

#include <climits>
#include <cmath>

#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

// Default month names, where index 0 is January; DoDraw indexes the table with m_ubMonth - 1.
const Zov_String CGUICalendar::kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
// Default day names, where index 0 is Sunday, matching CalcWeekdayFromDate, which gives 0 for a
// Sunday.
const Zov_String CGUICalendar::kDays[7] = {"S", "M", "T", "W", "T", "F", "S"};

namespace
{
// Used both as the XML tag of the control and as the name of its comment tag in streams.
const char* const cpcClass = "GUICalendar";

// Shortcuts to the managers of the component manager singleton.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

CGUILocalisationHandler& Localisation()
{
    return CGUIComponentManager::GetInstance().GetLocalisationHandler();
}

/// Two digits, with a leading "0" below 10.
Zov_String TwoDigits(unsigned int uiValue)
{
    // For example, 7 gives "07" and 12 gives "12"; values of 100 or more keep all of their digits.
    return uiValue < 10 ? Zov_String("0") + Zov_String(uiValue) : Zov_String(uiValue);
}

/// Reads the names of a table: for each "TextID" and, for a fixed name
/// (TEXT_START_TAG), its "Text".
void ReadTexts(CGUIStreamReader& rkReader, TextResource_t* peIDs, Zov_String* pkTexts, unsigned int uiCount)
{
    // For an entry that is a text ID, no "Text" is read, so the caller's string stays in place
    // until RefreshTexts fills it from the localisation handler.
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        peIDs[i] = rkReader.ReadTextID("TextID");
        if (peIDs[i] == TEXT_START_TAG)
        {
            pkTexts[i] = rkReader.ReadString("Text");
        }
    }
}

void WriteTexts(CGUIStreamWriter& rkWriter, const TextResource_t* peIDs, const Zov_String* pkTexts,
                unsigned int uiCount)
{
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        rkWriter.WriteTextID(peIDs[i], "TextID");
        // Uses the same condition as ReadTexts, so "Text" appears in the stream exactly where the
        // reader expects it.
        if (peIDs[i] == TEXT_START_TAG)
        {
            rkWriter.WriteString(pkTexts[i], "Text");
        }
    }
}
} // namespace

// Default constructor for factories; the position and size come from the base object.
CGUICalendar::CGUICalendar() : CGUIObject()
{
    Init();
}

CGUICalendar::CGUICalendar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// The colour observer base is default-built rather than copied. Init sets the defaults and the
// colour properties first, so that CopyAttributes can overwrite those properties and can take its
// own font and image requests through the swapping setters.
CGUICalendar::CGUICalendar(const CGUICalendar& rkOther) : CGUIObject(rkOther), CGUIColorPropertyObserver()
{
    Init();
    CopyAttributes(rkOther);
}

CGUICalendar& CGUICalendar::operator=(const CGUICalendar& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

// DeInit swaps every held font and image for its dummy. Unregistering ensures the localisation
// handler no longer notifies a deleted calendar.
CGUICalendar::~CGUICalendar()
{
    DeInit();
    UnregisterFromLocalisation();
}

// Defaults are 1 January 2019, weeks starting on Monday (1), and the fixed default names.
// UpdateValues comes last, so that the start cell, the cell sizes and the month length exist
// before the first draw or tap.
void CGUICalendar::Init()
{
    m_ubDay = 1;
    m_ubMonth = 1;
    m_uiYear = 2019;
    m_vDayWidth = 0.0f;
    m_vDayHeight = 0.0f;
    m_bShowHeadLine = true;
    m_vHeadlineHeight = 30.0f;
    m_bShowWeekDays = true;
    AddColorProperty(INDEX_HEADLINECOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_ACTIVECOLOR, false, 0xFF0088AAu, DUMMY_PROPERTY);
    AddColorProperty(INDEX_INACTIVECOLOR, false, 0xFF888888u, DUMMY_PROPERTY);
    m_kBackground.Assign(0, 0, 0, 0);
    m_kMarker.Assign(5, 5, 5, 5);
    m_ubFirstDayOfWeek = 1;
    m_bFillEmptySpaces = true;
    m_bTouchControl = true;
    for (unsigned int i = 0; i < 12; ++i)
    {
        m_eTextMonths[i] = TEXT_START_TAG;
        m_kTextMonths[i] = kMonths[i];
    }
    for (unsigned int i = 0; i < 7; ++i)
    {
        m_eTextDays[i] = TEXT_START_TAG;
        m_kTextDays[i] = kDays[i];
    }
    SetXMLTag(cpcClass);
    UpdateValues();
}

// Freeing goes through the same setters as any change, which act only when the held ID differs
// from the dummy.
void CGUICalendar::DeInit()
{
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE);
    SwapFont(m_eHeadlineFontID, DUMMY_FONT);
    SwapFont(m_eFontID, DUMMY_FONT);
    SwapFont(m_eInactiveFontID, DUMMY_FONT);
}

// Colours, images and fonts go through their setters, so the calendar requests the source's
// resources and frees its own rather than sharing the IDs. RefreshTexts then resolves the copied
// text IDs in the current language and registers or unregisters for localisation. UpdateValues
// comes last, as elsewhere.
void CGUICalendar::CopyAttributes(const CGUICalendar& rkOther)
{
    for (unsigned int i = INDEX_HEADLINECOLOR; i <= INDEX_INACTIVECOLOR; ++i)
    {
        SetColorProperty(i, rkOther.GetColorProperty(i));
    }
    SetImages(rkOther.m_eBackgroundImageID, rkOther.m_eMarkerImageID);
    SwapFont(m_eHeadlineFontID, rkOther.m_eHeadlineFontID);
    SwapFont(m_eFontID, rkOther.m_eFontID);
    SwapFont(m_eInactiveFontID, rkOther.m_eInactiveFontID);
    m_ubDay = rkOther.m_ubDay;
    m_ubMonth = rkOther.m_ubMonth;
    m_uiYear = rkOther.m_uiYear;
    m_vDayWidth = rkOther.m_vDayWidth;
    m_vDayHeight = rkOther.m_vDayHeight;
    m_bShowHeadLine = rkOther.m_bShowHeadLine;
    m_vHeadlineHeight = rkOther.m_vHeadlineHeight;
    m_kBackground = rkOther.m_kBackground;
    m_kMarker = rkOther.m_kMarker;
    m_bShowWeekDays = rkOther.m_bShowWeekDays;
    m_ubFirstDayOfWeek = rkOther.m_ubFirstDayOfWeek;
    m_bFillEmptySpaces = rkOther.m_bFillEmptySpaces;
    m_bTouchControl = rkOther.m_bTouchControl;
    for (unsigned int i = 0; i < 12; ++i)
    {
        m_eTextMonths[i] = rkOther.m_eTextMonths[i];
        m_kTextMonths[i] = rkOther.m_kTextMonths[i];
    }
    for (unsigned int i = 0; i < 7; ++i)
    {
        m_eTextDays[i] = rkOther.m_eTextDays[i];
        m_kTextDays[i] = rkOther.m_kTextDays[i];
    }
    m_vDragStartX = rkOther.m_vDragStartX;
    m_vDragStartY = rkOther.m_vDragStartY;
    RefreshTexts();
    InvalidateArea();
    UpdateValues();
}

// --- streams ---------------------------------------------------------------------------

void CGUICalendar::ReadFromStream()
{
    // Accepts stream versions from the minimum to the current one. Version 2 adds colour values,
    // version 3 adds ShowWeekDays, and version 4 adds the name tables; fields missing from older
    // versions keep their current values.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUICALENDAR_CONTROL_CLASS_VERSION, GUICALENDAR_CONTROL_CLASS_MIN_VERSION);
    CGUIObject::ReadFromStream();
    // Everything is read before the calendar changes: a cut stream leaves
    // it and its requests as they were.
    auto fnColor = [&rkReader, uiVersion](const char* pcTag) {
        if (uiVersion >= 2)
        {
            return rkReader.ReadColor(pcTag);
        }
        // Version 1 has fixed colours only.
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = rkReader.ReadHex(pcTag);
        return kColor;
    };
    rkReader.DeleteCommentTag(cpcClass);
    // The day and month are read as bytes but kept as unsigned ints here, so the range checks
    // below see the value as read.
    unsigned int uiDay = rkReader.ReadUByte("Day");
    unsigned int uiMonth = rkReader.ReadUByte("Month");
    unsigned int uiYear = rkReader.ReadUInt("Year");
    // A date out of range is repaired: the day to 1 (or to the month's
    // length), the month to January, the year into 1 to 3000 (the setters
    // and paging go beyond 3000, a stream does not).
    if (uiDay > 31 || uiDay == 0)
    {
        uiDay = 1;
    }
    if (uiMonth == 0 || uiMonth > 12)
    {
        uiMonth = 1;
    }
    if (uiYear > MAX_YEAR)
    {
        uiYear = MAX_YEAR;
    }
    if (uiYear < MIN_YEAR)
    {
        uiYear = MIN_YEAR;
    }
    // For example, a stream holding 31 February 2020 keeps day 31 through the checks above, and
    // then gets 29, the length of February in a leap year.
    const unsigned int uiLength = CalculateNumberOfDays(static_cast<unsigned char>(uiMonth), uiYear);
    if (uiDay > uiLength)
    {
        uiDay = uiLength;
    }
    const float vDayWidth = rkReader.ReadFloat("DayWidth");
    const float vDayHeight = rkReader.ReadFloat("DayHeight");
    const bool bShowHeadLine = rkReader.ReadBool("ShowHeadLine");
    const float vHeadlineHeight = rkReader.ReadFloat("HeadlineHeight");
    const FontResource_t eHeadlineFont = rkReader.ReadFontID("HeadLineFont");
    const ColorValue_t kHeadlineColor = fnColor("HeadLineColor");
    const ImageResource_t eBackground = rkReader.ReadImageID("BackgroundImage");
    CGUINinePatch kBackground;
    kBackground.ReadFromStream();
    const ImageResource_t eMarker = rkReader.ReadImageID("MarkerImage");
    CGUINinePatch kMarker;
    kMarker.ReadFromStream();
    const FontResource_t eFont = rkReader.ReadFontID("Font");
    const ColorValue_t kFontColor = fnColor("FontColor");
    const FontResource_t eInactiveFont = rkReader.ReadFontID("InactiveFont");
    const ColorValue_t kInactiveColor = fnColor("InactiveColor");
    // Streams before version 3 leave the current setting unchanged.
    bool bShowWeekDays = m_bShowWeekDays;
    if (uiVersion >= 3)
    {
        bShowWeekDays = rkReader.ReadBool("ShowWeekDays");
    }
    const unsigned char ubFirstDayOfWeek = rkReader.ReadUByte("FirstDayOfWeek");
    const bool bFillEmptySpaces = rkReader.ReadBool("FillEmptySpaces");
    const bool bTouchControl = rkReader.ReadBool("TouchControl");
    TextResource_t aeMonths[12];
    Zov_String akMonths[12];
    TextResource_t aeDays[7];
    Zov_String akDays[7];
    // The temporary tables start as the current names. A stream before version 4 therefore keeps
    // them, and an ID entry keeps its old text until RefreshTexts replaces it.
    for (unsigned int i = 0; i < 12; ++i)
    {
        aeMonths[i] = m_eTextMonths[i];
        akMonths[i] = m_kTextMonths[i];
    }
    for (unsigned int i = 0; i < 7; ++i)
    {
        aeDays[i] = m_eTextDays[i];
        akDays[i] = m_kTextDays[i];
    }
    if (uiVersion >= 4)
    {
        rkReader.DeleteCommentTag("MonthTexts");
        ReadTexts(rkReader, aeMonths, akMonths, 12);
        rkReader.DeleteCommentTag("/MonthTexts");
        rkReader.DeleteCommentTag("DayTexts");
        ReadTexts(rkReader, aeDays, akDays, 7);
        rkReader.DeleteCommentTag("/DayTexts");
    }
    rkReader.DeleteCommentTag("/GUICalendar");

    // Colours first: an unknown property is refused before the requests
    // change.
    SetColorProperty(INDEX_HEADLINECOLOR, kHeadlineColor);
    SetColorProperty(INDEX_ACTIVECOLOR, kFontColor);
    SetColorProperty(INDEX_INACTIVECOLOR, kInactiveColor);
    // From here on the calendar changes, and only values that were read completely are used.
    SwapFont(m_eHeadlineFontID, eHeadlineFont);
    SwapFont(m_eFontID, eFont);
    SwapFont(m_eInactiveFontID, eInactiveFont);
    SetImages(eBackground, eMarker);
    m_ubDay = static_cast<unsigned char>(uiDay);
    m_ubMonth = static_cast<unsigned char>(uiMonth);
    m_uiYear = uiYear;
    m_vDayWidth = vDayWidth;
    m_vDayHeight = vDayHeight;
    m_bShowHeadLine = bShowHeadLine;
    m_vHeadlineHeight = vHeadlineHeight;
    m_kBackground = kBackground;
    m_kMarker = kMarker;
    m_bShowWeekDays = bShowWeekDays;
    // Stored as read; UpdateValues reduces it modulo 7.
    m_ubFirstDayOfWeek = ubFirstDayOfWeek;
    m_bFillEmptySpaces = bFillEmptySpaces;
    m_bTouchControl = bTouchControl;
    for (unsigned int i = 0; i < 12; ++i)
    {
        m_eTextMonths[i] = aeMonths[i];
        m_kTextMonths[i] = akMonths[i];
    }
    for (unsigned int i = 0; i < 7; ++i)
    {
        m_eTextDays[i] = aeDays[i];
        m_kTextDays[i] = akDays[i];
    }
    // Resolves the text IDs that were read and sets the localisation registration to match them.
    RefreshTexts();
    InvalidateArea();
    UpdateValues();
}

void CGUICalendar::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the current version and every version-gated field, so a written stream is read
    // back with all of its fields.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CALENDAR, GUICALENDAR_CONTROL_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcClass);
    rkWriter.WriteUByte(m_ubDay, "Day");
    rkWriter.WriteUByte(m_ubMonth, "Month");
    rkWriter.WriteUInt(m_uiYear, "Year");
    rkWriter.WriteFloat(m_vDayWidth, "DayWidth");
    rkWriter.WriteFloat(m_vDayHeight, "DayHeight");
    rkWriter.WriteBool(m_bShowHeadLine, "ShowHeadLine");
    rkWriter.WriteFloat(m_vHeadlineHeight, "HeadlineHeight");
    rkWriter.WriteFontID(m_eHeadlineFontID, "HeadLineFont");
    // Colours are written as colour values, the format that ReadFromStream expects from version 2
    // on.
    rkWriter.WriteColor(GetColorProperty(INDEX_HEADLINECOLOR), "HeadLineColor");
    rkWriter.WriteImageID(m_eBackgroundImageID, "BackgroundImage");
    m_kBackground.WriteToStream();
    rkWriter.WriteImageID(m_eMarkerImageID, "MarkerImage");
    m_kMarker.WriteToStream();
    rkWriter.WriteFontID(m_eFontID, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_ACTIVECOLOR), "FontColor");
    rkWriter.WriteFontID(m_eInactiveFontID, "InactiveFont");
    rkWriter.WriteColor(GetColorProperty(INDEX_INACTIVECOLOR), "InactiveColor");
    rkWriter.WriteBool(m_bShowWeekDays, "ShowWeekDays");
    rkWriter.WriteUByte(m_ubFirstDayOfWeek, "FirstDayOfWeek");
    rkWriter.WriteBool(m_bFillEmptySpaces, "FillEmptySpaces");
    rkWriter.WriteBool(m_bTouchControl, "TouchControl");
    rkWriter.WriteCommentTag("MonthTexts");
    WriteTexts(rkWriter, m_eTextMonths, m_kTextMonths, 12);
    rkWriter.WriteCommentTag("/MonthTexts");
    rkWriter.WriteCommentTag("DayTexts");
    WriteTexts(rkWriter, m_eTextDays, m_kTextDays, 7);
    rkWriter.WriteCommentTag("/DayTexts");
    rkWriter.WriteCommentTag("/GUICalendar");
    WriteStreamingFooter(bWriteClassID);
}

// --- dates -----------------------------------------------------------------------------

bool CGUICalendar::IsLeapYear(const unsigned int& uiYear)
{
    // Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
    return uiYear % 400 == 0 || (uiYear % 4 == 0 && uiYear % 100 != 0);
}

// A month outside 1 to 12 gives 31, so callers that clamp a day with this value get a usable upper
// bound.
unsigned char CGUICalendar::CalculateNumberOfDays(const unsigned char& ubMonth, const unsigned int& uiYear)
{
    static const unsigned char aubDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (ubMonth < 1 || ubMonth > 12)
    {
        return 31;
    }
    return (ubMonth == 2 && IsLeapYear(uiYear)) ? 29 : aubDays[ubMonth - 1];
}

// Weekday of a date, with 0 for Sunday. For 1 January 2019: M = 10, so Y = 2018 (January and
// February count towards the year before), N = 736570 + 504 - 20 + 5 + 306 = 737365, and (1 +
// 737365 + 2) % 7 = 2, which is Tuesday. The term (306 * M + 5) / 10 counts the days from 1 March
// to the start of month M.
unsigned char CGUICalendar::CalcWeekdayFromDate(const unsigned char& ubDay, const unsigned char& ubMonth,
                                                const unsigned int& uiYear)
{
    // March is the first month of this count, so that the leap day ends the
    // year. In 64 bits, so that the day count of any 32-bit year is exact.
    const unsigned long long ullM = (ubMonth + 9u) % 12u;
    const unsigned long long ullY = uiYear - ullM / 10u;
    const unsigned long long ullN =
        365u * ullY + ullY / 4u - ullY / 100u + ullY / 400u + (306u * ullM + 5u) / 10u;
    return static_cast<unsigned char>((ubDay + ullN + 2u) % 7u);
}

// The year has a lower bound of MIN_YEAR but no upper bound, and the day is checked against the
// real length of the month, leap years included.
bool CGUICalendar::IsValidInput(unsigned int uiDay, unsigned int uiMonth, unsigned int uiYear)
{
    return uiYear >= MIN_YEAR && uiMonth >= 1 && uiMonth <= 12 && uiDay >= 1 &&
           uiDay <= CalculateNumberOfDays(static_cast<unsigned char>(uiMonth), uiYear);
}

// Invalid dates are dropped without any change or notice, for example 29 February 2019.
void CGUICalendar::SetDate(const unsigned char& ubDay, const unsigned char& ubMonth, const unsigned int& uiYear)
{
    if (!IsValidInput(ubDay, ubMonth, uiYear))
    {
        return;
    }
    m_ubDay = ubDay;
    m_ubMonth = ubMonth;
    m_uiYear = uiYear;
    InvalidateArea();
    UpdateValues();
}

void CGUICalendar::GetDate(unsigned char& rubDay, unsigned char& rubMonth, unsigned int& ruiYear) const
{
    rubDay = m_ubDay;
    rubMonth = m_ubMonth;
    ruiYear = m_uiYear;
}

// Stops at January of MIN_YEAR. The day is kept, and UpdateValues clamps it to the new month, so
// 31 March 2019 becomes 28 February 2019.
void CGUICalendar::PreviousMonth()
{
    if (m_ubMonth == 1)
    {
        if (m_uiYear <= MIN_YEAR)
        {
            return;
        }
        m_ubMonth = 12;
        --m_uiYear;
    }
    else
    {
        --m_ubMonth;
    }
    InvalidateArea();
    UpdateValues();
}

// Stops at December of UINT_MAX, so the year never wraps around to 0.
void CGUICalendar::NextMonth()
{
    if (m_ubMonth == 12)
    {
        if (m_uiYear == UINT_MAX)
        {
            return;
        }
        m_ubMonth = 1;
        ++m_uiYear;
    }
    else
    {
        ++m_ubMonth;
    }
    InvalidateArea();
    UpdateValues();
}

// Like PreviousMonth, the day is clamped by UpdateValues, so 29 February 2020 becomes 28 February
// 2019.
void CGUICalendar::PreviousYear()
{
    if (m_uiYear <= MIN_YEAR)
    {
        return;
    }
    --m_uiYear;
    InvalidateArea();
    UpdateValues();
}

void CGUICalendar::NextYear()
{
    if (m_uiYear == UINT_MAX)
    {
        return;
    }
    ++m_uiYear;
    InvalidateArea();
    UpdateValues();
}

// ISO-like form with the year unpadded: 7 March 2019 gives "2019-03-07".
Zov_String CGUICalendar::GetDateText() const
{
    return Zov_String(m_uiYear) + "-" + TwoDigits(m_ubMonth) + "-" + TwoDigits(m_ubDay);
}

// Derives the cached layout. For example, with a size of 350 by 300, a headline height of 30 and
// both rows shown: m_vYOffset is 60, m_vAdvanceX is 50 and m_vAdvanceY is 40. For January 2019
// with Monday first, the start cell is (2 + 7 - 1) % 7 = 1, so the 1st sits in the second column.
void CGUICalendar::UpdateValues()
{
    m_ubFirstDayOfWeek = static_cast<unsigned char>(m_ubFirstDayOfWeek % 7u);
    m_ubFirstWeekDayOfMonth = CalcWeekdayFromDate(1, m_ubMonth, m_uiYear);
    m_ubNumberOfDays = CalculateNumberOfDays(m_ubMonth, m_uiYear);
    if (m_ubDay > m_ubNumberOfDays)
    {
        m_ubDay = m_ubNumberOfDays;
    }
    m_vYOffset = (m_bShowHeadLine ? m_vHeadlineHeight : 0.0f) + (m_bShowWeekDays ? m_vHeadlineHeight : 0.0f);
    // A configured day size of 0 means the cells share the control's size: 7 columns across the
    // width, and 6 rows across the height left below the headline and weekday rows.
    m_vAdvanceX = m_vDayWidth != 0.0f ? m_vDayWidth : m_vWidth / 7.0f;
    m_vAdvanceY = m_vDayHeight != 0.0f ? m_vDayHeight : (m_vHeight - m_vYOffset) / 6.0f;
    m_ubStartCell = static_cast<unsigned char>((m_ubFirstWeekDayOfMonth + 7u - m_ubFirstDayOfWeek) % 7u);
    // Published last, and every caller calls this last: an observer of the
    // date (a pop-up closed on a tapped day) may delete the calendar.
    if (m_pkDataPoolConnector != nullptr)
    {
        // The date is published only while a data pool connector is set.
        CGUIObject::SetValue(CGUIValue(GetDateText(), CGUIValue::ZOV_STRING));
    }
}

// Returns the derived cell size, whereas GetDaySize returns the configured one, which may be 0.
void CGUICalendar::GetCellSize(float& rvWidth, float& rvHeight) const
{
    rvWidth = m_vAdvanceX;
    rvHeight = m_vAdvanceY;
}

// --- names -----------------------------------------------------------------------------

void CGUICalendar::UnregisterFromLocalisation()
{
    // The flag is cleared before removal, and the handler is contacted only if the component
    // manager still has one.
    if (m_bLocalisationObserved)
    {
        m_bLocalisationObserved = false;
        if (CGUIComponentManager::GetInstance().HasLocalisationHandler())
        {
            Localisation().RemoveObserver(this);
        }
    }
}

// Entries with fixed names (TEXT_START_TAG) are left as they are. Each ID entry is overwritten
// with the localisation handler's current text for that ID.
void CGUICalendar::RefreshTexts()
{
    bool bLocalised = false;
    auto fnRefresh = [&bLocalised](const TextResource_t* peIDs, Zov_String* pkTexts, unsigned int uiCount) {
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            if (peIDs[i] != TEXT_START_TAG)
            {
                pkTexts[i] = *Localisation().GetText(peIDs[i]);
                bLocalised = true;
            }
        }
    };
    fnRefresh(m_eTextMonths, m_kTextMonths, 12);
    fnRefresh(m_eTextDays, m_kTextDays, 7);
    // Registered while some name is a text ID, so that a language change
    // reaches OnNotification. The registration is left alone when it does
    // not change: leaving and joining again during a notification would put
    // the calendar behind the other observers, to be told once more.
    if (!bLocalised)
    {
        UnregisterFromLocalisation();
    }
    else
    {
        if (!m_bLocalisationObserved)
        {
            Localisation().AddObserver(this);
            m_bLocalisationObserved = true;
        }
        InvalidateArea();
    }
}

// The colour observer base handles its part of the notification first; then the names are fetched
// again in the new language.
void CGUICalendar::OnNotification()
{
    CGUIColorPropertyObserver::OnNotification();
    RefreshTexts();
    InvalidateArea();
}

// Marks the entry as a fixed name, so that RefreshTexts no longer overwrites it. If this was the
// last ID, the calendar stops observing the localisation handler. An index of 12 or more is
// ignored.
void CGUICalendar::SetMonthText(const unsigned char& ubIndex, const Zov_String& kText)
{
    if (ubIndex < 12)
    {
        m_eTextMonths[ubIndex] = TEXT_START_TAG;
        m_kTextMonths[ubIndex] = kText;
        RefreshTexts();
        InvalidateArea();
    }
}

// The text of the entry is filled by RefreshTexts from the localisation handler, which is also
// observed from now on. An index of 12 or more is ignored.
void CGUICalendar::SetMonthText(const unsigned char& ubIndex, const TextResource_t& eTextID)
{
    if (ubIndex < 12)
    {
        m_eTextMonths[ubIndex] = eTextID;
        RefreshTexts();
        InvalidateArea();
    }
}

// Same as the fixed month name, for the 7 day names (index 0 is Sunday).
void CGUICalendar::SetDayText(const unsigned char& ubIndex, const Zov_String& kText)
{
    if (ubIndex < 7)
    {
        m_eTextDays[ubIndex] = TEXT_START_TAG;
        m_kTextDays[ubIndex] = kText;
        RefreshTexts();
        InvalidateArea();
    }
}

void CGUICalendar::SetDayText(const unsigned char& ubIndex, const TextResource_t& eTextID)
{
    if (ubIndex < 7)
    {
        m_eTextDays[ubIndex] = eTextID;
        RefreshTexts();
        InvalidateArea();
    }
}

// Out-of-range indices give an empty string here and TEXT_START_TAG from the ID getters.
Zov_String CGUICalendar::GetMonthText(const unsigned char& ubIndex) const
{
    return ubIndex < 12 ? m_kTextMonths[ubIndex] : Zov_String();
}

Zov_String CGUICalendar::GetDayText(const unsigned char& ubIndex) const
{
    return ubIndex < 7 ? m_kTextDays[ubIndex] : Zov_String();
}

TextResource_t CGUICalendar::GetMonthTextID(const unsigned char& ubIndex) const
{
    return ubIndex < 12 ? m_eTextMonths[ubIndex] : TEXT_START_TAG;
}

TextResource_t CGUICalendar::GetDayTextID(const unsigned char& ubIndex) const
{
    return ubIndex < 7 ? m_eTextDays[ubIndex] : TEXT_START_TAG;
}

// --- looks -----------------------------------------------------------------------------

void CGUICalendar::SetHeadlineColor(const unsigned int& uiColor)
{
    // Stores the colour as a colour property, so the colour observer base handles it like any
    // other colour property.
    SetColorProperty(INDEX_HEADLINECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetFontColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_ACTIVECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetInactiveFontColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_INACTIVECOLOR, uiColor);
    InvalidateArea();
}

// Each image is replaced only when its ID changes, and the area is invalidated only then.
void CGUICalendar::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker)
{
    if (eBackground != m_eBackgroundImageID)
    {
        NGUIHeldImages::Replace({&m_eBackgroundImageID}, {eBackground});
        InvalidateArea();
    }
    if (eMarker != m_eMarkerImageID)
    {
        NGUIHeldImages::Replace({&m_eMarkerImageID}, {eMarker});
        InvalidateArea();
    }
}

void CGUICalendar::GetImages(ImageResource_t& reBackground, ImageResource_t& reMarker) const
{
    reBackground = m_eBackgroundImageID;
    reMarker = m_eMarkerImageID;
}

// An unchanged ID does nothing, so setting the same font twice neither requests nor frees
// anything. A change requests the new font, frees the old one and invalidates the area.
void CGUICalendar::SwapFont(FontResource_t& reHeld, const FontResource_t& eNew)
{
    if (eNew != reHeld)
    {
        Resources().RequestFontResource(eNew);
        Resources().FreeFontResource(reHeld);
        reHeld = eNew;
        InvalidateArea();
    }
}

// A width or height of 0 falls back to the size derived from the control in UpdateValues.
void CGUICalendar::SetDaySize(const float& vWidth, const float& vHeight)
{
    m_vDayWidth = vWidth;
    m_vDayHeight = vHeight;
    InvalidateArea();
    UpdateValues();
}

void CGUICalendar::GetDaySize(float& rvWidth, float& rvHeight) const
{
    rvWidth = m_vDayWidth;
    rvHeight = m_vDayHeight;
}

void CGUICalendar::SetShowHeadLine(const bool& bShow)
{
    m_bShowHeadLine = bShow;
    InvalidateArea();
    UpdateValues();
}

void CGUICalendar::SetHeadlineHeight(const float& vHeight)
{
    m_vHeadlineHeight = vHeight;
    InvalidateArea();
    UpdateValues();
}

void CGUICalendar::SetHeadlineFont(const FontResource_t& eFont)
{
    SwapFont(m_eHeadlineFontID, eFont);
}

void CGUICalendar::SetFont(const FontResource_t& eFont)
{
    SwapFont(m_eFontID, eFont);
}

void CGUICalendar::SetInactiveFont(const FontResource_t& eFont)
{
    SwapFont(m_eInactiveFontID, eFont);
}

void CGUICalendar::SetShowWeekDays(const bool& bShow)
{
    m_bShowWeekDays = bShow;
    InvalidateArea();
    UpdateValues();
}

// Any value is accepted; UpdateValues reduces it modulo 7, so 8 means Monday.
void CGUICalendar::SetFirstDayOfWeek(const unsigned char& ubDay)
{
    m_ubFirstDayOfWeek = ubDay;
    InvalidateArea();
    UpdateValues();
}

// Only drawing depends on this flag, so there is nothing for UpdateValues to derive.
void CGUICalendar::SetFillEmptySpaces(const bool& bFill)
{
    m_bFillEmptySpaces = bFill;
    InvalidateArea();
}

// The cell sizes derived from the control's size must follow a resize, so UpdateValues is called
// after the base object changes.
void CGUICalendar::SetWidth(const float& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    UpdateValues();
}

void CGUICalendar::SetHeight(const float& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    UpdateValues();
}

// --- input -----------------------------------------------------------------------------

bool CGUICalendar::DoButtonDown(const float& vX, const float& vY)
{
    // Remembers the press position for DoDragEnd. The press is consumed only when touch control is
    // on.
    m_vDragStartX = vX;
    m_vDragStartY = vY;
    return m_bTouchControl;
}

bool CGUICalendar::DoDrag(const float&, const float&, const float&, const float&)
{
    return m_bTouchControl;
}

// A move below the drag threshold on both axes changes nothing. Otherwise the larger axis decides:
// a move to the left pages to the next year and a move to the right to the previous one; a move
// upward pages to the next month and a move downward to the previous one. For example, from (100,
// 100) to (40, 110), dx is 60 and dy is 10, so the swipe is horizontal and leftward, which gives
// NextYear.
bool CGUICalendar::DoDragEnd(const float& vX, const float& vY)
{
    if (!m_bTouchControl)
    {
        return false;
    }
    const float vDX = std::fabs(vX - m_vDragStartX);
    const float vDY = std::fabs(vY - m_vDragStartY);
    const float vThreshold =
        static_cast<float>(CGUIComponentManager::GetInstance().GetEventHandler().GetDragThreshold());
    if (vDX < vThreshold && vDY < vThreshold)
    {
        return true;
    }
    if (vDY <= vDX)
    {
        if (vX < m_vDragStartX)
        {
            NextYear();
        }
        else
        {
            PreviousYear();
        }
    }
    else if (vY < m_vDragStartY)
    {
        NextMonth();
    }
    else
    {
        PreviousMonth();
    }
    return true;
}

bool CGUICalendar::DoClick(const float& vX, const float& vY)
{
    const float vRX = vX - GetAbsXPos();
    const float vRY = vY - GetAbsYPos() - m_vYOffset;
    // Truncated towards zero, a tap less than a cell above or left of the
    // grid (on the weekday names, say) counts as its first row or column.
    // Beyond that, the space right of or below a grid smaller than the
    // control, and cells of no size take no tap (the 8th column would be
    // the next row's first).
    if (!(m_vAdvanceX > 0.0f) || !(m_vAdvanceY > 0.0f))
    {
        return false;
    }
    // Example: with cells of 50 by 40 and m_vYOffset of 60, a tap at relative (120, 150) gives vRX
    // 120 and vRY 90, so column 2, row 2 and cell 16. With start cell 1 that selects day 16.
    // Leading and trailing cells from other months are refused below.
    const float vColumn = std::trunc(vRX / m_vAdvanceX);
    const float vRow = std::trunc(vRY / m_vAdvanceY);
    if (!(vColumn >= 0.0f && vColumn < 7.0f) || !(vRow >= 0.0f && vRow < 6.0f))
    {
        return false;
    }
    const unsigned int uiCell = static_cast<unsigned int>(vColumn) + 7u * static_cast<unsigned int>(vRow);
    if (uiCell < m_ubStartCell || uiCell >= static_cast<unsigned int>(m_ubStartCell) + m_ubNumberOfDays)
    {
        return false;
    }
    m_ubDay = static_cast<unsigned char>(uiCell - m_ubStartCell + 1u);
    InvalidateArea();
    UpdateValues();
    return true;
}

// --- drawing ---------------------------------------------------------------------------

void CGUICalendar::PrintDayCentered(float vX, float vY, unsigned int uiDay)
{
    // Centres the number in one cell of the derived size, using whatever font and colour the
    // caller set last.
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const Zov_String kText(uiDay);
    float vW = 0.0f;
    float vH = 0.0f;
    rkGfx.RequiredSpace(&kText, vW, vH);
    rkGfx.Text(vX + (m_vAdvanceX - vW) * 0.5f, vY + (m_vAdvanceY - vH) * 0.5f, &kText);
}

// Draws in this order: the background nine-patch over the visible size; the headline, centred over
// the whole width; the weekday names, rotated by the first day of the week; the previous month's
// trailing days in the inactive style; the month's days with the marker under the selected day;
// and the next month's first days to complete the row.
bool CGUICalendar::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vX = GetAbsXPos();
    const float vY = GetAbsYPos();
    float vPX = vX;
    float vPY = vY;
    rkGfx.BlitImgNinePatch(m_eBackgroundImageID, CGUIRect(vX, vY, vX + m_vWidthVisible, vY + m_vHeightVisible),
                           m_kBackground, 255);

    if (m_bShowHeadLine)
    {
        rkGfx.SetFont(m_eHeadlineFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_HEADLINECOLOR));
        // Relies on m_ubMonth staying within 1 to 12, which Init, SetDate, ReadFromStream and the
        // paging methods preserve.
        const Zov_String kText = m_kTextMonths[m_ubMonth - 1] + " " + Zov_String(m_uiYear);
        float vW = 0.0f;
        float vH = 0.0f;
        rkGfx.RequiredSpace(&kText, vW, vH);
        rkGfx.Text(vPX + (m_vWidth - vW) * 0.5f, vPY + (m_vHeadlineHeight - vH) * 0.5f, &kText);
        vPY += m_vHeadlineHeight;
    }
    if (m_bShowWeekDays)
    {
        rkGfx.SetFont(m_eHeadlineFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_HEADLINECOLOR));
        for (unsigned int i = 0; i < 7; ++i)
        {
            // With Monday first (1), column 0 shows name 1 and column 6 shows name 0, Sunday.
            const Zov_String& rkName = m_kTextDays[(m_ubFirstDayOfWeek + i) % 7u];
            float vW = 0.0f;
            float vH = 0.0f;
            rkGfx.RequiredSpace(&rkName, vW, vH);
            rkGfx.Text(vPX + static_cast<float>(i) * m_vAdvanceX + (m_vAdvanceX - vW) * 0.5f,
                       vPY + (m_vHeadlineHeight - vH) * 0.5f, &rkName);
        }
        vPY += m_vHeadlineHeight;
    }

    const unsigned int uiLeading = m_ubStartCell;
    if (m_bFillEmptySpaces && uiLeading != 0)
    {
        rkGfx.SetFont(m_eInactiveFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_INACTIVECOLOR));
        // December, the month before January, always has 31 days. For example, March 2019 starts
        // on a Friday, so with Monday first 4 cells lead, filled with 25 to 28 February.
        const unsigned int uiPrevious =
            m_ubMonth == 1 ? 31u : CalculateNumberOfDays(static_cast<unsigned char>(m_ubMonth - 1), m_uiYear);
        for (unsigned int uiDay = uiPrevious - uiLeading + 1; uiDay <= uiPrevious; ++uiDay)
        {
            PrintDayCentered(vPX, vPY, uiDay);
            vPX += m_vAdvanceX;
        }
    }
    // Resets the pen to the start cell, so the month's days line up even when the leading cells
    // were not drawn.
    vPX = vX + static_cast<float>(uiLeading) * m_vAdvanceX;

    // The running weekday starts a new row when it comes round to the
    // first day of the week.
    unsigned int uiWeekDay = m_ubFirstWeekDayOfMonth;
    auto fnAdvance = [&]() {
        uiWeekDay = (uiWeekDay + 1u) % 7u;
        if (uiWeekDay == m_ubFirstDayOfWeek)
        {
            vPX = vX;
            vPY += m_vAdvanceY;
        }
        else
        {
            vPX += m_vAdvanceX;
        }
    };
    rkGfx.SetFont(m_eFontID);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_ACTIVECOLOR));
    for (unsigned int uiDay = 1; uiDay <= m_ubNumberOfDays; ++uiDay)
    {
        // The marker is drawn before the number, so the number appears on top of it.
        if (uiDay == m_ubDay)
        {
            rkGfx.BlitImgNinePatch(m_eMarkerImageID, CGUIRect(CGUIPoint(vPX, vPY), m_vAdvanceX, m_vAdvanceY),
                                   m_kMarker, 255);
        }
        PrintDayCentered(vPX, vPY, uiDay);
        fnAdvance();
    }

    if (m_bFillEmptySpaces)
    {
        rkGfx.SetFont(m_eInactiveFontID);
        rkGfx.SetForegroundColor(GetColorValue(INDEX_INACTIVECOLOR));
        // A month that ends in the last column is followed by a whole row.
        const unsigned int uiTrailing = 7u - ((uiWeekDay + 7u - m_ubFirstDayOfWeek) % 7u);
        // The running weekday is now that of the day after the month's end. For January 2019 it is
        // (2 + 31) % 7 = 5, Friday; with Monday first, (5 + 7 - 1) % 7 = 4, so 3 days are drawn: 1
        // to 3 February. Only this row is filled; rows below it stay empty.
        for (unsigned int uiDay = 1; uiDay <= uiTrailing; ++uiDay)
        {
            PrintDayCentered(vPX, vPY, uiDay);
            fnAdvance();
        }
    }
    return true;
}
