/*
 * Builds objects from a streamed dialog. LoadDialogFromFile rewinds the file, checks its header
 * and hands it to LoadDialogFromStream, which reads a control's class ID, asks the factories in
 * the order they were added for an object and lets that object read itself. Behaviours, layouters
 * and commands go the same way through LoadSubObject. Each element raises a nesting count that has
 * a limit. A failed element is either skipped up to its closing tag, when skipping corrupted data
 * is on, or reported by an exception. Streaming-control exceptions carry the tree read so far up
 * to the file loader, which returns it. The reader singleton, the current file name and the error
 * flags are shared between these calls.
 */
#include "GUIFactoryManager.h"

#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUILayouter.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamingControlException.h"
#include "GUITrace.h"
#include "Zov_File.h"

// Each kind bundles the tag that holds the class ID and the two messages LoadSubObject logs when a
// load fails.
const CGUIFactoryManager::SubObjectKind_t CGUIFactoryManager::BEHAVIOUR_KIND = {
    "BehaviourClassID", "CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID ",
    "CGUIFactoryManager::LoadBehaviourFromStream: Could not load behaviour from streaming file.\n"};
const CGUIFactoryManager::SubObjectKind_t CGUIFactoryManager::LAYOUTER_KIND = {
    "LayouterClassID", "CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID ",
    "CGUIFactoryManager::LoadLayouterFromStream: Could not load layouter from streaming file.\n"};
const CGUIFactoryManager::SubObjectKind_t CGUIFactoryManager::COMMAND_KIND = {
    "CommandClassID", "CGUIFactoryManager::LoadCommandFromStream: Invalid command ID ",
    "CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n"};
const CGUIFactoryManager::SubObjectKind_t CGUIFactoryManager::TEXT_KIND = {
    "TextTypeID", "CGUIFactoryManager::LoadTextFromStream: Invalid text type ID ",
    "CGUIFactoryManager::LoadTextFromStream: Could not load text from streaming file.\n"};
const CGUIFactoryManager::SubObjectKind_t CGUIFactoryManager::ANIMATION_KIND = {
    "AnimationClassID", "CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID ",
    "CGUIFactoryManager::LoadAnimationFromStream: Could not load animation from streaming file.\n"};

namespace
{
/// Files of an older designer wrote the call-API command with this ID.
const int OLD_CALLAPI_COMMAND_ID = 10002;

/// While a factory constructs a control, GUI_PROP_USE_STANDARD_IMAGES reads
/// false, so that a constructor does not load standard images the stream is
/// about to replace; the previous value comes back afterwards. Without a
/// properties table there is nothing to switch.
class CStandardImagesOff
{
public:
    // Two cases return early, so m_pkProperties stays null and the destructor restores nothing: no
    // properties table, or a table too small for the property.
    CStandardImagesOff() : m_pkProperties(nullptr), m_bPrevious(false)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (!rkManager.HasProperties())
        {
            return;
        }
        CGUIProperties& rkProperties = rkManager.GetProperties();
        if (MAP_PROPID_TO_ARRAY(GUI_PROP_USE_STANDARD_IMAGES) >= rkProperties.GetNOFProperties())
        {
            return;
        }
        m_bPrevious = rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES);
        rkProperties.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
        // The pointer is set only after the value has been switched, so only a change that was
        // made gets undone.
        m_pkProperties = &rkProperties;
    }
    ~CStandardImagesOff()
    {
        if (m_pkProperties != nullptr)
        {
            try
            {
                // This runs during stack unwinding as well, so the flag comes back even when the
                // factory throws.
                m_pkProperties->SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, m_bPrevious);
            }
            catch (...)
            {
                // An observer's failure must not end the program here.
            }
        }
    }

private:
    // Copying is disabled because two copies would each restore the value.
    CStandardImagesOff(const CStandardImagesOff&);
    CStandardImagesOff& operator=(const CStandardImagesOff&);
    CGUIProperties* m_pkProperties;
    bool m_bPrevious;
};

// These adapters give each Create method one signature for CreateByFactories. The int is cast to
// the kind's enum without a range check.
CGUIStreamableObject* CreateControl(CGUIFactory& rkFactory, int iID)
{
    return rkFactory.CreateControl(static_cast<ControlClassID_t>(iID));
}

CGUIStreamableObject* CreateBehaviour(CGUIFactory& rkFactory, int iID)
{
    return rkFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID));
}

CGUIStreamableObject* CreateLayouter(CGUIFactory& rkFactory, int iID)
{
    return rkFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID));
}

CGUIStreamableObject* CreateCommand(CGUIFactory& rkFactory, int iID)
{
    // For example, 10002 is asked for as CMD_CALLAPI (-11); any other ID passes unchanged.
    return rkFactory.CreateCommand(static_cast<CommandClassID_t>(iID == OLD_CALLAPI_COMMAND_ID ? CMD_CALLAPI : iID));
}
} // namespace

void CGUIFactoryManager::CreateInstance()
{
    // A manager that already exists is kept, so repeated calls create only one.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasFactoryManager())
    {
        rkManager.SetFactoryManager(new CGUIFactoryManager());
    }
}

void CGUIFactoryManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

CGUIFactoryManager::CGUIFactoryManager()
    : m_pkCurrentlyStreamingObject(nullptr),
      m_bCurrentlyStreamingObjectExists(false),
      m_bDialogLoadingError(false),
      m_bSkipCorruptedData(false),
      m_bDialogHasSkippedElement(false),
      m_eDefaultStreamingMode(FILE_TYPE_XML),
      m_uiNestingDepth(0)
{
}

CGUIFactoryManager::~CGUIFactoryManager()
{
    // Entries leave in the order they were added. Only factories added with the delete flag are
    // deleted; the others stay with their owners.
    FactoryEntry kEntry;
    while (m_kFactories.RemoveFront(kEntry))
    {
        if (kEntry.DeleteAtRemove)
        {
            delete kEntry.Factory;
        }
    }
}

void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const bool& bDelete)
{
    // Factories are asked in the order they were added, so for an ID that several know, the one
    // added earliest creates the object.
    FactoryEntry kEntry = {bDelete, pkFactory};
    m_kFactories.AddAtEnd(kEntry);
}

CGUIFactoryManager::CNestingLevel::CNestingLevel(CGUIFactoryManager& rkManager) : m_rkManager(rkManager)
{
    // The depth is checked before it is raised. At MAX_NESTING_DEPTH the exception leaves the
    // count unchanged and no level is entered.
    if (m_rkManager.m_uiNestingDepth >= MAX_NESTING_DEPTH)
    {
        const unsigned int uiLine = CGUIStreamReader::GetInstance().GetCurLine();
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), uiLine, Zov_String(), Zov_String()),
                               Zov_String("CGUIFactoryManager: Elements nested more than ") +
                                   Zov_String(MAX_NESTING_DEPTH) + " levels deep at line " + Zov_String(uiLine) +
                                   ".\n");
    }
    ++m_rkManager.m_uiNestingDepth;
}

CGUIStreamableObject* CGUIFactoryManager::CreateByFactories(SubObjectCreate_t pfnCreate, int iID) const
{
    CGUIStreamableObject* pkObject = nullptr;
    // The search stops at the first factory that returns an object and passes over null entries.
    // The result is null when no factory knows the ID.
    for (ListNode<FactoryEntry>* pkNode = m_kFactories.GetBegin().GetNode(); pkNode != nullptr && pkObject == nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.Factory != nullptr)
        {
            pkObject = pfnCreate(*pkNode->m_tValue.Factory, iID);
        }
    }
    return pkObject;
}

void CGUIFactoryManager::CheckNofFactoryEntries() const
{
    // This runs only on the failure paths, so a missing standard factory is reported as the cause
    // instead of a bad ID.
    if (m_kFactories.GetQuantity() == 0)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGUIFactoryManager::CheckNofFactoryEntries: There are no factories "
                                                "in the factory list. Please create and add at least the standard "
                                                "factory.\n");
    }
}

bool CGUIFactoryManager::SkipWholeObject(const Zov_String& kTagName, const Zov_String& kControlID)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiSkipStart = rkReader.GetCurLine();
    const Zov_String kEndOfTag = Zov_String("/") + kTagName;
    // Counting, not recursing: a deeply nested element costs no stack.
    unsigned int uiNesting = 1;
    // For example, skipping Item from inside its start tag with one nested Item: Item gives 2,
    // then /Item gives 1, and /Item gives 0, which ends the loop.
    while (uiNesting != 0)
    {
        rkReader.DeleteCommentTag("");
        const Zov_String& kRead = rkReader.GetLastReadTag();
        if (kRead == kTagName)
        {
            ++uiNesting;
        }
        else if (kRead == kEndOfTag)
        {
            --uiNesting;
        }
    }
    GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at "
                                       "line ") +
                                Zov_String(uiSkipStart) + " ID: " + kControlID + " Tag: " + kTagName + "\n");
    // The flag records that at least one element was skipped; LoadDialogFromFile clears it at the
    // start of each file.
    m_bDialogHasSkippedElement = true;
    return true;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIObject* pkControl = nullptr;
    try
    {
        CNestingLevel kLevel(*this);
        rkReader.DeleteCommentTag("");
        // The tag is copied, not referenced, because later reads replace the reader's last tag,
        // and the skip and the messages need this element's name.
        const Zov_String kTag = rkReader.GetLastReadTag();
        // The flag is cleared first and becomes true only when a factory actually returned a
        // control.
        m_bCurrentlyStreamingObjectExists = false;
        const int iID = rkReader.ReadInt(CGUIObject::XMLTAG_CONTROLCLASSID);
        // An ID of 0 creates nothing, so pkControl stays null and the element below counts as not
        // loaded: it is skipped or reported like an unknown ID.
        if (iID != 0)
        {
            try
            {
                // Standard images are switched off only inside this block, so the previous value
                // is back before the control reads itself.
                CStandardImagesOff kStandardImagesOff;
                pkControl = static_cast<CGUIObject*>(CreateByFactories(&CreateControl, iID));
            }
            catch (...)
            {
                // If construction threw, the assignment never happened and pkControl is still null
                // here.
                delete pkControl;
                pkControl = nullptr;
                GUILOG_THROW_EXCEPTION(CGUIException(),
                                       Zov_String("CGUIFactoryManager::LoadDialogFromStream: Can not construct "
                                                  "control. ControlID ") +
                                           Zov_String(iID) + ". ID is valid, but call to CreateControl failed.\n");
            }
            m_bCurrentlyStreamingObjectExists = pkControl != nullptr;
        }

        bool bLoaded = false;
        if (pkControl != nullptr)
        {
            // The outer object is saved so that, after this control has been read, the object
            // being streamed before it is current again.
            CGUIObject* pkPrevious = m_pkCurrentlyStreamingObject;
            m_pkCurrentlyStreamingObject = pkControl;
            try
            {
                pkControl->ReadFromStream();
                m_pkCurrentlyStreamingObject = pkPrevious;
                bLoaded = true;
            }
            catch (CGUIStreamingControlException&)
            {
                // A child failed: the exception carries the tree read so far.
                throw;
            }
            catch (CGUIStreamingException&)
            {
                // A plain streaming exception ends here: bLoaded stays false, so the control is
                // deleted below and then skipped or reported.
                m_pkCurrentlyStreamingObject = nullptr;
            }
            catch (...)
            {
                // Any other failure is a failure too; without skipping it
                // passes on and the handler below deletes the control.
                m_pkCurrentlyStreamingObject = nullptr;
                if (!m_bSkipCorruptedData || kTag.IsEmpty())
                {
                    throw;
                }
            }
        }

        if (!bLoaded)
        {
            // A half-read control is never handed on: its fields are
            // unknown, and no owner would delete it.
            delete pkControl;
            pkControl = nullptr;
            // Skipping needs both the switch and a tag name, since the tag name is how the end of
            // the element is found.
            if (m_bSkipCorruptedData && !kTag.IsEmpty())
            {
                SkipWholeObject(kTag, Zov_String(iID));
            }
            else
            {
                CheckNofFactoryEntries();
                GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID ") +
                                            Zov_String(iID) + " on Element '" + kTag + "'.\n");
                // This exception carries no object; the catch below fills in pkControl, which is
                // null by now.
                throw CGUIStreamingControlException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String(),
                                                    nullptr);
            }
        }
        else
        {
            rkReader.DeleteCommentTag("");
        }
        // A successful read clears any error flag left by an earlier failure.
        m_bDialogLoadingError = false;
        return pkControl;
    }
    catch (CGUIStreamingControlException& rkException)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // A composite rethrows carrying itself; a control that is not a
        // composite but read a child passes on the child's exception, which
        // then carries this control so that it is not lost.
        if (rkException.GetGUIObject() == nullptr)
        {
            rkException.SetGUIObject(pkControl);
        }
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // Streaming exceptions raised outside the inner read, such as the ID read or the nesting
        // limit, are turned into control exceptions, so the caller always receives pkControl, null
        // or not, through the same type.
        CGUIStreamingControlException kControlException(rkException);
        kControlException.SetGUIObject(pkControl);
        throw kControlException;
    }
    catch (...)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // Exceptions of any other type delete the control and pass on, so no partial tree leaves
        // this way.
        delete pkControl;
        GUILOG(GUI_TRACE_ERROR, "CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming "
                                "file.\n");
        throw;
    }
}

CGUIStreamableObject* CGUIFactoryManager::LoadSubObject(const SubObjectKind_t& rkKind, SubObjectCreate_t pfnCreate)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIStreamableObject* pkObject = nullptr;
    try
    {
        CNestingLevel kLevel(*this);
        rkReader.DeleteCommentTag("");
        const Zov_String kTag = rkReader.GetLastReadTag();
        // The kind decides which tag holds the ID. An ID of 0 means no object: the reader moves on
        // and null is returned without an error.
        const int iID = rkReader.ReadInt(rkKind.pcClassIDTag);
        if (iID == 0)
        {
            rkReader.DeleteCommentTag("");
            return nullptr;
        }
        pkObject = CreateByFactories(pfnCreate, iID);
        bool bLoaded = false;
        if (pkObject != nullptr)
        {
            try
            {
                // Every exception from the object's own read is swallowed; bLoaded then stays
                // false, which leads to deletion, a skip or the throw below.
                pkObject->ReadFromStream();
                bLoaded = true;
            }
            catch (...)
            {
            }
        }
        if (!bLoaded)
        {
            delete pkObject;
            pkObject = nullptr;
            if (m_bSkipCorruptedData && !kTag.IsEmpty())
            {
                SkipWholeObject(kTag, Zov_String(iID));
                return nullptr;
            }
            CheckNofFactoryEntries();
            GUILOG(GUI_TRACE_ERROR, Zov_String(rkKind.pcInvalidText) + Zov_String(iID) + ".\n");
            // The catch below logs the kind's second message and rethrows. pkObject is null by
            // then, so nothing is deleted twice.
            throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
        }
        rkReader.DeleteCommentTag("");
        return pkObject;
    }
    catch (...)
    {
        // Whatever was created and not yet returned is deleted here, so the caller never receives
        // a failed sub-object.
        delete pkObject;
        GUILOG(GUI_TRACE_ERROR, rkKind.pcCouldNotLoadText);
        throw;
    }
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    return static_cast<CGUIBehaviourDecorator*>(LoadSubObject(BEHAVIOUR_KIND, &CreateBehaviour));
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    return static_cast<CGUILayouter*>(LoadSubObject(LAYOUTER_KIND, &CreateLayouter));
}

CGUICommandPtr CGUIFactoryManager::LoadCommandFromStream()
{
    return CGUICommandPtr(static_cast<CGUICommand*>(LoadSubObject(COMMAND_KIND, &CreateCommand)));
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(Zov_File* pkFile)
{
    if (pkFile == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n");
        return nullptr;
    }
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The file is rewound before the reader takes it, so loading starts at the file's beginning
    // even for a file that was read before.
    pkFile->Reset();
    rkReader.SetStreamingFile(pkFile);
    int iVersion = 0;
    try
    {
        // The reader finds the Dialog tag and then the header version. Only version 1 is loaded;
        // for version 2, for example, the reader is reset, the version is logged and null is
        // returned.
        rkReader.DeleteCommentTag("Dialog");
        iVersion = rkReader.ReadStreamingFileHeader();
    }
    catch (...)
    {
        // The reader must not keep a file its owner is about to close.
        rkReader.ResetStreamingFile();
        throw;
    }
    if (iVersion != 1)
    {
        rkReader.ResetStreamingFile();
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIFactoryManager::LoadDialogFromFile: Invalid file version ") + Zov_String(iVersion) + ".\n");
        return nullptr;
    }

    // The path overload sets the name beforehand; a caller that passes an open file gets this
    // placeholder in its messages instead.
    if (m_kCurrentFileName.IsEmpty())
    {
        m_kCurrentFileName = "Unknown, user file";
    }
    // The skipped-element flag is cleared per file, so afterwards it tells whether this dialog
    // lost elements.
    m_bDialogHasSkippedElement = false;
    try
    {
        CGUIObject* pkDialog = LoadDialogFromStream();
        rkReader.ResetStreamingFile();
        m_kCurrentFileName = Zov_String();
        return pkDialog;
    }
    catch (CGUIStreamingControlException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n") +
                   rkException.Report());
        m_kCurrentFileName = Zov_String();
        // The partly read tree the exception carries is returned instead of null, so the caller
        // still gets what was loaded.
        return rkException.GetGUIObject();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception.\n") +
                                    rkException.Report());
        m_kCurrentFileName = Zov_String();
        return nullptr;
    }
    catch (...)
    {
        rkReader.ResetStreamingFile();
        GUILOG(GUI_TRACE_ERROR, "CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                                "file.\n");
        m_kCurrentFileName = Zov_String();
        // Exceptions of other types pass on, but only after the reader has let go of the file and
        // the name has been cleared.
        throw;
    }
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(const Zov_String& rkPath)
{
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIFactoryManager::LoadDialogFromFile: Opening file '") + rkPath + "'.\n");
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // The loader empties the member when it fails; messages here keep the name.
    const Zov_String kFileName = rkPath + rkReader.GetFileSuffix();
    m_kCurrentFileName = kFileName;
    Zov_File* pkFile = rkFiles.Open(kFileName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        pkFile = rkFiles.Open(rkPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    }
    if (pkFile == nullptr)
    {
        m_kCurrentFileName = Zov_String();
        // The name is cleared before the throw, since this file is never loaded.
        GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("CGUIFactoryManager::LoadDialogFromFile: Could not open "
                                                           "file '") +
                                                    rkPath + "'.\n");
    }

    CGUIObject* pkDialog = nullptr;
    try
    {
        // Failures are logged here and not passed on. This overload returns the tree that was
        // recovered, or null.
        pkDialog = LoadDialogFromFile(pkFile);
        pkFile->Reset();
    }
    catch (CGUIStreamingControlException& rkException)
    {
        rkException.SetStreamingFilePath(kFileName);
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception. ") +
                   rkException.Report());
        pkDialog = rkException.GetGUIObject();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetStreamingFilePath(kFileName);
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. ") + rkException.Report());
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while "
                                           "processing file '") +
                                    kFileName + "'.\n");
    }
    // The reader is reset and the file closed on every path that reaches here, after a failure as
    // well as after success.
    rkReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    m_kCurrentFileName = Zov_String();
    return pkDialog;
}
