#ifndef CUSTOM_EXTENSION_FACTORY_H
#define CUSTOM_EXTENSION_FACTORY_H

#include "GUIFactory.h"

/// The application's own factory: controls, behaviours, commands, layouters,
/// texts and animations of the application, registered as descriptors
/// (RegisterControl and its siblings), so that streamed GUI files can name
/// them by class ID. The runtime's root object adds it to the factory
/// manager after the standard factory without handing over ownership.
///
/// Each create operation returns a new object of the first descriptor of its
/// table with the requested ID, or null.
class CustomExtensionFactory : public CGUIFactory
{
public:
    /// The one instance, created on first request and never deleted.
    static CustomExtensionFactory* GetInstance();

    virtual ~CustomExtensionFactory();

    virtual CGUIObject* CreateControl(const ControlClassID_t& eID) override;
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override;
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override;
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eID) override;
    virtual CGUIText* CreateText(const TextTypeID_t& eID) override;
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override;

private:
    CustomExtensionFactory() {}
    CustomExtensionFactory(const CustomExtensionFactory&);
    CustomExtensionFactory& operator=(const CustomExtensionFactory&);

    static CustomExtensionFactory* ms_pkInstance;
};

#endif // CUSTOM_EXTENSION_FACTORY_H
