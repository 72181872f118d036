// The resource counts of the fixture GUI: the 77 standard images, the dummy
// image and the fixture's 4 images; the 2 standard fonts, the dummy font and
// the fixture's font; the dummy data-pool entry. The demo's generated IDs
// replace them once its designed GUI exists.
#include "GUIResourceCounts.h"

const unsigned int cuiNOFImageResources = 82;
const unsigned int cuiNOFFontResources = 4;
const unsigned int cuiNOFDataPoolResources = 1;
