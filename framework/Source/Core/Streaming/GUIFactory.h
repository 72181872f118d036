#ifndef GUI_FACTORY_H
#define GUI_FACTORY_H

class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;
class CGUICommand;

/// Class-ID families of streamed objects. Their enumerators come with the
/// standard factory; the creation interface only needs the types, declared
/// here with their fixed 32-bit representation.
enum ControlClassID_t : int;
enum LayouterClassID_t : int;
enum BehaviourClassID_t : int;
enum CommandClassID_t : int;

/// Turns a class ID read from a stream into a new, default-constructed
/// object that then reads itself. The factory manager asks its factories in
/// turn; each returns a new object owned by the caller, or null for an ID it
/// does not know. The base versions know no ID.
class CGUIFactory
{
public:
    CGUIFactory() {}
    virtual ~CGUIFactory() {}

    virtual CGUIObject* CreateControl(const ControlClassID_t&) { return nullptr; }
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t&) { return nullptr; }
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t&) { return nullptr; }
    virtual CGUICommand* CreateCommand(const CommandClassID_t&) { return nullptr; }

private:
    CGUIFactory(const CGUIFactory&);
    CGUIFactory& operator=(const CGUIFactory&);
};

#endif // GUI_FACTORY_H
