#ifndef GUI_WHEEL_H
#define GUI_WHEEL_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIEasing.h"
#include "GUINinePatch.h"
#include "GUIObject.h"
#include "GUIPoint.h"
#include "GUIStandardIDs.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUIText;

/// A value picker: one control that shows text entries one after another
/// along one axis, the current entry centred in a font and colour of its
/// own. The entries are generated from an integer range (filled up to a
/// minimum number of characters and framed by a prefix and a postfix) or
/// added one by one by the application. A cyclic wheel wraps around; a
/// non-cyclic one ends at both sides.
///
/// The user drags the wheel (the entries follow the finger), flicks it on
/// and it snaps an entry to the centre with an eased animation stepped by
/// the timer every 50 ms; a tap scrolls the tapped entry to the centre. Each
/// change of the current entry, also while the wheel turns, is reported to
/// the value observers as the entry's text.
///
/// Positions along the axis: S is the entry size along the axis, N the
/// number of entries and P = N x S the period. A position is a triple
/// (index, cycle, offset) with the offset in [0, S); the current entry rests
/// centred at offset S / 2. The pixel of a position, cycle x P +
/// (N - index - 1) x S + offset, grows toward the first entry.
///
/// Ownership: the wheel owns its entries, each entry its text object; the
/// wheel holds one request on each of its two fonts and on its background
/// image. GUI thread only.
class CGUIWheel : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    /// One entry: its text and the text object that shows it.
    class NodeInfo
    {
    public:
        /// An empty entry without text object.
        NodeInfo();
        /// The text and a single-line text object of the parent, centred in
        /// the box (x, y, width, height), font DUMMY_FONT.
        NodeInfo(CGUIObject* pkParent, const Zov_String& kNodeText, float vXPos, float vYPos, float vWidth,
                 float vHeight);
        NodeInfo(const NodeInfo& rkOther);
        /// Copies the text; the text object becomes a clone of the other's,
        /// shown in the same object (none when the other has none).
        NodeInfo& operator=(const NodeInfo& rkOther);
        ~NodeInfo();

        /// The order of sorted lists (a holds "a > b" when b belongs before
        /// a): texts that are no integers first, in descending text order,
        /// then integers in descending numeric order.
        bool operator>(const NodeInfo& rkNode) const;
        /// Equal texts.
        bool operator==(const NodeInfo& rkNode) const { return m_sNodeText == rkNode.m_sNodeText; }

        Zov_String m_sNodeText;
        CGUIText* m_pkGUIText;
    };

    typedef Zov_TListDoubleLinked<NodeInfo> NodeList;
    typedef Zov_TIterator<NodeInfo> Iterator;
    typedef Zov_TSafeIterator<NodeInfo> SafeIterator;

    static constexpr unsigned int INDEX_COLOR_ENTRY = 0;
    static constexpr unsigned int INDEX_COLOR_FOCUSSEDENTRY = 1;

    static constexpr unsigned int GUIWHEEL_CLASS_VERSION = 7;
    static constexpr unsigned int GUIWHEEL_CLASS_MIN_VERSION = 0;

    /// Most entries a range may generate: as many as fit in the heap, each
    /// counted with its text object. The heap is what the platform reports
    /// free; where it reports nothing (the desktop's heap has no fixed size),
    /// a share of memory, smaller for a stream's range, since a few bytes of
    /// a file must not be able to claim much of it.
    static long long MaxRangeEntries(bool bFromStream);
    static constexpr unsigned long APPLICATION_RANGE_BYTES = 256ul << 20;
    static constexpr unsigned long STREAMED_RANGE_BYTES = 16ul << 20;
    /// Timer period of the scrolling animation in ms.
    static constexpr unsigned int ANIMATION_INTERVAL = 50;
    /// A release counts as a flick only when the finger moved within this
    /// many ms before it.
    static constexpr unsigned int FLICK_TIMEOUT = 100;
    /// The entry shown when a range generates nothing or the last entry is
    /// deleted.
    static const char* const EMPTY_RANGE_TEXT;

    static constexpr const char* XMLTAG_WHEEL = "GUIWheel";
    static constexpr const char* XMLTAG_BACKGROUNDIMAGEID = "BackgroundImageID";
    static constexpr const char* XMLTAG_WHEELDIRECTION = "WheelDirection";
    static constexpr const char* XMLTAG_ORIENTATION = "Orientation";
    static constexpr const char* XMLTAG_EASINGTYPE = "EasingType";
    static constexpr const char* XMLTAG_EASINGDURATION = "EasingDuration";
    static constexpr const char* XMLTAG_ANIMATEDUPDATE = "AnimatedUpdate";
    static constexpr const char* XMLTAG_ENTRIESFONTID = "EntriesFontID";
    static constexpr const char* XMLTAG_ENTRIESFONTCOLOR = "EntriesFontColor";
    static constexpr const char* XMLTAG_FOCUSSEDENTRYFONTID = "FocussedEntryFontID";
    static constexpr const char* XMLTAG_FOCUSSEDENTRYFONTCOLOR = "FocussedEntryFontColor";
    static constexpr const char* XMLTAG_ENTRYWIDTH = "EntryWidth";
    static constexpr const char* XMLTAG_ENTRYHEIGHT = "EntryHeight";
    static constexpr const char* XMLTAG_FOCUSSEDVALUE = "FocussedValue";
    static constexpr const char* XMLTAG_CYCLIC = "Cyclic";
    static constexpr const char* XMLTAG_USERANGE = "UseRange";
    static constexpr const char* XMLTAG_MINVALUE = "MinValue";
    static constexpr const char* XMLTAG_MAXVALUE = "MaxValue";
    static constexpr const char* XMLTAG_STEPSIZE = "StepSize";
    static constexpr const char* XMLTAG_MINIMALNUMBEROFDIGITS = "MinimalNumberOfDigits";
    static constexpr const char* XMLTAG_FILLUPSTRING = "FillUpString";
    static constexpr const char* XMLTAG_PREFIXSTRING = "PrefixString";
    static constexpr const char* XMLTAG_POSTFIXSTRING = "PostfixString";
    static constexpr const char* XMLTAG_FILLUPFROMBEGINOFTEXT = "FillUpFromBeginOfText";

    /// Used by the factory before streaming: no entries until the stream
    /// has been read.
    CGUIWheel();
    CGUIWheel(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const ObjectHandle_t& eID);
    /// A wheel with the other's settings and no entries (see operator=).
    CGUIWheel(const CGUIWheel& rkOther);
    /// Copies the wheel's own settings (not the object base, not the
    /// entries); colours become the plain colours the other shows; fonts and
    /// the background image are requested anew.
    CGUIWheel& operator=(const CGUIWheel& rkOther);
    ~CGUIWheel() override;

    // --- CGUIObject ------------------------------------------------------------
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoClick(const float& vAbsX, const float& vAbsY) override;
    bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    void SetWidth(const float& vWidth) override;
    void SetHeight(const float& vHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    /// Ignored while the user drags the wheel; else scrolls (animated when
    /// the animated update is on) to the entry with the value's text.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;

    // --- entries -----------------------------------------------------------------
    /// Rebuilds the wheel: the range's entries (when the range is used), the
    /// geometry, and the focussed value made current and centred.
    virtual void AdaptWheel();
    /// Inserts an entry with the text (as it is) at the front, sorting the
    /// list when bSort; the current entry keeps its text.
    virtual void AddEntry(const Zov_String& kEntry, bool bSort);
    /// Removes the first entry with the text; an emptied list gets the
    /// entry "Empty Range".
    virtual void DeleteEntry(const Zov_String& kEntry);
    /// Removes every entry; no entry is current afterwards.
    virtual void DeleteAllEntries();

    // --- programmatic scrolling ------------------------------------------------------
    /// Makes the entry current and centres it at once (stops scrolling).
    virtual void ScrollTo(unsigned int uiNodeIndex);
    virtual void ScrollTo(const Zov_String& kNodeText);
    /// Scrolls to the entry with the eased animation (a cyclic wheel the
    /// shorter way round).
    virtual void ScrollToAnimated(unsigned int uiNodeIndex);
    virtual void ScrollToAnimated(const Zov_String& kNodeText);
    virtual unsigned int GetCurrentIndex() const;
    /// The current entry's text; empty when there is none.
    virtual Zov_String GetCurrentValue() const;
    /// The index of the first entry whose text is the normalised text; -1
    /// when none has it.
    virtual int SearchEntry(const Zov_String& kNodeText);

    /// One step of the scrolling animation.
    void DoAnimate(const float& vTimes) override;
    /// Puts fill-up, prefix and postfix around a generated entry.
    virtual void NormalizeEntry(Zov_String& kEntry);
    void OnColorPropertyChange() override;

    // --- settings ------------------------------------------------------------------
    void SetMinValue(int iMinValue) { m_iMinValue = iMinValue; }
    void SetMaxValue(int iMaxValue) { m_iMaxValue = iMaxValue; }
    void SetStepSize(int iStepSize) { m_iStepSize = iStepSize; }
    void SetUseRange(bool bUseRange) { m_bUseRange = bUseRange; }
    void SetCyclic(bool bCyclic) { m_bCyclic = bCyclic; }
    void SetMinDigitNumber(int iDigits) { m_iMinDigitNumber = iDigits; }
    void SetFillupString(const Zov_String& kFillup) { m_kFillupString = kFillup; }
    void SetPrefixString(const Zov_String& kPrefix) { m_kPrefixString = kPrefix; }
    void SetPostfixString(const Zov_String& kPostfix) { m_kPostfixString = kPostfix; }
    void SetFillFromBegin(bool bFillFromBegin) { m_bFillFromBegin = bFillFromBegin; }
    void SetFocussedValue(const Zov_String& kValue) { m_kFocussedValue = kValue; }
    void SetAnimatedUpdate(const bool& bAnimatedUpdate) { m_bAnimatedUpdate = bAnimatedUpdate; }
    int GetMinValue() const { return m_iMinValue; }
    int GetMaxValue() const { return m_iMaxValue; }
    int GetStepSize() const { return m_iStepSize; }
    bool IsUsingRange() const { return m_bUseRange; }
    bool IsCyclic() const { return m_bCyclic; }
    int GetMinDigitNumber() const { return m_iMinDigitNumber; }
    const Zov_String& GetFillupString() const { return m_kFillupString; }
    const Zov_String& GetPrefixString() const { return m_kPrefixString; }
    const Zov_String& GetPostfixString() const { return m_kPostfixString; }
    bool GetFillFromBegin() const { return m_bFillFromBegin; }
    const Zov_String& GetFocussedValue() const { return m_kFocussedValue; }
    bool GetAnimatedUpdate() const { return m_bAnimatedUpdate; }

    /// Stores the axis and rebuilds the wheel.
    void SetDirection(CGUICommonEnums::Orientation_t eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    /// A new font is requested (the old one freed) and the wheel rebuilt.
    void SetEntriesFont(const FontResource_t& eFont);
    void SetFocussedEntryFont(const FontResource_t& eFont);
    FontResource_t GetEntriesFont() const { return m_eEntriesFont; }
    FontResource_t GetFocussedEntryFont() const { return m_eFocussedEntryFont; }
    /// Colour of the other entries and of the current one: fixed, or bound
    /// to a global colour property. The entries take it when next placed.
    void SetEntriesColor(const unsigned int& uiColor);
    void SetEntriesColor(const GlobalProperty_t& eProperty);
    void SetFocussedEntryColor(const unsigned int& uiColor);
    void SetFocussedEntryColor(const GlobalProperty_t& eProperty);
    unsigned int GetEntriesColor() const { return GetColorValue(INDEX_COLOR_ENTRY); }
    unsigned int GetFocussedEntryColor() const { return GetColorValue(INDEX_COLOR_FOCUSSEDENTRY); }
    /// The background image, drawn as a nine-patch under the entries.
    void SetBackgroundImage(const ImageResource_t& eImage);
    ImageResource_t GetBackgroundImage() const { return m_eBGImage; }
    void SetNinePatch(const CGUINinePatch& kNinePatch);
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    /// Easing and duration (ms) of ordinary scrolling and of running back
    /// from beyond an end of a non-cyclic wheel.
    void SetEasingNormal(CGUIEasing::EasingType_t eType, float vDuration);
    void SetEasingBack(CGUIEasing::EasingType_t eType, float vDuration);
    CGUIEasing::EasingType_t GetEasingTypeNormal() const { return m_eEasingTypeNormal; }
    float GetEasingDurationNormal() const { return m_vEasingDurationNormal; }
    CGUIEasing::EasingType_t GetEasingTypeBack() const { return m_eEasingTypeBack; }
    float GetEasingDurationBack() const { return m_vEasingDurationBack; }
    /// Of the animation that runs (or ran last).
    CGUIEasing::EasingType_t GetEasingTypeCurrent() const { return m_eEasingTypeCurrent; }
    float GetEasingDurationCurrent() const { return m_vEasingDurationCurrent; }
    /// Size of every entry; a value of 0 or below (or not a number) becomes 1.
    virtual void SetDefaultNodeSize(float vWidth, float vHeight);
    float GetDefaultNodeWidth() const { return m_vNodeDefaultWidth; }
    float GetDefaultNodeHeight() const { return m_vNodeDefaultHeight; }
    /// S: the entry width when horizontal, else the entry height.
    virtual float GetDefaultNodeSizeCurrentDirection() const;

    unsigned int GetNumberOfEntries() const { return m_kNodes.GetQuantity(); }
    const NodeList& GetNodes() const { return m_kNodes; }
    unsigned int GetNumOfVisibleNodes() const { return m_uiNumOfVisibleNodes; }
    float GetAdditionalSpace() const { return m_vAdditionalSpace; }
    /// The scrolling animation's start and target positions.
    void GetAnimationStart(int& riIndex, int& riCycle, float& rvOffset) const;
    void GetAnimationTarget(int& riIndex, int& riCycle, float& rvOffset) const;

    // --- positions (see the class comment) ----------------------------------------------
    /// The pixel of a position; for an empty wheel the offset.
    virtual float IndexCycleOffsetToPixel(int iIndex, int iCycle, float vOffset) const;
    /// The position of a pixel; all zero for an empty wheel.
    virtual void PixelToIndexCycleOffset(float vPixel, int& riIndex, int& riCycle, float& rvOffset) const;
    /// The position vOffset pixels away from the wheel's own position.
    virtual void GetNodeIndexInRelPos(float vOffset, int& riIndex, int& riCycle, float& rvScrollPos) const;
    /// The offset of the current entry along the axis.
    virtual float GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(float vCurrentScrollPos);

protected:
    /// Replaces the entries by those of the range (at most
    /// MaxRangeEntries(false); a larger range is refused with an error line
    /// and leaves "Empty Range"), sorted, the first one current.
    virtual void CreateNodesFromRange();
    /// Places every entry's text object and gives it its font and colour.
    virtual void AdjustNodesRelativePositions();
    virtual void AdjustNodesRelativePositionsCyclic();
    virtual void AdjustNodesRelativePositionsNotCyclic();
    /// Follows a drag step; a non-cyclic wheel stops at its ends.
    virtual void AdjustCurrentScrollPosAndNode(float vDragDelta);
    /// Entries that fit and the step from one entry to the next.
    virtual void AdjustSize();
    virtual void SetCurrentNode(unsigned int uiNodeIndex);
    virtual unsigned int GetCurrentNode() const;
    virtual SafeIterator GetCurrentNodeSafeIter() const;
    /// The entry's position from the front; 0 for a null iterator, N when
    /// the entry is not in the list.
    virtual unsigned int GetNodeIndexFromIter(const Iterator& kNodeIter) const;
    /// Makes the entry current and notifies its text when that changes.
    virtual void SetCurrentNodeSafeIter(const SafeIterator& kNodeSafeIter);
    virtual Iterator GetNextNodeCyclic(Iterator kIter) const;
    virtual Iterator GetPreviousNodeCyclic(Iterator kIter) const;
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();

    /// The number of entries the range makes (64-bit, so that no range
    /// overflows); 0 for step 0.
    static long long RangeEntryCount(int iMin, int iMax, int iStep);

private:
    void Init();
    /// Gives back the entries, the fonts and the image; stops scrolling.
    void DeInit();
    /// A new entry with the text at the front of the list.
    void InsertEntryAtFront(const Zov_String& kText);
    /// An iterator on the entry at the index from the front (null past the end).
    SafeIterator SafeIterAt(unsigned int uiIndex);
    /// An iterator on the first entry with the text (null when none has it).
    SafeIterator SafeIterOnText(const Zov_String& kText);
    /// Sets the text objects of the entries from x, y on.
    void PlaceFrom(Iterator kFirst, unsigned int uiCount, float vX, float vY, bool bCyclic);
    void ReplaceFont(FontResource_t& reHeld, const FontResource_t& eNew);
    /// Whether the timer steps this wheel now.
    bool IsScrolling() const;
    /// The pixel of the wheel's own position.
    float CurrentPixel() const;

    NodeList m_kNodes;
    SafeIterator m_CurrentNodeSafeIter;
    unsigned int m_CurrentNodeIndex = 0;
    float m_vCurrentScrollPosX = 0.0f;
    float m_vCurrentScrollPosY = 0.0f;
    float m_vTargetPos = 0.0f;
    int m_iAniStartNodeIndex = 0;
    int m_iAniStartNodeCycle = 0;
    float m_vAniStartScrollPos = 0.0f;
    int m_iAniTargetNodeIndex = 0;
    int m_iAniTargetNodeCycle = 0;
    float m_vAniTargetScrollPos = 0.0f;
    float m_vNodeDefaultWidth = 100.0f;
    float m_vNodeDefaultHeight = 20.0f;
    bool m_bCyclic = true;
    bool m_bUseRange = true;
    int m_iMinValue = -10;
    int m_iMaxValue = 10;
    int m_iStepSize = 2;
    int m_iMinDigitNumber = 0;
    Zov_String m_kFillupString;
    Zov_String m_kPrefixString;
    Zov_String m_kPostfixString;
    bool m_bFillFromBegin = true;
    unsigned int m_uiDragTimeStamp = 0;
    unsigned int m_uiDragStarted = 0;
    CGUIPoint m_kDragStart;
    ImageResource_t m_eBGImage = DUMMY_IMAGE;
    CGUICommonEnums::Orientation_t m_eDirection = CGUICommonEnums::OR_HORIZONTAL;
    CGUIEasing::EasingType_t m_eEasingTypeCurrent = CGUIEasing::EASE_OUT_EXPO;
    CGUIEasing::EasingType_t m_eEasingTypeNormal = CGUIEasing::EASE_OUT_EXPO;
    CGUIEasing::EasingType_t m_eEasingTypeBack = CGUIEasing::EASE_OUT_EXPO;
    float m_vEasingDurationCurrent = 1500.0f;
    float m_vEasingDurationNormal = 1500.0f;
    float m_vEasingDurationBack = 750.0f;
    FontResource_t m_eEntriesFont = DUMMY_FONT;
    FontResource_t m_eFocussedEntryFont = DUMMY_FONT;
    Zov_String m_kFocussedValue;
    float m_vNodeX = 0.0f;
    float m_vNodeY = 0.0f;
    unsigned int m_uiNumOfVisibleNodes = 0;
    float m_vRemainingSpaceX = 0.0f;
    float m_vRemainingSpaceY = 0.0f;
    float m_vAdditionalSpace = 0.0f;
    CGUINinePatch m_kNinePatch;
    bool m_bAnimatedUpdate = false;
    /// A drag step came since the last button-down: the release is a flick
    /// rather than the end of a tap.
    bool m_bDraggedSincePress = false;
};

#endif // GUI_WHEEL_H
