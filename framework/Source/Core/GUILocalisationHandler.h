#ifndef GUI_LOCALISATION_HANDLER_H
#define GUI_LOCALISATION_HANDLER_H

#include "GUIStreamingTypes.h"
#include "GUISubject.h"

/// IDs of the texts: the dummy text 0, the application's texts from 1 (its
/// IDs are plain numbers cast to this type). The table index is the ID.
enum TextResource_t : int
{
    TEXT_START_TAG = -1,
    DUMMY_TEXT = 0
};

/// Number of text slots, the dummy included. The application supplies it
/// with its generated IDs; the framework's default is the dummy alone.
extern const unsigned int cuiNOFTextResources;

/// The current language's texts by text ID; tells its observers when the
/// language changes.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUILocalisationHandler : public CGUISubject
{
public:
    /// Creates the service unless the component manager holds one; the new
    /// object registers itself.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    /// Registers itself with the component manager.
    CGUILocalisationHandler();
    /// Unregisters itself when the component manager still holds it.
    virtual ~CGUILocalisationHandler();

private:
    CGUILocalisationHandler(const CGUILocalisationHandler&);
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&);
};

#endif // GUI_LOCALISATION_HANDLER_H
