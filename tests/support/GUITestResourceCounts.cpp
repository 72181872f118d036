// The resource counts an application supplies with its generated IDs, for
// the test programs: the 77 standard images, the dummy image and 96
// application images; the 2 standard fonts, the dummy font and 9
// application fonts; the dummy data-pool entry and two application
// entries. Compiled into every test program that links the
// support target (once per program).
#include "GUIResourceCounts.h"

const unsigned int cuiNOFImageResources = 174;
const unsigned int cuiNOFFontResources = 12;
const unsigned int cuiNOFDataPoolResources = 3;

// The 18 standard properties, the dummy and 20 application properties; the
// dummy text and 30 application texts (as the demo has).
extern const unsigned int cuiNOFGlobalProperties = 39;
extern const unsigned int cuiNOFTextResources = 31;
