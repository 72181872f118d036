/*
 * Keeps the registry of animations and animation chains as two lists whose entries the handler
 * deletes on removal. Adding hands out IDs, and removal calls and destruction notices take entries
 * out. The animations file is read into these lists and written from them, animations first and
 * then chains. The single handler is found through the component manager and is created on demand
 * by CreateInstance. When an animated object is destroyed, the deletion policy chooses between
 * stopping its animations and deleting them.
 */
#include "GUIAnimationHandler.h"

#include "GUIAnimation.h"
#include "GUIAnimationChain.h"
#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIFileSysWrap.h"
#include "GUILifeWatch.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
// Written into the file header; reading accepts any version.
const unsigned int cuiAnimationsFileVersion = 1;

/// The fewest bytes an animation or a chain takes in any stream form (its
/// first number); larger counts than the rest of the file can hold are
/// refused before anything is created.
const unsigned int cuiMinItemBytes = 4;

/// The first entry of the list holding pkValue, or null.
template <class T>
ListNode<T*>* FindEntry(const Zov_TListDoubleLinked<T*>& rkList, const T* pkValue)
{
    // Compares pointers, not IDs, so an entry is found even after its animation took another ID.
    for (ListNode<T*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue == pkValue)
        {
            return pkNode;
        }
    }
    return nullptr;
}

/// Takes the first entry holding pkValue out of the list; whether there was one.
template <class T>
bool Unlink(Zov_TListDoubleLinked<T*>& rkList, const T* pkValue)
{
    ListNode<T*>* pkNode = FindEntry(rkList, pkValue);
    // Remove is called only when an entry was found; the short-circuit keeps a null node from
    // reaching it.
    return pkNode != nullptr && rkList.Remove(pkNode);
}

/// The first entry of the list whose ID is uiID, or null.
template <class T>
T* FindByID(const Zov_TListDoubleLinked<T*>& rkList, unsigned int uiID)
{
    for (ListNode<T*>* pkNode = rkList.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        // Each entry is dereferenced, so the lists must hold no null pointers; both public Add
        // methods refuse null.
        if (pkNode->m_tValue->GetID() == uiID)
        {
            return pkNode->m_tValue;
        }
    }
    return nullptr;
}

/// Counting on from the ID of the list's last entry, the first ID that no
/// entry has. 0 means "not registered" and is never handed out.
template <class T>
unsigned int GenerateId(const Zov_TListDoubleLinked<T*>& rkList)
{
    // The search counts on from the last entry's ID, not from the largest. Example: with IDs 1, 7,
    // 3 the last is 3 and 4 is returned; with IDs 3 and 4 listed in that order, 5 follows.
    ListNode<T*>* pkLast = rkList.GetEnd().GetNode();
    if (pkLast == nullptr)
    {
        return 1;
    }
    unsigned int uiID = pkLast->m_tValue->GetID();
    // Incrementing past the largest unsigned value wraps to 0, which the loop skips, and any ID an
    // earlier entry already holds is skipped too. Example: last 3 with 4 already present gives 5.
    do
    {
        ++uiID;
    } while (uiID == 0 || FindByID(rkList, uiID) != nullptr);
    return uiID;
}

/// Removes and deletes every entry that pbSelect picks, front to back; the
/// deletion of one entry may remove others from the list.
template <class T, class SelectT>
void RemoveAndDelete(Zov_TListDoubleLinked<T*>& rkList, SelectT pbSelect)
{
    // Remove is given the value because the walk yields values rather than nodes; returning true
    // keeps the walk going to the end of the list.
    WalkSafely(rkList, [&](T* pkEntry) {
        if (pbSelect(pkEntry))
        {
            rkList.Remove(pkEntry);
            delete pkEntry;
        }
        return true;
    });
}

// Dividing the remaining size, rather than multiplying the count, cannot overflow. Example: 10
// bytes left allow at most 10 / 4 = 2 items, so a count of 3 throws.
void CheckCount(CGUIStreamReader& rkReader, unsigned int uiCount, const char* pcWhat)
{
    Zov_File* pkFile = rkReader.GetStreamingFile();
    // Without a file the remaining size counts as 0, so any count above 0 is refused.
    const unsigned long long ullRemaining = (pkFile != nullptr) ? pkFile->GetRemainingBytes() : 0u;
    if (uiCount > ullRemaining / cuiMinItemBytes)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIAnimationHandler::ReadFromStream: Invalid ") + pcWhat + " " +
                                    Zov_String(uiCount) + ".\n");
        // The path is left empty here; ReadAnimationsFromFile fills it in before tracing the
        // report.
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }
}

/// The first node from pkNode on whose animation animates the object, or null.
ListNode<CGUIAnimation*>* AnimationOfObject(ListNode<CGUIAnimation*>* pkNode, const CGUIObject* pkObject)
{
    // Can resume from any node, which lets GetAnimationsOfObject continue right after the previous
    // match.
    while (pkNode != nullptr && !pkNode->m_tValue->AnimatesObject(pkObject))
    {
        pkNode = pkNode->m_pkNext;
    }
    return pkNode;
}
} // namespace

// Does nothing when a handler is already registered, so repeated calls keep the first instance and
// its lists.
void CGUIAnimationHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasAnimationHandler())
    {
        rkManager.SetAnimationHandler(new CGUIAnimationHandler());
    }
}

void CGUIAnimationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
}

// Returns null instead of creating a handler, for callers that must not bring one to life.
CGUIAnimationHandler* CGUIAnimationHandler::GetExisting()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasAnimationHandler() ? &rkManager.GetAnimationHandler() : nullptr;
}

// A new handler deletes the animations of a destroyed object until the policy is set to DP_STOP.
CGUIAnimationHandler::CGUIAnimationHandler() : m_eDeletionPolicy(DP_REMOVE), m_uiDefaultStepTime(DEFAULT_STEP_TIME)
{
}

CGUIAnimationHandler::~CGUIAnimationHandler()
{
    DeInit();
}

void CGUIAnimationHandler::DeInit()
{
    RemoveAllAnimations();
    RemoveAllAnimationChains();
}

// --- registration ------------------------------------------------------------

unsigned int CGUIAnimationHandler::GenerateAnimationId() const
{
    return GenerateId(m_kAnimations);
}

unsigned int CGUIAnimationHandler::GenerateAnimationChainId() const
{
    return GenerateId(m_kAnimationChains);
}

// Any ID the animation had is replaced by a fresh one. For null, 0 is returned, which no
// registered animation holds. An animation that is already listed gets the new ID but no second
// entry.
unsigned int CGUIAnimationHandler::AddAnimation(CGUIAnimation* pkNewAnimation)
{
    if (pkNewAnimation == nullptr)
    {
        return 0;
    }
    pkNewAnimation->SetID(GenerateAnimationId());
    AddAnimationInternal(pkNewAnimation);
    return pkNewAnimation->GetID();
}

void CGUIAnimationHandler::AddAnimationInternal(CGUIAnimation* pkNewAnimation)
{
    // Three cases. A free ID with an unlisted pointer is appended. An ID held by another animation
    // is traced, and the new animation is not added, so the handler will never delete it. An ID
    // already held by this same animation changes nothing.
    const CGUIAnimation* pkFound = GetAnimation(pkNewAnimation->GetID());
    if (pkFound == nullptr)
    {
        if (FindEntry(m_kAnimations, pkNewAnimation) != nullptr)
        {
            // Registered under an ID it has since given up: one entry is enough.
            return;
        }
        m_kAnimations.AddAtEnd(pkNewAnimation);
    }
    else if (pkFound != pkNewAnimation)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIAnimationHandler::AddAnimationInternal: The animation id ") +
                                    Zov_String(pkNewAnimation->GetID()) +
                                    " already exists. The animation will not be added.\n");
    }
}

unsigned int CGUIAnimationHandler::AddAnimationChain(CGUIAnimationChain* pkAnimationChain)
{
    if (pkAnimationChain == nullptr)
    {
        return 0;
    }
    pkAnimationChain->SetID(GenerateAnimationChainId());
    AddAnimationChainInternal(pkAnimationChain);
    return pkAnimationChain->GetID();
}

void CGUIAnimationHandler::AddAnimationChainInternal(CGUIAnimationChain* pkAnimationChain)
{
    // On a clash the chain stays out of the list and is therefore never deleted by the handler.
    if (GetAnimationChain(pkAnimationChain->GetID()) != nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIAnimationHandler::AddAnimationChainInternal: The animation chain id ") +
                                    Zov_String(pkAnimationChain->GetID()) +
                                    " already exists. The animation chain will not be added.\n");
        return;
    }
    m_kAnimationChains.AddAtEnd(pkAnimationChain);
}

CGUIAnimation* CGUIAnimationHandler::GetAnimation(unsigned int uiID) const
{
    return FindByID(m_kAnimations, uiID);
}

CGUIAnimationChain* CGUIAnimationHandler::GetAnimationChain(unsigned int uiID) const
{
    return FindByID(m_kAnimationChains, uiID);
}

// --- removal -----------------------------------------------------------------

bool CGUIAnimationHandler::RemoveAnimation(CGUIAnimation* pkAnimation)
{
    // Only a listed animation is deleted; for an unknown pointer false is returned and nothing is
    // freed.
    if (!Unlink(m_kAnimations, pkAnimation))
    {
        return false;
    }
    delete pkAnimation;
    return true;
}

bool CGUIAnimationHandler::RemoveAnimationChain(CGUIAnimationChain* pkAnimationChain)
{
    if (!Unlink(m_kAnimationChains, pkAnimationChain))
    {
        return false;
    }
    delete pkAnimationChain;
    return true;
}

void CGUIAnimationHandler::RemoveAllAnimations()
{
    RemoveAndDelete(m_kAnimations, [](CGUIAnimation*) { return true; });
}

void CGUIAnimationHandler::RemoveAllAnimationChains()
{
    RemoveAndDelete(m_kAnimationChains, [](CGUIAnimationChain*) { return true; });
}

void CGUIAnimationHandler::RemoveAllAnimations(CGUIObject* pkObject)
{
    RemoveAndDelete(m_kAnimations,
                    [pkObject](CGUIAnimation* pkAnimation) { return pkAnimation->AnimatesObject(pkObject); });
}

void CGUIAnimationHandler::StopAllAnimations(CGUIObject* pkObject)
{
    WalkSafely(m_kAnimations, [pkObject](CGUIAnimation* pkAnimation) {
        if (pkAnimation->AnimatesObject(pkObject))
        {
            pkAnimation->StopAnimation();
            // The animation is detached from the object but stays registered and owned by the
            // handler.
            pkAnimation->SetAnimatedObject(nullptr);
        }
        return true;
    });
}

void CGUIAnimationHandler::StopAllAnimations()
{
    WalkSafely(m_kAnimations, [](CGUIAnimation* pkAnimation) {
        pkAnimation->StopAnimation();
        return true;
    });
}

bool CGUIAnimationHandler::ObjHasAnimations(const CGUIObject* pkObject) const
{
    return AnimationOfObject(m_kAnimations.GetBegin().GetNode(), pkObject) != nullptr;
}

CGUIAnimationHandler::AnimationPtrList CGUIAnimationHandler::GetAnimationsOfObject(const CGUIObject* pkObject) const
{
    AnimationPtrList kFound;
    // Collects the matches in list order; the returned list holds pointers that the handler still
    // owns.
    for (ListNode<CGUIAnimation*>* pkNode = AnimationOfObject(m_kAnimations.GetBegin().GetNode(), pkObject);
         pkNode != nullptr; pkNode = AnimationOfObject(pkNode->m_pkNext, pkObject))
    {
        kFound.AddAtEnd(pkNode->m_tValue);
    }
    return kFound;
}

// --- chains ------------------------------------------------------------------

void CGUIAnimationHandler::StartAnimationChain(const unsigned int& uiID)
{
    // Unknown IDs are ignored.
    if (CGUIAnimationChain* pkChain = GetAnimationChain(uiID))
    {
        pkChain->StartAnimation();
    }
}

void CGUIAnimationHandler::StopAnimationChain(const unsigned int& uiID)
{
    if (CGUIAnimationChain* pkChain = GetAnimationChain(uiID))
    {
        pkChain->StopAnimation();
    }
}

void CGUIAnimationHandler::StartAllAnimationChains()
{
    WalkSafely(m_kAnimationChains, [](CGUIAnimationChain* pkChain) {
        pkChain->StartAnimation();
        return true;
    });
}

void CGUIAnimationHandler::StopAllAnimationChains()
{
    WalkSafely(m_kAnimationChains, [](CGUIAnimationChain* pkChain) {
        pkChain->StopAnimation();
        return true;
    });
}

// --- destruction notices -----------------------------------------------------

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject* pkDeletedObject)
{
    // DP_STOP keeps the object's animations registered but detached; every other policy deletes
    // them.
    if (m_eDeletionPolicy == DP_STOP)
    {
        StopAllAnimations(pkDeletedObject);
    }
    else
    {
        RemoveAllAnimations(pkDeletedObject);
    }
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimation* pkAnimation)
{
    // Only unlinks the entry and deletes nothing, so no dangling entry remains for the animation
    // being destroyed.
    Unlink(m_kAnimations, pkAnimation);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationChain* pkAnimationChain)
{
    Unlink(m_kAnimationChains, pkAnimationChain);
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIAnimationObserver* pkObserver)
{
    // Observers are held by the animations, not by the handler, so each animation is asked to drop
    // this one.
    for (ListNode<CGUIAnimation*>* pkNode = m_kAnimations.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        pkNode->m_tValue->RemoveAnimationObserver(pkObserver);
    }
}

// --- the animations file -----------------------------------------------------

bool CGUIAnimationHandler::ReadAnimationsFromFile(const Zov_String& rkPath)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    Zov_String kName(rkPath);
    // The suffix is added before the prefix. Example: path "menu", suffix ".xml" and both options
    // on give "animations_menu.xml".
    if (rkResources.GetPredictResourceFileExtension())
    {
        kName += rkReader.GetFileSuffix();
    }
    if (rkResources.GetAddResourceFilePrefix())
    {
        kName = Zov_String("animations_") + kName;
    }
    const Zov_String kText("CGUIAnimationHandler::ReadAnimationsFromFile: ");
    GUILOG(GUI_TRACE_DEBUG, kText + "Opening file '" + kName + "'.\n");

    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    // The file goes back to the handler and the reader lets go of it on
    // every way out of this scope.
    CGUIResourceFileReading kReading(rkReader, rkFiles,
                                     rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT));
    // When the file cannot be opened, false is returned before anything is read and the registry
    // is left unchanged.
    if (kReading.File() == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, kText + "Could not load file '" + kName + "'.\n");
        return false;
    }
    try
    {
        // On failure, the animations read before the error stay registered.
        ReadFromStream();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetStreamingFilePath(kName);
        GUILOG(GUI_TRACE_ERROR, kText + "Caught a streaming exception." + rkException.Report());
        return false;
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, kText + "Error while streaming the animation file.\n");
        return false;
    }
    return true;
}

void CGUIAnimationHandler::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Animations");
    // Every version is accepted.
    rkReader.ReadStreamingFileHeader();

    // A negative stored count becomes a large unsigned number; for example -1 becomes 4294967295,
    // which CheckCount refuses unless more than about 16 GB remain.
    const unsigned int uiAnimations = static_cast<unsigned int>(rkReader.ReadInt("AnimationCount"));
    CheckCount(rkReader, uiAnimations, "animation count");
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    for (unsigned int i = 0; i < uiAnimations; ++i)
    {
        // A null result is skipped but still counts toward the stored number.
        CGUIAnimation* pkAnimation = rkFactories.LoadAnimationFromStream();
        if (pkAnimation != nullptr)
        {
            // It registered itself with a generated ID and has since taken
            // the file's: only a clash with an earlier animation is reported.
            AddAnimationInternal(pkAnimation);
        }
    }

    const unsigned int uiChains = static_cast<unsigned int>(rkReader.ReadInt("AnimationChainCount"));
    CheckCount(rkReader, uiChains, "animation chain count");
    for (unsigned int i = 0; i < uiChains; ++i)
    {
        CGUIAnimationChain* pkChain = new CGUIAnimationChain();
        try
        {
            pkChain->ReadFromStream();
        }
        catch (...)
        {
            // A chain read in part goes; the animations it took hold of stay.
            pkChain->RemoveAllAnimations();
            RemoveAnimationChain(pkChain);
            // The exception is rethrown, so ReadAnimationsFromFile reports the failure and returns
            // false.
            throw;
        }
    }
    rkReader.DeleteCommentTag("/Animations");
}

void CGUIAnimationHandler::WriteToStream()
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("Animations");
    rkWriter.WriteStreamingFileHeader(static_cast<int>(cuiAnimationsFileVersion));
    // Each count is taken from the list's size, and chains follow all animations, the order that
    // ReadFromStream reads them in.
    rkWriter.WriteInt(static_cast<int>(m_kAnimations.GetQuantity()), "AnimationCount");
    for (ListNode<CGUIAnimation*>* pkNode = m_kAnimations.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // True writes the class ID with each item.
        pkNode->m_tValue->WriteToStream(true);
    }
    rkWriter.WriteInt(static_cast<int>(m_kAnimationChains.GetQuantity()), "AnimationChainCount");
    for (ListNode<CGUIAnimationChain*>* pkNode = m_kAnimationChains.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        pkNode->m_tValue->WriteToStream(true);
    }
    rkWriter.WriteCommentTag("/Animations");
}

bool CGUIAnimationHandler::WriteAnimationsToFile(const Zov_String& kPath)
{
    const Zov_String kText("CGUIAnimationHandler::WriteAnimationsToFile: ");
    // The auto pointer deletes the file object on every return path.
    CGUIAutoPtr<Zov_File> kFile(
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kPath, FS_WRITEACCESS));
    if (kFile.get() == nullptr || !kFile->IsOpen())
    {
        GUILOG(GUI_TRACE_ERROR, kText + "Could not open file '" + kPath + "'.\n");
        return false;
    }
    try
    {
        // The checked file records short writes, and the binding points the writer at it only for
        // this scope.
        CGUIWriteCheckedFile kChecked(*kFile);
        CGUIWriterBinding kBinding(CGUIStreamWriter::GetInstance(), &kChecked);
        WriteToStream();
        // A file written in part must not pass for an animations file.
        if (!kChecked.ShortWrite())
        {
            return true;
        }
    }
    catch (...)
    {
    }
    // Reached after a short write or after any exception thrown while writing.
    GUILOG(GUI_TRACE_ERROR, kText + "Could not write file '" + kPath + "'.\n");
    return false;
}
