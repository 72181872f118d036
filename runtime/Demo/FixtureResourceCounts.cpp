// The resource counts of the fixture GUI, which has no resources of its own:
// the 77 standard images and the dummy image, the 2 standard fonts and the
// dummy font, the dummy data-pool entry. The demo's generated IDs replace
// them once its designed GUI exists.
#include "GUIResourceCounts.h"

const unsigned int cuiNOFImageResources = 78;
const unsigned int cuiNOFFontResources = 3;
const unsigned int cuiNOFDataPoolResources = 1;
