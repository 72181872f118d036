#ifndef GUI_RESOURCE_COUNTS_H
#define GUI_RESOURCE_COUNTS_H

/// Numbers of table slots of the resource ID families (standard entries, the
/// dummy entry and the application's entries). The application defines them
/// with its generated ID enumerations; they size the resource manager's
/// tables, the image table of the graphics wrapper and the font table of the
/// font wrapper. The framework supplies defaults for sounds and colours (the
/// dummy entry only), which an application's own definitions replace.
extern const unsigned int cuiNOFImageResources;
extern const unsigned int cuiNOFFontResources;
extern const unsigned int cuiNOFSoundResources;
extern const unsigned int cuiNOFColorResources;
/// Data-pool entries (the dummy entry and the application's entries).
extern const unsigned int cuiNOFDataPoolResources;

/// An ID's slot in its family's table (ID - start tag - 1), worked out in
/// unsigned arithmetic: an ID below the start tag or near the top of the int
/// range gives a slot far out of range, never a signed overflow, so that it
/// is just an unknown ID.
constexpr unsigned int IDTableIndex(int iID, int iStartTag)
{
    return static_cast<unsigned int>(iID) - static_cast<unsigned int>(iStartTag) - 1u;
}

#endif // GUI_RESOURCE_COUNTS_H
