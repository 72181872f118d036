#ifndef GUI_FACTORY_MANAGER_H
#define GUI_FACTORY_MANAGER_H

#include "GUICommand.h"
#include "GUIFactory.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class Zov_File;
class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;
class CGUIStreamableObject;

/// Creates objects, behaviours, layouters, commands, texts and animations by
/// class ID from streams, asking its factories in the order of adding, and
/// loads whole dialog files.
///
/// A dialog file is the block "Dialog", the file header (version 1) and one
/// control element: an opening block tag, the Int "ControlClassID", what the
/// control reads itself (a composite reads its children as further control
/// elements) and the closing block tag. Optional sub-objects inside objects
/// have the same form with their own class-ID tag, where class ID 0 means
/// "none".
///
/// Elements nest at most MAX_NESTING_DEPTH deep: every level costs stack in
/// the GUI task (32 KiB on the firmware), so a deeper file is refused with a
/// streaming error. An object that fails while reading itself is deleted,
/// whatever it threw; it is never handed on as if it had been read.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance. GUI thread only.
class CGUIFactoryManager
{
public:
    /// How deeply control and sub-object elements may nest in one stream.
    static constexpr unsigned int MAX_NESTING_DEPTH = 24;

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIFactoryManager();
    /// Deletes the factories added with bDelete.
    virtual ~CGUIFactoryManager();

    /// Appends a factory; with bDelete the manager deletes it when it is
    /// destroyed. Factories added earlier are asked first.
    void AddUserFactory(CGUIFactory* pkFactory, const bool& bDelete);

    /// Opens rkPath with the active reader's suffix (".xml", ".bin") through
    /// the resource file handler, or else rkPath itself, and loads the dialog.
    /// A file that opens nowhere throws CGUIException; every failure while
    /// loading is traced and yields null or the part of the tree that was
    /// read.
    CGUIObject* LoadDialogFromFile(const Zov_String& rkPath);
    /// Loads the dialog from a file the caller opened and keeps (rewound
    /// first); null for a null file, a bad version or a failure without a
    /// tree. The file is unbound from the reader afterwards.
    CGUIObject* LoadDialogFromFile(Zov_File* pkFile);

    /// Loads one control element at the active reader's position. Unknown
    /// IDs and streaming failures throw CGUIStreamingControlException, which
    /// carries the part of the tree read so far (null when the element itself
    /// failed); any other failure deletes the control and passes on. With
    /// skipping on, a failing element of a tag-based stream is skipped
    /// instead and null returned.
    CGUIObject* LoadDialogFromStream();

    /// An optional sub-object: null for class ID 0; an unknown ID or a
    /// failure while reading throws CGUIStreamingException (with skipping on,
    /// the element is skipped and null returned).
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    CGUILayouter* LoadLayouterFromStream();
    /// A command in a shared pointer; empty for class ID 0. The ID 10002 of
    /// older files is read as CMD_CALLAPI.
    CGUICommandPtr LoadCommandFromStream();
    /// Texts and animations as the sub-objects above. Templates only so that
    /// this header needs neither class: they are instantiated where the
    /// classes are known.
    template <class Text = CGUIText>
    Text* LoadTextFromStream()
    {
        return static_cast<Text*>(LoadSubObject(TEXT_KIND, &CreateTextAs<Text>));
    }
    template <class Animation = CGUIAnimation>
    Animation* LoadAnimationFromStream()
    {
        return static_cast<Animation*>(LoadSubObject(ANIMATION_KIND, &CreateAnimationAs<Animation>));
    }

    CGUIObject* GetCurrentlyStreamingObject() const { return m_pkCurrentlyStreamingObject; }
    bool CurrentlyStreamingObjectExists() const { return m_bCurrentlyStreamingObjectExists; }
    bool DialogLoadingError() const { return m_bDialogLoadingError; }
    void SetCurrentFileName(const Zov_String& kName) { m_kCurrentFileName = kName; }
    const Zov_String& GetCurrentFileName() const { return m_kCurrentFileName; }
    /// Whether failing elements of tag-based streams are skipped rather than
    /// failing the load; off by default.
    void SetSkipCorruptedData(const bool& bSkip) { m_bSkipCorruptedData = bSkip; }
    bool GetSkipCorruptedData() const { return m_bSkipCorruptedData; }
    /// Whether the current (or last) dialog load skipped an element.
    bool DialogHasSkippedElements() const { return m_bDialogHasSkippedElement; }
    /// The stream format of the application's dialogs (XML by default).
    void SetDefaultStreamingMode(const FileType_t& eMode) { m_eDefaultStreamingMode = eMode; }
    FileType_t GetDefaultStreamingMode() const { return m_eDefaultStreamingMode; }

private:
    CGUIFactoryManager(const CGUIFactoryManager&);
    CGUIFactoryManager& operator=(const CGUIFactoryManager&);

    struct FactoryEntry
    {
        bool DeleteAtRemove;
        CGUIFactory* Factory;
        bool operator==(const FactoryEntry& rkOther) const { return Factory == rkOther.Factory; }
        bool operator>(const FactoryEntry& rkOther) const { return Factory > rkOther.Factory; }
    };
    typedef Zov_TListDoubleLinked<FactoryEntry> FactoryList;

    /// The texts of one kind of sub-object.
    struct SubObjectKind_t
    {
        const char* pcClassIDTag;
        const char* pcInvalidText;
        const char* pcCouldNotLoadText;
    };
    static const SubObjectKind_t BEHAVIOUR_KIND;
    static const SubObjectKind_t LAYOUTER_KIND;
    static const SubObjectKind_t COMMAND_KIND;
    static const SubObjectKind_t TEXT_KIND;
    static const SubObjectKind_t ANIMATION_KIND;

    /// One factory's object of the kind for the ID, or null.
    typedef CGUIStreamableObject* (*SubObjectCreate_t)(CGUIFactory& rkFactory, int iID);

    template <class Text>
    static CGUIStreamableObject* CreateTextAs(CGUIFactory& rkFactory, int iID)
    {
        return static_cast<Text*>(rkFactory.CreateText(static_cast<TextTypeID_t>(iID)));
    }
    template <class Animation>
    static CGUIStreamableObject* CreateAnimationAs(CGUIFactory& rkFactory, int iID)
    {
        return static_cast<Animation*>(rkFactory.CreateAnimation(static_cast<AnimationType_t>(iID)));
    }

    /// Loads one sub-object element of the kind (opening tag, class ID, the
    /// object's data, closing tag).
    CGUIStreamableObject* LoadSubObject(const SubObjectKind_t& rkKind, SubObjectCreate_t pfnCreate);
    /// The first factory's object for the ID, or null.
    CGUIStreamableObject* CreateByFactories(SubObjectCreate_t pfnCreate, int iID) const;

    /// Traces and throws CGUIException when there is no factory at all.
    void CheckNofFactoryEntries() const;
    /// Reads tags up to the closing tag of the element kTagName (nested
    /// elements of the same name included).
    bool SkipWholeObject(const Zov_String& kTagName, const Zov_String& kControlID);

    /// Counts one nesting level while it lives; refuses one too many.
    class CNestingLevel
    {
    public:
        explicit CNestingLevel(CGUIFactoryManager& rkManager);
        ~CNestingLevel() { --m_rkManager.m_uiNestingDepth; }

    private:
        CNestingLevel(const CNestingLevel&);
        CNestingLevel& operator=(const CNestingLevel&);
        CGUIFactoryManager& m_rkManager;
    };

    Zov_String m_kCurrentFileName;
    FactoryList m_kFactories;
    CGUIObject* m_pkCurrentlyStreamingObject;
    bool m_bCurrentlyStreamingObjectExists;
    bool m_bDialogLoadingError;
    bool m_bSkipCorruptedData;
    bool m_bDialogHasSkippedElement;
    FileType_t m_eDefaultStreamingMode;
    unsigned int m_uiNestingDepth;
};

#endif // GUI_FACTORY_MANAGER_H
