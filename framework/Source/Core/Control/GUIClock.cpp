/*
 * Keeps a time of day in whole hours, minutes and seconds and draws it as an analogue clock: a
 * background image, then hour, minute and optional second needles. Each needle is either a handle
 * image turned in the object's centre or a coloured line with an optional shadow. The time moves
 * on its own only through DoAnimate, which the timer calls every TICK_INTERVAL while auto start is
 * on. DoAnimate routes the whole seconds through SetValue, which wraps them into a day and
 * publishes the time as "HH:MM:SS" text. Needle angles are derived from the time on each DoDraw,
 * so the setters only store and invalidate. Each handle or background id held here is exchanged
 * with the resource manager in SetImages and released in DeInit.
 */
#include "GUIClock.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// Used both as the XML tag and as the comment tag that opens the clock's part of a stream.
const char* const cpcClass = "GUIClock";
// Needle colour for all three needles in the constructors that take no colours.
const unsigned int cuiRed = 0xFFFF0000u;

// Shorthand for the resource manager that SetImages requests and frees images on.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

/// Two digits, with a leading "0" below 10.
Zov_String TwoDigits(unsigned int uiValue)
{
    // For example, 7 gives "07" and 12 gives "12"; values of 100 or more come out with three
    // digits.
    return uiValue < 10 ? Zov_String("0") + Zov_String(uiValue) : Zov_String(uiValue);
}

/// A text "H:M:S" (or "H:M") of whole numbers as seconds of the day; false
/// for any other text.
bool ParseTimeText(const Zov_String& kText, unsigned int& ruiSeconds)
{
    const Zov_String kColon(":");
    unsigned long long ullSeconds = 0;
    unsigned int uiParts = 0;
    unsigned int uiStart = 0;
    // Each pass takes the text from uiStart up to the next colon (or the end) as one part and
    // folds it in base 60, so "1:2:3" gives (1*60+2)*60+3 = 3723.
    for (;;)
    {
        const unsigned int uiEnd = kText.Find(kColon, uiStart, false);
        const unsigned int uiStop = uiEnd == Zov_String::npos ? kText.GetLength() : uiEnd;
        int iPart = 0;
        // Fails on an empty part (as in "1::2" or a trailing colon), on a part that is not a whole
        // number, on a negative part, or on a fourth part. Parts are not limited to 59, so "0:90"
        // is 90 minutes.
        if (uiStop <= uiStart || !kText.SubString(uiStart, uiStop - uiStart).ToInt(iPart) || iPart < 0 ||
            ++uiParts > 3)
        {
            return false;
        }
        ullSeconds = ullSeconds * 60u + static_cast<unsigned int>(iPart);
        if (uiEnd == Zov_String::npos)
        {
            break;
        }
        uiStart = uiEnd + 1;
    }
    if (uiParts < 2)
    {
        return false;
    }
    // Two parts are hours and minutes, so they get one more factor of 60: "10:30" gives 630*60 =
    // 37800.
    if (uiParts == 2)
    {
        ullSeconds *= 60u;
    }
    // Times past a day wrap around; the 64-bit sum of at most three int parts cannot overflow.
    ruiSeconds = static_cast<unsigned int>(ullSeconds % CGUIClock::SECONDS_PER_DAY);
    return true;
}
} // namespace

CGUIClock::CGUIClock() : CGUIObject()
{
    // Midnight, three needles in cuiRed, needle lengths 50, 140 and 140 and widths 6, 3 and 1 for
    // hour, minute and second.
    Init(0, 0, 0, cuiRed, cuiRed, cuiRed, 50.0f, 140.0f, 140.0f, 6.0f, 3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(0, 0, 0, cuiRed, cuiRed, cuiRed, 50.0f, 140.0f, 140.0f, 6.0f, 3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
                     const unsigned char& ubSecond, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // Starts at the given time; colours and needle sizes are the defaults.
    Init(ubHour, ubMinute, ubSecond, cuiRed, cuiRed, cuiRed, 50.0f, 140.0f, 140.0f, 6.0f, 3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
                     const unsigned char& ubSecond, const unsigned int& uiHourColor,
                     const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(ubHour, ubMinute, ubSecond, uiHourColor, uiMinuteColor, uiSecondColor, 50.0f, 140.0f, 140.0f, 6.0f, 3.0f,
         1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
                     const unsigned char& ubSecond, const unsigned int& uiHourColor,
                     const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor, const float& vHourLength,
                     const float& vMinuteLength, const float& vSecondLength, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // Needle widths stay at the defaults 6, 3 and 1.
    Init(ubHour, ubMinute, ubSecond, uiHourColor, uiMinuteColor, uiSecondColor, vHourLength, vMinuteLength,
         vSecondLength, 6.0f, 3.0f, 1.0f);
}

CGUIClock::CGUIClock(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const unsigned char& ubHour, const unsigned char& ubMinute,
                     const unsigned char& ubSecond, const unsigned int& uiHourColor,
                     const unsigned int& uiMinuteColor, const unsigned int& uiSecondColor, const float& vHourLength,
                     const float& vMinuteLength, const float& vSecondLength, const float& vHourWidth,
                     const float& vMinuteWidth, const float& vSecondWidth, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(ubHour, ubMinute, ubSecond, uiHourColor, uiMinuteColor, uiSecondColor, vHourLength, vMinuteLength,
         vSecondLength, vHourWidth, vMinuteWidth, vSecondWidth);
}

CGUIClock::CGUIClock(const CGUIClock& rkOther) : CGUIObject(rkOther), CGUIColorPropertyObserver()
{
    // Init runs first so that the image fields hold DUMMY_IMAGE and the four colour properties
    // exist; CopyAttributes then requests the other's images and overwrites those properties.
    Init(0, 0, 0, cuiRed, cuiRed, cuiRed, 50.0f, 140.0f, 140.0f, 6.0f, 3.0f, 1.0f);
    CopyAttributes(rkOther);
}

CGUIClock& CGUIClock::operator=(const CGUIClock& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIClock::~CGUIClock()
{
    // Releases every held image and, if the component manager still has a timer, drops this
    // clock's animation callback.
    DeInit();
}

void CGUIClock::Init(unsigned char ubHour, unsigned char ubMinute, unsigned char ubSecond, unsigned int uiHourColor,
                     unsigned int uiMinuteColor, unsigned int uiSecondColor, float vHourLength, float vMinuteLength,
                     float vSecondLength, float vHourWidth, float vMinuteWidth, float vSecondWidth)
{
    SetXMLTag(cpcClass);
    // The fields are set directly, with no request, so that later SetImages calls compare against
    // DUMMY_IMAGE and touch the resource manager only for slots that change.
    m_eImageBackground = DUMMY_IMAGE;
    m_eImageHourHandle = DUMMY_IMAGE;
    m_eImageMinuteHandle = DUMMY_IMAGE;
    m_eImageSecondHandle = DUMMY_IMAGE;
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    // Sets the current time, the start time and the exact seconds counter alike.
    StartAt(ubHour, ubMinute, ubSecond);
    m_vHourAngle = 0.0f;
    m_vMinuteAngle = 0.0f;
    m_vSecondAngle = 0.0f;
    m_vEndX = 0.0f;
    m_vEndY = 0.0f;
    m_bShowSecondHandle = true;
    // Added in the order hour, minute, second, shadow; CopyAttributes copies every index from
    // INDEX_COLOR_HOUR to INDEX_COLOR_SHADOW.
    AddColorProperty(INDEX_COLOR_HOUR, false, uiHourColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_MINUTE, false, uiMinuteColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SECOND, false, uiSecondColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SHADOW, false, 0xFF000000u, DUMMY_PROPERTY);
    m_bShowShadows = false;
    m_vHourNeedleLength = vHourLength;
    m_vMinuteNeedleLength = vMinuteLength;
    m_vSecondNeedleLength = vSecondLength;
    m_vHourNeedleWidth = vHourWidth;
    m_vMinuteNeedleWidth = vMinuteWidth;
    m_vSecondNeedleWidth = vSecondWidth;
    // No timer callback is registered here; SetAutoStart, or a stream with AutoStart set, adds it.
    m_bAutoStart = false;
}

void CGUIClock::StartAt(unsigned int uiHour, unsigned int uiMinute, unsigned int uiSecond)
{
    // Values are wrapped rather than refused: StartAt(25, 61, 0) gives 01:01:00. m_vExactSeconds
    // loses any fraction it carried.
    m_ubHour = m_ubStartHours = static_cast<unsigned char>(uiHour % 24u);
    m_ubMinute = m_ubStartMinutes = static_cast<unsigned char>(uiMinute % 60u);
    m_ubSecond = m_ubStartSeconds = static_cast<unsigned char>(uiSecond % 60u);
    m_vExactSeconds = static_cast<float>(GetTimeInSeconds());
}

void CGUIClock::DeInit()
{
    // Swapping every slot to DUMMY_IMAGE frees each held real image.
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIClock::CopyAttributes(const CGUIClock& rkOther)
{
    // The copy makes its own requests for the other's images, so each object frees only what it
    // asked for.
    SetImages(rkOther.m_eImageBackground, rkOther.m_eImageHourHandle, rkOther.m_eImageMinuteHandle,
              rkOther.m_eImageSecondHandle);
    m_ubHour = rkOther.m_ubHour;
    m_ubMinute = rkOther.m_ubMinute;
    m_ubSecond = rkOther.m_ubSecond;
    m_ubStartHours = rkOther.m_ubStartHours;
    m_ubStartMinutes = rkOther.m_ubStartMinutes;
    m_ubStartSeconds = rkOther.m_ubStartSeconds;
    m_vHourAngle = rkOther.m_vHourAngle;
    m_vMinuteAngle = rkOther.m_vMinuteAngle;
    m_vSecondAngle = rkOther.m_vSecondAngle;
    // Copied after the whole fields so that a fraction of a tick carried by the original is kept.
    m_vExactSeconds = rkOther.m_vExactSeconds;
    m_vEndX = rkOther.m_vEndX;
    m_vEndY = rkOther.m_vEndY;
    m_bShowShadows = rkOther.m_bShowShadows;
    m_vHourNeedleLength = rkOther.m_vHourNeedleLength;
    m_vMinuteNeedleLength = rkOther.m_vMinuteNeedleLength;
    m_vSecondNeedleLength = rkOther.m_vSecondNeedleLength;
    m_vHourNeedleWidth = rkOther.m_vHourNeedleWidth;
    m_vMinuteNeedleWidth = rkOther.m_vMinuteNeedleWidth;
    m_vSecondNeedleWidth = rkOther.m_vSecondNeedleWidth;
    m_bShowSecondHandle = rkOther.m_bShowSecondHandle;
    for (unsigned int i = INDEX_COLOR_HOUR; i <= INDEX_COLOR_SHADOW; ++i)
    {
        SetColorProperty(i, rkOther.GetColorProperty(i));
    }
    // SetAutoStart registers or drops this object's own timer callback; copying only the flag
    // would leave the copy without ticks.
    SetAutoStart(rkOther.m_bAutoStart);
    InvalidateArea();
}

// --- streams ---------------------------------------------------------------------------

void CGUIClock::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version read here decides below whether colours come as colour values or as bare hex
    // numbers.
    const unsigned int uiVersion = ReadStreamingHeader(GUICLOCK_CLASS_VERSION, GUICLOCK_CLASS_MIN_VERSION);
    CGUIObject::ReadFromStream();
    // Everything is read before the clock changes: a cut stream leaves it,
    // its image requests and its timer as they were.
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
    // Tags are read in the order WriteToStream writes them; a change on one side must be made on
    // the other.
    rkReader.DeleteCommentTag(cpcClass);
    // Only the start time is stored; the running time restarts from it through StartAt.
    const unsigned int uiHours = rkReader.ReadUByte("StartHours");
    const unsigned int uiMinutes = rkReader.ReadUByte("StartMinutes");
    const unsigned int uiSeconds = rkReader.ReadUByte("StartSeconds");
    const ImageResource_t eBackground = rkReader.ReadImageID("ImageIDBackground");
    const ImageResource_t eHour = rkReader.ReadImageID("ImageIDHourHandle");
    const ColorValue_t kHourColor = fnColor("HourNeedleColor");
    const float vHourLength = rkReader.ReadFloat("HourNeedleLength");
    const float vHourWidth = rkReader.ReadFloat("HourNeedleWidth");
    const ImageResource_t eMinute = rkReader.ReadImageID("ImageIDMinuteHandle");
    const ColorValue_t kMinuteColor = fnColor("MinuteNeedleColor");
    const float vMinuteLength = rkReader.ReadFloat("MinuteNeedleLength");
    const float vMinuteWidth = rkReader.ReadFloat("MinuteNeedleWidth");
    const ImageResource_t eSecond = rkReader.ReadImageID("ImageIDSecondHandle");
    const ColorValue_t kSecondColor = fnColor("SecondNeedleColor");
    const float vSecondLength = rkReader.ReadFloat("SecondNeedleLength");
    const float vSecondWidth = rkReader.ReadFloat("SecondNeedleWidth");
    const bool bShowSecondHandle = rkReader.ReadBool("ShowSecondHandle");
    const bool bShadows = rkReader.ReadBool("Shadows");
    const ColorValue_t kShadowColor = fnColor("ShadowColor");
    const bool bAutoStart = rkReader.ReadBool("AutoStart");
    rkReader.DeleteCommentTag("/GUIClock");

    // Colours first: an unknown property is refused before the images and
    // the timer change.
    SetColorProperty(INDEX_COLOR_HOUR, kHourColor);
    SetColorProperty(INDEX_COLOR_MINUTE, kMinuteColor);
    SetColorProperty(INDEX_COLOR_SECOND, kSecondColor);
    SetColorProperty(INDEX_COLOR_SHADOW, kShadowColor);
    SetImages(eBackground, eHour, eMinute, eSecond);
    // The old callback is dropped in every case, so a clock read with AutoStart false stops
    // ticking.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    StartAt(uiHours, uiMinutes, uiSeconds);
    m_vHourNeedleLength = vHourLength;
    m_vHourNeedleWidth = vHourWidth;
    m_vMinuteNeedleLength = vMinuteLength;
    m_vMinuteNeedleWidth = vMinuteWidth;
    m_vSecondNeedleLength = vSecondLength;
    m_vSecondNeedleWidth = vSecondWidth;
    m_bShowSecondHandle = bShowSecondHandle;
    m_bShowShadows = bShadows;
    m_bAutoStart = bAutoStart;
    if (m_bAutoStart)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(TICK_INTERVAL, this);
    }
    InvalidateArea();
}

void CGUIClock::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CLOCK, GUICLOCK_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcClass);
    // The start time is written, not the running time, so a stored clock shows its start time
    // again when read.
    rkWriter.WriteUByte(m_ubStartHours, "StartHours");
    rkWriter.WriteUByte(m_ubStartMinutes, "StartMinutes");
    rkWriter.WriteUByte(m_ubStartSeconds, "StartSeconds");
    rkWriter.WriteImageID(m_eImageBackground, "ImageIDBackground");
    rkWriter.WriteImageID(m_eImageHourHandle, "ImageIDHourHandle");
    // The colour is written in the property form GetColorProperty returns, which the version-2
    // branch of ReadFromStream reads back with ReadColor.
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_HOUR), "HourNeedleColor");
    rkWriter.WriteFloat(m_vHourNeedleLength, "HourNeedleLength");
    rkWriter.WriteFloat(m_vHourNeedleWidth, "HourNeedleWidth");
    rkWriter.WriteImageID(m_eImageMinuteHandle, "ImageIDMinuteHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_MINUTE), "MinuteNeedleColor");
    rkWriter.WriteFloat(m_vMinuteNeedleLength, "MinuteNeedleLength");
    rkWriter.WriteFloat(m_vMinuteNeedleWidth, "MinuteNeedleWidth");
    rkWriter.WriteImageID(m_eImageSecondHandle, "ImageIDSecondHandle");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SECOND), "SecondNeedleColor");
    rkWriter.WriteFloat(m_vSecondNeedleLength, "SecondNeedleLength");
    rkWriter.WriteFloat(m_vSecondNeedleWidth, "SecondNeedleWidth");
    rkWriter.WriteBool(m_bShowSecondHandle, "ShowSecondHandle");
    rkWriter.WriteBool(m_bShowShadows, "Shadows");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteBool(m_bAutoStart, "AutoStart");
    rkWriter.WriteCommentTag("/GUIClock");
    WriteStreamingFooter(bWriteClassID);
}

// --- time ------------------------------------------------------------------------------

void CGUIClock::SetHour(const unsigned char& ubHour)
{
    // Wrapped to 0 ... 23. The exact seconds restart from the whole time, which drops any fraction
    // DoAnimate carried.
    m_ubHour = static_cast<unsigned char>(ubHour % 24u);
    m_vExactSeconds = static_cast<float>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetMinute(const unsigned char& ubMinute)
{
    m_ubMinute = static_cast<unsigned char>(ubMinute % 60u);
    m_vExactSeconds = static_cast<float>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetSecond(const unsigned char& ubSecond)
{
    m_ubSecond = static_cast<unsigned char>(ubSecond % 60u);
    m_vExactSeconds = static_cast<float>(GetTimeInSeconds());
    InvalidateArea();
}

void CGUIClock::SetTime(const unsigned char& ubHour, const unsigned char& ubMinute, const unsigned char& ubSecond)
{
    // Each setter recomputes m_vExactSeconds, so after the three calls it matches the full new
    // time.
    SetHour(ubHour);
    SetMinute(ubMinute);
    SetSecond(ubSecond);
    InvalidateArea();
}

void CGUIClock::GetTime(unsigned char& rubHour, unsigned char& rubMinute, unsigned char& rubSecond) const
{
    rubHour = m_ubHour;
    rubMinute = m_ubMinute;
    rubSecond = m_ubSecond;
}

void CGUIClock::GetStartTime(unsigned char& rubHour, unsigned char& rubMinute, unsigned char& rubSecond) const
{
    rubHour = m_ubStartHours;
    rubMinute = m_ubStartMinutes;
    rubSecond = m_ubStartSeconds;
}

void CGUIClock::SetTimeInSeconds(const unsigned int& uiSeconds)
{
    // Example: 3723 gives hour 3723/3600 = 1, minute 62 % 60 = 2 and second 3.
    const unsigned int uiDay = uiSeconds % SECONDS_PER_DAY;
    SetTime(static_cast<unsigned char>(uiDay / 3600u), static_cast<unsigned char>((uiDay / 60u) % 60u),
            static_cast<unsigned char>(uiDay % 60u));
}

unsigned int CGUIClock::GetTimeInSeconds() const
{
    // 01:02:03 gives 3600 + 120 + 3 = 3723.
    return m_ubHour * 3600u + m_ubMinute * 60u + m_ubSecond;
}

bool CGUIClock::SetValue(const CGUIValue& kValue)
{
    // The clock's own text ("01:02:03") comes back from the data pool once
    // it is published: it stands for that time, not for 0 seconds.
    unsigned int uiSeconds = 0;
    // A text that parses as a time is taken as that time; any other value, including text that is
    // not a time, goes through ToUInt.
    if (!(kValue.GetType() == CGUIValue::ZOV_STRING && ParseTimeText(kValue.ToString(), uiSeconds)))
    {
        uiSeconds = kValue.ToUInt();
    }
    SetTimeInSeconds(uiSeconds);
    // The published value is always the two-digit form of the wrapped time: "1:2:3" is published
    // as "01:02:03", and ParseTimeText reads that back as the same time.
    const Zov_String kText =
        TwoDigits(m_ubHour) + ":" + TwoDigits(m_ubMinute) + ":" + TwoDigits(m_ubSecond);
    CGUIObject::SetValue(CGUIValue(kText, CGUIValue::ZOV_STRING));
    // True even when the input was no time and only ToUInt's result was used.
    return true;
}

void CGUIClock::DoAnimate(const float& vTimes)
{
    // The fraction of a late step is carried on, so that steps of 1.5
    // intervals add up to whole seconds.
    const float vExact = m_vExactSeconds + (std::isfinite(vTimes) && vTimes > 0.0f ? vTimes : 0.0f);
    const float vWhole = std::floor(vExact);
    CGUILifeWatch kWatch(LifeWatch());
    SetValue(CGUIValue(static_cast<double>(vWhole)));
    if (kWatch.Gone())
    {
        // An observer of the published time deleted the clock.
        return;
    }
    // Recomputed after SetValue because the setters it calls reset m_vExactSeconds to whole
    // seconds. Adding the fraction here keeps it, and after a wrap past midnight it is counted
    // from the wrapped time.
    m_vExactSeconds = static_cast<float>(GetTimeInSeconds()) + (vExact - vWhole);
    InvalidateArea();
}

// --- looks -----------------------------------------------------------------------------

void CGUIClock::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHour,
                          const ImageResource_t& eMinute, const ImageResource_t& eSecond)
{
    // Pointers to the four held slots, paired by index with the new ids: background, hour, minute,
    // second.
    ImageResource_t* apeHeld[] = {&m_eImageBackground, &m_eImageHourHandle, &m_eImageMinuteHandle,
                                  &m_eImageSecondHandle};
    const ImageResource_t aeNew[] = {eBackground, eHour, eMinute, eSecond};
    for (unsigned int i = 0; i < 4; ++i)
    {
        // An unchanged slot is left alone and keeps its one request. A changed slot requests the
        // new id before the old one is freed.
        if (*apeHeld[i] != aeNew[i])
        {
            Resources().RequestImageResource(aeNew[i]);
            Resources().FreeImageResource(*apeHeld[i]);
            *apeHeld[i] = aeNew[i];
        }
    }
}

void CGUIClock::GetImages(ImageResource_t& reBackground, ImageResource_t& reHour, ImageResource_t& reMinute,
                          ImageResource_t& reSecond) const
{
    reBackground = m_eImageBackground;
    reHour = m_eImageHourHandle;
    reMinute = m_eImageMinuteHandle;
    reSecond = m_eImageSecondHandle;
}

void CGUIClock::SetStandardImages()
{
    // The clock's standard look uses no images: every slot becomes DUMMY_IMAGE and the needles are
    // drawn as lines.
    SetImages(DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
}

void CGUIClock::SetHourNeedleLength(const float& vLength)
{
    m_vHourNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetMinuteNeedleLength(const float& vLength)
{
    m_vMinuteNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetSecondNeedleLength(const float& vLength)
{
    m_vSecondNeedleLength = vLength;
    InvalidateArea();
}

void CGUIClock::SetHourNeedleWidth(const float& vWidth)
{
    m_vHourNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::SetMinuteNeedleWidth(const float& vWidth)
{
    m_vMinuteNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::SetSecondNeedleWidth(const float& vWidth)
{
    m_vSecondNeedleWidth = vWidth;
    InvalidateArea();
}

void CGUIClock::ShowShadows(const bool& bShow)
{
    m_bShowShadows = bShow;
    InvalidateArea();
}

void CGUIClock::ShowSecondHandle(const bool& bShow)
{
    m_bShowSecondHandle = bShow;
    InvalidateArea();
}

void CGUIClock::SetAutoStart(const bool& bAutoStart)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Any earlier registration is removed first, so false stops the ticks and true registers
    // afresh with TICK_INTERVAL.
    rkTimer.RemoveAnimationCallback(this);
    m_bAutoStart = bAutoStart;
    if (m_bAutoStart)
    {
        rkTimer.AddAnimationCallback(TICK_INTERVAL, this);
    }
}

// --- drawing ---------------------------------------------------------------------------

void CGUIClock::RecalculateAngles()
{
    // Degrees clockwise from twelve: 30 per hour plus 0.5 per minute, so 03:30 gives 105. Hours
    // above 12 give angles past 360 (15:00 gives 450), which point the same way.
    m_vHourAngle = static_cast<float>(m_ubHour) * 30.0f + static_cast<float>(m_ubMinute) * 0.5f;
    // 6 per minute plus 0.1 per second, so the minute needle creeps between minutes; 30 minutes 30
    // seconds gives 183.
    m_vMinuteAngle = static_cast<float>(m_ubMinute) * 6.0f + static_cast<float>(m_ubSecond) * 0.1f;
    m_vSecondAngle = static_cast<float>(m_ubSecond) * 6.0f;
}

void CGUIClock::CalculateEndpoint(float vAngle, float vLength)
{
    // Converts degrees to radians. The end offset is stored in m_vEndX and m_vEndY, which
    // DrawNeedle reads right after this call.
    const float vRadians = vAngle * 0.017453292f;
    m_vEndX = std::cos(vRadians) * vLength;
    m_vEndY = std::sin(vRadians) * vLength;
}

bool CGUIClock::DoDraw()
{
    // Angles are derived from the time on each draw, so the time setters only need to invalidate.
    RecalculateAngles();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (m_eImageBackground != DUMMY_IMAGE)
    {
        // The background is stretched over the whole object.
        rkGfx.BlitImgExt(m_eImageBackground, GetAbsXPos(), GetAbsYPos(), m_vWidth, m_vHeight, true, 255);
    }
    const unsigned int uiShadow = GetColorValue(INDEX_COLOR_SHADOW);
    // Needles are drawn hour, minute, second, so later needles lie over earlier ones; all of them
    // share the one shadow colour.
    DrawNeedle(m_vHourAngle, m_vHourNeedleWidth, m_vHourNeedleLength, GetColorValue(INDEX_COLOR_HOUR), uiShadow,
               m_eImageHourHandle);
    DrawNeedle(m_vMinuteAngle, m_vMinuteNeedleWidth, m_vMinuteNeedleLength, GetColorValue(INDEX_COLOR_MINUTE),
               uiShadow, m_eImageMinuteHandle);
    if (m_bShowSecondHandle)
    {
        DrawNeedle(m_vSecondAngle, m_vSecondNeedleWidth, m_vSecondNeedleLength, GetColorValue(INDEX_COLOR_SECOND),
                   uiShadow, m_eImageSecondHandle);
    }
    return true;
}

void CGUIClock::DrawNeedle(float vAngle, float vWidth, float vLength, unsigned int uiColor, unsigned int uiShadowColor,
                           const ImageResource_t& eImage)
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // With a handle image, the needle's length, width, colour and shadow are not used.
    if (eImage != DUMMY_IMAGE)
    {
        // The image at its own size, centred in the object, turned about
        // its own centre.
        const float vImgWidth = static_cast<float>(rkGfx.GetImgWidth(eImage));
        const float vImgHeight = static_cast<float>(rkGfx.GetImgHeight(eImage));
        rkGfx.BlitImgExt(eImage, 0, 0, static_cast<unsigned int>(vImgWidth), static_cast<unsigned int>(vImgHeight),
                         GetAbsXPos() + (m_vWidth - vImgWidth) * 0.5f, GetAbsYPos() + (m_vHeight - vImgHeight) * 0.5f,
                         vImgWidth, vImgHeight, 255, vAngle + 90.0f, 0.5f, 0.5f);
        return;
    }
    // Line needles turn about the centre of the visible area, while images are centred in the full
    // object size.
    const float vCX = GetAbsXPos() + m_vWidthVisible * 0.5f;
    const float vCY = GetAbsYPos() + m_vHeightVisible * 0.5f;
    // 0 degrees points up; the needles turn clockwise.
    CalculateEndpoint(vAngle + 90.0f, vLength);
    if (m_bShowShadows)
    {
        // The shadow is drawn first and shifted down by the needle width, so the needle covers its
        // upper part.
        rkGfx.SetForegroundColor(uiShadowColor);
        rkGfx.SetLineWidth(vWidth);
        rkGfx.Line(CGUIRect(vCX, vCY + vWidth, vCX - m_vEndX, vCY - m_vEndY + vWidth));
    }
    rkGfx.SetForegroundColor(uiColor);
    rkGfx.SetLineWidth(vWidth);
    // The line ends at the centre minus the offset. At 0 degrees the offset angle is 90, and cos 0
    // and sin 1 give (0, vLength), so the line runs straight up. At 90 degrees cos 180 gives
    // -vLength in x, so the line runs to the right.
    rkGfx.Line(CGUIRect(vCX, vCY, vCX - m_vEndX, vCY - m_vEndY));
}
