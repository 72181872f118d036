// The framework's defaults of the counts that an application supplies with
// its generated IDs: the standard entries and the dummy entry only. An
// application's own definitions replace them at link time. They live apart
// from their users so that no user sees the default value and folds it in.
#include "GUIGeneralResourceManager.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIResourceCounts.h"

#if defined(__GNUC__)
extern __attribute__((weak)) const unsigned int cuiNOFGlobalProperties = 19;
extern __attribute__((weak)) const unsigned int cuiNOFTextResources = 1;
extern __attribute__((weak)) const unsigned int cuiNOFSoundResources = 1;
extern __attribute__((weak)) const unsigned int cuiNOFColorResources = 1;
// The standard general resources (the four keyboard layouts) and the dummy.
extern __attribute__((weak)) const unsigned int cuiNOFGeneralResources = 5;
#else
extern const unsigned int cuiNOFGlobalProperties = 19;
extern const unsigned int cuiNOFTextResources = 1;
extern const unsigned int cuiNOFSoundResources = 1;
extern const unsigned int cuiNOFColorResources = 1;
extern const unsigned int cuiNOFGeneralResources = 5;
#endif
