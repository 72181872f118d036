/*
 * Builds a foldable section from two children: a check box bound as the headline button and a
 * reposition composite bound as the body, which receives added objects once both exist. Init
 * measures the headline, binds or creates both children and hangs a click behaviour on the button
 * that calls Expand on the button's parent. Expand sets the new height at once, or registers with
 * the timer so that DoAnimate eases the height and flips the state at the end. After each height
 * change the parent lays out again, and steps that may run foreign code check a life watch before
 * touching members.
 */
#include "GUIExpandingComposite.h"

#include "GUICheckBox.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIRepositionCompositeObject.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIText.h"
#include "GUITimer.h"
#include "GfxWrap.h"

namespace
{
const char* const cpcEndTag = "/GUIExpandingComposite";
const char* const cpcAnimationTag = "Animation";
const char* const cpcAnimationEndTag = "/Animation";
const char* const cpcHeadline = "Headline";
const char* const cpcFontID = "FontID";
const char* const cpcImageCollapsed = "ImageCollapsed";
const char* const cpcImageExpanded = "ImageExpanded";
const char* const cpcAnimated = "Animated";
const char* const cpcDurationCollapse = "DurationCollapse";
const char* const cpcDurationExpand = "DurationExpand";
// Used for both directions until SetAnimationDuration or a version 2 stream replaces it.
const unsigned int cuiDefaultDuration = 500;
} // namespace

CGUIExpandingComposite::CGUIExpandingComposite()
    : CGUICompositeObject(), m_kHeadline("Headline"), m_eFontID(DUMMY_FONT), m_eImageCollapsed(DUMMY_IMAGE),
      m_eImageExpanded(DUMMY_IMAGE), m_bAnimated(false), m_uiDurationCollapse(cuiDefaultDuration),
      m_uiDurationExpand(cuiDefaultDuration), m_pkExpandButton(), m_pkContainer(), m_pkExpandBehaviour(nullptr),
      m_bExpanded(true), m_kEasing(), m_vElapsedTime(0.0f), m_vCurrentDuration(0.0f), m_vEaseHeightStart(0.0f),
      m_vEaseHeightEnd(0.0f), m_vHeadlineHeight(0.0f), m_bExpandTarget(true)
{
    // Runs after every member is initialised, because Init reads the headline, font and images to
    // build and dress the button.
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                               const float& vWidth, const float& vHeight,
                                               const Zov_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kHeadline(kHeadline), m_eFontID(DUMMY_FONT),
      m_eImageCollapsed(DUMMY_IMAGE), m_eImageExpanded(DUMMY_IMAGE), m_bAnimated(false),
      m_uiDurationCollapse(cuiDefaultDuration), m_uiDurationExpand(cuiDefaultDuration), m_pkExpandButton(),
      m_pkContainer(), m_pkExpandBehaviour(nullptr), m_bExpanded(true), m_kEasing(), m_vElapsedTime(0.0f),
      m_vCurrentDuration(0.0f), m_vEaseHeightStart(0.0f), m_vEaseHeightEnd(0.0f), m_vHeadlineHeight(0.0f),
      m_bExpandTarget(true)
{
    Init();
}

CGUIExpandingComposite::CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const Zov_String& kHeadline, const ObjectHandle_t& eID)
    : CGUIExpandingComposite(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kHeadline,
                             eID)
{
}

// Removing the timer registration keeps the timer from stepping a section that no longer exists.
CGUIExpandingComposite::~CGUIExpandingComposite()
{
    // Button, body and the button's behaviour go with the children.
    StopAnimation();
}

CGUICheckBox* CGUIExpandingComposite::GetExpandButton() const
{
    // Only Init stores into the pointer, and only a check box.
    return static_cast<CGUICheckBox*>(m_pkExpandButton.get());
}

CGUIRepositionCompositeObject* CGUIExpandingComposite::GetContainer() const
{
    return static_cast<CGUIRepositionCompositeObject*>(m_pkContainer.get());
}

CGUIExpandingCompositeBehaviour* CGUIExpandingComposite::HeldBehaviour() const
{
    // The behaviour belongs to the button: it is gone when the button is,
    // or when the button was given another one.
    CGUICheckBox* pkButton = GetExpandButton();
    if (pkButton == nullptr || m_pkExpandBehaviour == nullptr || pkButton->GetBehaviour() != m_pkExpandBehaviour)
    {
        return nullptr;
    }
    return m_pkExpandBehaviour;
}

float CGUIExpandingComposite::HeadlineHeight() const
{
    // Measured height 12 gives 16; measured 20 gives 20. The floor also covers a font failure,
    // where Init leaves the measurement at 0.
    return m_vHeadlineHeight > MIN_HEADLINE_HEIGHT ? m_vHeadlineHeight : MIN_HEADLINE_HEIGHT;
}

void CGUIExpandingComposite::Init()
{
    SetXMLTag(XMLTAG_EXPANDINGCOMPOSITE);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    float vWidth = 0.0f;
    m_vHeadlineHeight = 0.0f;
    // The headline is measured with the section's own font, so a later SetFontID measures again
    // through the label instead.
    try
    {
        rkGfx.SetFont(m_eFontID);
        rkGfx.RequiredSpace(&m_kHeadline, vWidth, m_vHeadlineHeight);
    }
    catch (const CGUIException&)
    {
        // Traced by the font wrapper; the headline keeps its least height.
        m_vHeadlineHeight = 0.0f;
    }

    // Looks at the last two children only when there are more than two. This is the shape left
    // when a stream brought extra children besides an earlier pair.
    const unsigned int uiChildren = GetNumberOfChildren();
    CGUICheckBox* pkLastButton = uiChildren > 2 ? dynamic_cast<CGUICheckBox*>(GetChild(uiChildren - 2)) : nullptr;
    CGUIRepositionCompositeObject* pkLastBody =
        uiChildren > 2 ? dynamic_cast<CGUIRepositionCompositeObject*>(GetChild(uiChildren - 1)) : nullptr;
    // With exactly two children, these are taken as button and body. Either cast yields null when
    // the child has another type.
    if (uiChildren == 2)
    {
        m_pkExpandButton = dynamic_cast<CGUICheckBox*>(GetChild(0));
        m_pkContainer = dynamic_cast<CGUIRepositionCompositeObject*>(GetChild(1));
    }
    else if (pkLastButton != nullptr && pkLastBody != nullptr)
    {
        // Read with other children than its two: a button and a body after
        // them are the ones an earlier reading added, so that reading what
        // the section writes adds no more each time.
        m_pkExpandButton = pkLastButton;
        m_pkContainer = pkLastBody;
    }
    else
    {
        // Covers zero, one, or more than two children without a button and body pair at the end.
        // New ones are created, and a stream written later then holds them.
        m_pkExpandButton = nullptr;
        m_pkContainer = nullptr;
        const float vButtonHeight = HeadlineHeight();
        // The button spans the full width at the top with the floored headline height. The body
        // takes the rest: a section 200 high with a 16 high headline gets a body 184 high starting
        // at y 16.
        CGUICheckBox* pkButton = new CGUICheckBox(this, 0.0f, 0.0f, m_vWidth, vButtonHeight, true, NO_HANDLE);
        m_pkExpandButton = pkButton;
        CGUIRepositionCompositeObject* pkBody =
            new CGUIRepositionCompositeObject(this, 0.0f, vButtonHeight, m_vWidth, m_vHeight - vButtonHeight,
                                              CGUILayoutHelper::REPOSITION_ALIGN_TOP, 0.0f, NO_HANDLE);
        m_pkContainer = pkBody;
    }
    // The tags name the two children in written streams.
    if (GetContainer() != nullptr)
    {
        GetContainer()->SetXMLTag(XMLTAG_CONTAINER);
    }

    CGUICheckBox* pkButton = GetExpandButton();
    if (pkButton != nullptr)
    {
        pkButton->SetXMLTag(XMLTAG_EXPANDBUTTON);
        pkButton->SetLabel(m_kHeadline);
        if (pkButton->GetLabel() != nullptr)
        {
            pkButton->GetLabel()->SetFont(m_eFontID);
        }
        SetImages(m_eImageCollapsed, m_eImageExpanded);
        // A fresh behaviour is made only when the button does not already carry this section's
        // behaviour. This keeps a second Init from stacking another one.
        if (HeldBehaviour() == nullptr)
        {
            m_pkExpandBehaviour = new CGUIExpandingCompositeBehaviour();
            pkButton->SetBehaviour(m_pkExpandBehaviour);
        }
        // The button's selection mirrors m_bExpanded, which is not streamed, so a section read
        // from a stream keeps its current state.
        pkButton->SetSelected(m_bExpanded);
    }
    UpdateElements();
}

void CGUIExpandingComposite::UpdateElements()
{
    CGUICheckBox* pkButton = GetExpandButton();
    CGUIRepositionCompositeObject* pkBody = GetContainer();
    if (pkButton == nullptr || pkBody == nullptr)
    {
        return;
    }
    // Only position and the button's size are set; the body keeps its own width and height, and
    // its top follows the button's height.
    pkButton->SetRelXPos(0.0f);
    pkButton->SetRelYPos(0.0f);
    pkButton->SetWidth(m_vWidth);
    pkButton->SetHeight(HeadlineHeight());
    pkBody->SetRelXPos(0.0f);
    pkBody->SetRelYPos(pkButton->GetHeight());
}

bool CGUIExpandingComposite::AddObject(CGUIObject* pkObject)
{
    CGUICheckBox* pkButton = GetExpandButton();
    CGUIRepositionCompositeObject* pkBody = GetContainer();
    // The exact count of two matters: during building or reading the pointers are still null, so
    // children go to the section itself and Init can bind them.
    if (pkButton != nullptr && pkBody != nullptr && GetNumberOfChildren() == 2)
    {
        return pkBody->AddObject(pkObject);
    }
    return CGUICompositeObject::AddObject(pkObject);
}

void CGUIExpandingComposite::AdjustContainer()
{
    CGUICheckBox* pkButton = GetExpandButton();
    CGUIRepositionCompositeObject* pkBody = GetContainer();
    if (pkButton == nullptr || pkBody == nullptr)
    {
        return;
    }
    // Restacking resizes the body, and a pass over its children may notify
    // a party that deletes this section.
    CGUILifeWatch kWatch(LifeWatch());
    // RepositionChildren restacks the body's children and may change the body's height, which the
    // next lines read.
    pkBody->RepositionChildren();
    if (kWatch.Gone())
    {
        return;
    }
    // Expanded: button 16 plus body 184 gives 200. Folded: only the 16 of the button.
    SetHeight(m_bExpanded ? pkButton->GetHeight() + pkBody->GetHeight() : pkButton->GetHeight());
}

void CGUIExpandingComposite::SetWidth(const float& vWidth)
{
    // The equality check skips the base class's layout pass and any notifications when nothing
    // changes.
    if (vWidth == m_vWidth)
    {
        return;
    }
    // The children's layout pass may notify a party that deletes this.
    CGUILifeWatch kWatch(LifeWatch());
    CGUICompositeObject::SetWidth(vWidth);
    if (kWatch.Gone())
    {
        return;
    }
    UpdateElements();
}

void CGUIExpandingComposite::SetHeight(const float& vHeight)
{
    if (vHeight == m_vHeight)
    {
        return;
    }
    CGUILifeWatch kWatch(LifeWatch());
    CGUICompositeObject::SetHeight(vHeight);
    if (kWatch.Gone())
    {
        return;
    }
    UpdateElements();
}

// --- folding ------------------------------------------------------------------------------------

void CGUIExpandingComposite::NotifyParentOfHeight()
{
    CGUICompositeObject* pkParent = GetParent();
    if (pkParent == nullptr)
    {
        return;
    }
    // The parent's pass resizes siblings, which may notify (a calendar
    // publishes its date): the party notified may delete the parent.
    const CSafeGUIObjectPtr pkParentLeft(pkParent);
    if (pkParent->GetLayouter() != nullptr)
    {
        pkParent->GetLayouter()->DoLayout(CGUILayouter::CHANGED_HEIGHT);
    }
    if (pkParentLeft.get() != nullptr)
    {
        pkParent->InvalidateChildren();
    }
}

void CGUIExpandingComposite::StopAnimation()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // No timer may exist, for example while the section is being destroyed late, so removal is
    // guarded.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIExpandingComposite::Expand()
{
    CGUICheckBox* pkButton = GetExpandButton();
    CGUIRepositionCompositeObject* pkBody = GetContainer();
    if (m_bAnimated)
    {
        const float vBodyHeight = pkBody != nullptr ? pkBody->GetHeight() : 0.0f;
        // The direction follows the current state: an expanded section animates with the collapse
        // duration from the body height down to 0.
        m_vCurrentDuration = static_cast<float>(m_bExpanded ? m_uiDurationCollapse : m_uiDurationExpand);
        m_vEaseHeightStart = m_bExpanded ? vBodyHeight : 0.0f;
        m_vEaseHeightEnd = m_bExpanded ? 0.0f : vBodyHeight;
        // m_bExpanded is left unchanged until DoAnimate reaches the end, so the button's selection
        // stays as it was during the whole animation.
        m_bExpandTarget = !m_bExpanded;
        m_vElapsedTime = 0.0f;
        // Replaces a running registration: a click during an animation
        // starts it again from its beginning.
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(ANIMATION_PERIOD, this);
        return;
    }
    // The layout passes of the new height may notify a party that deletes
    // this section (or its dialog); the selection of the button is the
    // last step.
    CGUILifeWatch kWatch(LifeWatch());
    if (pkBody != nullptr)
    {
        const float vButtonHeight = pkButton != nullptr ? pkButton->GetHeight() : 0.0f;
        // Expanded with button 16 and body 184, the section shrinks to 16; folded, it grows to
        // 200. The body's own height never changes, so it is always the height to unfold to.
        SetHeight((m_bExpanded ? 0.0f : pkBody->GetHeight()) + vButtonHeight);
        if (kWatch.Gone())
        {
            return;
        }
    }
    NotifyParentOfHeight();
    if (kWatch.Gone())
    {
        return;
    }
    // Fetched again because the layout passes may have deleted the button, and the safe pointer
    // then reads null.
    pkButton = GetExpandButton();
    m_bExpanded = !m_bExpanded;
    if (pkButton != nullptr)
    {
        pkButton->SetSelected(m_bExpanded);
    }
}

void CGUIExpandingComposite::DoAnimate(const float& vTimes)
{
    // Each tick adds vTimes periods of 25 ms. With a duration of 500 from 184 to 0, after 10 ticks
    // the elapsed time is 250 and a linear ease gives 92.
    m_vElapsedTime += vTimes * static_cast<float>(ANIMATION_PERIOD);
    // A duration of 0 would leave the easing at its start for ever: it ends
    // at the first step.
    // The last step lands on the end height exactly, whatever the rounding.
    const float vHeight =
        m_vElapsedTime < m_vCurrentDuration
            ? m_kEasing.Ease(CGUIEasing::EASE_LINEAR, m_vElapsedTime, m_vEaseHeightStart,
                             m_vEaseHeightEnd - m_vEaseHeightStart, m_vCurrentDuration)
            : m_vEaseHeightEnd;
    CGUICheckBox* pkButton = GetExpandButton();
    CGUILifeWatch kWatch(LifeWatch());
    // The section's height is the eased body height plus the headline. The body itself is not
    // resized, so its children are clipped rather than restacked.
    SetHeight(vHeight + (pkButton != nullptr ? pkButton->GetHeight() : 0.0f));
    if (kWatch.Gone())
    {
        return;
    }
    InvalidateArea();
    NotifyParentOfHeight();
    if (kWatch.Gone())
    {
        return;
    }
    // This comparison is reliable because the end branch assigns m_vEaseHeightEnd itself rather
    // than a computed value.
    if (vHeight == m_vEaseHeightEnd)
    {
        StopAnimation();
        // Only here does an animated fold change the state, so IsExpanded reports the old state
        // until the last step.
        m_bExpanded = m_bExpandTarget;
        pkButton = GetExpandButton();
        if (pkButton != nullptr)
        {
            pkButton->SetSelected(m_bExpanded);
        }
    }
}

// --- looks --------------------------------------------------------------------------------------

void CGUIExpandingComposite::SetHeadline(const Zov_String& kHeadline)
{
    m_kHeadline = kHeadline;
    CGUICheckBox* pkButton = GetExpandButton();
    if (pkButton != nullptr && pkButton->GetLabel() != nullptr)
    {
        pkButton->GetLabel()->SetTextString(kHeadline);
    }
}

void CGUIExpandingComposite::SetFontID(const FontResource_t& eFontID)
{
    m_eFontID = eFontID;
    CGUICheckBox* pkButton = GetExpandButton();
    if (pkButton == nullptr || pkButton->GetLabel() == nullptr)
    {
        return;
    }
    CGUIText* pkLabel = pkButton->GetLabel();
    pkLabel->SetFont(eFontID);
    float vWidth = 0.0f;
    // The required text height of the label replaces the measured headline height, and
    // UpdateElements then resizes the button and moves the body to match.
    pkLabel->GetRequiredTextSpace(vWidth, m_vHeadlineHeight);
    pkButton->InvalidateArea();
    UpdateElements();
}

void CGUIExpandingComposite::SetImages(const ImageResource_t& eImageCollapsed, const ImageResource_t& eImageExpanded)
{
    m_eImageCollapsed = eImageCollapsed;
    m_eImageExpanded = eImageExpanded;
    CGUICheckBox* pkButton = GetExpandButton();
    if (pkButton == nullptr)
    {
        return;
    }
    // The first five image slots get the expanded image and the last five the collapsed one. Each
    // image therefore covers all five states of one selection.
    pkButton->SetImages(eImageExpanded, eImageExpanded, eImageExpanded, eImageExpanded, eImageExpanded,
                        eImageCollapsed, eImageCollapsed, eImageCollapsed, eImageCollapsed, eImageCollapsed);
    pkButton->InvalidateArea();
}

void CGUIExpandingComposite::GetImages(ImageResource_t& eImageCollapsed, ImageResource_t& eImageExpanded) const
{
    eImageCollapsed = m_eImageCollapsed;
    eImageExpanded = m_eImageExpanded;
}

void CGUIExpandingComposite::SetAnimationDuration(const unsigned int& uiDurationCollapse,
                                                  const unsigned int& uiDurationExpand)
{
    // No range check: a duration of 0 makes the first DoAnimate step land on the end height,
    // because elapsed time 25 is not below 0.
    m_uiDurationCollapse = uiDurationCollapse;
    m_uiDurationExpand = uiDurationExpand;
}

void CGUIExpandingComposite::GetAnimationDuration(unsigned int& uiDurationCollapse,
                                                  unsigned int& uiDurationExpand) const
{
    uiDurationCollapse = m_uiDurationCollapse;
    uiDurationExpand = m_uiDurationExpand;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIExpandingComposite::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIEXPANDINGCOMPOSITE_CLASS_VERSION, GUIEXPANDINGCOMPOSITE_CLASS_MIN_VERSION);
    // An animation running across a reload would step heights computed for the old children.
    StopAnimation();
    CGUICheckBox* pkButton = GetExpandButton();
    // The behaviour is detached only while the button still holds it. Otherwise it belongs to
    // whoever replaced it, or it has already gone with the button.
    if (HeldBehaviour() != nullptr)
    {
        pkButton->SetBehaviour(nullptr);
    }
    m_pkExpandBehaviour = nullptr;
    // The old button and body go with the old children; the children read
    // join the section itself until Init binds them.
    m_pkExpandButton = nullptr;
    m_pkContainer = nullptr;
    // The base class reads the children. With both pointers null, AddObject puts them directly
    // under the section.
    CGUICompositeObject::ReadFromStream();

    rkReader.DeleteCommentTag(XMLTAG_EXPANDINGCOMPOSITE);
    const Zov_String kHeadline = rkReader.ReadString(cpcHeadline);
    FontResource_t eFontID = m_eFontID;
    ImageResource_t eImageCollapsed = m_eImageCollapsed;
    ImageResource_t eImageExpanded = m_eImageExpanded;
    bool bAnimated = m_bAnimated;
    unsigned int uiDurationCollapse = m_uiDurationCollapse;
    unsigned int uiDurationExpand = m_uiDurationExpand;
    // A version 1 stream ends after the headline, so the font, images and animation settings keep
    // their current values.
    if (uiVersion >= 2)
    {
        eFontID = rkReader.ReadFontID(cpcFontID);
        eImageCollapsed = rkReader.ReadImageID(cpcImageCollapsed);
        eImageExpanded = rkReader.ReadImageID(cpcImageExpanded);
        rkReader.DeleteCommentTag(cpcAnimationTag);
        bAnimated = rkReader.ReadBool(cpcAnimated);
        uiDurationCollapse = rkReader.ReadUInt(cpcDurationCollapse);
        uiDurationExpand = rkReader.ReadUInt(cpcDurationExpand);
        rkReader.DeleteCommentTag(cpcAnimationEndTag);
    }
    rkReader.DeleteCommentTag(cpcEndTag);

    // Values are applied only after every read, so Init sees the complete new set at once.
    m_kHeadline = kHeadline;
    m_eFontID = eFontID;
    m_eImageCollapsed = eImageCollapsed;
    m_eImageExpanded = eImageExpanded;
    m_bAnimated = bAnimated;
    m_uiDurationCollapse = uiDurationCollapse;
    m_uiDurationExpand = uiDurationExpand;
    // Init binds the children just read as button and body, or creates new ones, and gives the
    // button a new behaviour.
    Init();
    UpdateElements();
}

void CGUIExpandingComposite::WriteToStream(bool bWriteClassID)
{
    // The expand behaviour stays on the button: its stream form is the empty
    // behaviour block, the same as no behaviour.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version 2 layout, field for field in the order ReadFromStream expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_EXPANDINGCOMPOSITE,
                         GUIEXPANDINGCOMPOSITE_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_EXPANDINGCOMPOSITE);
    rkWriter.WriteString(m_kHeadline, cpcHeadline);
    rkWriter.WriteFontID(m_eFontID, cpcFontID);
    rkWriter.WriteImageID(m_eImageCollapsed, cpcImageCollapsed);
    rkWriter.WriteImageID(m_eImageExpanded, cpcImageExpanded);
    rkWriter.WriteCommentTag(cpcAnimationTag);
    rkWriter.WriteBool(m_bAnimated, cpcAnimated);
    rkWriter.WriteUInt(m_uiDurationCollapse, cpcDurationCollapse);
    rkWriter.WriteUInt(m_uiDurationExpand, cpcDurationExpand);
    rkWriter.WriteCommentTag(cpcAnimationEndTag);
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}

// --- behaviour ----------------------------------------------------------------------------------

CGUIExpandingCompositeBehaviour::CGUIExpandingCompositeBehaviour() : CGUIBehaviourDecorator(nullptr)
{
}

CGUIExpandingCompositeBehaviour::~CGUIExpandingCompositeBehaviour()
{
}

bool CGUIExpandingCompositeBehaviour::DoClick(const float&, const float&)
{
    // The behaviour reaches its section through the button it decorates. The section is that
    // button's parent.
    CGUIObject* pkObject = GetAssociatedObject();
    CGUIExpandingComposite* pkSection =
        pkObject != nullptr ? dynamic_cast<CGUIExpandingComposite*>(pkObject->GetParent()) : nullptr;
    if (pkSection != nullptr)
    {
        pkSection->Expand();
    }
    // Returns true even without a section, so a click never toggles the button on its own.
    return true;
}
