#ifndef GUI_CONNECTION_HANDLER_H
#define GUI_CONNECTION_HANDLER_H

#ifdef ONDRIVEL_DESKTOP

#include "Zov_TListDoubleLinked.h"

/// A communication device that the connection handler polls.
class ComDevice
{
public:
    virtual ~ComDevice() {}
    /// Fetches whatever the device has to deliver.
    virtual void Poll() = 0;
};

/// Desktop build: polls the registered communication devices once per
/// main-loop pass. The devices are not owned.
class CGUIConnectionHandler
{
public:
    /// Creates the handler and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the handler.
    static void DeleteInstance();

    CGUIConnectionHandler();
    /// Empties the list; the devices stay.
    virtual ~CGUIConnectionHandler();

    /// Polls every device from front to back, once.
    void Process();

private:
    CGUIConnectionHandler(const CGUIConnectionHandler&);
    CGUIConnectionHandler& operator=(const CGUIConnectionHandler&);

    Zov_TListDoubleLinked<ComDevice*> m_kDevices;
};

#endif // ONDRIVEL_DESKTOP

#endif // GUI_CONNECTION_HANDLER_H
