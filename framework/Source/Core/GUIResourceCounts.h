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

#endif // GUI_RESOURCE_COUNTS_H
