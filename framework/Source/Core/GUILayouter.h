#ifndef GUI_LAYOUTER_H
#define GUI_LAYOUTER_H

#include "GUIStreamableObject.h"

class CGUIObject;

/// A layout rule bound to one object; the object calls it when its own or
/// its parent's geometry changes. The object owns its layouter, and one
/// layouter serves one object.
///
/// Layouters move objects through the objects' geometry setters, which call
/// layouters again. A layouter whose layout pass is running does not start a
/// second one (see CLayoutPass), so every pass ends even when two rules
/// disagree by a rounding error.
class CGUILayouter : public CGUIStreamableObject
{
public:
    /// What changed.
    enum eMovedEdges_t
    {
        CHANGED_WIDTH = 0,
        CHANGED_HEIGHT = 1,
        CHANGED_RELXPOS = 2,
        CHANGED_RELYPOS = 3,
        CHANGED_EDGE_ALL = 4
    };

    static constexpr const char* XMLTAG_LAYOUTERCLASSID = "LayouterClassID";

    /// When still its object's layouter, leaves the object without one.
    virtual ~CGUILayouter();

    /// Whether the layout must be redone when the parent's size changes.
    virtual bool IsDependentOnParentSize() const = 0;
    /// Applies the rule after the given change.
    virtual void DoLayout(const eMovedEdges_t eMovedEdges) = 0;
    /// Prepares the rule after association.
    virtual void InitLayouter(const eMovedEdges_t /*eMovedEdges*/) {}
    /// Binds the layouter to an object, or releases it (which deletes it)
    /// with null.
    virtual void SetAssociatedObject(CGUIObject* pkObject);
    virtual bool IsGroupLayouter() const { return false; }

    CGUIObject* GetAssociatedObject() const { return m_pkObject; }

    /// Deletes a layouter that its object let go of. A layouter whose layout
    /// pass is running (its object replaced it from inside that pass) is
    /// deleted when the pass ends, so the pass never runs on freed memory.
    static void Dispose(CGUILayouter* pkLayouter);

protected:
    explicit CGUILayouter(CGUIObject* pkObject);

    /// Marks one layout pass of a layouter for its lifetime. Only the
    /// outermost pass of a layouter is active: a pass opened while another
    /// of the same layouter runs (through the setters it called) is not, and
    /// its caller returns at once.
    class CLayoutPass
    {
    public:
        explicit CLayoutPass(CGUILayouter& rkLayouter);
        ~CLayoutPass();
        bool IsActive() const { return m_bActive; }

    private:
        CLayoutPass(const CLayoutPass&);
        CLayoutPass& operator=(const CLayoutPass&);

        CGUILayouter& m_rkLayouter;
        bool m_bActive;
    };

    /// True while a layout pass of this layouter runs.
    bool IsInLayoutPass() const { return m_bInLayoutPass; }

    /// Reads a float that must be a finite number (percentages, gaps,
    /// borders, distances): NaN or an infinity is traced and refused with a
    /// CGUIStreamingException, as a bad class version is.
    float ReadFiniteFloat(const char* pcTag) const;

    /// Calls the geometry setter with vValue unless vValue is NaN or
    /// infinite (a fraction of an infinite or empty size): a layout never
    /// spreads such a value through the tree.
    static void ApplyFinite(CGUIObject& rkObject, void (CGUIObject::*pfnSetter)(const float&), float vValue);

    CGUIObject* m_pkObject;

private:
    CGUILayouter(const CGUILayouter&);
    CGUILayouter& operator=(const CGUILayouter&);

    bool m_bInLayoutPass;
    bool m_bDisposePending;

    friend class CGUIObject;
};

#endif // GUI_LAYOUTER_H
