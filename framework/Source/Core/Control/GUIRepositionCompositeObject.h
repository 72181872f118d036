#ifndef GUI_REPOSITION_COMPOSITE_OBJECT_H
#define GUI_REPOSITION_COMPOSITE_OBJECT_H

#include "GUICompositeObject.h"
#include "GUILayoutHelper.h"

/// A composite that stacks its visible children in one column or row from
/// its base edge, with a border at both ends and a gap between neighbours,
/// and fits its own size to them (a bottom or right base keeps that edge
/// where it was). Invisible children keep their places and take no room.
///
/// Adding or removing children does not restack them: the owner calls
/// RepositionChildren; reading a stream calls it once at the end.
class CGUIRepositionCompositeObject : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUIREPOSITIONCOMPOSITEOBJECT_CLASS_VERSION = 3;
    static constexpr unsigned int GUIREPOSITIONCOMPOSITEOBJECT_CLASS_MIN_VERSION = 0;
    static constexpr const char* XMLTAG_REPOSITIONCOMPOSITEOBJECT = "GUIRepositionCompositeObject";

    /// No base point (nothing is stacked), gap and border 0.
    CGUIRepositionCompositeObject();
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                  const float& vWidth, const float& vHeight,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const float& vGap,
                                  const ObjectHandle_t& eID);
    CGUIRepositionCompositeObject(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                  const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const float& vGap,
                                  const ObjectHandle_t& eID);
    virtual ~CGUIRepositionCompositeObject();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Stacks the children now and fits the size to them.
    void RepositionChildren();

    void SetBasePoint(const CGUILayoutHelper::RepositionAlignment_t& eBasePoint) { m_eBasePoint = eBasePoint; }
    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    void SetGap(const float& vGap) { m_vGap = vGap; }
    float GetGap() const { return m_vGap; }
    void SetBorder(const float& vBorder) { m_vBorder = vBorder; }
    float GetBorder() const { return m_vBorder; }

private:
    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    float m_vGap;
    float m_vBorder;
};

#endif // GUI_REPOSITION_COMPOSITE_OBJECT_H
