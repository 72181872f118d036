#ifndef DEMO_LANGUAGES_H
#define DEMO_LANGUAGES_H

// The demo's four languages as the settings screen's buttons choose them,
// for tests that run a screen in each.
#include <ostream>

#include "DemoGUIWriter.h"
#include "GUICallAPICmd.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUISwitchResourceSetsCmd.h"

namespace DemoTest
{

struct DemoLanguage
{
    const char* pcName;
    unsigned int uiIndex; ///< in DemoGUI::LANGUAGE_FILES
    const char* pcAPI;    ///< the root's call that learns the language
};

inline void PrintTo(const DemoLanguage& rkLanguage, std::ostream* pkStream)
{
    *pkStream << rkLanguage.pcName;
}

constexpr DemoLanguage DEMO_LANGUAGES[] = {
    {"English", 0, "SetEnglish"}, {"German", 1, "SetGerman"}, {"Russian", 2, "SetRussian"}, {"Arabic", 3, "SetArabic"}};

/// What a language button of the settings screen does: the language file,
/// then the root learns the language. The caller runs the GUI afterwards.
inline void ChooseDemoLanguage(const DemoLanguage& rkLanguage)
{
    CGUICommandPtr pkSwitch(
        new CGUISwitchResourceSetsCmd(RT_TEXT, Zov_String(DemoGUI::LANGUAGE_FILES[rkLanguage.uiIndex])));
    pkSwitch->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd(Zov_String(rkLanguage.pcAPI), Zov_String())),
                               false);
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkSwitch);
}

} // namespace DemoTest

#endif // DEMO_LANGUAGES_H
