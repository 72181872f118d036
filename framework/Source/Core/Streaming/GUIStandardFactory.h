#ifndef GUI_STANDARD_FACTORY_H
#define GUI_STANDARD_FACTORY_H

#include "GUIFactory.h"

/// The factory of the framework's own classes, whose class IDs are
/// negative. What it creates for each ID is the class table of
/// GUIStandardFactoryTable.h; an ID that the table names but whose class is
/// not part of this program is traced as an error with its ID and creates
/// nothing, so the factory manager reports it instead of building a
/// stand-in. Every other ID (0, positive, start tags and below) is not an
/// error: it returns null and the next factory is asked.
///
/// The runtime hands one standard factory to the factory manager, which owns
/// it. The descriptor arrays of the base stay empty.
class CGUIStandardFactory : public CGUIFactory
{
public:
    CGUIStandardFactory();
    virtual ~CGUIStandardFactory();

    virtual CGUIObject* CreateControl(const ControlClassID_t& eID) override;
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t& eID) override;
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override;
    virtual CGUICommand* CreateCommand(const CommandClassID_t& eID) override;
    virtual CGUIText* CreateText(const TextTypeID_t& eID) override;
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override;

private:
    CGUIStandardFactory(const CGUIStandardFactory&);
    CGUIStandardFactory& operator=(const CGUIStandardFactory&);
};

#endif // GUI_STANDARD_FACTORY_H
