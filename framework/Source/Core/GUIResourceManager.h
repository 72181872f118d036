#ifndef GUI_RESOURCE_MANAGER_H
#define GUI_RESOURCE_MANAGER_H

#include "FntWrap.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"
#include "Zov_TArray.h"
#include "Zov_TListDoubleLinked.h"

class CGUIObject;
class Zov_File;

/// IDs of global colours: no standard entries, the dummy is 0, the
/// application's colours run from 1; the table index of an ID is the ID.
enum ColorResource_t : int;

/// Reference-counted image, font, sound and general resources by ID, and the
/// table of global colours.
///
/// Every table is indexed by the ID minus its family's start tag minus 1
/// (images ID + 77, fonts ID + 2, sounds ID, general resources ID + 4,
/// colours ID). Indices below the application's generated counts
/// (cuiNOFImageResources and its siblings) are static entries; the entries
/// above are added at run time by the dynamic registrations, which grow the
/// table and its owner (graphics wrapper, font wrapper, sound wrapper,
/// general resource manager) together in steps of 10.
///
/// The first request of an ID loads the resource through its owner, the last
/// free unloads it (permanent fonts, sounds and general resources stay; a
/// permanent image stays until DeInit). The lists of paths are read from and
/// written to the resource list files; images may be loaded ahead by a
/// background thread (AddToPrefetchQueue, PrefetchNow).
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance. Everything but the
/// background loader's thread runs in the GUI thread.
class CGUIResourceManager
{
public:
    class CGUIBackgroundImageLoader;

    struct ImageEntry_t
    {
        Zov_String* pkPath;
        int iRequestCount;
        bool bPermanent;
    };
    struct FontEntry_t
    {
        Zov_String* pkFontName;
        unsigned int uiFontSize;
        CFntWrap::GUIFont_t eFontStyle;
        int iRequestCount;
        bool bPermanent;
    };
    struct SoundEntry_t
    {
        Zov_String* pkPath;
        int iRequestCount;
        bool bPermanent;
    };
    struct GeneralResourceEntry_t
    {
        Zov_String* pkResourceFilePath;
        int iRequestCount;
        bool bPermanent;
    };

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIResourceManager();
    ~CGUIResourceManager();

    /// Sizes the tables to the generated counts. Throws CGUIException when
    /// they cannot be allocated.
    void Init();
    /// Ends the background loader, unloads everything, reports leaked
    /// requests, deletes the general resource manager and empties the tables.
    void DeInit();

    // --- requests and frees (ID 0 does nothing) --------------------------------------
    void RequestImageResource(ImageResource_t eID);
    void RequestFontResource(FontResource_t eID);
    void RequestSoundResource(SoundResource_t eID);
    void RequestGeneralResource(GeneralResource_t eID);
    void FreeImageResource(ImageResource_t eID);
    void FreeFontResource(FontResource_t eID);
    void FreeSoundResource(SoundResource_t eID);
    void FreeGeneralResource(GeneralResource_t eID);
    /// Unloads a non-permanent image (and forgets a dynamic one's path unless
    /// dynamic images are kept).
    void UnloadImage(ImageResource_t eID);

    // --- registration (ID 0 and IDs without a slot are ignored) ---------------------------
    void RegisterImageResource(const Zov_String& kPath, ImageResource_t eID, bool bPermanent);
    /// Pixels the caller keeps valid; uiFormat is a CGUICommonEnums::ImageType_t.
    void RegisterImageResource(void* pPixels, const unsigned& uiWidth, const unsigned& uiHeight,
                               const unsigned& uiFormat, ImageResource_t eID, bool bPermanent);
    void RegisterFontResource(const Zov_String& kPath, FontResource_t eID, unsigned int uiSize,
                              const CFntWrap::GUIFont_t& eStyle, bool bPermanent);
    void RegisterSoundResource(const Zov_String& kPath, SoundResource_t eID, bool bPermanent);
    void RegisterGeneralResource(const Zov_String& kPath, GeneralResource_t eID, bool bPermanent);
    void RegisterColorResource(const unsigned& uiValue, ColorResource_t eID);
    void SetGlobalColor(const ColorResource_t& eID, unsigned int uiValue);
    /// Hands new pixels of a memory image to the graphics wrapper.
    void RefreshImageResource(const ImageResource_t& eID, void* pPixels);

    // --- dynamic registration (each returns the new ID, or 0 on failure) --------------------
    ImageResource_t RegisterDynamicImage(const Zov_String& kPath, bool bPermanent);
    ImageResource_t RegisterDynamicImage(void* pPixels, const unsigned& uiWidth, const unsigned& uiHeight,
                                         const unsigned& uiFormat, bool bPermanent);
    FontResource_t RegisterDynamicFont(const Zov_String& kPath, unsigned int uiSize,
                                       const CFntWrap::GUIFont_t& eStyle, bool bPermanent);
    SoundResource_t RegisterDynamicSound(const Zov_String& kPath, bool bPermanent);
    GeneralResource_t RegisterDynamicGeneralResource(const Zov_String& kPath, bool bPermanent);
    /// A colour slot of its own for every call, whatever the value (0 too).
    ColorResource_t RegisterDynamicColor(const unsigned& uiValue);

    void KeepDynamicImages(bool bKeep);
    void OverwriteDynamicImages(bool bOverwrite) { m_bOverwriteDynamicImages = bOverwrite; }
    void DynamicImagesMustExist(bool bMustExist) { m_bDynamicImagesMustExist = bMustExist; }
    void KeepDynamicSounds(bool bKeep);
    void OverwriteDynamicSounds(bool bOverwrite) { m_bOverwriteDynamicSounds = bOverwrite; }
    void DynamicSoundsMustExist(bool bMustExist) { m_bDynamicSoundsMustExist = bMustExist; }
    void KeepDynamicFonts(bool bKeep);
    void OverwriteDynamicFonts(bool bOverwrite) { m_bOverwriteDynamicFonts = bOverwrite; }
    void DynamicFontsMustExist(bool bMustExist) { m_bDynamicFontsMustExist = bMustExist; }
    void KeepDynamicGeneralResources(bool bKeep);
    void OverwriteDynamicGeneralResources(bool bOverwrite) { m_bOverwriteDynamicGeneralResources = bOverwrite; }
    void DynamicGeneralResourcesMustExist(bool bMustExist) { m_bDynamicGeneralResourcesMustExist = bMustExist; }

    bool IsDynamicImage(ImageResource_t eID) const;
    bool IsDynamicFont(FontResource_t eID) const;
    bool IsDynamicSound(SoundResource_t eID) const;
    bool IsDynamicGeneralResource(GeneralResource_t eID) const;
    bool IsDynamicColor(ColorResource_t eID) const;

    // --- queries (an ID out of range is logged) ------------------------------------------
    Zov_String GetImagePath(const ImageResource_t& eID) const;
    Zov_String GetSoundPath(const SoundResource_t& eID) const;
    Zov_String GetGeneralResourcePath(const GeneralResource_t& eID) const;
    Zov_String GetFontPath(const FontResource_t& eID) const;
    /// 0 for a font without path.
    unsigned int GetFontSize(const FontResource_t& eID) const;
    /// FNT_NORMAL for a font without path.
    CFntWrap::GUIFont_t GetFontStyle(const FontResource_t& eID) const;
    void SetFontStyle(const FontResource_t& eID, const CFntWrap::GUIFont_t& eStyle);
    unsigned int GetColorValue(const ColorResource_t& eID) const;
    bool IsImagePermanent(const ImageResource_t& eID) const;
    bool IsFontPermanent(const FontResource_t& eID) const;
    bool IsSoundPermanent(const SoundResource_t& eID) const;
    bool IsGeneralResourcePermanent(const GeneralResource_t& eID) const;
    /// -1 for an ID out of range.
    int GetImageRequestCount(const ImageResource_t& eID) const;
    int GetFontRequestCount(const FontResource_t& eID) const;
    int GetSoundRequestCount(const SoundResource_t& eID) const;
    int GetGeneralResourceRequestCount(const GeneralResource_t& eID) const;
    /// The number of entries of each table, static and dynamic ones (the
    /// first entry of a table is its family's lowest standard ID).
    unsigned int GetNOFImageEntries() const { return m_kaImageTable.GetQuantity(); }
    unsigned int GetNOFFontEntries() const { return m_kaFontTable.GetQuantity(); }
    unsigned int GetNOFSoundEntries() const { return m_kaSoundTable.GetQuantity(); }
    unsigned int GetNOFGeneralResourceEntries() const { return m_kaGeneralResTable.GetQuantity(); }

    // --- settings -----------------------------------------------------------------------
    void SetPredictResourceFileExtension(const bool& bPredict) { m_bPredictResourceFileExtension = bPredict; }
    bool GetPredictResourceFileExtension() const { return m_bPredictResourceFileExtension; }
    void SetAddResourceFilePrefix(const bool& bAdd) { m_bAddResourceFilePrefix = bAdd; }
    bool GetAddResourceFilePrefix() const { return m_bAddResourceFilePrefix; }
    /// Permanent resources are then loaded when registered and not again on
    /// request; resources registered before are not loaded by the switch.
    void EnablePreloading(bool bEnable) { m_bPreLoadPermanentData = bEnable; }
    Zov_String GetImagesFilename() const { return m_kImagesFilename; }
    Zov_String GetFontsFilename() const { return m_kFontsFilename; }
    Zov_String GetSoundsFilename() const { return m_kSoundsFilename; }
    Zov_String GetGeneralResourcesFilename() const { return m_kGeneralResourcesFilename; }

    // --- prefetching (the first four create the background loader) -------------------------
    void AddToPrefetchQueue(ImageResource_t eID);
    /// True when the image was still queued.
    bool RemoveFromPrefetchQueue(ImageResource_t eID);
    void SetPrefetchDelay(unsigned int uiMilliseconds);
    unsigned int GetNofImagesInPrefetchList();
    /// Once per main-loop iteration: lets the loader thread run for about a
    /// millisecond while images are queued, then unloads images loaded ahead
    /// that nobody wants any more.
    void PrefetchNow();

    // --- resource list files, colours file and dialog file ---------------------------------
    /// Each reads a list and registers its entries; false (with an error in
    /// the trace) when the file is missing, truncated or malformed.
    bool RegisterImageResourcesFromFile(const Zov_String& kPath);
    bool RegisterFontResourcesFromFile(const Zov_String& kPath);
    bool RegisterSoundResourcesFromFile(const Zov_String& kPath);
    bool RegisterGeneralResourcesFromFile(const Zov_String& kPath);
    bool RegisterColorResourcesFromFile(const Zov_String& kPath);
    /// Each writes a table through the active stream writer; true when written,
    /// otherwise an error in the trace and CGUIException.
    bool WriteImageResourcesToFile(const Zov_String& kPath);
    bool WriteFontResourcesToFile(const Zov_String& kPath);
    bool WriteSoundResourcesToFile(const Zov_String& kPath);
    bool WriteGeneralResourcesToFile(const Zov_String& kPath);
    bool WriteColorResourcesToFile(const Zov_String& kPath);
    /// Creates the file and writes the dialog into it. False (traced) for a
    /// null dialog or a failed write; CGUIException when the file cannot be
    /// created.
    bool WriteDialogToFile(const Zov_String& kPath, CGUIObject* pkDialog);
    /// Writes the dialog into an open file the caller keeps, which is left
    /// rewound. False (traced) when writing failed.
    bool WriteDialogToFile(Zov_File* pkFile, CGUIObject* pkDialog);

private:
    CGUIResourceManager(const CGUIResourceManager&);
    CGUIResourceManager& operator=(const CGUIResourceManager&);

    /// The families of the list files, in the order of their operations.
    enum ListKind_t
    {
        LIST_IMAGES = 0,
        LIST_FONTS = 1,
        LIST_SOUNDS = 2,
        LIST_GENERAL = 3,
        LIST_COLORS = 4
    };

    bool ReadResourceList(ListKind_t eKind, const Zov_String& kPath);
    void ReadListBody(ListKind_t eKind, const Zov_String& kName, Zov_File& rkFile);
    void ReadListEntry(ListKind_t eKind, const Zov_String& kName, int iID);
    /// Makes the family's table and its owner hold uiEnd entries.
    void GrowListTable(ListKind_t eKind, unsigned int uiEnd);
    bool WriteResourceList(ListKind_t eKind, const Zov_String& kPath);
    void WriteListBody(ListKind_t eKind, unsigned int uiCount);
    /// The number of entries the family's owner counts.
    unsigned int OwnerCount(ListKind_t eKind) const;

    /// The loader, created when missing; null when it cannot be made.
    CGUIBackgroundImageLoader* BackgroundLoader();
    void DeleteBackgroundLoader();

    CGUIBackgroundImageLoader* m_pkBackgroundLoader;
    Zov_TArray<ImageEntry_t> m_kaImageTable;
    Zov_TArray<FontEntry_t> m_kaFontTable;
    Zov_TArray<SoundEntry_t> m_kaSoundTable;
    Zov_TArray<GeneralResourceEntry_t> m_kaGeneralResTable;
    Zov_TArray<unsigned int> m_kaColorTable;
    /// Dynamic colour slots handed out: a value of 0 does not free a slot.
    Zov_TArray<bool> m_kaColorSlotTaken;
    Zov_TListDoubleLinked<ImageResource_t> m_aeReleasedPreloadedImages;
    bool m_bPreLoadPermanentData;
    Zov_String m_kImagesFilename;
    bool m_bKeepDynamicImages;
    bool m_bOverwriteDynamicImages;
    bool m_bDynamicImagesMustExist;
    Zov_String m_kSoundsFilename;
    bool m_bKeepDynamicSounds;
    bool m_bOverwriteDynamicSounds;
    bool m_bDynamicSoundsMustExist;
    Zov_String m_kFontsFilename;
    bool m_bKeepDynamicFonts;
    bool m_bOverwriteDynamicFonts;
    bool m_bDynamicFontsMustExist;
    Zov_String m_kGeneralResourcesFilename;
    bool m_bKeepDynamicGeneralResources;
    bool m_bOverwriteDynamicGeneralResources;
    bool m_bDynamicGeneralResourcesMustExist;
    bool m_bPredictResourceFileExtension;
    bool m_bAddResourceFilePrefix;
};

#endif // GUI_RESOURCE_MANAGER_H
