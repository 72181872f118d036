// What the demo adds to the runtime in its programs (KV_OndrivelDemo and
// Korvanel): the root object CMyGUI, which the start-up code builds in place
// of the plain runtime root, and the resource counts of the demo's IDs,
// which size the resource tables (and replace the framework's defaults).
// The runtime's own tests link neither and run the plain root.
#include "DemoIDs.h"
#include "GUIResourceCounts.h"
#include "KorvanelGUI.h"
#include "MyGUI.h"

const unsigned int cuiNOFImageResources = static_cast<unsigned int>(NOF_IMAGERESOURCES - IMG_START_TAG - 1);
const unsigned int cuiNOFFontResources = static_cast<unsigned int>(NOF_FONTRESOURCES - FNT_START_TAG - 1);
const unsigned int cuiNOFDataPoolResources = static_cast<unsigned int>(NOF_DATAPOOLRESOURCES);
extern const unsigned int cuiNOFGlobalProperties =
    static_cast<unsigned int>(NOF_GLOBALPROPERTIES - GUI_PROP_START_TAG - 1);
extern const unsigned int cuiNOFTextResources = static_cast<unsigned int>(NOF_TEXTRESOURCES);
extern const unsigned int cuiNOFSoundResources = static_cast<unsigned int>(NOF_SOUNDRESOURCES);
extern const unsigned int cuiNOFGeneralResources =
    static_cast<unsigned int>(NOF_GENERALRESOURCES - RES_START_TAG - 1);

namespace
{

/// Installed before main runs, so that every start-up builds the demo.
[[maybe_unused]] const bool s_bDemoRootInstalled =
    (NKorvanel::CKorvanelGUI::SetApplicationRoot(&CMyGUI::CreateRoot), true);

} // namespace
