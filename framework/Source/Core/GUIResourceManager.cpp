/*
 * Keeps one table each for images, fonts, sounds and general resources, indexed by ID plus a
 * family offset. Each entry holds a path, a permanent flag and a request count, and a separate
 * table holds colour values with a hand-out flag per slot. Request and free calls count users per
 * entry and load or unload through the graphics wrapper, the sound wrapper or the general resource
 * manager. Requests, frees and registrations also check each of those components' own slot counts.
 * Dynamic registrations take entries above the standard ones, growing table and owner by ten at a
 * time, and image prefetching runs through a background loader created on first use.
 */
#include "GUIResourceManager.h"

#include <new>

#include "GUIBackgroundImageLoader.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceCounts.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceTables.h"
#include "GUIStandardIDs.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "SndWrap.h"
#include "Zov_File.h"

using namespace NResourceTables;

namespace
{
/// Table index = ID + offset (the family's standard entries); computed
/// unsigned, so IDs below the start tag land far out of range.
const unsigned int cuiImageOffset = 77;
const unsigned int cuiFontOffset = 2;
const unsigned int cuiSoundOffset = 0;
const unsigned int cuiGeneralOffset = 4;
/// Dynamic tables and their owners grow by this many entries at a time.
const unsigned int cuiDynamicGrowth = 10;
// Marks "no slot" in the slot searches; the overflow guard in DynamicSlot keeps every real index
// below it.
const unsigned int cuiNoSlot = 0xFFFFFFFFu;

// Negative IDs down to minus the offset map to the start of the table: image ID -77 gives index 0,
// and image ID 5 gives 82.
unsigned int IndexOf(int iID, unsigned int uiOffset)
{
    return static_cast<unsigned int>(iID) + uiOffset;
}

// The inverse of IndexOf: image index 100 gives ID 23.
int IDOf(unsigned int uiIndex, unsigned int uiOffset)
{
    return static_cast<int>(uiIndex - uiOffset);
}

Zov_String Number(int iValue)
{
    return Zov_String(iValue);
}

// A null pointer and an empty string both count as no path.
bool HasPath(const Zov_String* pkPath)
{
    return pkPath != nullptr && !pkPath->IsEmpty();
}

Zov_String PathOrEmpty(const Zov_String* pkPath)
{
    return pkPath != nullptr ? *pkPath : Zov_String();
}

// The new copy is made before the old one is deleted, so a failed allocation throws with the old
// path still in place. The entry owns the string.
void SetPath(Zov_String*& rpkPath, const Zov_String& kPath)
{
    Zov_String* pkNew = new Zov_String(kPath);
    delete rpkPath;
    rpkPath = pkNew;
}

unsigned int Min(unsigned int a, unsigned int b)
{
    return a < b ? a : b;
}

/// The slot a dynamic registration takes: with bOverwrite the first dynamic
/// entry fnSame accepts, else the first free one; when none is free the owner
/// grows by 10 (fnGrow) and so does the table, and the first new entry is
/// taken. cuiNoSlot when the owner refuses to grow.
template <class E, class Same, class Grow>
unsigned int DynamicSlot(Zov_TArray<E>& rkTable, unsigned int uiGenerated, unsigned int uiOwnerCount, bool bOverwrite,
                         bool& rbReused, Same fnSame, Grow fnGrow)
{
    rbReused = false;
    // The searches stop at the smaller of table size and owner count, so they never read past the
    // table and never hand out a slot the owner does not count.
    const unsigned int uiLimit = Min(rkTable.GetQuantity(), uiOwnerCount);
    if (bOverwrite)
    {
        for (unsigned int i = uiGenerated; i < uiLimit; ++i)
        {
            // The path must be non-null because the fnSame callers dereference it. A match is
            // reused even while it has requests.
            if (PathOf(rkTable[i]) != nullptr && fnSame(rkTable[i]))
            {
                rbReused = true;
                return i;
            }
        }
    }
    for (unsigned int i = uiGenerated; i < uiLimit; ++i)
    {
        // An entry is free only when it has no path and no requests.
        if (!HasPath(PathOf(rkTable[i])) && rkTable[i].iRequestCount == 0)
        {
            return i;
        }
    }
    // Keeps the new count at most 0xFFFFFFFE, so neither it nor the returned index can equal
    // cuiNoSlot.
    if (uiOwnerCount > 0xFFFFFFFFu - cuiDynamicGrowth - 1u)
    {
        return cuiNoSlot;
    }
    const unsigned int uiNewCount = uiOwnerCount + cuiDynamicGrowth;
    // The owner grows before the table; if the owner refuses, nothing has changed.
    if (!fnGrow(uiNewCount))
    {
        return cuiNoSlot;
    }
    try
    {
        GrowTable(rkTable, uiNewCount);
    }
    catch (const std::bad_alloc&)
    {
        return cuiNoSlot;
    }
    // The new entries from the old owner count on are cleared and the first of them is returned.
    // For an owner of 90 images this returns index 90 (ID 13), with the owner now at 100.
    ClearEntries(rkTable, uiOwnerCount, uiNewCount);
    return uiOwnerCount;
}

/// Switching a keep switch off forgets the paths of unused dynamic entries.
template <class E, class Forget>
void ForgetUnusedDynamic(Zov_TArray<E>& rkTable, unsigned int uiGenerated, unsigned int uiOwnerCount, Forget fnForget)
{
    // Only entries nobody requests lose their path, and fnForget then resets that family's own
    // fields. Loaded data is not unloaded here.
    const unsigned int uiLimit = Min(rkTable.GetQuantity(), uiOwnerCount);
    for (unsigned int i = uiGenerated; i < uiLimit; ++i)
    {
        if (rkTable[i].iRequestCount == 0)
        {
            DeletePath(PathOf(rkTable[i]));
            fnForget(rkTable[i]);
        }
    }
}

CGUIComponentManager& Components()
{
    return CGUIComponentManager::GetInstance();
}

CGfxWrap& Gfx()
{
    return Components().GetGfxWrap();
}

CSndWrap& Snd()
{
    return Components().GetSndWrap();
}

CGUIGeneralResourceManager& GenRes()
{
    return Components().GetGeneralResourceManager();
}

/// Whether kPath opens through the resource file handler without error.
bool FileExists(const Zov_String& kPath)
{
    // The file is closed again at once; it counts as existing only if it is open and reports no
    // error.
    CGUIResourceFileHandler& rkFiles = Components().GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bGood = pkFile->IsOpen() && pkFile->GetError() == ERR_NONE;
    rkFiles.Close(pkFile);
    return bGood;
}

/// The DEBUG report of DeInit for an entry still requested.
void ReportLeak(const char* pcKind, const char* pcOpen, int iID, const Zov_String* pkPath, int iCount, bool bImage)
{
    // A null path appears as NULL in the text. Images get their own fixed text; the other kinds
    // join pcKind, the ID, pcOpen and the path.
    const Zov_String kPath = pkPath != nullptr ? *pkPath : Zov_String("NULL");
    Zov_String kText;
    if (bImage)
    {
        kText = Zov_String("CGUIResourceManager::DeInit: RequestCount for non-permanent image with ID ") + Number(iID) +
                " (path = '" + kPath + "')" + " should be 0 but is " + Number(iCount) +
                ". Forgot to free the resource?\n";
    }
    else
    {
        kText = Zov_String(pcKind) + Number(iID) + pcOpen + kPath + "')" + " is not 0. Forgot to free the resource?\n";
    }
    CGUITrace::LogAtLevel(GUI_TRACE_DEBUG, kText, "", 0);
}
} // namespace

// --- life cycle --------------------------------------------------------------------

void CGUIResourceManager::CreateInstance()
{
    // Creates the manager only when the component manager holds none yet, and hands it over to the
    // component manager; a second call does nothing.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceManager())
    {
        rkManager.SetResourceManager(new CGUIResourceManager());
    }
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

// All flags are set here and set again by Init. Init may throw a CGUIException when the tables
// cannot be sized.
CGUIResourceManager::CGUIResourceManager()
    : m_pkBackgroundLoader(nullptr),
      m_bPreLoadPermanentData(false),
      m_bKeepDynamicImages(false),
      m_bOverwriteDynamicImages(false),
      m_bDynamicImagesMustExist(false),
      m_bKeepDynamicSounds(false),
      m_bOverwriteDynamicSounds(false),
      m_bDynamicSoundsMustExist(false),
      m_bKeepDynamicFonts(false),
      m_bOverwriteDynamicFonts(false),
      m_bDynamicFontsMustExist(false),
      m_bKeepDynamicGeneralResources(false),
      m_bOverwriteDynamicGeneralResources(false),
      m_bDynamicGeneralResourcesMustExist(false),
      m_bPredictResourceFileExtension(false),
      m_bAddResourceFilePrefix(false)
{
    Init();
}

CGUIResourceManager::~CGUIResourceManager()
{
    DeInit();
}

void CGUIResourceManager::Init()
{
    // Returns the manager to its starting state: no background loader, no remembered list files,
    // every switch off, and every table emptied and sized to its family's standard count. Nothing
    // the wrappers hold is unloaded here; DeInit does that.
    DeleteBackgroundLoader();
    m_bPreLoadPermanentData = false;
    m_kImagesFilename = Zov_String();
    m_kFontsFilename = Zov_String();
    m_kSoundsFilename = Zov_String();
    m_kGeneralResourcesFilename = Zov_String();
    m_bKeepDynamicImages = m_bOverwriteDynamicImages = m_bDynamicImagesMustExist = false;
    m_bKeepDynamicSounds = m_bOverwriteDynamicSounds = m_bDynamicSoundsMustExist = false;
    m_bKeepDynamicFonts = m_bOverwriteDynamicFonts = m_bDynamicFontsMustExist = false;
    m_bKeepDynamicGeneralResources = m_bOverwriteDynamicGeneralResources = false;
    m_bDynamicGeneralResourcesMustExist = false;
    m_bPredictResourceFileExtension = false;
    m_bAddResourceFilePrefix = false;
    EmptyTable(m_kaImageTable);
    EmptyTable(m_kaFontTable);
    EmptyTable(m_kaSoundTable);
    EmptyTable(m_kaGeneralResTable);
    try
    {
        m_kaImageTable.SetQuantity(cuiNOFImageResources, false);
        m_kaFontTable.SetQuantity(cuiNOFFontResources, false);
        m_kaSoundTable.SetQuantity(cuiNOFSoundResources, false);
        m_kaGeneralResTable.SetQuantity(cuiNOFGeneralResources, false);
        m_kaColorTable.SetQuantity(cuiNOFColorResources, false);
        m_kaColorSlotTaken.SetQuantity(cuiNOFColorResources, false);
    }
    catch (const std::bad_alloc&)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGUIResourceManager: Could not initialize image, sound, font and "
                                                "general resource entry buffers.\n");
    }
    // Fonts are permanent by default.
    for (unsigned int i = 0; i < m_kaFontTable.GetQuantity(); ++i)
    {
        m_kaFontTable[i].bPermanent = true;
    }
}

void CGUIResourceManager::DeInit()
{
    // Unloads what each component still holds for the tables and reports entries with requests
    // left. It then deletes the general resource manager when present and empties all tables, the
    // colour tables included.
    DeleteBackgroundLoader();
    m_aeReleasedPreloadedImages.RemoveAll();
    CGUIComponentManager& rkManager = Components();

    // The wrappers may be gone already when the manager is destroyed at the
    // very end of the program: then there is nothing left to unload from.
    const bool bGfx = rkManager.HasGfxWrap();
    for (unsigned int i = 0; i < m_kaImageTable.GetQuantity(); ++i)
    {
        ImageEntry_t& rkEntry = m_kaImageTable[i];
        const ImageResource_t eID = static_cast<ImageResource_t>(IDOf(i, cuiImageOffset));
        // An entry counts as loaded when it is permanent or requested, so only those entries are
        // unloaded.
        if (bGfx && (rkEntry.bPermanent || rkEntry.iRequestCount != 0))
        {
            Gfx().UnloadImg(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            ReportLeak("", "", eID, rkEntry.pkPath, rkEntry.iRequestCount, true);
        }
        DeletePath(rkEntry.pkPath);
    }
    // Fonts need the font wrapper as well as the graphics wrapper.
    const bool bFonts = bGfx && rkManager.HasFntWrap();
    for (unsigned int i = 0; i < m_kaFontTable.GetQuantity(); ++i)
    {
        FontEntry_t& rkEntry = m_kaFontTable[i];
        const FontResource_t eID = static_cast<FontResource_t>(IDOf(i, cuiFontOffset));
        if (bFonts && (rkEntry.bPermanent || rkEntry.iRequestCount != 0))
        {
            Gfx().UnloadFont(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            ReportLeak("CGUIResourceManager::DeInit: RequestCount for non-permanent font with ID ", " ('", eID,
                       rkEntry.pkFontName, rkEntry.iRequestCount, false);
        }
    }
    const bool bSnd = rkManager.HasSndWrap();
    for (unsigned int i = 0; i < m_kaSoundTable.GetQuantity(); ++i)
    {
        SoundEntry_t& rkEntry = m_kaSoundTable[i];
        const SoundResource_t eID = static_cast<SoundResource_t>(IDOf(i, cuiSoundOffset));
        if (bSnd && (rkEntry.bPermanent || rkEntry.iRequestCount != 0))
        {
            Snd().UnloadSnd(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            ReportLeak("CGUIResourceManager::DeInit: RequestCount for non-permanent sound with ID ", " (path = '", eID,
                       rkEntry.pkPath, rkEntry.iRequestCount, false);
        }
    }
    const bool bGenRes = rkManager.HasGeneralResourceManager();
    for (unsigned int i = 0; i < m_kaGeneralResTable.GetQuantity(); ++i)
    {
        GeneralResourceEntry_t& rkEntry = m_kaGeneralResTable[i];
        const GeneralResource_t eID = static_cast<GeneralResource_t>(IDOf(i, cuiGeneralOffset));
        // General resources are unloaded only where the general resource manager still counts the
        // slot.
        if (bGenRes && (rkEntry.bPermanent || rkEntry.iRequestCount != 0) && i < GenRes().GetNOFResources())
        {
            GenRes().UnloadResource(eID);
        }
        if (rkEntry.iRequestCount != 0)
        {
            ReportLeak("CGUIResourceManager::DeInit: Request count for non-permanent general resource with ID ",
                       " (path = '", eID,
                       rkEntry.pkResourceFilePath, rkEntry.iRequestCount, false);
        }
    }
    if (bGenRes)
    {
        // The general resource manager is deleted only after its resources were unloaded above.
        CGUIGeneralResourceManager::DeleteInstance();
    }
    EmptyTable(m_kaImageTable);
    EmptyTable(m_kaFontTable);
    EmptyTable(m_kaSoundTable);
    EmptyTable(m_kaGeneralResTable);
    m_kaColorTable.SetQuantity(0, false);
    m_kaColorSlotTaken.SetQuantity(0, false);
}

// --- requests and frees ----------------------------------------------------------------

namespace
{
/// The first request of an entry (unless it is permanent and preloaded)
/// loads its file through fnLoad; without a path kNoPath is logged unless
/// the entry is dynamic. Every request counts.
template <class E, class Load>
void CountRequest(E& rkEntry, bool bPreloaded, bool bDynamic, const Zov_String& kNoPath, Load fnLoad)
{
    // A permanent entry with preloading on was already loaded at registration, so its first
    // request loads nothing.
    if (rkEntry.iRequestCount == 0 && !(rkEntry.bPermanent && bPreloaded))
    {
        const Zov_String* pkPath = PathOf(rkEntry);
        if (HasPath(pkPath))
        {
            fnLoad(*pkPath);
        }
        else if (!bDynamic)
        {
            GUILOG(GUI_TRACE_ERROR, kNoPath);
        }
    }
    // The count rises even when nothing could be loaded, so every request still needs a matching
    // free.
    ++rkEntry.iRequestCount;
}

/// The count falls (never below 0); at 0 a non-permanent entry is unloaded
/// through fnUnload and, when dynamic and not kept, forgets its path.
template <class E, class Unload>
void CountFree(E& rkEntry, bool bDynamic, bool bKeep, Unload fnUnload)
{
    // A free with no requests left still unloads a non-permanent entry again. Assigning E()
    // replaces the whole entry with a default one.
    if (rkEntry.iRequestCount > 0)
    {
        --rkEntry.iRequestCount;
    }
    if (rkEntry.iRequestCount == 0 && !rkEntry.bPermanent)
    {
        fnUnload();
        if (bDynamic && !bKeep)
        {
            DeletePath(PathOf(rkEntry));
            rkEntry = E();
        }
    }
}
} // namespace


void CGUIResourceManager::RequestImageResource(ImageResource_t eID)
{
    // Images follow the CountRequest rules, written out here. ID 0 is ignored, and the index must
    // lie inside both the table and the graphics wrapper's count.
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    if (uiIndex >= m_kaImageTable.GetQuantity() || uiIndex >= Gfx().GetNOFImages())
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIResourceManager::RequestImageResource: Invalid image ID ") + Number(eID) + ".\n");
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    if (rkEntry.iRequestCount == 0)
    {
        if (!HasPath(rkEntry.pkPath))
        {
            if (!IsDynamicImage(eID))
            {
                GUILOG(GUI_TRACE_ERROR,
                       Zov_String("CGUIResourceManager::RequestImageResource: No path is set for image ID ") +
                           Number(eID) + ".\nCGUIResourceManager::RequestImageResource: Could not load image.\n");
            }
        }
        else if (!(rkEntry.bPermanent && m_bPreLoadPermanentData))
        {
            Gfx().LoadImg(*rkEntry.pkPath, eID);
        }
    }
    ++rkEntry.iRequestCount;
}

void CGUIResourceManager::RequestFontResource(FontResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiFontOffset);
    if (uiIndex >= m_kaFontTable.GetQuantity() || uiIndex >= Gfx().GetNOFFonts())
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIResourceManager::RequestFontResource: Invalid font ID ") + Number(eID) + ".\n");
        return;
    }
    FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    // Fonts are loaded by ID alone, so no path check is made and nothing is logged for a font
    // without a path.
    if (rkEntry.iRequestCount == 0 && !(rkEntry.bPermanent && m_bPreLoadPermanentData))
    {
        Gfx().LoadFont(eID);
    }
    ++rkEntry.iRequestCount;
}

void CGUIResourceManager::RequestSoundResource(SoundResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiSoundOffset);
    if (uiIndex >= m_kaSoundTable.GetQuantity() || uiIndex >= Snd().GetNOFSounds())
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n");
        return;
    }
    CountRequest(m_kaSoundTable[uiIndex], m_bPreLoadPermanentData, IsDynamicSound(eID),
                 Zov_String("CGUIResourceManager::RequestSoundResource: No path is set for sound ID ") + Number(eID) +
                     ".\n",
                 [eID](const Zov_String& kPath)
                 {
                     // Unloading first replaces anything already loaded under the ID.
                     Snd().UnloadSnd(eID);
                     Snd().LoadSnd(kPath, eID, 0);
                 });
}

void CGUIResourceManager::RequestGeneralResource(GeneralResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiGeneralOffset);
    if (uiIndex >= m_kaGeneralResTable.GetQuantity() || uiIndex >= GenRes().GetNOFResources())
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n");
        return;
    }
    CountRequest(m_kaGeneralResTable[uiIndex], m_bPreLoadPermanentData, IsDynamicGeneralResource(eID),
                 Zov_String("CGUIResourceManager::RequestGeneralResource: No path is set for resource ID ") +
                     Number(eID) + ". Could not load resource.\n",
                 [eID](const Zov_String& kPath)
                 {
                     GenRes().UnloadResource(eID);
                     GenRes().LoadResource(kPath, eID);
                 });
}

void CGUIResourceManager::FreeImageResource(ImageResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    if (uiIndex >= m_kaImageTable.GetQuantity() || uiIndex >= Gfx().GetNOFImages())
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIResourceManager::FreeImageResource: Invalid image ID ") + Number(eID) + ".\n");
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    if (rkEntry.iRequestCount > 0)
    {
        --rkEntry.iRequestCount;
    }
    // At count 0 the image goes to UnloadImage, which leaves permanent images loaded. The dynamic
    // path is then deleted unless dynamic images are kept.
    if (rkEntry.iRequestCount == 0)
    {
        UnloadImage(eID);
        if (IsDynamicImage(eID) && !m_bKeepDynamicImages)
        {
            DeletePath(rkEntry.pkPath);
        }
    }
}

void CGUIResourceManager::FreeFontResource(FontResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiFontOffset);
    if (uiIndex >= m_kaFontTable.GetQuantity() || uiIndex >= Gfx().GetNOFFonts())
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIResourceManager::FreeFontResource: Invalid font ID ") + Number(eID) + ".\n");
        return;
    }
    // Fonts, sounds and general resources are freed through CountFree.
    CountFree(m_kaFontTable[uiIndex], IsDynamicFont(eID), m_bKeepDynamicFonts, [eID]() { Gfx().UnloadFont(eID); });
}

void CGUIResourceManager::FreeSoundResource(SoundResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiSoundOffset);
    if (uiIndex >= m_kaSoundTable.GetQuantity() || uiIndex >= Snd().GetNOFSounds())
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIResourceManager::FreeSoundResource: Invalid sound ID ") + Number(eID) + ".\n");
        return;
    }
    CountFree(m_kaSoundTable[uiIndex], IsDynamicSound(eID), m_bKeepDynamicSounds, [eID]() { Snd().UnloadSnd(eID); });
}

void CGUIResourceManager::FreeGeneralResource(GeneralResource_t eID)
{
    if (eID == 0)
    {
        return;
    }
    const unsigned int uiIndex = IndexOf(eID, cuiGeneralOffset);
    if (uiIndex >= m_kaGeneralResTable.GetQuantity() || uiIndex >= GenRes().GetNOFResources())
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceManager::FreeGeneralResource: Invalid general resource ID ") +
                                    Number(eID) + ".\n");
        return;
    }
    CountFree(m_kaGeneralResTable[uiIndex], IsDynamicGeneralResource(eID), m_bKeepDynamicGeneralResources,
              [eID]() { GenRes().UnloadResource(eID); });
}

void CGUIResourceManager::UnloadImage(ImageResource_t eID)
{
    // Permanent images are never unloaded here. FreeImageResource and PrefetchNow both come
    // through this method.
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    if (eID == 0 || uiIndex >= m_kaImageTable.GetQuantity())
    {
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    if (rkEntry.bPermanent)
    {
        return;
    }
    Gfx().UnloadImg(eID);
    if (IsDynamicImage(eID) && !m_bKeepDynamicImages)
    {
        DeletePath(rkEntry.pkPath);
    }
}

// --- registration ----------------------------------------------------------------------
// Registrations check the owner's count as well as the table's size, so an
// owner counting more slots than the table holds cannot make them write
// past the table.

void CGUIResourceManager::RegisterImageResource(const Zov_String& kPath, ImageResource_t eID, bool bPermanent)
{
    // Stores path and permanence, drops whatever is loaded under the ID, and loads the new path at
    // once if the image is permanent with preloading on or is already requested. ID 0 and IDs
    // outside the table or the wrapper's count are ignored silently. An empty path only unloads.
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    if (eID == 0 || uiIndex >= m_kaImageTable.GetQuantity() || uiIndex >= Gfx().GetNOFImages())
    {
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    SetPath(rkEntry.pkPath, kPath);
    rkEntry.bPermanent = bPermanent;
    Gfx().UnloadImg(eID);
    if (!kPath.IsEmpty() && ((bPermanent && m_bPreLoadPermanentData) || rkEntry.iRequestCount > 0))
    {
        Gfx().LoadImg(kPath, eID);
    }
}

void CGUIResourceManager::RegisterImageResource(void* pPixels, const unsigned& uiWidth, const unsigned& uiHeight,
                                                const unsigned& uiFormat, ImageResource_t eID, bool bPermanent)
{
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    if (eID == 0 || uiIndex >= m_kaImageTable.GetQuantity() || uiIndex >= Gfx().GetNOFImages())
    {
        return;
    }
    ImageEntry_t& rkEntry = m_kaImageTable[uiIndex];
    // The path MEMORY marks a pixel image, which the pixel overload of RegisterDynamicImage looks
    // for when reusing entries. Pixel images load at once, whatever the preload switch says.
    SetPath(rkEntry.pkPath, Zov_String("MEMORY"));
    rkEntry.bPermanent = bPermanent;
    Gfx().UnloadImg(eID);
    Gfx().LoadImg(pPixels, uiWidth, uiHeight, uiFormat, eID);
}

void CGUIResourceManager::RegisterFontResource(const Zov_String& kPath, FontResource_t eID, unsigned int uiSize,
                                               const CFntWrap::GUIFont_t& eStyle, bool bPermanent)
{
    const unsigned int uiIndex = IndexOf(eID, cuiFontOffset);
    if (eID == 0 || uiIndex >= m_kaFontTable.GetQuantity() || uiIndex >= Gfx().GetNOFFonts())
    {
        return;
    }
    FontEntry_t& rkEntry = m_kaFontTable[uiIndex];
    // Only an entry that already had a name is unloaded first.
    if (rkEntry.pkFontName != nullptr)
    {
        Gfx().UnloadFont(eID);
    }
    SetPath(rkEntry.pkFontName, kPath);
    rkEntry.uiFontSize = uiSize;
    rkEntry.eFontStyle = eStyle;
    rkEntry.bPermanent = bPermanent;
    // The font loads by ID, so an empty name does not stop the load.
    if ((bPermanent && m_bPreLoadPermanentData) || rkEntry.iRequestCount > 0)
    {
        Gfx().LoadFont(eID);
    }
}

void CGUIResourceManager::RegisterSoundResource(const Zov_String& kPath, SoundResource_t eID, bool bPermanent)
{
    const unsigned int uiIndex = IndexOf(eID, cuiSoundOffset);
    if (eID == 0 || uiIndex >= m_kaSoundTable.GetQuantity() || uiIndex >= Snd().GetNOFSounds())
    {
        return;
    }
    SoundEntry_t& rkEntry = m_kaSoundTable[uiIndex];
    SetPath(rkEntry.pkPath, kPath);
    rkEntry.bPermanent = bPermanent;
    Snd().UnloadSnd(eID);
    // Unlike images, sounds are loaded even when kPath is empty.
    if ((bPermanent && m_bPreLoadPermanentData) || rkEntry.iRequestCount > 0)
    {
        Snd().LoadSnd(kPath, eID, 0);
    }
}

void CGUIResourceManager::RegisterGeneralResource(const Zov_String& kPath, GeneralResource_t eID, bool bPermanent)
{
    const unsigned int uiIndex = IndexOf(eID, cuiGeneralOffset);
    if (eID == 0 || uiIndex >= m_kaGeneralResTable.GetQuantity() || uiIndex >= GenRes().GetNOFResources())
    {
        return;
    }
    GeneralResourceEntry_t& rkEntry = m_kaGeneralResTable[uiIndex];
    SetPath(rkEntry.pkResourceFilePath, kPath);
    rkEntry.bPermanent = bPermanent;
    GenRes().UnloadResource(eID);
    // As with sounds, no empty-path check comes before the load.
    if ((bPermanent && m_bPreLoadPermanentData) || rkEntry.iRequestCount > 0)
    {
        GenRes().LoadResource(kPath, eID);
    }
}

void CGUIResourceManager::RegisterColorResource(const unsigned& uiValue, ColorResource_t eID)
{
    SetGlobalColor(eID, uiValue);
}

void CGUIResourceManager::SetGlobalColor(const ColorResource_t& eID, unsigned int uiValue)
{
    // The ID is the index itself, and ID 0 and IDs past the table are ignored. The slot is not
    // marked taken: a non-zero value keeps it from dynamic hand-out anyway, but a value of 0
    // leaves it free.
    const unsigned int uiIndex = static_cast<unsigned int>(eID);
    if (eID != 0 && uiIndex < m_kaColorTable.GetQuantity())
    {
        m_kaColorTable[uiIndex] = uiValue;
    }
}

void CGUIResourceManager::RefreshImageResource(const ImageResource_t& eID, void* pPixels)
{
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    if (eID == 0 || uiIndex >= m_kaImageTable.GetQuantity() || uiIndex >= Gfx().GetNOFImages())
    {
        return;
    }
    Gfx().RefreshImage(eID, pPixels);
}

// --- dynamic registration -------------------------------------------------------------------

ImageResource_t CGUIResourceManager::RegisterDynamicImage(const Zov_String& kPath, bool bPermanent)
{
    // With the must-exist switch on, the file is checked first; a missing file gives DUMMY_IMAGE
    // without touching any table.
    if (m_bDynamicImagesMustExist && !FileExists(kPath))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIResourceManager::RegisterDynamicImage: file for dynamic image not found, but file must exist.\n");
        return DUMMY_IMAGE;
    }
    bool bReused = false;
    // With overwrite on, an entry with the same path is reused and registered again, which
    // replaces whatever it had loaded.
    const unsigned int uiIndex = DynamicSlot(
        m_kaImageTable, cuiNOFImageResources, Gfx().GetNOFImages(), m_bOverwriteDynamicImages, bReused,
        [&kPath](const ImageEntry_t& rkEntry) { return *rkEntry.pkPath == kPath; },
        [](unsigned int uiCount) { return Gfx().SetNOFImages(uiCount); });
    if (uiIndex == cuiNoSlot)
    {
        return DUMMY_IMAGE;
    }
    // Image index 80 gives ID 3.
    const ImageResource_t eID = static_cast<ImageResource_t>(IDOf(uiIndex, cuiImageOffset));
    RegisterImageResource(kPath, eID, bPermanent);
    return eID;
}

ImageResource_t CGUIResourceManager::RegisterDynamicImage(void* pPixels, const unsigned& uiWidth,
                                                          const unsigned& uiHeight, const unsigned& uiFormat,
                                                          bool bPermanent)
{
    const unsigned int uiOwnerCount = Gfx().GetNOFImages();
    const unsigned int uiLimit = Min(m_kaImageTable.GetQuantity(), uiOwnerCount);
    unsigned int uiIndex = cuiNoSlot;
    // Free pixel entries are those with a null path pointer or the path MEMORY, and no requests.
    // An entry with an empty non-null path is not taken by this search.
    for (unsigned int i = cuiNOFImageResources; i < uiLimit && uiIndex == cuiNoSlot; ++i)
    {
        const ImageEntry_t& rkEntry = m_kaImageTable[i];
        if ((rkEntry.pkPath == nullptr || *rkEntry.pkPath == Zov_String("MEMORY")) && rkEntry.iRequestCount == 0)
        {
            uiIndex = i;
        }
    }
    if (uiIndex == cuiNoSlot)
    {
        // No memory entry is free: only growth can give one, so search no more.
        bool bReused = false;
        uiIndex = DynamicSlot(
            m_kaImageTable, uiLimit, uiOwnerCount, false, bReused, [](const ImageEntry_t&) { return false; },
            [](unsigned int uiCount) { return Gfx().SetNOFImages(uiCount); });
    }
    if (uiIndex == cuiNoSlot)
    {
        return DUMMY_IMAGE;
    }
    const ImageResource_t eID = static_cast<ImageResource_t>(IDOf(uiIndex, cuiImageOffset));
    RegisterImageResource(pPixels, uiWidth, uiHeight, uiFormat, eID, bPermanent);
    return eID;
}

FontResource_t CGUIResourceManager::RegisterDynamicFont(const Zov_String& kPath, unsigned int uiSize,
                                                        const CFntWrap::GUIFont_t& eStyle, bool bPermanent)
{
    if (m_bDynamicFontsMustExist && !FileExists(kPath))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIResourceManager::RegisterDynamicFont: file for dynamic font not found, but file must exist.\n");
        return DUMMY_FONT;
    }
    bool bReused = false;
    // With overwrite on, a font matches only when path, size and style all agree.
    const unsigned int uiIndex = DynamicSlot(
        m_kaFontTable, cuiNOFFontResources, Gfx().GetNOFFonts(), m_bOverwriteDynamicFonts, bReused,
        [&](const FontEntry_t& rkEntry)
        { return *rkEntry.pkFontName == kPath && rkEntry.uiFontSize == uiSize && rkEntry.eFontStyle == eStyle; },
        [](unsigned int uiCount) { return Gfx().SetNOFFonts(uiCount); });
    if (uiIndex == cuiNoSlot)
    {
        return DUMMY_FONT;
    }
    const FontResource_t eID = static_cast<FontResource_t>(IDOf(uiIndex, cuiFontOffset));
    RegisterFontResource(kPath, eID, uiSize, eStyle, bPermanent);
    return eID;
}

SoundResource_t CGUIResourceManager::RegisterDynamicSound(const Zov_String& kPath, bool bPermanent)
{
    if (m_bDynamicSoundsMustExist && !FileExists(kPath))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIResourceManager::RegisterDynamicSound: file for dynamic sound not found, but file must exist.\n");
        // Sounds and general resources return ID 0 on failure rather than a dummy constant.
        return static_cast<SoundResource_t>(0);
    }
    bool bReused = false;
    const unsigned int uiIndex = DynamicSlot(
        m_kaSoundTable, cuiNOFSoundResources, Snd().GetNOFSounds(), m_bOverwriteDynamicSounds, bReused,
        [&kPath](const SoundEntry_t& rkEntry) { return *rkEntry.pkPath == kPath; },
        [](unsigned int uiCount) { return Snd().SetNOFSounds(uiCount); });
    if (uiIndex == cuiNoSlot)
    {
        return static_cast<SoundResource_t>(0);
    }
    const SoundResource_t eID = static_cast<SoundResource_t>(IDOf(uiIndex, cuiSoundOffset));
    RegisterSoundResource(kPath, eID, bPermanent);
    return eID;
}

GeneralResource_t CGUIResourceManager::RegisterDynamicGeneralResource(const Zov_String& kPath, bool bPermanent)
{
    if (m_bDynamicGeneralResourcesMustExist && !FileExists(kPath))
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceManager::RegisterDynamicGeneralResource: file for dynamic general "
                                "resource not found, but file must exist.\n");
        return static_cast<GeneralResource_t>(0);
    }
    bool bReused = false;
    const unsigned int uiIndex = DynamicSlot(
        m_kaGeneralResTable, cuiNOFGeneralResources, GenRes().GetNOFResources(), m_bOverwriteDynamicGeneralResources,
        bReused, [&kPath](const GeneralResourceEntry_t& rkEntry) { return *rkEntry.pkResourceFilePath == kPath; },
        [](unsigned int uiCount) { return GenRes().SetNOFResources(uiCount); });
    if (uiIndex == cuiNoSlot)
    {
        return static_cast<GeneralResource_t>(0);
    }
    const GeneralResource_t eID = static_cast<GeneralResource_t>(IDOf(uiIndex, cuiGeneralOffset));
    RegisterGeneralResource(kPath, eID, bPermanent);
    return eID;
}

ColorResource_t CGUIResourceManager::RegisterDynamicColor(const unsigned& uiValue)
{
    // A slot is free while it holds 0 and was never handed out; remembering
    // the hand-out keeps a colour registered as 0 from being given away again.
    unsigned int uiIndex = cuiNoSlot;
    // The search starts after the standard colours; i != 0 keeps slot 0 out when there are no
    // standard colours.
    for (unsigned int i = cuiNOFColorResources; i < m_kaColorTable.GetQuantity() && uiIndex == cuiNoSlot; ++i)
    {
        if (i != 0 && m_kaColorTable[i] == 0 && !(i < m_kaColorSlotTaken.GetQuantity() && m_kaColorSlotTaken[i]))
        {
            uiIndex = i;
        }
    }
    if (uiIndex == cuiNoSlot)
    {
        const unsigned int uiOld = m_kaColorTable.GetQuantity();
        // Keeps the grown size at most 0x7FFFFFFF, the largest positive int.
        if (uiOld > 0x7FFFFFFFu - cuiDynamicGrowth)
        {
            return static_cast<ColorResource_t>(0);
        }
        try
        {
            m_kaColorTable.SetQuantity(uiOld + cuiDynamicGrowth, true);
            m_kaColorSlotTaken.SetQuantity(uiOld + cuiDynamicGrowth, true);
        }
        catch (const std::bad_alloc&)
        {
            return static_cast<ColorResource_t>(0);
        }
        // The first new slot is the old size, raised to the standard count if that is larger, and
        // never 0: an empty table with no standard colours hands out 1.
        uiIndex = uiOld < cuiNOFColorResources ? cuiNOFColorResources : uiOld;
        if (uiIndex == 0)
        {
            uiIndex = 1;
        }
        // A standard count beyond the grown size leaves no slot, and 0 is returned.
        if (uiIndex >= m_kaColorTable.GetQuantity())
        {
            return static_cast<ColorResource_t>(0);
        }
    }
    // The taken flags are made as long as the colour table before the slot is marked.
    if (m_kaColorSlotTaken.GetQuantity() < m_kaColorTable.GetQuantity())
    {
        m_kaColorSlotTaken.SetQuantity(m_kaColorTable.GetQuantity(), true);
    }
    m_kaColorTable[uiIndex] = uiValue;
    m_kaColorSlotTaken[uiIndex] = true;
    return static_cast<ColorResource_t>(uiIndex);
}

void CGUIResourceManager::KeepDynamicImages(bool bKeep)
{
    // Acts only on a change. Switching off forgets the paths of unrequested dynamic images and
    // clears their permanent flag; images already loaded are not unloaded.
    if (bKeep == m_bKeepDynamicImages)
    {
        return;
    }
    m_bKeepDynamicImages = bKeep;
    if (!bKeep)
    {
        ForgetUnusedDynamic(m_kaImageTable, cuiNOFImageResources, Gfx().GetNOFImages(),
                            [](ImageEntry_t& rkEntry) { rkEntry.bPermanent = false; });
    }
}

void CGUIResourceManager::KeepDynamicSounds(bool bKeep)
{
    if (bKeep == m_bKeepDynamicSounds)
    {
        return;
    }
    m_bKeepDynamicSounds = bKeep;
    if (!bKeep)
    {
        ForgetUnusedDynamic(m_kaSoundTable, cuiNOFSoundResources, Snd().GetNOFSounds(), [](SoundEntry_t&) {});
    }
}

void CGUIResourceManager::KeepDynamicFonts(bool bKeep)
{
    if (bKeep == m_bKeepDynamicFonts)
    {
        return;
    }
    m_bKeepDynamicFonts = bKeep;
    if (!bKeep)
    {
        // Forgotten fonts also lose their size and style.
        ForgetUnusedDynamic(m_kaFontTable, cuiNOFFontResources, Gfx().GetNOFFonts(),
                            [](FontEntry_t& rkEntry)
                            {
                                rkEntry.uiFontSize = 0;
                                rkEntry.eFontStyle = CFntWrap::FNT_NORMAL;
                            });
    }
}

void CGUIResourceManager::KeepDynamicGeneralResources(bool bKeep)
{
    if (bKeep == m_bKeepDynamicGeneralResources)
    {
        return;
    }
    m_bKeepDynamicGeneralResources = bKeep;
    if (!bKeep)
    {
        ForgetUnusedDynamic(m_kaGeneralResTable, cuiNOFGeneralResources, GenRes().GetNOFResources(),
                            [](GeneralResourceEntry_t&) {});
    }
}

bool CGUIResourceManager::IsDynamicImage(ImageResource_t eID) const
{
    // Dynamic IDs lie from the standard count up to the owner's count, and the table size is not
    // consulted. An ID below the family's start wraps to a huge index and fails; the same holds
    // for fonts, sounds and general resources.
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    return uiIndex >= cuiNOFImageResources && uiIndex < Gfx().GetNOFImages();
}

bool CGUIResourceManager::IsDynamicFont(FontResource_t eID) const
{
    const unsigned int uiIndex = IndexOf(eID, cuiFontOffset);
    return uiIndex >= cuiNOFFontResources && uiIndex < Gfx().GetNOFFonts();
}

bool CGUIResourceManager::IsDynamicSound(SoundResource_t eID) const
{
    const unsigned int uiIndex = IndexOf(eID, cuiSoundOffset);
    return uiIndex >= cuiNOFSoundResources && uiIndex < Snd().GetNOFSounds();
}

bool CGUIResourceManager::IsDynamicGeneralResource(GeneralResource_t eID) const
{
    const unsigned int uiIndex = IndexOf(eID, cuiGeneralOffset);
    return uiIndex >= cuiNOFGeneralResources && uiIndex < GenRes().GetNOFResources();
}

bool CGUIResourceManager::IsDynamicColor(ColorResource_t eID) const
{
    // Colours are checked against the table size, since they have no owner.
    const unsigned int uiIndex = static_cast<unsigned int>(eID);
    return uiIndex >= cuiNOFColorResources && uiIndex < m_kaColorTable.GetQuantity();
}

// --- queries --------------------------------------------------------------------------------

namespace
{
/// The entry of a query, or null after the out-of-range line: pcText, the
/// ID, " is out of range.\n".
template <class E>
const E* QueryEntry(const Zov_TArray<E>& rkTable, int iID, unsigned int uiOffset, const char* pcText)
{
    // Only the table size is checked, so ID 0 and slots past the owner's count are answered too.
    const unsigned int uiIndex = IndexOf(iID, uiOffset);
    if (uiIndex >= rkTable.GetQuantity())
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String(pcText) + Number(iID) + " is out of range.\n");
        return nullptr;
    }
    return &rkTable[uiIndex];
}
} // namespace

Zov_String CGUIResourceManager::GetImagePath(const ImageResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaImageTable, eID, cuiImageOffset, "CGUIResourceManager::GetImagePath: image ID ");
    return pkEntry != nullptr ? PathOrEmpty(pkEntry->pkPath) : Zov_String();
}

Zov_String CGUIResourceManager::GetSoundPath(const SoundResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaSoundTable, eID, cuiSoundOffset, "CGUIResourceManager::GetSoundPath: sound ID ");
    return pkEntry != nullptr ? PathOrEmpty(pkEntry->pkPath) : Zov_String();
}

Zov_String CGUIResourceManager::GetGeneralResourcePath(const GeneralResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaGeneralResTable, eID, cuiGeneralOffset, "CGUIResourceManager::GetGeneralResourcePath: resource ID ");
    return pkEntry != nullptr ? PathOrEmpty(pkEntry->pkResourceFilePath) : Zov_String();
}

Zov_String CGUIResourceManager::GetFontPath(const FontResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontPath: font ID ");
    return pkEntry != nullptr ? PathOrEmpty(pkEntry->pkFontName) : Zov_String();
}

unsigned int CGUIResourceManager::GetFontSize(const FontResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontSize: font ID ");
    // An entry without a name pointer reports size 0, whatever size is stored.
    return pkEntry != nullptr ? (pkEntry->pkFontName != nullptr ? pkEntry->uiFontSize : 0u) : 0u;
}

CFntWrap::GUIFont_t CGUIResourceManager::GetFontStyle(const FontResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontStyle: font ID ");
    return pkEntry != nullptr ? (pkEntry->pkFontName != nullptr ? pkEntry->eFontStyle : CFntWrap::FNT_NORMAL) : CFntWrap::FNT_NORMAL;
}

bool CGUIResourceManager::IsImagePermanent(const ImageResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaImageTable, eID, cuiImageOffset, "CGUIResourceManager::IsImagePermanent: image ID ");
    return pkEntry != nullptr ? pkEntry->bPermanent : false;
}

bool CGUIResourceManager::IsFontPermanent(const FontResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::IsFontPermanent: font ID ");
    return pkEntry != nullptr ? pkEntry->bPermanent : false;
}

bool CGUIResourceManager::IsSoundPermanent(const SoundResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaSoundTable, eID, cuiSoundOffset, "CGUIResourceManager::IsSoundPermanent: sound ID ");
    return pkEntry != nullptr ? pkEntry->bPermanent : false;
}

bool CGUIResourceManager::IsGeneralResourcePermanent(const GeneralResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaGeneralResTable, eID, cuiGeneralOffset, "CGUIResourceManager::IsGeneralResourcePermanent: resource ID ");
    return pkEntry != nullptr ? pkEntry->bPermanent : false;
}

int CGUIResourceManager::GetImageRequestCount(const ImageResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaImageTable, eID, cuiImageOffset, "CGUIResourceManager::GetImageRequestCount: image ID ");
    // A result of -1 marks an ID out of range, as distinct from a count of 0.
    return pkEntry != nullptr ? pkEntry->iRequestCount : -1;
}

int CGUIResourceManager::GetFontRequestCount(const FontResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::GetFontRequestCount: font ID ");
    return pkEntry != nullptr ? pkEntry->iRequestCount : -1;
}

int CGUIResourceManager::GetSoundRequestCount(const SoundResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaSoundTable, eID, cuiSoundOffset, "CGUIResourceManager::GetSoundRequestCount: sound ID ");
    return pkEntry != nullptr ? pkEntry->iRequestCount : -1;
}

int CGUIResourceManager::GetGeneralResourceRequestCount(const GeneralResource_t& eID) const
{
    const auto* pkEntry = QueryEntry(m_kaGeneralResTable, eID, cuiGeneralOffset, "CGUIResourceManager::GetGeneralResourceRequestCount: resource ID ");
    return pkEntry != nullptr ? pkEntry->iRequestCount : -1;
}

void CGUIResourceManager::SetFontStyle(const FontResource_t& eID, const CFntWrap::GUIFont_t& eStyle)
{
    if (QueryEntry(m_kaFontTable, eID, cuiFontOffset, "CGUIResourceManager::SetFontStyle: font ID ") != nullptr)
    {
        // Only the stored style changes; a loaded font is not reloaded.
        m_kaFontTable[IndexOf(eID, cuiFontOffset)].eFontStyle = eStyle;
    }
}

unsigned int CGUIResourceManager::GetColorValue(const ColorResource_t& eID) const
{
    // Colour IDs use offset 0, and an out-of-range ID gives 0.
    const unsigned int* puiValue = QueryEntry(m_kaColorTable, eID, 0, "CGUIResourceManager::GetColorValue: resource ID ");
    return puiValue != nullptr ? *puiValue : 0u;
}

// --- prefetching --------------------------------------------------------------------------

CGUIResourceManager::CGUIBackgroundImageLoader* CGUIResourceManager::BackgroundLoader()
{
    // Created on first use and owned here; Init and DeInit delete it through
    // DeleteBackgroundLoader.
    if (m_pkBackgroundLoader == nullptr)
    {
        m_pkBackgroundLoader = new CGUIBackgroundImageLoader();
    }
    return m_pkBackgroundLoader;
}

void CGUIResourceManager::DeleteBackgroundLoader()
{
    delete m_pkBackgroundLoader;
    m_pkBackgroundLoader = nullptr;
}

void CGUIResourceManager::AddToPrefetchQueue(ImageResource_t eID)
{
    CGUIBackgroundImageLoader* pkLoader = BackgroundLoader();
    // The current path is looked up now and handed to the loader together with the ID.
    pkLoader->AddImageToPrefetchList(eID, GetImagePath(eID));
}

bool CGUIResourceManager::RemoveFromPrefetchQueue(ImageResource_t eID)
{
    CGUIBackgroundImageLoader* pkLoader = BackgroundLoader();
    // Returns true when the image was still in the queue and was taken out. Otherwise it returns
    // false, even when the image is put on the released list below.
    if (pkLoader->RemoveImageFromPrefetchList(eID, GetImagePath(eID)))
    {
        return true;
    }
    // Loaded ahead and wanted by nobody: unloaded by a later PrefetchNow.
    const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
    CGfxWrap& rkGfx = Gfx();
    if (eID != 0 && uiIndex < rkGfx.GetNOFImages() && uiIndex < m_kaImageTable.GetQuantity() &&
        rkGfx.ImageExists(eID) && m_kaImageTable[uiIndex].iRequestCount == 0)
    {
        m_aeReleasedPreloadedImages.Add(eID);
    }
    return false;
}

void CGUIResourceManager::SetPrefetchDelay(unsigned int uiMilliseconds)
{
    BackgroundLoader()->SetDelay(uiMilliseconds);
}

unsigned int CGUIResourceManager::GetNofImagesInPrefetchList()
{
    return BackgroundLoader()->GetNOFImagesInPrefetchList();
}

void CGUIResourceManager::PrefetchNow()
{
    // Gives the loader thread a moment to work, then unloads released images that are still loaded
    // and unrequested. Without a loader nothing happens, and the released list is not processed
    // either.
    if (m_pkBackgroundLoader == nullptr)
    {
        return;
    }
    if (m_pkBackgroundLoader->GetNOFImagesInPrefetchList() != 0)
    {
        // Unlocking lets the loader thread run during the short wait; the lock is taken again
        // before the released list is touched.
        m_pkBackgroundLoader->UnlockThread();
        CGUIBackgroundImageLoader::Wait(1);
        m_pkBackgroundLoader->LockThread();
    }
    CGfxWrap& rkGfx = Gfx();
    for (Zov_TSafeIterator<ImageResource_t> kIt = m_aeReleasedPreloadedImages.GetBeginSafe(); kIt.IsInsideList();
         ++kIt)
    {
        const ImageResource_t eID = *kIt;
        const unsigned int uiIndex = IndexOf(eID, cuiImageOffset);
        // An ID out of range is skipped and left on the list.
        if (eID == 0 || uiIndex >= rkGfx.GetNOFImages() || uiIndex >= m_kaImageTable.GetQuantity())
        {
            continue;
        }
        // An image no longer loaded, or requested again, leaves the list without being unloaded.
        if (!rkGfx.ImageExists(eID) || m_kaImageTable[uiIndex].iRequestCount != 0)
        {
            m_aeReleasedPreloadedImages.Remove(kIt);
        }
        else if (m_pkBackgroundLoader->GetUsedImagedID() != eID)
        {
            UnloadImage(eID);
            m_aeReleasedPreloadedImages.Remove(kIt);
        }
    }
}
