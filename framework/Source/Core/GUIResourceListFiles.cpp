// The resource manager's list files (images, fonts, sounds, general
// resources), the colours file and the dialog file: read through the active
// stream reader, written through the active stream writer.
#include "GUIResourceManager.h"

#include <cstdint>
#include <new>

#include "GUIAutoPtr.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIGeneralResourceManager.h"
#include "GUIObject.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceTables.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "SndWrap.h"
#include "Zov_File.h"

using namespace NResourceTables;

namespace
{
/// What differs between the families of list files: names, tags, the
/// number of standard entries (table index = ID + uiStandard) and the
/// exact texts of the trace lines.
struct ListFamily_t
{
    // Name of the reading method, used as the operation in its trace lines.
    const char* pcReader;     ///< reader's name in its trace lines
    const char* pcWriter;     ///< writer's name in its trace lines
    const char* pcPrefix;     ///< file prefix of resource sets
    const char* pcOpenTag;
    const char* pcCloseTag;
    const char* pcFirstTag;
    const char* pcCountTag;
    const char* pcEntryTag;
    const char* pcEntryCloseTag;
    const char* pcComment;    ///< comment text before the ID
    int iFirstStandardID;     ///< first ID the writer writes
    // Added to an ID to give its table index: 77 for images, 2 for fonts, 4 for general resources,
    // 0 for sounds and colours. The writer's first ID is the negated value, so it lands on index
    // 0.
    unsigned int uiStandard;
    const char* pcQuoteEnd;   ///< after the quoted name: "'.\n" (fonts "'\n")
    // Text between the streaming-exception line and the exception's report: a single space for
    // general resources, empty for the rest.
    const char* pcStreamingSeparator;
    // Logged when anything other than a streaming exception ends a read, such as the version or
    // count refusals of ReadListBody.
    const char* pcReadFailure;
    // Start of the line logged for any failed write; the path and a closing quote follow it.
    const char* pcWriteFailure;
};

// Indexed directly by the list kind, so the row order must stay images, fonts, sounds, general
// resources, colours, as the reader name in each row shows. Colours carry no file prefix, and only
// images, fonts and general resources have standard entries below ID 0.
const ListFamily_t ckFamilies[] = {
    {"RegisterImageResourcesFromFile", "WriteImageResourcesToFile", "images_", "Images", "/Images", "IDofFirstImage",
     "ImageCount", "Image", "/Image", "ImageID ", -77, 77, "'.\n", "",
     "Error while reading images from file.\n", "Could not write image resources file '"},
    {"RegisterFontResourcesFromFile", "WriteFontResourcesToFile", "fonts_", "Fonts", "/Fonts", "IDofFirstFont",
     "FontCount", "Font", "/Font", "FontID ", -2, 2, "'\n", "", "Could not read font resources.\n",
     "Could not write font resources file '"},
    {"RegisterSoundResourcesFromFile", "WriteSoundResourcesToFile", "sounds_", "Sounds", "/Sounds",
     "IDofFirstSound", "SoundCount", "Sound", "/Sound", "SoundID ", 0, 0, "'.\n", "",
     "Could not read sound resources.\n", "Could not write sound resources file '"},
    {"RegisterGeneralResourcesFromFile", "WriteGeneralResourcesToFile", "other_resources_", "GeneralResources",
     "/GeneralResources", "IDofFirstResource", "ResourceCount", "Resource", "/Resource", "ResourceID ", -4, 4, "'.\n",
     " ", "Could not read general resources.\n", "Could not write general resources file '"},
    {"RegisterColorResourcesFromFile", "WriteColorResourcesToFile", "", "Colors", "/Colors", "IDofFirstColor",
     "ColorCount", "Color", "/Color", "ColorID ", 0, 0, "'.\n", "", "Could not read color resources.\n",
     "Could not write color resources file '"},
};

/// The fewest bytes one entry takes in any stream form (a binary colour
/// entry: a 4-byte value and an empty comment's terminator). A count that
/// claims more entries than the remaining bytes can hold is refused before
/// any table grows.
const unsigned int cuiMinEntryBytes = 5;

// Puts the class name before an operation and a message, so Text("WriteFontResourcesToFile", "x")
// gives "CGUIResourceManager::WriteFontResourcesToFile: x".
Zov_String Text(const char* pcOperation, const char* pcMessage)
{
    return Zov_String("CGUIResourceManager::") + pcOperation + ": " + pcMessage;
}

CGUIComponentManager& Components()
{
    return CGUIComponentManager::GetInstance();
}
} // namespace

// --- reading -------------------------------------------------------------------------

bool CGUIResourceManager::RegisterImageResourcesFromFile(const Zov_String& kPath)
{
    // Each of the five Register...FromFile methods only picks its list kind. ReadResourceList
    // returns false when the file cannot be opened or when reading its body throws.
    return ReadResourceList(LIST_IMAGES, kPath);
}

bool CGUIResourceManager::RegisterFontResourcesFromFile(const Zov_String& kPath)
{
    return ReadResourceList(LIST_FONTS, kPath);
}

bool CGUIResourceManager::RegisterSoundResourcesFromFile(const Zov_String& kPath)
{
    return ReadResourceList(LIST_SOUNDS, kPath);
}

bool CGUIResourceManager::RegisterGeneralResourcesFromFile(const Zov_String& kPath)
{
    return ReadResourceList(LIST_GENERAL, kPath);
}

bool CGUIResourceManager::RegisterColorResourcesFromFile(const Zov_String& kPath)
{
    return ReadResourceList(LIST_COLORS, kPath);
}

// The slot count held by the component that loads each family: the graphics wrapper for images and
// fonts, the sound wrapper for sounds, and the general resource manager for general resources.
// Colours have no such component, so the colour table's own size is used.
unsigned int CGUIResourceManager::OwnerCount(ListKind_t eKind) const
{
    CGUIComponentManager& rkManager = Components();
    switch (eKind)
    {
    case LIST_IMAGES:
        return rkManager.GetGfxWrap().GetNOFImages();
    case LIST_FONTS:
        return rkManager.GetGfxWrap().GetNOFFonts();
    case LIST_SOUNDS:
        return rkManager.GetSndWrap().GetNOFSounds();
    case LIST_GENERAL:
        return rkManager.GetGeneralResourceManager().GetNOFResources();
    default:
        return m_kaColorTable.GetQuantity();
    }
}

// Builds the file name, opens the file through the resource file handler and binds it to the
// stream reader for ReadListBody. Once the file is open, it is unbound and closed on every
// outcome. With both switches on, "ui" becomes "images_ui" followed by the reader's suffix. The
// prefix goes in front of the whole string, directory part included, and colour files never get
// it.
bool CGUIResourceManager::ReadResourceList(ListKind_t eKind, const Zov_String& kPath)
{
    const ListFamily_t& rkFamily = ckFamilies[eKind];
    // An empty reader stack reaches the caller.
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();

    Zov_String kName(kPath);
    if (m_bPredictResourceFileExtension)
    {
        kName += rkReader.GetFileSuffix();
    }
    if (m_bAddResourceFilePrefix && eKind != LIST_COLORS)
    {
        kName = Zov_String(rkFamily.pcPrefix) + kName;
    }
    // Colour files are opened without a debug trace; the other families trace the full name.
    if (eKind != LIST_COLORS)
    {
        GUILOG(GUI_TRACE_DEBUG, Text(rkFamily.pcReader, "Opening file '") + kName + rkFamily.pcQuoteEnd);
    }
    CGUIResourceFileHandler& rkFiles = Components().GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A file that cannot be opened ends the read before the reader is bound: the result is false
    // and nothing has changed.
    if (pkFile == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Text(rkFamily.pcReader, "Could not load file '") + kName + rkFamily.pcQuoteEnd);
        return false;
    }

    bool bResult = false;
    try
    {
        // Every read call of ReadListBody goes to this file until ResetStreamingFile below. That
        // reset runs after success and after each caught exception alike.
        rkReader.SetStreamingFile(pkFile);
        ReadListBody(eKind, kName, *pkFile);
        // The remembered name is kPath as given, without prefix or suffix, and it changes only
        // after the whole body was read; colour files are not remembered. Entries registered
        // before a failure stay registered, since nothing is rolled back.
        switch (eKind)
        {
        case LIST_IMAGES:
            m_kImagesFilename = kPath;
            break;
        case LIST_FONTS:
            m_kFontsFilename = kPath;
            break;
        case LIST_SOUNDS:
            m_kSoundsFilename = kPath;
            break;
        case LIST_GENERAL:
            m_kGeneralResourcesFilename = kPath;
            break;
        default:
            break;
        }
        bResult = true;
    }
    catch (CGUIStreamingException& rkException)
    {
        // Adding the full opened name lets the report say which file failed.
        rkException.SetStreamingFilePath(kName);
        GUILOG(GUI_TRACE_ERROR, Text(rkFamily.pcReader, "Caught a streaming exception.") +
                                    rkFamily.pcStreamingSeparator + rkException.Report() + "\n");
    }
    catch (...)
    {
        // This also catches the CGUIException that ReadListBody throws for a bad version, first ID
        // or count.
        GUILOG(GUI_TRACE_ERROR, Text(rkFamily.pcReader, rkFamily.pcReadFailure));
    }
    rkReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    return bResult;
}

void CGUIResourceManager::ReadListBody(ListKind_t eKind, const Zov_String& kName, Zov_File& rkFile)
{
    // Reads in the order WriteListBody writes: the open tag, the header, the first ID, the count,
    // the entries, then the close tag. Problems throw and are left to ReadResourceList.
    const ListFamily_t& rkFamily = ckFamilies[eKind];
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(rkFamily.pcOpenTag);
    const int iVersion = rkReader.ReadStreamingFileHeader();
    // Only colour files must have header version 1; the other families accept any version.
    if (eKind == LIST_COLORS && iVersion != 1)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), Text(rkFamily.pcReader, "Invalid file version ") + Zov_String(iVersion) +
                                                    ".\n");
    }
    const int iFirst = rkReader.ReadInt(rkFamily.pcFirstTag);
    const int iCount = rkReader.ReadInt(rkFamily.pcCountTag);

    // The first ID and the count come from outside: every entry they promise
    // must fit in the bytes that remain, no ID may lie below the family's
    // first slot, and the table grows only by slots the file fills.
    const int64_t llStart = static_cast<int64_t>(iFirst) + rkFamily.uiStandard;
    // For images with first ID -77 and count 100, the start index is 0 and the end is 100. The
    // 64-bit sums cannot overflow for any int input.
    const int64_t llEnd = llStart + iCount;
    const unsigned int uiOwner = OwnerCount(eKind);
    // Each entry takes at least cuiMinEntryBytes, so with 50 bytes left at most 10 entries are
    // accepted; a negative count is refused too.
    const bool bBadCount = iCount < 0 || static_cast<uint64_t>(iCount) > rkFile.GetRemainingBytes() / cuiMinEntryBytes;
    // Colours may start below 0, since ReadListEntry drops their negative IDs; the other families
    // may not start below index 0.
    const bool bBadFirst = eKind != LIST_COLORS && llStart < 0;
    // The end must fit an unsigned int, and the table may grow past the owner's count by no more
    // than the count itself. With an owner of 80 and a count of 10, an end of 90 passes. An end of
    // 200 (start 190) is refused, because it would leave 110 slots that no entry fills.
    const bool bBadEnd = llEnd > 0xFFFFFFFFll || (llEnd > uiOwner && llEnd - uiOwner > iCount);
    if (bBadCount || bBadFirst || bBadEnd)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), Text(rkFamily.pcReader, "Invalid first ID ") + Zov_String(iFirst) +
                                                    " or count " + Zov_String(iCount) + " in file '" + kName +
                                                    "'.\n");
    }
    // The table may be shorter than the component's count (the manager was
    // initialised again while the wrapper kept the count a list grew it
    // to): it grows as well, or the entries past it would be dropped.
    if (llEnd > 0)
    {
        GrowListTable(eKind, static_cast<unsigned int>(llEnd));
    }
    for (int64_t llIndex = llStart; llIndex < llEnd; ++llIndex)
    {
        // The index is turned back into the ID the entry is registered under, so image index 0
        // becomes ID -77.
        ReadListEntry(eKind, kName, static_cast<int>(llIndex - rkFamily.uiStandard));
    }
    rkReader.DeleteCommentTag(rkFamily.pcCloseTag);
}

void CGUIResourceManager::GrowListTable(ListKind_t eKind, unsigned int uiEnd)
{
    // Makes the table at least uiEnd long and raises the owning component's count to uiEnd when it
    // is below that. ClearEntries runs from the owner's old count up to uiEnd, the range the
    // component did not count yet, even where the table already held those slots.
    CGUIComponentManager& rkManager = Components();
    const unsigned int uiOwner = OwnerCount(eKind);
    // New slots start empty: no path, count 0 (fonts: size 0, style 0). The
    // component's count grows only when it is below the end; tables never
    // shrink here.
    const bool bGrowOwner = uiEnd > uiOwner;
    switch (eKind)
    {
    case LIST_IMAGES:
        GrowTable(m_kaImageTable, uiEnd);
        ClearEntries(m_kaImageTable, uiOwner, uiEnd);
        if (bGrowOwner)
        {
            rkManager.GetGfxWrap().SetNOFImages(uiEnd);
        }
        break;
    case LIST_FONTS:
        GrowTable(m_kaFontTable, uiEnd);
        ClearEntries(m_kaFontTable, uiOwner, uiEnd);
        if (bGrowOwner)
        {
            rkManager.GetGfxWrap().SetNOFFonts(uiEnd);
        }
        break;
    case LIST_SOUNDS:
        GrowTable(m_kaSoundTable, uiEnd);
        ClearEntries(m_kaSoundTable, uiOwner, uiEnd);
        if (bGrowOwner)
        {
            rkManager.GetSndWrap().SetNOFSounds(uiEnd);
        }
        break;
    case LIST_GENERAL:
        GrowTable(m_kaGeneralResTable, uiEnd);
        ClearEntries(m_kaGeneralResTable, uiOwner, uiEnd);
        if (bGrowOwner)
        {
            rkManager.GetGeneralResourceManager().SetNOFResources(uiEnd);
        }
        break;
    default:
        // Colours have no owner to raise. The taken flags grow with the colour table so both keep
        // the same length, and colour slots are not cleared here.
        GrowTable(m_kaColorTable, uiEnd);
        GrowTable(m_kaColorSlotTaken, uiEnd);
        break;
    }
}

void CGUIResourceManager::ReadListEntry(ListKind_t eKind, const Zov_String& kName, int iID)
{
    // Reads one entry in the field order WriteListBody writes for its kind and registers it under
    // iID. Registration ignores ID 0 and IDs outside the table or the owner's count, so such
    // entries are read and dropped without a message.
    const ListFamily_t& rkFamily = ckFamilies[eKind];
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const CGUIFileSysWrap& rkFileSys = Components().GetFileSystem();
    rkReader.DeleteCommentTag(rkFamily.pcEntryTag);
    switch (eKind)
    {
    case LIST_IMAGES:
    {
        // The stored path is converted to the platform's form before it is registered.
        const Zov_String kPath = rkFileSys.MakePlatformPath(rkReader.ReadString("ImagePath"));
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterImageResource(kPath, static_cast<ImageResource_t>(iID), bPermanent);
        // The comment is read only to move past it; its text is not used.
        rkReader.ReadString("Comment");
        break;
    }
    case LIST_FONTS:
    {
        const Zov_String kPath = rkFileSys.MakePlatformPath(rkReader.ReadString("FontPath"));
        const int iSize = rkReader.ReadInt("FontSize");
        // Only the low 8 bits count; within them only the style flags can be
        // held by the style type, so anything else is no style at all.
        const unsigned int uiStyle = static_cast<unsigned int>(rkReader.ReadInt("FontStyle")) & 0xFFu;
        const bool bPermanent = rkReader.ReadBool("Permanent");
        rkReader.ReadString("Comment");
        // Fonts read their close tag here and return from inside the case, so the shared close-tag
        // read at the end is not reached for them.
        rkReader.DeleteCommentTag(rkFamily.pcEntryCloseTag);
        const unsigned int cuiStyleFlags = CFntWrap::FNT_ITALIC | CFntWrap::FNT_UNDERLINED | CFntWrap::FNT_BOLD;
        CFntWrap::GUIFont_t eStyle = CFntWrap::FNT_NORMAL;
        // A value with any bit outside the italic, underlined and bold flags falls back to the
        // normal style with a warning, and the entry is still registered.
        if ((uiStyle & ~cuiStyleFlags) != 0)
        {
            GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIResourceManager::RegisterFontResourcesFromFile ") + kName +
                                          ": Invalid style " + Zov_String(uiStyle) + " of font " + Zov_String(iID) +
                                          "; the normal style is taken.\n");
        }
        else
        {
            eStyle = static_cast<CFntWrap::GUIFont_t>(uiStyle);
        }
        if (kPath.IsEmpty())
        {
            // Font 0 with no path is skipped silently. Any other font without a path gets a
            // warning and is still registered with the empty path.
            if (iID == 0)
            {
                return;
            }
            GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIResourceManager::RegisterFontResourcesFromFile ") + kName +
                                          ": Could not register font " + Zov_String(iID) +
                                          ". Uninitialized font path.\n");
        }
        RegisterFontResource(kPath, static_cast<FontResource_t>(iID), static_cast<unsigned int>(iSize), eStyle,
                             bPermanent);
        return;
    }
    case LIST_SOUNDS:
    {
        const Zov_String kPath = rkFileSys.MakePlatformPath(rkReader.ReadString("SoundPath"));
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterSoundResource(kPath, static_cast<SoundResource_t>(iID), bPermanent);
        rkReader.ReadString("Comment");
        break;
    }
    case LIST_GENERAL:
    {
        const Zov_String kPath = rkFileSys.MakePlatformPath(rkReader.ReadString("ResourcePath"));
        const bool bPermanent = rkReader.ReadBool("Permanent");
        RegisterGeneralResource(kPath, static_cast<GeneralResource_t>(iID), bPermanent);
        rkReader.ReadString("Comment");
        break;
    }
    default:
    {
        // The dummy colour is never taken from a file; negative IDs are dropped.
        const unsigned int uiValue = rkReader.ReadHex("Value");
        // The ID is the table index itself, with no offset. A negative ID becomes a huge unsigned
        // value and fails the size check.
        if (iID != 0 && static_cast<unsigned int>(iID) < m_kaColorTable.GetQuantity())
        {
            m_kaColorTable[static_cast<unsigned int>(iID)] = uiValue;
        }
        rkReader.ReadString("Comment");
        break;
    }
    }
    rkReader.DeleteCommentTag(rkFamily.pcEntryCloseTag);
}

// --- writing -------------------------------------------------------------------------

bool CGUIResourceManager::WriteImageResourcesToFile(const Zov_String& kPath)
{
    // The five Write...ToFile methods forward to WriteResourceList, which either returns true or
    // throws; it never returns false.
    return WriteResourceList(LIST_IMAGES, kPath);
}

bool CGUIResourceManager::WriteFontResourcesToFile(const Zov_String& kPath)
{
    return WriteResourceList(LIST_FONTS, kPath);
}

bool CGUIResourceManager::WriteSoundResourcesToFile(const Zov_String& kPath)
{
    return WriteResourceList(LIST_SOUNDS, kPath);
}

bool CGUIResourceManager::WriteGeneralResourcesToFile(const Zov_String& kPath)
{
    return WriteResourceList(LIST_GENERAL, kPath);
}

bool CGUIResourceManager::WriteColorResourcesToFile(const Zov_String& kPath)
{
    return WriteResourceList(LIST_COLORS, kPath);
}

bool CGUIResourceManager::WriteResourceList(ListKind_t eKind, const Zov_String& kPath)
{
    // Writes the whole list for one kind into a platform file opened for writing. Output goes
    // through a checked file bound to the stream writer, so a short write is detected after the
    // body and turned into a failure.
    const ListFamily_t& rkFamily = ckFamilies[eKind];
    try
    {
        // The entry count is the owning component's count, not the table size; WriteListBody
        // writes empty entries for slots past the table.
        const unsigned int uiCount = OwnerCount(eKind);
        CGUIAutoPtr<Zov_File> kFile(Components().GetFileSystem().OpenPlatformFile(kPath, FS_WRITEACCESS));
        if (kFile.get() == nullptr || !kFile->IsOpen())
        {
            GUILOG_THROW_EXCEPTION(CGUIException(), Text(rkFamily.pcWriter, "Could not open file '") + kPath + "'.\n");
        }
        {
            // The inner block ends the writer binding and the checked wrapper before the auto
            // pointer closes the file at the end of the try block.
            CGUIWriteCheckedFile kChecked(*kFile);
            CGUIWriterBinding kBinding(CGUIStreamWriter::GetInstance(), &kChecked);
            WriteListBody(eKind, uiCount);
            if (kChecked.ShortWrite())
            {
                throw CGUIException();
            }
            kFile->Reset();
        }
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, Text(rkFamily.pcWriter, rkFamily.pcWriteFailure) + kPath + "'.\n");
        // Every failure, the failed open included, is logged with the path and then leaves as a
        // new CGUIException, so the original exception's message is not passed on.
        throw CGUIException();
    }
    return true;
}

void CGUIResourceManager::WriteListBody(ListKind_t eKind, unsigned int uiCount)
{
    // Writes the open tag, header version 1, the first ID and the count, then one entry per slot,
    // then the close tag. Slot k carries ID iFirstStandardID + k: for images, slot 0 is written as
    // ID -77 with the comment "ImageID -77", and ReadListBody maps it back to index 0.
    const ListFamily_t& rkFamily = ckFamilies[eKind];
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(rkFamily.pcOpenTag);
    rkWriter.WriteStreamingFileHeader(1);
    rkWriter.WriteInt(rkFamily.iFirstStandardID, rkFamily.pcFirstTag);
    rkWriter.WriteInt(static_cast<int>(uiCount), rkFamily.pcCountTag);
    for (unsigned int k = 0; k < uiCount; ++k)
    {
        const int iID = rkFamily.iFirstStandardID + static_cast<int>(k);
        const Zov_String kComment = Zov_String(rkFamily.pcComment) + Zov_String(iID);
        rkWriter.WriteCommentTag(rkFamily.pcEntryTag);
        // An owner that counts more slots than the table holds gets empty
        // entries for the rest, never a read past the table.
        const Zov_String* pkPath = nullptr;
        bool bPermanent = false;
        switch (eKind)
        {
        case LIST_IMAGES:
            if (k < m_kaImageTable.GetQuantity())
            {
                pkPath = m_kaImageTable[k].pkPath;
                bPermanent = m_kaImageTable[k].bPermanent;
            }
            rkWriter.WriteString(pkPath != nullptr ? *pkPath : Zov_String(), "ImagePath");
            break;
        case LIST_FONTS:
        {
            unsigned int uiSize = 0;
            CFntWrap::GUIFont_t eStyle = CFntWrap::FNT_NORMAL;
            if (k < m_kaFontTable.GetQuantity())
            {
                pkPath = m_kaFontTable[k].pkFontName;
                bPermanent = m_kaFontTable[k].bPermanent;
                // Looking up by ID returns slot k, because the font offset of 2 cancels the first
                // ID of -2.
                uiSize = GetFontSize(static_cast<FontResource_t>(iID));
                eStyle = GetFontStyle(static_cast<FontResource_t>(iID));
            }
            rkWriter.WriteString(pkPath != nullptr ? *pkPath : Zov_String(), "FontPath");
            rkWriter.WriteInt(static_cast<int>(uiSize), "FontSize");
            rkWriter.WriteInt(static_cast<int>(eStyle), "FontStyle");
            break;
        }
        case LIST_SOUNDS:
            if (k < m_kaSoundTable.GetQuantity())
            {
                pkPath = m_kaSoundTable[k].pkPath;
                bPermanent = m_kaSoundTable[k].bPermanent;
            }
            rkWriter.WriteString(pkPath != nullptr ? *pkPath : Zov_String(), "SoundPath");
            break;
        case LIST_GENERAL:
            if (k < m_kaGeneralResTable.GetQuantity())
            {
                pkPath = m_kaGeneralResTable[k].pkResourceFilePath;
                bPermanent = m_kaGeneralResTable[k].bPermanent;
            }
            rkWriter.WriteString(pkPath != nullptr ? *pkPath : Zov_String(), "ResourcePath");
            break;
        default:
            // Colour slots are read straight from the table, since their count is the table size.
            // Colour entries have no Permanent field, which matches ReadListEntry reading only the
            // value and the comment.
            rkWriter.WriteHex(m_kaColorTable[k], "Value");
            rkWriter.WriteString(kComment, "Comment");
            rkWriter.WriteCommentTag(rkFamily.pcEntryCloseTag);
            continue;
        }
        // Permanent comes before Comment, the order in which ReadListEntry reads them back.
        rkWriter.WriteBool(bPermanent, "Permanent");
        rkWriter.WriteString(kComment, "Comment");
        rkWriter.WriteCommentTag(rkFamily.pcEntryCloseTag);
    }
    rkWriter.WriteCommentTag(rkFamily.pcCloseTag);
}

// --- dialog file ------------------------------------------------------------------------

bool CGUIResourceManager::WriteDialogToFile(Zov_File* pkFile, CGUIObject* pkDialog)
{
    // Writes one dialog into an open file, framed by Dialog tags and header version 1. A null file
    // returns false before anything is bound. A null dialog still gets the empty frame, and any
    // failure inside, a short write included, returns false.
    if (pkFile == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceManager::WriteDialogToFile: Can not write dialog. File pointer is NULL.\n");
        return false;
    }
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    CGUIWriteCheckedFile kChecked(*pkFile);
    // The binding holds for the whole call, so the dialog's own WriteToStream output also goes
    // through the checked file.
    CGUIWriterBinding kBinding(rkWriter, &kChecked);
    try
    {
        rkWriter.WriteCommentTag("Dialog");
        rkWriter.WriteStreamingFileHeader(1);
        if (pkDialog != nullptr)
        {
            pkDialog->WriteToStream(true);
        }
        rkWriter.WriteCommentTag("/Dialog");
        if (kChecked.ShortWrite())
        {
            throw CGUIException();
        }
        pkFile->Reset();
    }
    catch (const CGUIException& rkException)
    {
        // A tree written in part must not pass for a dialog file.
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIResourceManager::WriteDialogToFile: Could not write dialog. ") +
                                    rkException.Report() + "\n");
        return false;
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIResourceManager::WriteDialogToFile: Could not write dialog.\n");
        return false;
    }
    return true;
}

bool CGUIResourceManager::WriteDialogToFile(const Zov_String& kPath, CGUIObject* pkDialog)
{
    // Opens the file by path for the file overload. A null dialog returns false before anything is
    // opened, but a file that cannot be opened throws instead of returning false.
    if (pkDialog == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog pointer is NULL.\n");
        return false;
    }
    CGUIAutoPtr<Zov_File> kFile(Components().GetFileSystem().OpenPlatformFile(kPath, FS_WRITEACCESS));
    if (kFile.get() == nullptr || !kFile->IsOpen())
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               Zov_String("CGUIResourceManager::WriteDialogToFile: Could not open file '") + kPath +
                                   "'.\n");
    }
    // The auto pointer closes the file after the write, whatever its result.
    return WriteDialogToFile(kFile.get(), pkDialog);
}
