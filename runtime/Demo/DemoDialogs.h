// The demo's ten dialogs, built in code from the framework's controls and
// written with the XML stream writer. Each holds the objects the demo's
// screen classes look up (DemoIDs.h) and the buttons whose call-API
// commands drive them.
#ifndef DEMO_DIALOGS_H
#define DEMO_DIALOGS_H

#include "DemoIDs.h"

class CGUICompositeObject;

namespace DemoGUI
{

/// A dialog: its ID and its name (the base name of its file and the API
/// name that opens its screen).
struct DialogInfo
{
    ObjectHandle_t eID;
    const char* pcName;
};

/// The ten dialogs, in the menu's order.
extern const DialogInfo DEMO_DIALOGS[10];

/// The screen the dialogs are made for.
const float DIALOG_WIDTH = 800.0f;
const float DIALOG_HEIGHT = 480.0f;
/// The size of the display's second layer (the configuration sets it up)
/// and of the layer dialog's layer containers.
const float LAYER_WIDTH = 160.0f;
const float LAYER_HEIGHT = 120.0f;
/// The playground's lane along which the animations file moves the pulse.
const float PULSE_LANE_X = 300.0f;
const float PULSE_LANE_WIDTH = 384.0f;

/// Builds the dialog (owned by the caller); null for an ID that is no
/// dialog of the demo. The resources it names should be registered, since
/// building requests them.
CGUICompositeObject* BuildDialog(ObjectHandle_t eDialog);


} // namespace DemoGUI

#endif // DEMO_DIALOGS_H
