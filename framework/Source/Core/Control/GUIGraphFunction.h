#ifndef GUI_GRAPH_FUNCTION_H
#define GUI_GRAPH_FUNCTION_H

/// A function y = f(x) that a graph plots; the application derives from it.
///
/// The graph keeps a plain pointer and never deletes the function: the
/// application keeps it alive while a graph shows it. The destructor is
/// virtual, so that an application may delete its functions through this
/// interface.
class CGUIGraphFunction
{
public:
    CGUIGraphFunction() {}
    virtual ~CGUIGraphFunction();

    /// The function's value at x.
    virtual float Calculate(const float& vX) = 0;
};

#endif // GUI_GRAPH_FUNCTION_H
