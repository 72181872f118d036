/*
 * Holds three change groups for a target object: position, size and alpha. Each group has an
 * active flag and target values. On a click, each group becomes an immediate change record, and
 * the three records are passed to the set-object-visuals command's static rule. The writer and the
 * reader walk the same sequence: the target ID, then for each group an opening comment tag, the
 * Active flag, the values and a closing tag. The four float targets are read through the command's
 * ReadFiniteTarget together with this class's name. All members are assigned only after the whole
 * sequence is read.
 */
#include "GUIObjectVisualsBehaviour.h"

#include "GUIFactory.h"
#include "GUISetObjectVisualsCmd.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const char* const XMLTAG_TARGETOBJECTID = "TargetObjectID";
const char* const XMLTAG_POSITION = "Position";
const char* const XMLTAG_POSITION_END = "/Position";
const char* const XMLTAG_SIZE = "Size";
const char* const XMLTAG_SIZE_END = "/Size";
const char* const XMLTAG_ALPHA = "Alpha";
const char* const XMLTAG_ALPHA_END = "/Alpha";
const char* const XMLTAG_ACTIVE = "Active";
const char* const XMLTAG_TARGETX = "TargetX";
const char* const XMLTAG_TARGETY = "TargetY";
const char* const XMLTAG_TARGETWIDTH = "TargetWidth";
const char* const XMLTAG_TARGETHEIGHT = "TargetHeight";
const char* const XMLTAG_TARGETALPHA = "TargetAlpha";
// Handed to ReadFiniteTarget with each float tag.
const char* const cpcClass = "CGUIObjectVisualsBehaviour";

/// One group changed at once, without animation.
CGUISetObjectVisualsCmd::Change_t AtOnce(bool bActive, float vFirst, float vSecond)
{
    // The last three fields are the same for every group, so the three records differ only in the
    // active flag and the two values.
    CGUISetObjectVisualsCmd::Change_t kChange = {bActive, vFirst, vSecond, false, 0, CGUIEasing::EASE_NONE};
    return kChange;
}
} // namespace

CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour()
    : CGUIObjectVisualsBehaviour(NO_HANDLE, false, 0.0f, 0.0f, false, 0.0f, 0.0f, false, 0)
{
}

CGUIObjectVisualsBehaviour::CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObject, bool bChangePosition,
                                                       float vTargetX, float vTargetY, bool bChangeSize,
                                                       float vTargetWidth, float vTargetHeight, bool bChangeAlpha,
                                                       unsigned char ubTargetAlpha)
    : CGUIBehaviourDecorator(nullptr), m_eTargetObject(eTargetObject), m_bChangePosition(bChangePosition),
      m_vTargetX(vTargetX), m_vTargetY(vTargetY), m_bChangeSize(bChangeSize), m_vTargetWidth(vTargetWidth),
      m_vTargetHeight(vTargetHeight), m_bChangeAlpha(bChangeAlpha), m_ubTargetAlpha(ubTargetAlpha)
{
    SetXMLTag("GUIObjectVisualsBehaviour");
}

CGUIObjectVisualsBehaviour::~CGUIObjectVisualsBehaviour()
{
}

bool CGUIObjectVisualsBehaviour::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // Alpha uses the same two-value record: the byte becomes the first value as a float and the
    // second is 0. Example: alpha 128 becomes {active, 128.0f, 0.0f}.
    CGUISetObjectVisualsCmd::ApplyVisualsRule(m_eTargetObject, AtOnce(m_bChangePosition, m_vTargetX, m_vTargetY),
                                              AtOnce(m_bChangeSize, m_vTargetWidth, m_vTargetHeight),
                                              AtOnce(m_bChangeAlpha, m_ubTargetAlpha, 0.0f));
    return false;
}

void CGUIObjectVisualsBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUI_OBJECT_VISUALS_BEHAVIOUR_CLASS_VERSION, 0);
    const ObjectHandle_t eTarget = rkReader.ReadObjectID(XMLTAG_TARGETOBJECTID);
    // The three groups share the Active tag name, so only the position between the comment tags
    // tells which group a flag belongs to. The tags must be consumed in exactly the order
    // WriteToStream emits them.
    rkReader.DeleteCommentTag(XMLTAG_POSITION);
    const bool bChangePosition = rkReader.ReadBool(XMLTAG_ACTIVE);
    const float vTargetX = CGUISetObjectVisualsCmd::ReadFiniteTarget(XMLTAG_TARGETX, cpcClass);
    const float vTargetY = CGUISetObjectVisualsCmd::ReadFiniteTarget(XMLTAG_TARGETY, cpcClass);
    rkReader.DeleteCommentTag(XMLTAG_POSITION_END);
    rkReader.DeleteCommentTag(XMLTAG_SIZE);
    const bool bChangeSize = rkReader.ReadBool(XMLTAG_ACTIVE);
    const float vTargetWidth = CGUISetObjectVisualsCmd::ReadFiniteTarget(XMLTAG_TARGETWIDTH, cpcClass);
    const float vTargetHeight = CGUISetObjectVisualsCmd::ReadFiniteTarget(XMLTAG_TARGETHEIGHT, cpcClass);
    rkReader.DeleteCommentTag(XMLTAG_SIZE_END);
    rkReader.DeleteCommentTag(XMLTAG_ALPHA);
    const bool bChangeAlpha = rkReader.ReadBool(XMLTAG_ACTIVE);
    // Alpha is a byte from 0 to 255 and is read directly, not through the float helper.
    const unsigned char ubTargetAlpha = rkReader.ReadUByte(XMLTAG_TARGETALPHA);
    rkReader.DeleteCommentTag(XMLTAG_ALPHA_END);
    // Nothing is assigned until every read above has returned, so an exception part-way through
    // leaves the old values.
    m_eTargetObject = eTarget;
    m_bChangePosition = bChangePosition;
    m_vTargetX = vTargetX;
    m_vTargetY = vTargetY;
    m_bChangeSize = bChangeSize;
    m_vTargetWidth = vTargetWidth;
    m_vTargetHeight = vTargetHeight;
    m_bChangeAlpha = bChangeAlpha;
    m_ubTargetAlpha = ubTargetAlpha;
}

void CGUIObjectVisualsBehaviour::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_OBJECT_VISUALS,
                         GUI_OBJECT_VISUALS_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eTargetObject, XMLTAG_TARGETOBJECTID);
    // A field added to one group has to be added at the same position here and in ReadFromStream,
    // or every later value is read under the wrong tag.
    rkWriter.WriteCommentTag(XMLTAG_POSITION);
    rkWriter.WriteBool(m_bChangePosition, XMLTAG_ACTIVE);
    rkWriter.WriteFloat(m_vTargetX, XMLTAG_TARGETX);
    rkWriter.WriteFloat(m_vTargetY, XMLTAG_TARGETY);
    rkWriter.WriteCommentTag(XMLTAG_POSITION_END);
    rkWriter.WriteCommentTag(XMLTAG_SIZE);
    rkWriter.WriteBool(m_bChangeSize, XMLTAG_ACTIVE);
    rkWriter.WriteFloat(m_vTargetWidth, XMLTAG_TARGETWIDTH);
    rkWriter.WriteFloat(m_vTargetHeight, XMLTAG_TARGETHEIGHT);
    rkWriter.WriteCommentTag(XMLTAG_SIZE_END);
    rkWriter.WriteCommentTag(XMLTAG_ALPHA);
    rkWriter.WriteBool(m_bChangeAlpha, XMLTAG_ACTIVE);
    rkWriter.WriteUByte(m_ubTargetAlpha, XMLTAG_TARGETALPHA);
    rkWriter.WriteCommentTag(XMLTAG_ALPHA_END);
    WriteStreamingFooter(bWriteClassID);
}
