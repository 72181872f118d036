#ifndef GUI_FRAGMENT_CONTAINER_H
#define GUI_FRAGMENT_CONTAINER_H

#include "GUICompositeObject.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_String.h"

/// Embeds a dialog stored in a file of its own (a fragment).
///
/// The container holds the fragment's dialog name; at its first drawing
/// (and when it is read from a stream) it asks the root object to load that
/// dialog and makes the loaded object its only child, with auto size taking
/// over the fragment's size. When the root object answers that the fragment
/// is to be shown as a snapshot, the loaded object stays outside the tree
/// and is drawn through a bitmap plane (loaded again at every drawing) with
/// its name over it. Without a fragment a conspicuous placeholder is drawn.
///
/// A fragment that contains the container itself is refused: by the IDs of
/// the container's ancestors, by the names being loaded at the moment and
/// by a nesting depth of MAX_NESTING. Names leaving the resource folder
/// (absolute, a drive, "..") are refused. The container owns the fragment;
/// one the application deletes is forgotten.
class CGUIFragmentContainer : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUIFRAGMENTCONTAINER_CLASS_VERSION = 1;
    static constexpr unsigned int GUIFRAGMENTCONTAINER_CLASS_MIN_VERSION = 0;
    static constexpr const char* XMLTAG_FRAGMENTCONTAINER = "GUIFragmentContainer";
    static constexpr const char* XMLTAG_FRAGMENTFILENAME = "FragmentFileName";
    static constexpr const char* XMLTAG_AUTOSIZE = "AutoSize";
    /// A constant word of the class, kept for applications.
    static constexpr const char* ms_kOverlay = "Fragment";
    /// Fragments loaded inside each other beyond this depth are refused.
    static constexpr unsigned int MAX_NESTING = 8;

    CGUIFragmentContainer();
    CGUIFragmentContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                          const float& vHeight, const ObjectHandle_t& eID);
    CGUIFragmentContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// Deletes the fragment.
    virtual ~CGUIFragmentContainer();

    /// The fragment held is deleted; the fragment named is loaded anew and
    /// replaces the children read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// With auto size the size is the loaded fragment's.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    virtual bool DoDraw() override;
    virtual bool DoPostDraw() override;

    /// Marks the name as changed; the load happens at the next drawing
    /// without a fragment or at the next reading.
    void SetFragmentName(const Zov_String& kFragmentName);
    Zov_String GetFragmentName() const { return m_kFragmentName; }
    void SetAutoSize(const bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    bool GetAutoSize() const { return m_bAutoSize; }
    /// The loaded fragment (a child, or outside the tree as a snapshot).
    CGUIObject* GetContainedFragment() const { return m_pkContainedFragment.get(); }
    bool IsSnapshot() const { return m_bUseSnapshot; }

protected:
    void Init();

private:
    CGUIFragmentContainer(const CGUIFragmentContainer&);
    CGUIFragmentContainer& operator=(const CGUIFragmentContainer&);

    void DeInit();
    void LoadFragment();
    /// Whether the fragment must not be loaded here (traced as a recursion).
    bool IsRecursive(const CGUIObject* pkLoaded) const;
    void RefuseRecursion(CGUIObject* pkLoaded);
    void DrawPlaceholder();
    void DrawSnapshot();

    Zov_String m_kFragmentName;
    bool m_bAutoSize;
    CSafeGUIObjectPtr m_pkContainedFragment;
    bool m_bUseSnapshot;
    GUIBitmapPlaneID_t m_eBitmapPlaneID;
    bool m_bFragmentNameChanged;
};

#endif // GUI_FRAGMENT_CONTAINER_H
