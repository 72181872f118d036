#include "GUIWheel.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUIText.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Zov_Platform.h"

// The placeholder entry: CreateNodesFromRange and DeleteEntry insert it when the list would
// otherwise be empty, so there is still an entry to make current.
const char* const CGUIWheel::EMPTY_RANGE_TEXT = "Empty Range";

namespace
{
// Assumes a resource manager exists; DeInit, which may run at shutdown, checks HasResourceManager
// instead of calling this.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

// The timer's clock; drag and animation code take differences of two readings in unsigned
// arithmetic, so a wrap of the counter between them still gives the elapsed time.
unsigned int Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

/// The float truncated toward zero as an int, saturated at a billion (and 0
/// for NaN): values from files and from long flicks must not make the
/// conversion undefined.
int TruncToInt(double dValue)
{
    // NaN is the only value not equal to itself. Examples: 2.7 gives 2, -2.7 gives -2, 5e9 gives
    // 1000000000.
    if (!(dValue == dValue)) return 0;
    if (dValue > 1e9) return 1000000000;
    if (dValue < -1e9) return -1000000000;
    return static_cast<int>(dValue);
}

/// A new single-line text of the entry, centred in its box.
CGUIText* NewEntryText(CGUIObject* pkParent, const Zov_String& kText, float vXPos, float vYPos, float vWidth,
                       float vHeight)
{
    // The caller owns the returned text; its font stays DUMMY_FONT until PlaceFrom sets the entry
    // or focussed font.
    CGUIText* pkText = new CGUIText(pkParent, kText, vXPos, vYPos, true);
    pkText->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    pkText->SetTextWidth(vWidth);
    pkText->SetTextHeight(vHeight);
    pkText->SetFont(DUMMY_FONT);
    return pkText;
}

/// Gives the entry's text the colour of the slot: bound to the property or fixed.
void ApplyColor(CGUIText& rkText, const ColorValue_t& kColor)
{
    // The same value goes to all four colour arguments of SetTextColor, so the entry looks alike
    // in whatever states those stand for.
    if (kColor.eType == CT_PROPERTY)
    {
        rkText.SetTextColor(kColor.iProperty, kColor.iProperty, kColor.iProperty, kColor.iProperty);
    }
    else
    {
        rkText.SetTextColor(kColor.uiColor, kColor.uiColor, kColor.uiColor, kColor.uiColor);
    }
}
} // namespace

// --- entries ----------------------------------------------------------------------------------

CGUIWheel::NodeInfo::NodeInfo() : m_pkGUIText(nullptr) {}

// The node owns its text object and deletes it in its destructor.
CGUIWheel::NodeInfo::NodeInfo(CGUIObject* pkParent, const Zov_String& kNodeText, float vXPos, float vYPos,
                              float vWidth, float vHeight)
    : m_sNodeText(kNodeText), m_pkGUIText(NewEntryText(pkParent, kNodeText, vXPos, vYPos, vWidth, vHeight))
{
}

// The pointer starts null so that operator= does not delete an uninitialised pointer.
CGUIWheel::NodeInfo::NodeInfo(const NodeInfo& rkOther) : m_pkGUIText(nullptr)
{
    *this = rkOther;
}

// Deep copy: the text string is copied and the other's text object is cloned, so each node deletes
// only its own object.
CGUIWheel::NodeInfo& CGUIWheel::NodeInfo::operator=(const NodeInfo& rkOther)
{
    m_sNodeText = rkOther.m_sNodeText;
    // Equal pointers (self-assignment or both null) skip the delete, which would otherwise free
    // the very object about to be cloned.
    if (m_pkGUIText != rkOther.m_pkGUIText)
    {
        delete m_pkGUIText;
        m_pkGUIText = nullptr;
        if (rkOther.m_pkGUIText != nullptr)
        {
            m_pkGUIText = rkOther.m_pkGUIText->Clone();
            if (m_pkGUIText != nullptr)
            {
                // The clone is hung under the same containing object as the original.
                m_pkGUIText->SetContainingObject(rkOther.m_pkGUIText->GetContainingObject());
            }
        }
    }
    return *this;
}

CGUIWheel::NodeInfo::~NodeInfo()
{
    delete m_pkGUIText;
}

// Numeric texts compare as numbers and come out true when this number is smaller: "3" > "10" is
// true because 10 > 3. Two non-numeric texts compare as strings the same way round. In a mixed
// pair the numeric entry gives true, so numbers are ranked apart from words.
bool CGUIWheel::NodeInfo::operator>(const NodeInfo& rkNode) const
{
    int iThis = 0;
    int iOther = 0;
    const bool bThisIsNumber = m_sNodeText.ToInt(iThis);
    const bool bOtherIsNumber = rkNode.m_sNodeText.ToInt(iOther);
    if (bThisIsNumber && bOtherIsNumber)
    {
        return iOther > iThis;
    }
    if (!bThisIsNumber && !bOtherIsNumber)
    {
        return rkNode.m_sNodeText > m_sNodeText;
    }
    return bThisIsNumber;
}

// --- construction ------------------------------------------------------------------------------

CGUIWheel::CGUIWheel() : CGUIObject(), CGUIColorPropertyObserver(), m_kFocussedValue("0")
{
    Init();
}

CGUIWheel::CGUIWheel(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_kFocussedValue("0")
{
    Init();
}

CGUIWheel::CGUIWheel(const CGUIWheel& rkOther) : CGUIObject(), CGUIColorPropertyObserver(), m_kFocussedValue("0")
{
    // Init runs first so the two colour properties exist before operator= sets them.
    Init();
    *this = rkOther;
}

CGUIWheel::~CGUIWheel()
{
    DeInit();
}

// The safe iterator is bound to the entry list before anything can set it; the default sizes pass
// through SetDefaultNodeSize so they are checked like any later size.
void CGUIWheel::Init()
{
    m_CurrentNodeSafeIter.SetList(&m_kNodes);
    // Registers the two colour slots in index order; the INDEX_COLOR_* constants address them
    // everywhere else.
    AddColorProperty(INDEX_COLOR_ENTRY, false, 0xFF000000u, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_FOCUSSEDENTRY, false, 0xFF000000u, DUMMY_PROPERTY);
    m_kNinePatch = CGUINinePatch();
    SetDefaultNodeSize(m_vNodeDefaultWidth, m_vNodeDefaultHeight);
    SetXMLTag(XMLTAG_WHEEL);
}

// Removes the timer callback first so no DoAnimate reaches a dying wheel, then gives back the two
// fonts and the background image. Manager parts are checked because they may already be gone; the
// IDs are reset to the dummies either way.
void CGUIWheel::DeInit()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    DeleteAllEntries();
    if (rkManager.HasResourceManager())
    {
        CGUIResourceManager& rkResources = rkManager.GetResourceManager();
        rkResources.FreeFontResource(m_eEntriesFont);
        rkResources.FreeFontResource(m_eFocussedEntryFont);
        rkResources.FreeImageResource(m_eBGImage);
    }
    m_eEntriesFont = DUMMY_FONT;
    m_eFocussedEntryFont = DUMMY_FONT;
    m_eBGImage = DUMMY_IMAGE;
}

// Copies settings, positions, drag and animation state. The entries themselves stay this wheel's
// own; only the current index is taken over and looked up in them. Fonts and background go through
// their setters so request counts stay balanced.
CGUIWheel& CGUIWheel::operator=(const CGUIWheel& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    m_vCurrentScrollPosX = rkOther.m_vCurrentScrollPosX;
    m_vCurrentScrollPosY = rkOther.m_vCurrentScrollPosY;
    m_vTargetPos = rkOther.m_vTargetPos;
    m_iAniStartNodeIndex = rkOther.m_iAniStartNodeIndex;
    m_iAniStartNodeCycle = rkOther.m_iAniStartNodeCycle;
    m_vAniStartScrollPos = rkOther.m_vAniStartScrollPos;
    m_iAniTargetNodeIndex = rkOther.m_iAniTargetNodeIndex;
    m_iAniTargetNodeCycle = rkOther.m_iAniTargetNodeCycle;
    m_vAniTargetScrollPos = rkOther.m_vAniTargetScrollPos;
    m_vNodeDefaultWidth = rkOther.m_vNodeDefaultWidth;
    m_vNodeDefaultHeight = rkOther.m_vNodeDefaultHeight;
    m_bCyclic = rkOther.m_bCyclic;
    m_bUseRange = rkOther.m_bUseRange;
    m_iMinValue = rkOther.m_iMinValue;
    m_iMaxValue = rkOther.m_iMaxValue;
    m_iStepSize = rkOther.m_iStepSize;
    m_iMinDigitNumber = rkOther.m_iMinDigitNumber;
    m_kFillupString = rkOther.m_kFillupString;
    m_kPrefixString = rkOther.m_kPrefixString;
    m_kPostfixString = rkOther.m_kPostfixString;
    m_bFillFromBegin = rkOther.m_bFillFromBegin;
    m_uiDragTimeStamp = rkOther.m_uiDragTimeStamp;
    m_uiDragStarted = rkOther.m_uiDragStarted;
    m_kDragStart = rkOther.m_kDragStart;
    SetBackgroundImage(rkOther.m_eBGImage);
    m_eDirection = rkOther.m_eDirection;
    m_eEasingTypeCurrent = rkOther.m_eEasingTypeCurrent;
    m_eEasingTypeNormal = rkOther.m_eEasingTypeNormal;
    m_eEasingTypeBack = rkOther.m_eEasingTypeBack;
    m_vEasingDurationCurrent = rkOther.m_vEasingDurationCurrent;
    m_vEasingDurationNormal = rkOther.m_vEasingDurationNormal;
    m_vEasingDurationBack = rkOther.m_vEasingDurationBack;
    ReplaceFont(m_eEntriesFont, rkOther.m_eEntriesFont);
    ReplaceFont(m_eFocussedEntryFont, rkOther.m_eFocussedEntryFont);
    // A copy shows the colours the other shows now; a link to a global
    // property is not carried over.
    SetColorProperty(INDEX_COLOR_ENTRY, rkOther.GetColorValue(INDEX_COLOR_ENTRY));
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, rkOther.GetColorValue(INDEX_COLOR_FOCUSSEDENTRY));
    m_kFocussedValue = rkOther.m_kFocussedValue;
    m_vNodeX = rkOther.m_vNodeX;
    m_vNodeY = rkOther.m_vNodeY;
    m_uiNumOfVisibleNodes = rkOther.m_uiNumOfVisibleNodes;
    m_vRemainingSpaceX = rkOther.m_vRemainingSpaceX;
    m_vRemainingSpaceY = rkOther.m_vRemainingSpaceY;
    m_vAdditionalSpace = rkOther.m_vAdditionalSpace;
    m_kNinePatch = rkOther.m_kNinePatch;
    m_bAnimatedUpdate = rkOther.m_bAnimatedUpdate;
    m_CurrentNodeIndex = rkOther.m_CurrentNodeIndex;
    // SafeIterAt returns an iterator on no node when the index is past this wheel's list.
    m_CurrentNodeSafeIter = SafeIterAt(m_CurrentNodeIndex);
    InvalidateArea();
    return *this;
}

// Keeps exactly one request on the held font: the new one is requested before the old is freed,
// and an unchanged ID changes no count.
void CGUIWheel::ReplaceFont(FontResource_t& reHeld, const FontResource_t& eNew)
{
    if (reHeld == eNew)
    {
        return;
    }
    Resources().RequestFontResource(eNew);
    Resources().FreeFontResource(reHeld);
    reHeld = eNew;
}

// --- streaming ---------------------------------------------------------------------------------

void CGUIWheel::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The header check yields the stream's version, which selects the fields and tag names read
    // below.
    const unsigned int uiVersion = ReadStreamingHeader(GUIWHEEL_CLASS_VERSION, GUIWHEEL_CLASS_MIN_VERSION);
    CGUIObject::ReadFromStream();
    // Comment tags around the wheel's fields exist from version 3 on.
    if (uiVersion > 2)
    {
        rkReader.DeleteCommentTag(XMLTAG_WHEEL);
    }
    // Everything is read into locals and taken over only once the whole
    // wheel was read: a stream that ends halfway changes no request count.
    // Version 0 carries no field of the wheel; it holds no font and no
    // image afterwards.
    ImageResource_t eImage = DUMMY_IMAGE;
    FontResource_t eEntriesFont = DUMMY_FONT;
    FontResource_t eFocussedFont = DUMMY_FONT;
    CGUINinePatch kNinePatch = m_kNinePatch;
    unsigned int uiDirection = m_eDirection;
    CGUIEasing::EasingType_t eEasing = m_eEasingTypeNormal;
    float vDuration = m_vEasingDurationNormal;
    bool bAnimatedUpdate = m_bAnimatedUpdate;
    ColorValue_t akColors[2] = {GetColorProperty(INDEX_COLOR_ENTRY), GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY)};
    float vEntryWidth = m_vNodeDefaultWidth;
    float vEntryHeight = m_vNodeDefaultHeight;
    Zov_String kFocussedValue = m_kFocussedValue;
    bool bCyclic = m_bCyclic;
    bool bUseRange = m_bUseRange;
    int iMin = m_iMinValue;
    int iMax = m_iMaxValue;
    int iStep = m_iStepSize;
    int iDigits = m_iMinDigitNumber;
    Zov_String kFillup = m_kFillupString;
    Zov_String kPrefix = m_kPrefixString;
    Zov_String kPostfix = m_kPostfixString;
    bool bFillFromBegin = m_bFillFromBegin;
    // Fields present in every version from 1 on.
    if (uiVersion != 0)
    {
        eImage = rkReader.ReadImageID(XMLTAG_BACKGROUNDIMAGEID);
        // The nine-patch setup is stored from version 5 on; older streams keep the current one.
        if (uiVersion > 4)
        {
            kNinePatch.ReadFromStream();
        }
        // Versions below 4 name the orientation field differently.
        uiDirection = rkReader.ReadUInt(uiVersion < 4 ? XMLTAG_WHEELDIRECTION : XMLTAG_ORIENTATION);
        eEasing = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt(XMLTAG_EASINGTYPE));
        // The duration is stored as an int and comes back as a whole number.
        vDuration = static_cast<float>(rkReader.ReadInt(XMLTAG_EASINGDURATION));
        // The animated-update flag exists from version 7 on.
        if (uiVersion > 6)
        {
            bAnimatedUpdate = rkReader.ReadBool(XMLTAG_ANIMATEDUPDATE);
        }
        const char* apcFontTags[2] = {XMLTAG_ENTRIESFONTID, XMLTAG_FOCUSSEDENTRYFONTID};
        const char* apcColorTags[2] = {XMLTAG_ENTRIESFONTCOLOR, XMLTAG_FOCUSSEDENTRYFONTCOLOR};
        FontResource_t* apeFonts[2] = {&eEntriesFont, &eFocussedFont};
        for (unsigned int i = 0; i < 2; ++i)
        {
            *apeFonts[i] = rkReader.ReadFontID(apcFontTags[i]);
            // Before version 6 a colour was a plain hex value, so it becomes a fixed colour,
            // dropping any property link.
            if (uiVersion < 6)
            {
                akColors[i].eType = CT_COLOR;
                akColors[i].uiColor = rkReader.ReadHex(apcColorTags[i]);
            }
            else
            {
                akColors[i] = rkReader.ReadColor(apcColorTags[i]);
            }
        }
        vEntryWidth = rkReader.ReadFloat(XMLTAG_ENTRYWIDTH);
        vEntryHeight = rkReader.ReadFloat(XMLTAG_ENTRYHEIGHT);
        kFocussedValue = rkReader.ReadString(XMLTAG_FOCUSSEDVALUE);
        bCyclic = rkReader.ReadBool(XMLTAG_CYCLIC);
        bUseRange = rkReader.ReadBool(XMLTAG_USERANGE);
        iMin = rkReader.ReadInt(XMLTAG_MINVALUE);
        iMax = rkReader.ReadInt(XMLTAG_MAXVALUE);
        iStep = rkReader.ReadInt(XMLTAG_STEPSIZE);
        // Padding settings exist from version 2 on.
        if (uiVersion > 1)
        {
            iDigits = rkReader.ReadInt(XMLTAG_MINIMALNUMBEROFDIGITS);
            kFillup = rkReader.ReadString(XMLTAG_FILLUPSTRING);
            kPrefix = rkReader.ReadString(XMLTAG_PREFIXSTRING);
            kPostfix = rkReader.ReadString(XMLTAG_POSTFIXSTRING);
            bFillFromBegin = rkReader.ReadBool(XMLTAG_FILLUPFROMBEGINOFTEXT);
        }
    }
    if (uiVersion > 2)
    {
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_WHEEL);
    }
    for (const ColorValue_t& rkColor : akColors)
    {
        if (rkColor.eType == CT_PROPERTY)
        {
            // An unknown property is logged and thrown here, before the
            // wheel changes.
            (void)CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(rkColor.iProperty);
        }
    }
    // The same size check CreateNodesFromRange makes, but with the stream's memory share and
    // thrown before anything is taken over; the count uses 64 bits so extreme int ranges do not
    // overflow.
    if (bUseRange && RangeEntryCount(iMin, iMax, iStep) > MaxRangeEntries(true))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIWheel::ReadFromStream: the range from ") + Zov_String(iMin) + " to " +
                                    Zov_String(iMax) + " in steps of " + Zov_String(iStep) + " has more than " +
                                    Zov_String(static_cast<int>(MaxRangeEntries(true))) + " entries.\n");
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }

    // A running scroll would otherwise keep animating positions that refer to the old entries.
    StopScrollingAnimation();
    SetBackgroundImage(eImage);
    ReplaceFont(m_eEntriesFont, eEntriesFont);
    ReplaceFont(m_eFocussedEntryFont, eFocussedFont);
    m_kNinePatch = kNinePatch;
    // Only the low byte of the stored orientation is taken.
    m_eDirection = static_cast<CGUICommonEnums::Orientation_t>(uiDirection & 0xFFu);
    m_eEasingTypeNormal = eEasing;
    m_vEasingDurationNormal = vDuration;
    m_bAnimatedUpdate = bAnimatedUpdate;
    SetColorProperty(INDEX_COLOR_ENTRY, akColors[0]);
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, akColors[1]);
    // Goes through the setter so a zero, negative or non-finite size from the file becomes 1.
    SetDefaultNodeSize(vEntryWidth, vEntryHeight);
    m_kFocussedValue = kFocussedValue;
    m_bCyclic = bCyclic;
    m_bUseRange = bUseRange;
    m_iMinValue = iMin;
    m_iMaxValue = iMax;
    m_iStepSize = iStep;
    m_iMinDigitNumber = iDigits;
    m_kFillupString = kFillup;
    m_kPrefixString = kPrefix;
    m_kPostfixString = kPostfix;
    m_bFillFromBegin = bFillFromBegin;
    // Rebuilds range entries, centres and re-places everything and scrolls to the read focussed
    // value.
    AdaptWheel();
}

// Always writes the newest layout, including the fields that older versions lack.
void CGUIWheel::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_WHEEL, GUIWHEEL_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_WHEEL);
    rkWriter.WriteImageID(m_eBGImage, XMLTAG_BACKGROUNDIMAGEID);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteUInt(m_eDirection, XMLTAG_ORIENTATION);
    rkWriter.WriteInt(m_eEasingTypeNormal, XMLTAG_EASINGTYPE);
    // Truncated toward zero and saturated, matching the int the reader expects.
    rkWriter.WriteInt(TruncToInt(m_vEasingDurationNormal), XMLTAG_EASINGDURATION);
    rkWriter.WriteBool(m_bAnimatedUpdate, XMLTAG_ANIMATEDUPDATE);
    rkWriter.WriteFontID(m_eEntriesFont, XMLTAG_ENTRIESFONTID);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_ENTRY), XMLTAG_ENTRIESFONTCOLOR);
    rkWriter.WriteFontID(m_eFocussedEntryFont, XMLTAG_FOCUSSEDENTRYFONTID);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY), XMLTAG_FOCUSSEDENTRYFONTCOLOR);
    rkWriter.WriteFloat(m_vNodeDefaultWidth, XMLTAG_ENTRYWIDTH);
    rkWriter.WriteFloat(m_vNodeDefaultHeight, XMLTAG_ENTRYHEIGHT);
    rkWriter.WriteString(m_kFocussedValue, XMLTAG_FOCUSSEDVALUE);
    rkWriter.WriteBool(m_bCyclic, XMLTAG_CYCLIC);
    rkWriter.WriteBool(m_bUseRange, XMLTAG_USERANGE);
    rkWriter.WriteInt(m_iMinValue, XMLTAG_MINVALUE);
    rkWriter.WriteInt(m_iMaxValue, XMLTAG_MAXVALUE);
    rkWriter.WriteInt(m_iStepSize, XMLTAG_STEPSIZE);
    rkWriter.WriteInt(m_iMinDigitNumber, XMLTAG_MINIMALNUMBEROFDIGITS);
    rkWriter.WriteString(m_kFillupString, XMLTAG_FILLUPSTRING);
    rkWriter.WriteString(m_kPrefixString, XMLTAG_PREFIXSTRING);
    rkWriter.WriteString(m_kPostfixString, XMLTAG_POSTFIXSTRING);
    rkWriter.WriteBool(m_bFillFromBegin, XMLTAG_FILLUPFROMBEGINOFTEXT);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_WHEEL);
    WriteStreamingFooter(bWriteClassID);
}

// --- entries -----------------------------------------------------------------------------------

long long CGUIWheel::MaxRangeEntries(bool bFromStream)
{
    // What one entry takes at the least: its node in the list, with the
    // entry in it, and its text object.
    const size_t tEntryBytes = sizeof(ListNode<NodeInfo>) + sizeof(CGUIText);
    // The byte budget is the smaller of the free memory and the fixed share, a free-memory reading
    // of 0 counting as unknown. With a budget of 100000 bytes and 250 bytes an entry, 400 entries
    // fit.
    const size_t tShare = bFromStream ? STREAMED_RANGE_BYTES : APPLICATION_RANGE_BYTES;
    const size_t tFree = Zov_GetFreeMemory();
    const size_t tHeap = tFree != 0 && tFree < tShare ? tFree : tShare;
    return static_cast<long long>(tHeap / tEntryBytes);
}

// Number of values from the lower bound to iMax in steps of |iStep|, in 64 bits. Example: 0 to 10
// in steps of 3 gives 10/3 = 3, plus 1 = 4 entries (0, 3, 6, 9); a step of -3 gives the same 4. A
// step of 0 gives 0; a maximum below the minimum gives 1.
long long CGUIWheel::RangeEntryCount(int iMin, int iMax, int iStep)
{
    if (iStep == 0)
    {
        return 0;
    }
    if (iMax < iMin)
    {
        iMin = iMax;
    }
    // The difference of two ints may need 33 bits, e.g. from INT_MIN to INT_MAX.
    const long long llQuotient = (static_cast<long long>(iMax) - iMin) / iStep;
    return (llQuotient < 0 ? -llQuotient : llQuotient) + 1;
}

void CGUIWheel::InsertEntryAtFront(const Zov_String& kText)
{
    // The entry is built in place: a copy would clone its text object.
    m_kNodes.Add(NodeInfo());
    // Add put the new node first, so the begin iterator reaches it.
    NodeInfo& rkNode = *m_kNodes.GetBegin();
    rkNode.m_sNodeText = kText;
    rkNode.m_pkGUIText = NewEntryText(this, kText, 0.0f, 0.0f, m_vNodeDefaultWidth, m_vNodeDefaultHeight);
}

// Empties the list, fills it with the range's values, sorts it and makes the first entry current.
// Over budget it logs and builds nothing, leaving just the placeholder.
void CGUIWheel::CreateNodesFromRange()
{
    DeleteAllEntries();
    if (m_iStepSize != 0)
    {
        // A maximum below the minimum collapses the range to the single maximum value and is
        // stored so.
        if (m_iMaxValue < m_iMinValue)
        {
            m_iMinValue = m_iMaxValue;
        }
        const long long llCount = RangeEntryCount(m_iMinValue, m_iMaxValue, m_iStepSize);
        if (llCount > MaxRangeEntries(false))
        {
            GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIWheel::CreateNodesFromRange: the range from ") +
                                        Zov_String(m_iMinValue) + " to " + Zov_String(m_iMaxValue) + " in steps of " +
                                        Zov_String(m_iStepSize) + " has more than " +
                                        Zov_String(static_cast<int>(MaxRangeEntries(false))) + " entries.\n");
        }
        else
        {
            // In 64 bits: the step past the last value may leave the int range.
            long long llValue = m_iStepSize > 0 ? m_iMinValue : m_iMaxValue;
            for (long long i = 0; i < llCount; ++i)
            {
                // The values stay within the range here, so the narrowing back to int keeps them.
                Zov_String kText(static_cast<int>(llValue));
                NormalizeEntry(kText);
                InsertEntryAtFront(kText);
                llValue += m_iStepSize;
            }
        }
    }
    if (m_kNodes.IsEmpty())
    {
        InsertEntryAtFront(EMPTY_RANGE_TEXT);
    }
    // Insertion at the front reversed the values; the sort puts the list into the order operator>
    // defines, whatever the step's sign.
    m_kNodes.Sort(true);
    // The first entry becomes current; AdaptWheel then moves to the focussed value.
    SetCurrentNodeSafeIter(m_kNodes.GetBeginSafe());
}

// Pads an entry to m_iMinDigitNumber characters by putting the fill-up string in front once and
// keeping the rightmost characters, then wraps it in prefix and postfix. Only a padded entry gets
// prefix and postfix; an entry already long enough is left as it is. Example: 3 digits, fill "00":
// "7" becomes "007" and "42" becomes "0042", cut to "042". With fill "0", "7" becomes only "07".
void CGUIWheel::NormalizeEntry(Zov_String& kEntry)
{
    if (m_iMinDigitNumber <= 0 || m_kFillupString.IsEmpty() ||
        kEntry.GetLength() >= static_cast<unsigned int>(m_iMinDigitNumber))
    {
        return;
    }
    Zov_String kFilled = m_kFillupString + kEntry;
    const unsigned int uiDigits = static_cast<unsigned int>(m_iMinDigitNumber);
    if (kFilled.GetLength() > uiDigits)
    {
        kFilled = kFilled.SubString(kFilled.GetLength() - uiDigits, uiDigits);
    }
    kEntry = m_kPrefixString + kFilled + m_kPostfixString;
}

// Called after any change that moves or rebuilds the entries; the order matters: the list first,
// then the offset, then the sizes that positioning uses, then the focussed value.
void CGUIWheel::AdaptWheel()
{
    // The old positions mean nothing for the rebuilt entries.
    StopScrollingAnimation();
    if (m_bUseRange)
    {
        CreateNodesFromRange();
    }
    // Centred also when the focussed value is current already (ScrollTo
    // then leaves the offset alone).
    SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
    // Also re-places all entries, so they are laid out even when ScrollTo finds nothing to do.
    AdjustSize();
    ScrollTo(m_kFocussedValue);
}

// The current entry stays the same text even though the insert and sort shift indices; with no
// current entry before, the first becomes current. With duplicate texts the first match becomes
// current.
void CGUIWheel::AddEntry(const Zov_String& kEntry, bool bSort)
{
    const bool bHadCurrent = m_CurrentNodeSafeIter.GetNode() != nullptr;
    const Zov_String kCurrentText = bHadCurrent ? m_CurrentNodeSafeIter->m_sNodeText : Zov_String();
    InsertEntryAtFront(kEntry);
    if (bSort)
    {
        m_kNodes.Sort(true);
    }
    // Changing the current entry notifies data-pool observers, which may delete this wheel; Gone
    // tells whether any member may still be touched.
    CGUILifeWatch kWatch(LifeWatch());
    SetCurrentNodeSafeIter(bHadCurrent ? SafeIterOnText(kCurrentText) : m_kNodes.GetBeginSafe());
    if (kWatch.Gone())
    {
        return;
    }
    AdjustSize();
}

// Removes only the first entry with exactly this text. The current entry's text is copied
// beforehand, since the node holding it may be the one removed; if it was, the first remaining
// entry becomes current.
void CGUIWheel::DeleteEntry(const Zov_String& kEntry)
{
    const ListNode<NodeInfo>* pkCurrent = m_CurrentNodeSafeIter.GetNode();
    Zov_String kRemembered = pkCurrent != nullptr ? pkCurrent->m_tValue.m_sNodeText : Zov_String();
    for (ListNode<NodeInfo>* pkNode = m_kNodes.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.m_sNodeText == kEntry)
        {
            const bool bWasCurrent = pkNode == pkCurrent;
            m_kNodes.Remove(pkNode);
            if (bWasCurrent && !m_kNodes.IsEmpty())
            {
                kRemembered = m_kNodes.GetBegin()->m_sNodeText;
            }
            break;
        }
    }
    // Deleting the last entry leaves the placeholder, which becomes current.
    if (m_kNodes.IsEmpty())
    {
        InsertEntryAtFront(EMPTY_RANGE_TEXT);
        kRemembered = EMPTY_RANGE_TEXT;
    }
    CGUILifeWatch kWatch(LifeWatch());
    SetCurrentNodeSafeIter(SafeIterOnText(kRemembered));
    if (kWatch.Gone())
    {
        return;
    }
    // Only positions need redoing: the entry size and the visible count are unchanged.
    AdjustNodesRelativePositions();
}

void CGUIWheel::DeleteAllEntries()
{
    m_kNodes.RemoveAll();
}

// The search text is normalised first, so with padding on, "7" finds "007". Returns the position
// from the list's begin, or -1 when no entry matches.
int CGUIWheel::SearchEntry(const Zov_String& kNodeText)
{
    Zov_String kText(kNodeText);
    NormalizeEntry(kText);
    int iIndex = 0;
    for (Iterator kIter = m_kNodes.GetBegin(); kIter.GetNode() != nullptr; ++kIter, ++iIndex)
    {
        if (kIter->m_sNodeText == kText)
        {
            return iIndex;
        }
    }
    return -1;
}

// An index past the end yields an iterator on no node, which SetCurrentNodeSafeIter ignores.
CGUIWheel::SafeIterator CGUIWheel::SafeIterAt(unsigned int uiIndex)
{
    ListNode<NodeInfo>* pkNode = m_kNodes.GetBegin().GetNode();
    for (unsigned int i = 0; pkNode != nullptr && i < uiIndex; ++i)
    {
        pkNode = pkNode->m_pkNext;
    }
    return SafeIterator(&m_kNodes, pkNode);
}

// Exact, unnormalised match on the first entry with this text; no match yields an iterator on no
// node.
CGUIWheel::SafeIterator CGUIWheel::SafeIterOnText(const Zov_String& kText)
{
    ListNode<NodeInfo>* pkNode = m_kNodes.GetBegin().GetNode();
    while (pkNode != nullptr && !(pkNode->m_tValue.m_sNodeText == kText))
    {
        pkNode = pkNode->m_pkNext;
    }
    return SafeIterator(&m_kNodes, pkNode);
}

// --- settings ----------------------------------------------------------------------------------

void CGUIWheel::SetDirection(CGUICommonEnums::Orientation_t eDirection)
{
    // AdaptWheel runs even when the direction stays, so the call also recentres and re-places the
    // entries.
    if (eDirection != m_eDirection)
    {
        // The offset along the axis left behind would shift every entry
        // across the new axis.
        m_vCurrentScrollPosX = 0.0f;
        m_vCurrentScrollPosY = 0.0f;
    }
    m_eDirection = eDirection;
    AdaptWheel();
}

// The same font changes nothing; another font goes through ReplaceFont and the entries are laid
// out again.
void CGUIWheel::SetEntriesFont(const FontResource_t& eFont)
{
    if (eFont == m_eEntriesFont)
    {
        return;
    }
    ReplaceFont(m_eEntriesFont, eFont);
    AdaptWheel();
}

void CGUIWheel::SetFocussedEntryFont(const FontResource_t& eFont)
{
    if (eFont == m_eFocussedEntryFont)
    {
        return;
    }
    ReplaceFont(m_eFocussedEntryFont, eFont);
    AdaptWheel();
}

void CGUIWheel::SetEntriesColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_ENTRY, uiColor);
}

void CGUIWheel::SetEntriesColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_ENTRY, eProperty);
}

void CGUIWheel::SetFocussedEntryColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, uiColor);
}

void CGUIWheel::SetFocussedEntryColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_FOCUSSEDENTRY, eProperty);
}

// The same image changes nothing, so no request count moves; otherwise the held ID is swapped
// through NGUIHeldImages and the control redrawn.
void CGUIWheel::SetBackgroundImage(const ImageResource_t& eImage)
{
    if (eImage == m_eBGImage)
    {
        return;
    }
    NGUIHeldImages::Replace({&m_eBGImage}, {eImage});
    InvalidateArea();
}

void CGUIWheel::SetNinePatch(const CGUINinePatch& kNinePatch)
{
    m_kNinePatch = kNinePatch;
    InvalidateArea();
}

// Normal easing is used for flicks, taps and animated value changes; it applies from the next
// animation started.
void CGUIWheel::SetEasingNormal(CGUIEasing::EasingType_t eType, float vDuration)
{
    m_eEasingTypeNormal = eType;
    m_vEasingDurationNormal = vDuration;
}

// Back easing is used when a flick on a non-cyclic wheel ends beyond an end or while the list is
// drawn shifted past an end.
void CGUIWheel::SetEasingBack(CGUIEasing::EasingType_t eType, float vDuration)
{
    m_eEasingTypeBack = eType;
    m_vEasingDurationBack = vDuration;
}

// Zero, negative, infinite and NaN sizes all become 1.
void CGUIWheel::SetDefaultNodeSize(float vWidth, float vHeight)
{
    // Not a number counts as nothing: the positions divide by the size.
    m_vNodeDefaultWidth = vWidth > 0.0f && std::isfinite(vWidth) ? vWidth : 1.0f;
    m_vNodeDefaultHeight = vHeight > 0.0f && std::isfinite(vHeight) ? vHeight : 1.0f;
}

// The entry size along the scroll axis: the step from one entry to the next in pixels.
float CGUIWheel::GetDefaultNodeSizeCurrentDirection() const
{
    return m_eDirection == CGUICommonEnums::OR_HORIZONTAL ? m_vNodeDefaultWidth : m_vNodeDefaultHeight;
}

void CGUIWheel::OnColorPropertyChange()
{
    InvalidateArea();
}

void CGUIWheel::GetAnimationStart(int& riIndex, int& riCycle, float& rvOffset) const
{
    riIndex = m_iAniStartNodeIndex;
    riCycle = m_iAniStartNodeCycle;
    rvOffset = m_vAniStartScrollPos;
}

void CGUIWheel::GetAnimationTarget(int& riIndex, int& riCycle, float& rvOffset) const
{
    riIndex = m_iAniTargetNodeIndex;
    riCycle = m_iAniTargetNodeCycle;
    rvOffset = m_vAniTargetScrollPos;
}

// --- positions ---------------------------------------------------------------------------------

float CGUIWheel::IndexCycleOffsetToPixel(int iIndex, int iCycle, float vOffset) const
{
    const unsigned int uiN = m_kNodes.GetQuantity();
    if (uiN == 0)
    {
        return vOffset;
    }
    const float vS = GetDefaultNodeSizeCurrentDirection();
    const float vP = static_cast<float>(uiN) * vS;
    // Signed: an index beyond the list must not wrap to billions of pixels.
    const long long llSlot = static_cast<long long>(uiN) - iIndex - 1;
    return static_cast<float>(iCycle) * vP + static_cast<float>(llSlot) * vS + vOffset;
}

// Inverse of IndexCycleOffsetToPixel, with the offset in [0, S) and the cycle rounded down.
// Example: N = 5, S = 20, pixel −30: the cycle truncates to 0 and leaves −30, which becomes 70
// with cycle −1; slot 3, offset 10, index 5 − 3 − 1 = 1. Check: −100 + 60 + 10 = −30. A non-finite
// pixel counts as 0; an empty list gives all zeros.
void CGUIWheel::PixelToIndexCycleOffset(float vPixel, int& riIndex, int& riCycle, float& rvOffset) const
{
    const unsigned int uiN = m_kNodes.GetQuantity();
    if (uiN == 0)
    {
        riIndex = 0;
        riCycle = 0;
        rvOffset = 0.0f;
        return;
    }
    const float vS = GetDefaultNodeSizeCurrentDirection();
    const float vP = static_cast<float>(uiN) * vS;
    if (!std::isfinite(vPixel))
    {
        vPixel = 0.0f;
    }
    // The quotient goes through double and TruncToInt, so a huge pixel value saturates instead of
    // making the conversion undefined.
    int iCycle = TruncToInt(static_cast<double>(vPixel) / vP);
    float vRest = vPixel - static_cast<float>(iCycle) * vP;
    if (vRest < 0.0f)
    {
        vRest += vP;
        --iCycle;
    }
    // Rounding may leave the rest at a whole period (a pixel just below a
    // multiple of the period).
    if (vRest >= vP)
    {
        vRest -= vP;
        ++iCycle;
    }
    if (vRest < 0.0f)
    {
        vRest = 0.0f;
    }
    int iSlot = TruncToInt(vRest / vS);
    // A rest that rounds to just below the period could give slot N; the last slot takes it.
    if (iSlot > static_cast<int>(uiN) - 1)
    {
        iSlot = static_cast<int>(uiN) - 1;
    }
    float vOffset = vRest - static_cast<float>(iSlot) * vS;
    if (vOffset < 0.0f)
    {
        vOffset = 0.0f;
    }
    riIndex = static_cast<int>(uiN) - iSlot - 1;
    riCycle = iCycle;
    rvOffset = vOffset;
}

float CGUIWheel::CurrentPixel() const
{
    // The current entry is taken in cycle 0, so all pixel arithmetic is relative to the current
    // position.
    return IndexCycleOffsetToPixel(static_cast<int>(m_CurrentNodeIndex), 0, GetCurrentScrollPosForCurrentDirection());
}

void CGUIWheel::GetNodeIndexInRelPos(float vOffset, int& riIndex, int& riCycle, float& rvScrollPos) const
{
    PixelToIndexCycleOffset(CurrentPixel() + vOffset, riIndex, riCycle, rvScrollPos);
}

float CGUIWheel::GetCurrentScrollPosForCurrentDirection() const
{
    return m_eDirection == CGUICommonEnums::OR_HORIZONTAL ? m_vCurrentScrollPosX : m_vCurrentScrollPosY;
}

void CGUIWheel::SetCurrentScrollPosForCurrentDirection(float vCurrentScrollPos)
{
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL)
    {
        m_vCurrentScrollPosX = vCurrentScrollPos;
    }
    else
    {
        m_vCurrentScrollPosY = vCurrentScrollPos;
    }
}

// --- current entry -----------------------------------------------------------------------------

unsigned int CGUIWheel::GetCurrentNode() const
{
    return m_CurrentNodeIndex;
}

unsigned int CGUIWheel::GetCurrentIndex() const
{
    return m_CurrentNodeIndex;
}

// Walks the list by index instead of using the safe iterator; an index past the end yields an
// empty string.
Zov_String CGUIWheel::GetCurrentValue() const
{
    Iterator kIter = m_kNodes.GetBegin();
    for (unsigned int i = 0; kIter.GetNode() != nullptr && i < m_CurrentNodeIndex; ++i)
    {
        ++kIter;
    }
    return kIter.GetNode() != nullptr ? kIter->m_sNodeText : Zov_String("");
}

CGUIWheel::SafeIterator CGUIWheel::GetCurrentNodeSafeIter() const
{
    return m_CurrentNodeSafeIter;
}

// A null iterator gives 0; an iterator not in the list gives the entry count, which
// SetCurrentNodeSafeIter treats as out of range.
unsigned int CGUIWheel::GetNodeIndexFromIter(const Iterator& kNodeIter) const
{
    if (kNodeIter.GetNode() == nullptr)
    {
        return 0;
    }
    unsigned int uiIndex = 0;
    for (Iterator kIter = m_kNodes.GetBegin(); kIter.GetNode() != nullptr; ++kIter, ++uiIndex)
    {
        if (kIter == kNodeIter)
        {
            return uiIndex;
        }
    }
    return uiIndex;
}

// Past the last entry the iteration wraps to the begin; a null iterator is returned unchanged.
CGUIWheel::Iterator CGUIWheel::GetNextNodeCyclic(Iterator kIter) const
{
    if (kIter.GetNode() == nullptr)
    {
        return kIter;
    }
    ++kIter;
    return kIter.GetNode() != nullptr ? kIter : m_kNodes.GetBegin();
}

// Before the first entry the iteration wraps to GetEnd().
CGUIWheel::Iterator CGUIWheel::GetPreviousNodeCyclic(Iterator kIter) const
{
    if (kIter.GetNode() == nullptr)
    {
        return kIter;
    }
    --kIter;
    return kIter.GetNode() != nullptr ? kIter : m_kNodes.GetEnd();
}

// Nothing happens when the index is current already and an entry is current; an index past the end
// is ignored further down.
void CGUIWheel::SetCurrentNode(unsigned int uiNodeIndex)
{
    if (m_CurrentNodeSafeIter.GetNode() == nullptr || m_CurrentNodeIndex != uiNodeIndex)
    {
        SetCurrentNodeSafeIter(SafeIterAt(uiNodeIndex));
    }
}

// The one place that changes the current entry, keeping index and iterator together. A null
// iterator is ignored; one not in the list falls back to the first entry without notifying. Only a
// real change notifies the data pool, with the new entry's text as a string value.
void CGUIWheel::SetCurrentNodeSafeIter(const SafeIterator& kNodeSafeIter)
{
    if (kNodeSafeIter.GetNode() == nullptr)
    {
        return;
    }
    const unsigned int uiIndex = GetNodeIndexFromIter(kNodeSafeIter);
    if (uiIndex >= m_kNodes.GetQuantity())
    {
        m_CurrentNodeIndex = 0;
        m_CurrentNodeSafeIter = m_kNodes.GetBeginSafe();
        return;
    }
    if (uiIndex == m_CurrentNodeIndex && kNodeSafeIter.GetNode() == m_CurrentNodeSafeIter.GetNode())
    {
        return;
    }
    m_CurrentNodeIndex = uiIndex;
    m_CurrentNodeSafeIter = kNodeSafeIter;
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(kNodeSafeIter->m_sNodeText, CGUIValue::ZOV_STRING), this,
                                               0, 0);
    }
}

// --- placement and drawing ---------------------------------------------------------------------

void CGUIWheel::AdjustSize()
{
    const bool bHorizontal = m_eDirection == CGUICommonEnums::OR_HORIZONTAL;
    const float vLength = bHorizontal ? m_vWidth : m_vHeight;
    const float vEntry = bHorizontal ? m_vNodeDefaultWidth : m_vNodeDefaultHeight;
    const int iFit = TruncToInt(static_cast<double>(vLength) / vEntry);
    m_uiNumOfVisibleNodes = iFit > 0 ? static_cast<unsigned int>(iFit) : 0u;
    const float vRemaining = vLength - static_cast<float>(m_uiNumOfVisibleNodes) * vEntry;
    m_vRemainingSpaceX = bHorizontal ? vRemaining : 0.0f;
    m_vRemainingSpaceY = bHorizontal ? 0.0f : vRemaining;
    m_vNodeX = bHorizontal ? vEntry : 0.0f;
    m_vNodeY = bHorizontal ? 0.0f : vEntry;
    AdjustNodesRelativePositions();
}

void CGUIWheel::SetWidth(const float& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    AdjustSize();
}

void CGUIWheel::SetHeight(const float& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    AdjustSize();
}

// Cyclic wheels lay out around the current entry, others from the first entry; both end in
// PlaceFrom.
void CGUIWheel::AdjustNodesRelativePositions()
{
    if (m_bCyclic)
    {
        AdjustNodesRelativePositionsCyclic();
    }
    else
    {
        AdjustNodesRelativePositionsNotCyclic();
    }
}

// Puts uiCount entries one step apart from (vX, vY) plus the scroll offsets, and gives the current
// entry the focussed font and colour and all others the normal ones. A cyclic walk wraps round the
// list; a plain walk stopping at the end logs and ends early.
void CGUIWheel::PlaceFrom(Iterator kFirst, unsigned int uiCount, float vX, float vY, bool bCyclic)
{
    const ColorValue_t kEntryColor = GetColorProperty(INDEX_COLOR_ENTRY);
    const ColorValue_t kCurrentColor = GetColorProperty(INDEX_COLOR_FOCUSSEDENTRY);
    const ListNode<NodeInfo>* pkCurrent = m_CurrentNodeSafeIter.GetNode();
    Iterator kIter = kFirst;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        if (kIter.GetNode() == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR, "CGUIWheel::AdjustNodesRelativePositions Iter OutOfRange!\n");
            break;
        }
        CGUIText* pkText = kIter->m_pkGUIText;
        if (pkText != nullptr)
        {
            pkText->SetRelXPos(m_vCurrentScrollPosX + vX);
            pkText->SetRelYPos(m_vCurrentScrollPosY + vY);
            const bool bCurrent = kIter.GetNode() == pkCurrent;
            pkText->SetFont(bCurrent ? m_eFocussedEntryFont : m_eEntriesFont);
            ApplyColor(*pkText, bCurrent ? kCurrentColor : kEntryColor);
        }
        if (bCyclic)
        {
            kIter = GetNextNodeCyclic(kIter);
        }
        else
        {
            ++kIter;
        }
        vX += m_vNodeX;
        vY += m_vNodeY;
    }
    InvalidateArea();
}

// Positions the first entry so that the current one is centred once the scroll offset is S/2.
// Example: width 200, S = 40, current index 2: vStart = −80 and vX = −80 + 100 − 40 = −20, so
// entry 2 sits at −20 + 80 + 20 = 80 and spans 80 to 120 around the centre 100. m_vAdditionalSpace
// shifts the whole list while an animation overshoots an end.
void CGUIWheel::AdjustNodesRelativePositionsNotCyclic()
{
    const float vS = GetDefaultNodeSizeCurrentDirection();
    const float vStart = -static_cast<float>(GetCurrentNode()) * vS;
    float vX = 0.0f;
    float vY = 0.0f;
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL)
    {
        vX = m_vAdditionalSpace + vStart + (m_vWidth * 0.5f - vS);
    }
    else
    {
        vY = m_vAdditionalSpace + vStart + (m_vHeight * 0.5f - vS);
    }
    PlaceFrom(m_kNodes.GetBegin(), m_kNodes.GetQuantity(), vX, vY, false);
}

// Draws the current entry at the centre with some entries before it, then continues round the list
// so each entry is placed exactly once.
void CGUIWheel::AdjustNodesRelativePositionsCyclic()
{
    const unsigned int uiN = m_kNodes.GetQuantity();
    if (uiN == 0)
    {
        return;
    }
    if (m_CurrentNodeSafeIter.GetNode() == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIWheel::AdjustNodesRelativePositionsCyclic() No valid current entry!\n");
        return;
    }
    // At most ceil(N / 2) − 1 entries go before the current one, and not more than half the
    // visible count. Example: N = 7 gives 3; with 5 visible it becomes 2.
    unsigned int uiBefore = (uiN + 1) / 2;
    if (uiBefore != 0)
    {
        --uiBefore;
    }
    if (uiBefore != 0 && uiBefore >= m_uiNumOfVisibleNodes / 2)
    {
        uiBefore = m_uiNumOfVisibleNodes / 2;
    }
    // The gap left of (above) the current entry needs one more entry while
    // the wheel stands between two entries; never more steps than there are
    // other entries, or the single entry of a wheel would be drawn a slot
    // away from the centre.
    if ((m_vCurrentScrollPosX > 0.0f || m_vCurrentScrollPosY > 0.0f) && uiBefore + 1 < uiN)
    {
        ++uiBefore;
    }
    const float vS = GetDefaultNodeSizeCurrentDirection();
    float vX = 0.0f;
    float vY = 0.0f;
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL)
    {
        // The first slot starts one entry before the centre; the loop below steps it back once per
        // entry placed before the current one.
        vX = m_vWidth * 0.5f - vS;
    }
    else
    {
        vY = m_vHeight * 0.5f - vS;
    }
    Iterator kIter(m_CurrentNodeSafeIter.GetNode());
    for (unsigned int i = 0; i < uiBefore; ++i)
    {
        kIter = GetPreviousNodeCyclic(kIter);
        vX -= m_vNodeX;
        vY -= m_vNodeY;
    }
    PlaceFrom(kIter, uiN, vX, vY, true);
}

// Draws the background nine-patch over the visible rectangle with the control's alpha, then every
// entry's text at the place PlaceFrom gave it.
bool CGUIWheel::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vX = m_vXPosAbsParent + m_vXPosRelVisible;
    const float vY = m_vYPosAbsParent + m_vYPosRelVisible;
    rkGfx.BlitImgNinePatch(m_eBGImage, CGUIRect(vX, vY, vX + m_vWidthVisible, vY + m_vHeightVisible), m_kNinePatch,
                           m_ubAlpha);
    for (Iterator kIter = m_kNodes.GetBegin(); kIter.GetNode() != nullptr; ++kIter)
    {
        if (kIter->m_pkGUIText != nullptr)
        {
            kIter->m_pkGUIText->PrintText();
        }
    }
    return false;
}

// --- input -------------------------------------------------------------------------------------

void CGUIWheel::AdjustCurrentScrollPosAndNode(float vDragDelta)
{
    if (m_kNodes.IsEmpty())
    {
        return;
    }
    int iIndex = 0;
    int iCycle = 0;
    float vOffset = 0.0f;
    GetNodeIndexInRelPos(vDragDelta, iIndex, iCycle, vOffset);
    if (m_bCyclic || iCycle == 0)
    {
        CGUILifeWatch kWatch(LifeWatch());
        SetCurrentNode(static_cast<unsigned int>(iIndex));
        if (kWatch.Gone())
        {
            return;
        }
        SetCurrentScrollPosForCurrentDirection(vOffset);
    }
    AdjustNodesRelativePositions();
}

// Records where and when the press started, for the flick speed in DoDragEnd, and catches a
// running scroll.
bool CGUIWheel::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Now();
    m_bDraggedSincePress = false;
    if (IsScrolling())
    {
        StopScrollingAnimation();
    }
    return true;
}

// The time of the last move lets DoDragEnd tell a flick from a finger that stopped before release.
bool CGUIWheel::DoDrag(const float& vDeltaX, const float& vDeltaY, const float&, const float&)
{
    m_uiDragTimeStamp = Now();
    m_bDraggedSincePress = true;
    // Only the delta along the scroll axis moves the wheel.
    AdjustCurrentScrollPosAndNode(m_eDirection == CGUICommonEnums::OR_HORIZONTAL ? vDeltaX : vDeltaY);
    return true;
}

bool CGUIWheel::DoDragEnd(const float& vAbsX, const float& vAbsY)
{
    const bool bDragged = m_bDraggedSincePress;
    m_bDraggedSincePress = false;
    const unsigned int uiN = m_kNodes.GetQuantity();
    if (uiN == 0)
    {
        return true;
    }
    // A tap ends with the click, which already scrolls to the tapped
    // entry: without a drag step the release must not replace that.
    if (!bDragged && IsScrolling())
    {
        return true;
    }
    // The speed is the average over the whole press, from press point to release point; it stays 0
    // when the last move is FLICK_TIMEOUT or longer ago, so a finger that rested lets the wheel
    // settle where it is.
    const unsigned int uiNow = Now();
    const unsigned int uiDuration = uiNow - m_uiDragStarted;
    const float vDistance =
        m_eDirection == CGUICommonEnums::OR_HORIZONTAL ? vAbsX - m_kDragStart.m_vX : vAbsY - m_kDragStart.m_vY;
    float vSpeed = 0.0f;
    if (uiNow - m_uiDragTimeStamp < FLICK_TIMEOUT && uiDuration != 0)
    {
        // Distance per timer unit scaled by 1000.
        vSpeed = vDistance / static_cast<float>(uiDuration) * 1000.0f;
    }
    const float vS = GetDefaultNodeSizeCurrentDirection();
    m_iAniStartNodeIndex = static_cast<int>(m_CurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    const float vStart = IndexCycleOffsetToPixel(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    // The flick runs on by speed × 0.28125 pixels: at a speed of 800 that is 225 pixels past the
    // start. The target's offset is then set to S/2, so the animation ends with an entry centred.
    PixelToIndexCycleOffset(vSpeed * 0.25f * 0.5f * 2.25f + vStart, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle,
                            m_vAniTargetScrollPos);
    m_vAniTargetScrollPos = vS * 0.5f;
    m_eEasingTypeCurrent = m_eEasingTypeNormal;
    m_vEasingDurationCurrent = m_vEasingDurationNormal;
    // On a non-cyclic wheel a target beyond an end becomes the end entry, and the back easing is
    // used for that and for a list still drawn shifted; the cycle is reset so the target lies
    // within the list.
    if (!m_bCyclic)
    {
        if (m_iAniTargetNodeCycle != 0)
        {
            m_iAniTargetNodeIndex = m_iAniTargetNodeCycle > 0 ? 0 : static_cast<int>(uiN) - 1;
        }
        if (m_iAniTargetNodeCycle != 0 || m_vAdditionalSpace != 0.0f)
        {
            m_eEasingTypeCurrent = m_eEasingTypeBack;
            m_vEasingDurationCurrent = m_vEasingDurationBack;
        }
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
    return true;
}

// A tap scrolls to the entry under it: the distance from the control's centre to the tap point is
// added to the current pixel.
bool CGUIWheel::DoClick(const float& vAbsX, const float& vAbsY)
{
    const unsigned int uiN = m_kNodes.GetQuantity();
    if (uiN == 0)
    {
        return true;
    }
    const float vDistance = m_eDirection == CGUICommonEnums::OR_HORIZONTAL
                                ? m_vXPosAbsParent + m_vXPosRelVisible + m_vWidthVisible * 0.5f - vAbsX
                                : m_vYPosAbsParent + m_vYPosRelVisible + m_vHeightVisible * 0.5f - vAbsY;
    int iIndex = 0;
    int iCycle = 0;
    float vOffset = 0.0f;
    GetNodeIndexInRelPos(vDistance, iIndex, iCycle, vOffset);
    if (!m_bCyclic && iCycle != 0)
    {
        // Beyond an end of a non-cyclic wheel lies no entry: the tap goes to
        // the end entry, not to one counted round from the other end.
        iIndex = iCycle > 0 ? 0 : static_cast<int>(uiN) - 1;
    }
    ScrollToAnimated(static_cast<unsigned int>(iIndex));
    return true;
}

// Ignored while this wheel is being dragged, so a data-pool update cannot fight the finger;
// otherwise the wheel moves to the value's text, animated or at once as m_bAnimatedUpdate says. It
// reports true in each case.
bool CGUIWheel::SetValue(const CGUIValue& kValue)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasEventHandler() && rkManager.GetEventHandler().GetDraggedObject() == this)
    {
        return true;
    }
    const Zov_String kText = kValue.ToString();
    if (m_bAnimatedUpdate)
    {
        ScrollToAnimated(kText);
    }
    else
    {
        ScrollTo(kText);
    }
    return true;
}

// --- scrolling ---------------------------------------------------------------------------------

void CGUIWheel::ScrollTo(unsigned int uiNodeIndex)
{
    if (m_CurrentNodeSafeIter.GetNode() != nullptr && uiNodeIndex == GetCurrentIndex())
    {
        return;
    }
    StopScrollingAnimation();
    if (uiNodeIndex < m_kNodes.GetQuantity())
    {
        CGUILifeWatch kWatch(LifeWatch());
        SetCurrentNode(uiNodeIndex);
        if (kWatch.Gone())
        {
            return;
        }
        SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
        AdjustNodesRelativePositions();
    }
}

// A text with no exact match leaves the current entry but still stops scrolling and recentres it.
void CGUIWheel::ScrollTo(const Zov_String& kNodeText)
{
    if (m_CurrentNodeSafeIter.GetNode() != nullptr && kNodeText == GetCurrentValue())
    {
        return;
    }
    StopScrollingAnimation();
    CGUILifeWatch kWatch(LifeWatch());
    SetCurrentNodeSafeIter(SafeIterOnText(kNodeText));
    if (kWatch.Gone())
    {
        return;
    }
    SetCurrentScrollPosForCurrentDirection(GetDefaultNodeSizeCurrentDirection() * 0.5f);
    AdjustNodesRelativePositions();
}

// Sets up an animation from the current position to the entry centred. On a cyclic wheel a way
// longer than half a cycle goes round the other side: with N = 10 and S = 20 (cycle 200), −150
// becomes 50.
void CGUIWheel::ScrollToAnimated(unsigned int uiNodeIndex)
{
    const unsigned int uiN = m_kNodes.GetQuantity();
    if (uiN == 0 || uiNodeIndex >= uiN)
    {
        return;
    }
    const float vS = GetDefaultNodeSizeCurrentDirection();
    const float vHalf = static_cast<float>(uiN) * vS * 0.5f;
    m_iAniStartNodeIndex = static_cast<int>(m_CurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    const float vStart = IndexCycleOffsetToPixel(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    float vDistance = IndexCycleOffsetToPixel(static_cast<int>(uiNodeIndex), 0, vS * 0.5f) - vStart;
    if (m_bCyclic && std::fabs(vDistance) > vHalf)
    {
        // The shorter way round.
        vDistance += vDistance <= 0.0f ? 2.0f * vHalf : -2.0f * vHalf;
    }
    PixelToIndexCycleOffset(vStart + vDistance, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    m_eEasingTypeCurrent = m_eEasingTypeNormal;
    m_vEasingDurationCurrent = m_vEasingDurationNormal;
    if (!m_bCyclic)
    {
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
}

// A text with no exact match scrolls to the first entry.
void CGUIWheel::ScrollToAnimated(const Zov_String& kNodeText)
{
    if (m_CurrentNodeSafeIter.GetNode() != nullptr && kNodeText == GetCurrentValue())
    {
        return;
    }
    const SafeIterator kIter = SafeIterOnText(kNodeText);
    ScrollToAnimated(kIter.GetNode() != nullptr ? GetNodeIndexFromIter(kIter) : 0u);
}

// One timer step: eases from the start pixel to the target pixel over the elapsed time and shows
// that position. m_uiDragTimeStamp holds the animation's start time, set by
// StartScrollingAnimation.
void CGUIWheel::DoAnimate(const float&)
{
    if (m_kNodes.IsEmpty())
    {
        StopScrollingAnimation();
        return;
    }
    const unsigned int uiElapsed = Now() - m_uiDragTimeStamp;
    const float vBegin = IndexCycleOffsetToPixel(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    const float vEnd = IndexCycleOffsetToPixel(m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    CGUIEasing kEasing;
    const float vPixel = kEasing.Ease(m_eEasingTypeCurrent, static_cast<float>(uiElapsed), vBegin, vEnd - vBegin,
                                      m_vEasingDurationCurrent);
    int iIndex = 0;
    int iCycle = 0;
    float vOffset = 0.0f;
    PixelToIndexCycleOffset(vPixel, iIndex, iCycle, vOffset);
    // Within the list the eased position picks the current entry and the list is drawn unshifted.
    if (m_bCyclic || iCycle == 0)
    {
        m_vAdditionalSpace = 0.0f;
        CGUILifeWatch kWatch(LifeWatch());
        SetCurrentNode(static_cast<unsigned int>(iIndex));
        if (kWatch.Gone())
        {
            return;
        }
    }
    else
    {
        // Beyond an end: the last entry reached stays current and the whole
        // list is drawn shifted on in the direction of the motion.
        const float vS = GetDefaultNodeSizeCurrentDirection();
        m_vAdditionalSpace = iCycle > 0 ? vS : -vS;
    }
    SetCurrentScrollPosForCurrentDirection(vOffset);
    AdjustNodesRelativePositions();
    // Ends once the elapsed time passes the truncated duration; the comparison is in 64 bits so an
    // unsigned elapsed time above the int range does not wrap.
    if (static_cast<long long>(TruncToInt(m_vEasingDurationCurrent)) < static_cast<long long>(uiElapsed))
    {
        StopScrollingAnimation();
    }
}

// Scrolling means this wheel has a callback with the timer; without a timer it is false.
bool CGUIWheel::IsScrolling() const
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasTimer() && rkManager.GetTimer().IsAnimating(this);
}

// Each start resets the start time, so a new target restarts the easing from its beginning; the
// callback is added only once. Needs a timer to exist.
void CGUIWheel::StartScrollingAnimation()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    m_uiDragTimeStamp = rkTimer.GetTime();
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(ANIMATION_INTERVAL, this);
    }
}

// Without a timer there is nothing to stop.
void CGUIWheel::StopScrollingAnimation()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}
