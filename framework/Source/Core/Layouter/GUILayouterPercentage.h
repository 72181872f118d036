#ifndef GUI_LAYOUTER_PERCENTAGE_H
#define GUI_LAYOUTER_PERCENTAGE_H

#include "GUILayouter.h"

/// Places and sizes its object as fractions of its parent's size (0.5 is
/// half); a negative fraction leaves that property alone. Binding does not
/// apply it; the first layout with a parent does.
class CGUILayouterPercentage : public CGUILayouter
{
public:
    static constexpr unsigned int PERCENTAGE_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_XPERCENTAGE = "XPercentage";
    static constexpr const char* XMLTAG_YPERCENTAGE = "YPercentage";
    static constexpr const char* XMLTAG_WIDTHPERCENTAGE = "WidthPercentage";
    static constexpr const char* XMLTAG_HEIGHTPERCENTAGE = "HeightPercentage";

    CGUILayouterPercentage(CGUIObject* pkObject, float vXPosPercentage, float vYPosPercentage,
                           float vWidthPercentage, float vHeightPercentage);

    void SetLayoutParameters(float vXPosPercentage, float vYPosPercentage, float vWidthPercentage,
                             float vHeightPercentage);
    float GetXPosPercentage() const { return m_vXPosPercentage; }
    float GetYPosPercentage() const { return m_vYPosPercentage; }
    float GetWidthPercentage() const { return m_vWidthPercentage; }
    float GetHeightPercentage() const { return m_vHeightPercentage; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() const override { return true; }
    /// Applies every fraction that is not negative, whatever changed, and
    /// invalidates the object. Needs a parent.
    void DoLayout(const eMovedEdges_t eMovedEdges) override;

private:
    float m_vXPosPercentage;
    float m_vYPosPercentage;
    float m_vWidthPercentage;
    float m_vHeightPercentage;
};

#endif // GUI_LAYOUTER_PERCENTAGE_H
